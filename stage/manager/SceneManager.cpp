/*
 * Hosts the scene list in a child window, below a strip with a caption and four buttons. The
 * list's core comes from the stage manager and is only shown here, while this window creates the
 * slate window and the font. Button commands arrive through the response table and work on the
 * scene of the selected row, changing the production first and rebuilding the list afterwards.
 * Construction creates the controls at fixed places; SetupWindow, once handles exist, gives them
 * the font and fits the list to the client area, which EvSize repeats on each resize.
 */
#include "stage/manager/SceneManager.h"

#include "dialogs/PropertyDialog.h"
#include "framework/observers/Modified.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/gdi/Gdi.h"
#include "platform/owl/Application.h"
#include "platform/owl/Controls.h"
#include "platform/owl/FrameWindow.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Messages.h"
#include "platform/win32/SysColors.h"
#include "platform/window/Icons.h"
#include "platform/window/WindowApi.h"
#include "slate/host/KrOwlSlate.h"
#include "stage/core/StageBoxes.h"
#include "stage/core/StageProductionManager.h"
#include "stage/manager/DesignManagerSlate.h"

#include <cstring>

namespace {

// These three and the help number tie each button built in the constructor to its handler in the
// response table; both places must use the same constant.
constexpr int newCommand = 14002;
constexpr int deleteCommand = 14003;
constexpr int editCommand = 14004;
constexpr int helpCommand = 9;
constexpr int helpTopic = 109;
constexpr UINT paneIcon = 1010;

StageProductionManager* stageManager() { return dynamic_cast<StageProductionManager*>(ProductionManager::instance()); }

} // namespace

DEFINE_RESPONSE_TABLE1(SceneManager, TWindow)
EV_COMMAND(newCommand, newScene),
EV_COMMAND(deleteCommand, deleteScene),
EV_COMMAND(editCommand, editScene),
EV_COMMAND(helpCommand, showHelp),
EV_WM_SIZE,
EV_WM_CLOSE,
END_RESPONSE_TABLE;

SceneManager::SceneManager(TWindow* parent, const char* title, TModule* module)
    : TWindow(parent, title, module)
{
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP;
    Attr.ExStyle = WS_EX_CLIENTEDGE;
    StageProductionManager* manager = stageManager();
    if (manager)
        manager->setSceneManager(this);
    // Height 8 of the raster face comes out at its smallest size, 8 points: the face is
    // substituted by an outline one, which takes the height as asked.
    LOGFONT face;
    // A negative height asks for the character height without internal leading: 8 points at 96
    // dots per inch are 8 * 96 / 72 = 10.67, rounded to 11.
    face.lfHeight = -11;
    face.lfWidth = 0;
    face.lfWeight = FW_NORMAL;
    face.lfCharSet = 0;
    face.lfPitchAndFamily = 0x22;
    std::strncpy(face.lfFaceName, "MS Sans Serif", sizeof face.lfFaceName - 1);
    font_ = CreateFontIndirect(&face);
    // Null without a stage manager; rebuild, newScene and deleteScene test for that and then do
    // nothing.
    designSlate_ = manager ? manager->getDesignManagerSlate() : nullptr;
    // The size of 100 by 100 is provisional: SetupWindow sets the real one from the client area.
    slateWindow_ = new KrOwlSlate(this, designSlate_, "scenemanagerslatecore", 0, stripHeight, 100, 100, false);
    new TStatic(this, -1, gbText(u8"布景管理器").c_str(), 40, 4, 100, 20);
    new TButton(this, newCommand, gbText(u8"新建...").c_str(), 40, 26, 50, 20);
    new TButton(this, editCommand, gbText(u8"编辑...").c_str(), 94, 26, 50, 20);
    new TButton(this, deleteCommand, gbText(u8"删除").c_str(), 148, 26, 50, 20);
    new TButton(this, helpCommand, gbText(u8"帮助").c_str(), 148, 4, 50, 20);
}

SceneManager::~SceneManager()
{
    // Unregistered only while the manager still names this window, so a pane that has registered
    // since keeps its place.
    if (StageProductionManager* manager = stageManager(); manager && manager->getSceneManager() == this)
        manager->setSceneManager(nullptr);
    // The children go first: the slate window leaves its core to the manager.
    Destroy();
    // Deleted after Destroy, because the controls were given this font and must not outlive it.
    if (font_)
        DeleteObject(font_);
}

void SceneManager::GetWindowClass(WNDCLASSA& windowClass)
{
    TWindow::GetWindowClass(windowClass);
    // A window class takes a system colour as its number plus one in place of a brush; such a
    // value needs no deletion.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(std::uintptr_t(COLOR_BTNFACE + 1));
}

void SceneManager::SetupWindow()
{
    TWindow::SetupWindow();
    // Sent only after the base set-up, which creates the child windows; a message before that
    // would have no handle to go to. The zero asks for no immediate redraw.
    SendMessage(WM_SETFONT, WPARAM(font_), 0);
    for (TWindow* child : GetChildren())
        child->SendMessage(WM_SETFONT, WPARAM(font_), 0);
    const TRect client = GetClientRect();
    // The list gets what remains below the strip. When the client area is lower than the strip,
    // the height becomes 0 instead of negative.
    if (slateWindow_ && slateWindow_->GetHandle())
        slateWindow_->SetWindowPos(nullptr, 0, stripHeight, client.Width(), std::max(0, client.Height() - stripHeight),
                                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    rebuild();
    // Cleared last, so a freshly opened pane starts as unmodified whatever the steps before it
    // did.
    setModified(false);
}

void SceneManager::Paint(HDC dc, bool erase, TRect& rect)
{
    TWindow::Paint(dc, erase, rect);
    if (HICON icon = LoadIcon(reinterpret_cast<HINSTANCE>(GetClassLongPtr(GetHandle(), GCL_HMODULE)), paneIcon))
        DrawIcon(dc, 3, 10, icon);
}

void SceneManager::rebuild()
{
    if (designSlate_)
        designSlate_->rebuild();
}

int SceneManager::editSceneProperties(Scene* scene)
{
    ProductionManager* manager = ProductionManager::instance();
    // Null stands for the scene on the stage. With no scene there either, the answer is the same
    // as for a cancelled dialog.
    if (!scene)
        scene = manager ? manager->getStage() : nullptr;
    if (!scene)
        return IDCANCEL;
    TApplication* application = GetApplication();
    const int result = runSceneDetailsDialog(application ? application->GetMainWindow() : nullptr, scene);
    if (result == IDOK) {
        rebuild();
        manager->attachStage(scene, nullptr);
    }
    return result;
}

void SceneManager::newScene()
{
    ProductionManager* manager = ProductionManager::instance();
    Production* production = manager ? manager->getProduction() : nullptr;
    if (!production || !designSlate_)
        return;
    // Needed only for the call: selectedScene fills it for a layer row, but here the scene alone
    // counts.
    Layer* layer = nullptr;
    Scene* selected = designSlate_->selectedScene(layer);
    const int found = selected ? production->indexOfScene(selected) : -1;
    // The new scene goes behind the selected one: with index 1 selected it is inserted at 2.
    // Without a selection, -1 is passed on to insertScene.
    const int index = found < 0 ? -1 : found + 1;
    auto* scene = new Scene(production);
    // The scene is not yet in the production while its details are asked. OK inserts it; any other
    // answer destroys it, as nothing else has taken it over.
    if (editSceneProperties(scene) == IDOK) {
        production->insertScene(scene, index);
        manager->attachStage(scene, nullptr);
        // The rebuild inside editSceneProperties ran before the scene was inserted, so this one
        // gives it its row.
        rebuild();
    } else {
        scene->destroy();
    }
}

void SceneManager::deleteScene()
{
    ProductionManager* manager = ProductionManager::instance();
    Production* production = manager ? manager->getProduction() : nullptr;
    if (!production || !designSlate_)
        return;
    Layer* layer = nullptr;
    Scene* scene = designSlate_->selectedScene(layer);
    // The selected row may have no scene, or one the production does not list; neither is deleted.
    if (!scene || production->indexOfScene(scene) < 0)
        return;
    // Keeping at least one scene also guarantees that sceneAt(0) below finds one after the
    // removal.
    if (production->sceneCount() <= 1) {
        ::MessageBox(GetHandle(), gbText(u8"你不能删除全部布景！"), "Tavu", MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
        return;
    }
    const std::string text = gbText(u8"删除该布景？\n注意：这将删除整个布景，而不仅是选择的层。\n要删除某个层，点击它并选择删除。");
    if (::MessageBox(GetHandle(), text, "Tavu", MB_OKCANCEL | MB_ICONQUESTION | MB_TASKMODAL) != IDOK)
        return;
    // Held over the whole exchange: the rows still name the old scene until the list is rebuilt,
    // and a selection change passed on in between could attach it again.
    designSlate_->holdSelection();
    // The scene leaves the stage before it is removed. Afterwards index 0 is read anew, so
    // deleting the first of three scenes shows the former second.
    manager->attachStage(nullptr, nullptr);
    manager->removeScene(scene);
    manager->attachStage(production->sceneAt(0), nullptr);
    rebuild();
    designSlate_->releaseSelection();
    rebuild();
}

void SceneManager::showHelp() { showDialogHelp(HELP_CONTEXT, helpTopic); }

void SceneManager::EvSize(UINT sizeType, const TSize& size)
{
    // A size message can arrive while the slate window has no handle yet; SetupWindow then does
    // the first fitting.
    if (slateWindow_ && slateWindow_->GetHandle())
        slateWindow_->SetWindowPos(nullptr, 0, stripHeight, size.cx, std::max(0, int(size.cy) - stripHeight),
                                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    TWindow::EvSize(sizeType, size);
}

void SceneManager::EvClose()
{
    if (Parent)
        Parent->CloseWindow(0);
    CloseWindow(0);
}
