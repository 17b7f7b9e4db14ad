/*
 * Hosts the stage core in a pane and turns commands and keys into work on that core or on the
 * production manager's scene. New actors are built with default contents and pass through
 * addActor, which gives them to the scene or destroys them. Buttons, menus and banners then run a
 * wizard and are taken out again if it is cancelled. Keys and certain commands that the pane does
 * not use travel on to the main frame. Saving and the player archives take their paths from the
 * host, which may be none.
 */
#include "stage/window/tavuWindow.h"

#include "framework/observers/ObserverRef.h"
#include "model/actors/BannerActor.h"
#include "model/actors/EllipseActor.h"
#include "model/actors/ImageActor.h"
#include "model/actors/ImageCycleActor.h"
#include "model/actors/MenuActor.h"
#include "model/actors/MultiLineTextActor.h"
#include "model/actors/NodeShapeActor.h"
#include "model/actors/RectangleActor.h"
#include "model/actors/TextActor.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/owl/CommandEnabler.h"
#include "platform/system/FileCopy.h"
#include "platform/system/FileTimes.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/Cursor.h"
#include "platform/win32/KeyState.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Messages.h"
#include "platform/window/WindowApi.h"
#include "slate/host/SlateCommands.h"
#include "stage/core/StageBoxes.h"
#include "stage/core/StageProductionManager.h"
#include "stage/core/StageSlateCore.h"
#include "stage/icons/ActorIcon.h"
#include "stage/icons/ImageActorIcon.h"
#include "stage/icons/TextActorIcon.h"
#include "stage/icons/WaypointIcon.h"
#include "stage/window/StageWindowHost.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

// Answers null both without a manager and with one of another class, since a dynamic_cast of null
// is null. Callers must test it.
StageProductionManager* stageManager() { return dynamic_cast<StageProductionManager*>(ProductionManager::instance()); }

// The name in the media subfolder, when the production has one.
std::string inFolder(const std::string& folder, const std::string& name) { return folder.empty() ? name : folder + "/" + name; }

constexpr int wizardButton = 0;
constexpr int wizardMenu = 1;
constexpr int wizardBanner = 2;

// The order matters: installPlayerArchives judges the whole set by the first entry alone, then
// copies all of them.
constexpr const char* playerArchives[] = {"tavu4main.cab", "tavu4rest.cab", "tavu4main.jar", "tavu4rest.jar"};

// Cuts at the last separator of either kind and drops it: "C:/work/a.x" has it at 7 and gives
// "C:/work". A bare file name gives an empty string.
std::string folderOf(const std::string& path)
{
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

// Puts the name in place of each %s, however many there are. For "%s b" and the name X, the first
// pass finds 0, writes X and sets from to 2, and the tail adds " b". The search runs over the
// pattern and not over the result, so a %s inside the name stays as it is.
std::string filledTwice(const char8_t* pattern, const std::string& name)
{
    const std::string& text = gbText(pattern);
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("%s", from)) != std::string::npos; from = at + 2)
        out += text.substr(from, at - from) + name;
    return out + text.substr(from);
}

} // namespace

// Searched before the slate's table: the alignment commands are the stage's. The
// application's table answers the other new-actor commands (with its media guard) and
// calls the operations below.
DEFINE_RESPONSE_TABLE1(tavuWindow, KrOwlSlate)
EV_WM_CLOSE,
EV_COMMAND(StageCommands::NewButton, newButtonActor),
EV_COMMAND(StageCommands::NewMenu, newMenuActor),
EV_COMMAND(StageCommands::NewBanner, newBannerActor),
EV_COMMAND(StageCommands::Group, group),
EV_COMMAND(StageCommands::Ungroup, ungroup),
EV_COMMAND(StageCommands::MoveUpOne, moveUpOne),
EV_COMMAND(StageCommands::MoveDownOne, moveDownOne),
EV_COMMAND(CM_ALIGNLEFT, alignLeft),
EV_COMMAND(CM_ALIGNCENTRE, alignCentre),
EV_COMMAND(CM_ALIGNRIGHT, alignRight),
EV_COMMAND_ENABLE(CM_EDITCUT, enableWhenSelected),
EV_COMMAND_ENABLE(CM_EDITCOPY, enableWhenSelected),
EV_COMMAND_ENABLE(CM_EDITPASTE, enablePaste),
END_RESPONSE_TABLE;

// The slate receives the manager's core, or null when there is no stage manager, which is why the
// methods here test stageCore() before using it. The Attr styles are read when the window is
// created, so they have to be set by then.
tavuWindow::tavuWindow(TWindow* parent, const char* title, StageWindowHost* host)
    : KrOwlSlate(parent, stageManager() ? stageManager()->getStageCore() : nullptr, title, false)
    , host_(host)
{
    Attr.Style |= WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP;
    Attr.ExStyle |= WS_EX_CLIENTEDGE;
    setGridVisible(true);
}

tavuWindow::~tavuWindow() = default;

StageSlateCore* tavuWindow::stageCore() const { return dynamic_cast<StageSlateCore*>(getCore()); }

bool tavuWindow::CanClose()
{
    ProductionManager* manager = ProductionManager::instance();
    return !manager || manager->queryClose();
}

// Only key-down messages are sorted here, those with Alt included; everything else takes the
// slate's normal route. A key falls into one of three groups: handled by the slate, left to
// Windows, or offered to the frame.
TResult tavuWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN)
        return KrOwlSlate::WindowProc(message, wParam, lParam);
    const UINT key = UINT(wParam);
    const UINT flags = UINT(lParam >> 16);
    switch (key) {
    // The slate's key-down handling; Tab walks the selection when its character comes.
    case VK_TAB:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        // The repeat count is passed as 1 whatever lParam holds, so a held key moves one step for
        // each message.
        KrOwlSlate::EvKeyDown(key, 1, flags);
        return DefWindowProc(message, wParam, lParam);
    case VK_SHIFT:
    case VK_CONTROL: return DefWindowProc(message, wParam, lParam);
    default: break;
    }
    // The frame's menus and accelerators work while the stage has the focus.
    TWindow* frame = frameWindow();
    if (!frame || !frame->GetHandle())
        return DefWindowProc(message, wParam, lParam);
    // The focus moves before the key is handed over, and it stays with the frame afterwards.
    if (::GetFocus() != frame->GetHandle())
        frame->SetFocus();
    // A result other than 0 sends the key on to the default handling; 0 ends it here.
    if (frame->HandleMessage(message, wParam, lParam) != 0)
        return DefWindowProc(message, wParam, lParam);
    return 0;
}

// Null when either parent is missing. The two steps rely on the splitter standing between pane and
// frame; another nesting would send keys and commands to the wrong window.
TWindow* tavuWindow::frameWindow() const
{
    TWindow* splitter = GetParentO();
    return splitter ? splitter->GetParentO() : nullptr;
}

// The slate and the response tables get the command first, and a result of 0 means it was taken.
// Only the listed ids go further. NewText (25000), for example, has no row in this window's table,
// so when the slate leaves it too it is sent to the frame.
TResult tavuWindow::EvCommand(UINT id, HWND hWndCtl, UINT notifyCode)
{
    static constexpr UINT mainMenuCommands[] = {25600, 11862, 11849, 25000, 25001, 25005, 25006,
                                                25008, 25007, 11861, 25002, 25003};
    const TResult result = KrOwlSlate::EvCommand(id, hWndCtl, notifyCode);
    // A control's handle marks a notification and not a menu choice, so it is not forwarded.
    // passingOn_ stops the second round when the frame offers the same command back; without it
    // the two windows could send it to each other endlessly.
    if (result == 0 || hWndCtl || passingOn_
        || std::find(std::begin(mainMenuCommands), std::end(mainMenuCommands), id) == std::end(mainMenuCommands))
        return result;
    TWindow* frame = frameWindow();
    if (!frame || !frame->GetHandle())
        return result;
    // The frame's route may offer it here again.
    passingOn_ = true;
    // SendMessage returns only after the frame has finished, so the flag covers the whole nested
    // call. The zero notify code and zero lParam make it look like a menu choice.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    passingOn_ = false;
    return 0;
}

void tavuWindow::SetupWindow()
{
    KrOwlSlate::SetupWindow();
    StageSlateCore* core = stageCore();
    ProductionManager* manager = ProductionManager::instance();
    if (!core || !manager)
        return;
    std::int16_t width = 0, height = 0;
    manager->getStageSize(width, height);
    // The page size is set before the rebuild so that the scene is laid out on a page of the right
    // size.
    core->setPageSize(width, height, true);
    core->rebuildFromCurrentScene();
}

void tavuWindow::EvActivate(UINT state, bool minimized, HWND other) { KrOwlSlate::EvActivate(state, minimized, other); }

void tavuWindow::CmCut() { cutOrCopyActors(true); }
void tavuWindow::CmCopy() { cutOrCopyActors(false); }

void tavuWindow::CmPaste()
{
    if (StageSlateCore* core = stageCore())
        core->pasteActors(nullptr);
}

void tavuWindow::CmBringToFront()
{
    if (StageSlateCore* core = stageCore())
        core->bringToTop();
}

void tavuWindow::CmSendToBack()
{
    if (StageSlateCore* core = stageCore())
        core->sendToBottom();
}


void tavuWindow::enableWhenSelected(TCommandEnabler& enabler)
{
    KrSlateCore* core = getCore();
    enabler.Enable(core && core->selection().count() != 0);
}

void tavuWindow::enablePaste(TCommandEnabler& enabler) { enabler.Enable(true); }

// The manager must hold the new path before saveDocument runs, so the old one is kept and put back
// on failure. The host hears of the file only after a successful save.
bool tavuWindow::saveDesign(int)
{
    ProductionManager* manager = ProductionManager::instance();
    if (!host_ || !manager)
        return false;
    const std::string path = host_->designPath();
    if (path.empty())
        return host_->saveDesignAs();
    const std::string previous = manager->getFilePath();
    manager->setFilePath(path);
    if (!manager->saveDocument(false)) {
        manager->setFilePath(previous);
        return false;
    }
    // The path is read back from the manager, so the recent list and the host get the name it
    // holds after saving.
    const std::string saved = manager->getFilePath();
    host_->addRecentFile(saved);
    host_->setDesignPath(saved);
    return true;
}

void tavuWindow::EvClose()
{
    if (TWindow* parent = GetParentO())
        parent->CloseWindow(0);
    DefaultProcessing();
}

// Takes the actor over in either case: the scene gets it, or it is destroyed when there is no
// scene. A caller may use the pointer afterwards only if it knows that a scene was there.
void tavuWindow::addActor(Actor* actor, bool makeTarget)
{
    ProductionManager* manager = ProductionManager::instance();
    Scene* scene = manager ? manager->getStage() : nullptr;
    if (!scene) {
        actor->destroy();
        return;
    }
    scene->appendTo(actor, nullptr);
    if (makeTarget)
        manager->setTargetContainer(actor);
}

void tavuWindow::newTextActor()
{
    ProductionManager* manager = ProductionManager::instance();
    // Read before addActor, because afterwards the actor itself can no longer be asked.
    const bool staged = manager && manager->getStage();
    auto* actor = new TextActor("text", 0, 10, 10, 100, 42);
    actor->setAlignment(100);
    // Without a scene the actor is gone after this.
    addActor(actor);
    if (!staged)
        return;
    // visitObservers reaches only observers the actor already has, so the search for its icon has
    // to follow addActor.
    FindTextActorIcon fitter;
    actor->visitObservers(&fitter);
}

void tavuWindow::newMultiLineTextActor()
{
    auto* actor = new MultiLineTextActor(RGB(0, 0, 255), 50, 10, 320, 75);
    std::string text;
    // The default text is copied out first, because the wrapping writes into the same lines it
    // came from. This happens before the actor joins the scene, which therefore receives it
    // already wrapped.
    actor->joinedText(text);
    applyMultiLineText(text, actor->lines(), actor);
    addActor(actor);
}

void tavuWindow::newImageActor()
{
    ProductionManager* manager = ProductionManager::instance();
    Production* production = manager ? manager->getProduction() : nullptr;
    const std::string folder = production ? production->getGraphicsFolder() : std::string();
    auto* actor = new ImageActor(inFolder(folder, "ball1.jpg"), true, 10, 10, 100, 25);
    addActor(actor);
    // The new image's properties come up at once; the actor stays whatever the answer.
    ObserverRef watch(actor);
    auto* icon = actor->getParent() ? dynamic_cast<ImageActorIcon*>(findActorIcon(actor)) : nullptr;
    // The actor may go away while the dialog is open. The watch is asked after the dialog returns
    // and before the actor is touched again.
    if (icon && icon->editImageProperties(stageCore(), 1) == IDOK && watch.getSubject())
        actor->notifyChanged();
}

void tavuWindow::newImageCycleActor()
{
    ProductionManager* manager = ProductionManager::instance();
    Production* production = manager ? manager->getProduction() : nullptr;
    const std::string folder = production ? production->getGraphicsFolder() : std::string();
    addActor(new ImageCycleActor(inFolder(folder, "electricity"), "jpg", 4, 100, false, 10, 10, 100, 25, false));
}

void tavuWindow::newAudioActor()
{
    ProductionManager* manager = ProductionManager::instance();
    Production* production = manager ? manager->getProduction() : nullptr;
    const std::string folder = production ? production->getAudioFolder() : std::string();
    // A sound is carried by an ImageCycleActor too; the last argument, true here and false for the
    // image cycle above, tells them apart.
    addActor(new ImageCycleActor(inFolder(folder, "sound.au"), "", 0, 0, false, 10, 10, 100, 25, true));
}

void tavuWindow::newRectangleActor() { addActor(new RectangleActor(0xF0CAA6, 10, 10, 100, 25)); }
void tavuWindow::newEllipseActor() { addActor(new EllipseActor(0x3CA5E7, 10, 10, 100, 25)); }
// Lines are thin rectangles: 100 by 4 here, and 4 by 100 for the vertical one.
void tavuWindow::newHorizontalLineActor() { addActor(new RectangleActor(0x42E7E7, 100, 100, 100, 4)); }
void tavuWindow::newVerticalLineActor() { addActor(new RectangleActor(0x42E7E7, 100, 100, 4, 100)); }

void tavuWindow::newClosedShapeActor()
{
    // The last argument separates the two shapes: false for this closed one, true for the open one
    // below.
    auto* actor = new NodeShapeActor(0xF0CAA6, 100, 100, 100, 100, false);
    for (const POINT& p : {POINT{10, 20}, POINT{20, 50}, POINT{95, 20}, POINT{45, 10}})
        actor->addNode(p, -1);
    addActor(actor);
}

void tavuWindow::newOpenShapeActor()
{
    auto* actor = new NodeShapeActor(0x3CA5E7, 100, 100, 100, 100, true);
    for (const POINT& p : {POINT{10, 20}, POINT{20, 50}, POINT{95, 5}})
        actor->addNode(p, -1);
    addActor(actor);
}

void tavuWindow::newButtonActor() { runWizardOn(new MenuActor(true), wizardButton); }
void tavuWindow::newMenuActor() { runWizardOn(new MenuActor(false), wizardMenu); }

void tavuWindow::newBannerActor() { runWizardOn(new BannerActor("banner"), wizardBanner); }

// The actor joins the scene before the wizard runs, so the wizard works on a staged actor, and
// cancelling has to undo that. It is not made the target container, unlike the other new actors.
void tavuWindow::runWizardOn(Actor* actor, int wizard)
{
    addActor(actor, false);
    ProductionManager* manager = ProductionManager::instance();
    if (!manager || !actor->getParent())
        return;
    actor->refreshScriptTables();
    manager->refreshStage();
    manager->setTriggerEvent(manager->getTriggerEvent());
    // Anything that is neither wizardButton nor wizardMenu becomes Banner, so a further wizard
    // needs its own branch here.
    const StageWizard kind = wizard == wizardButton ? StageWizard::Button
                             : wizard == wizardMenu ? StageWizard::Menu
                                                    : StageWizard::Banner;
    TWindow* parent = host_ ? host_->mainWindow() : nullptr;
    ObserverRef watch(actor);
    // OK keeps the actor. If it went away during the wizard there is nothing left to remove, and
    // the pointer must not be used.
    if (runStageWizard(kind, parent, actor) == IDOK || !watch.getSubject())
        return;
    // A cancelled new menu may have built its description box beside itself.
    if (auto* menu = dynamic_cast<MenuActor*>(actor))
        if (MultiLineTextActor* box = menu->getDescriptionBox(); box && box->getParent())
            box->getParent()->deleteChild(box);
    // The actor goes last, since its description box is reached through it. Its parent is read now
    // and not before the wizard, so the removal uses the parent it has at this moment.
    if (CompositeActor* owner = actor->getParent())
        owner->deleteChild(actor);
}

void tavuWindow::group()
{
    if (StageSlateCore* core = stageCore())
        core->groupActors();
}

void tavuWindow::ungroup()
{
    if (StageSlateCore* core = stageCore())
        core->ungroupActor();
}

void tavuWindow::moveUpOne()
{
    if (StageSlateCore* core = stageCore())
        core->moveUpOne();
}

void tavuWindow::moveDownOne()
{
    if (StageSlateCore* core = stageCore())
        core->moveDownOne();
}

void tavuWindow::alignLeft() { setTextAlignment(-1); }
void tavuWindow::alignCentre() { setTextAlignment(0); }
void tavuWindow::alignRight() { setTextAlignment(1); }

// Works on the first selected icon only. When that is neither an actor icon nor a handle, or its
// actor holds no text, nothing changes.
void tavuWindow::setTextAlignment(int value)
{
    KrSlateCore* core = getCore();
    // A selected handle stands for its owner's actor.
    Icon* selected = core ? core->firstSelectedIcon() : nullptr;
    auto* handle = dynamic_cast<WaypointIcon*>(selected);
    auto* icon = handle ? handle->getOwnerActorIcon() : dynamic_cast<ActorIcon*>(selected);
    Actor* actor = icon ? icon->getActor() : nullptr;
    if (auto* lines = dynamic_cast<MultiLineTextActor*>(actor)) {
        lines->setAlignment(std::int8_t(value));
        // The setter is followed by notifyChanged so that the actor's observers learn of the new
        // alignment.
        lines->notifyChanged();
    } else if (auto* text = dynamic_cast<TextActor*>(actor)) {
        text->setAlignment(std::int8_t(value));
        text->notifyChanged();
    }
}

int tavuWindow::box(const std::string& text, const char8_t* caption, UINT type)
{
    return ::MessageBox(GetHandle(), text, gbText(caption), type);
}

// Answers whether the caller may go on, not whether the player is in place: true also when the
// user declines the installation or carries on past a missing archive.
bool tavuWindow::installPlayerArchives()
{
    const std::string source = host_ ? host_->programFolder() : std::string();
    const std::string target = folderOf(host_ ? host_->designPath() : std::string());
    const std::string product = host_ ? host_->productName() : std::string();

    ::SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const std::string first = playerArchives[0];
    // The file must exist before its time is compared. Times are compared to the minute and
    // copyFileKeepingTime carries the time over, so a fresh copy counts as current on the next
    // call.
    const bool current = std::filesystem::exists(target + "/" + first) && sameLastWriteMinute(source + "/" + first, target + "/" + first);
    ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
    if (current)
        return true;

    const char8_t* question =
        u8"%s 工作室不能在包含该设计的文件夹中定位播放器或者它是个旧版的播放器。\n没有最新的播放器则该设计不能在浏览器中播放。\n\n你要 %s 工作室为你在该文件夹中安装或更新播放器吗？\n\n（提示：要获取更多关于播放器的信息，点击“帮助”→“目录”，参见“在\n网站上设立播放器”。）";
    if (box(filledTwice(question, product), u8"警告", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return true;

    ::SetCursor(LoadCursor(nullptr, IDC_WAIT));
    bool cancelled = false;
    bool allCopied = true;
    for (const char* archive : playerArchives) {
        if (copyFileKeepingTime(source + "/" + archive, target + "/" + archive))
            continue;
        // One failure is enough to rule out the success message, even if the user goes on and the
        // remaining archives copy well.
        allCopied = false;
        const std::string text = filledTwice(u8"找不到 Java 程序文件：\n\n%s\n\n在程序安装的文件夹中。继续吗？", archive);
        if (box(text, u8"警告", MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK) {
            cancelled = true;
            break;
        }
    }
    ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
    if (!cancelled && allCopied) {
        box(filledTwice(u8"%s 播放器现已被安装到当前设计所在的文件夹。", product), u8"成功", MB_OK | MB_ICONEXCLAMATION);
        return true;
    }
    box(filledTwice(u8"试图安装 %s 播放器时发生一个错误。", product), u8"安装失败", MB_OK | MB_ICONEXCLAMATION);
    // If the second archive fails and the user chooses OK, the other two are still tried, the
    // failure box appears and the answer is true. Choosing Cancel leaves the loop at once, shows
    // the same box and answers false. Archives copied before that stay in the folder.
    return !cancelled;
}

// Without an actor nothing is done and lines stays untouched. The text must not be one of the
// strings in lines, as the wrapping rewrites them.
bool applyMultiLineText(const std::string& text, std::vector<std::string>& lines, MultiLineTextActor* actor)
{
    if (!actor)
        return true;
    actor->wrapText(text, lines);
    actor->resetScripts();
    return true;
}
