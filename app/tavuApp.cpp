/*
 * Sets up the application around one production manager and routes menu, tool bar and accelerator
 * commands to their handlers through the response table. The constructor starts GDI+, fills the
 * file dialog data from the product identity and gives the manager a new production.
 * InitMainWindow then builds the frame with its splitter and bars, and InitInstance opens the
 * start design and, for a start without arguments, the splash. The destructor takes down the
 * handlers and the manager before GDI+.
 */
#include "app/tavuApp.h"

#include "app/StageDialogs.h"
#include "app/StudioProductionManager.h"
#include "app/TraceScope.h"
#include "app/identity/Signage.h"
#include "app/windows/SDIDecFrame.h"
#include "app/windows/TSplash.h"
#include "app/windows/TavuSplitter.h"
#include "dialogs/PropertyDialog.h"
#include "framework/observers/Modified.h"
#include "platform/owl/GadgetWindow.h"
#include "platform/system/ProgramFolder.h"
#include "resources/StudioResources.h"

// The commands of the menu, the tool bars and the accelerators that reach the
// application (after the sequencer pane and the stage window left them). Commands whose
// work is not there yet have no row: they stay disabled.
DEFINE_RESPONSE_TABLE2(tavuApp, TRecentFiles, TApplication)
// Document commands.
EV_COMMAND(24331, newFile),
EV_COMMAND(24332, CmOpen),
EV_COMMAND(24333, CmSave),
EV_COMMAND(24334, CmSaveAs),
EV_COMMAND(11868, showMediaAssetSummary),
EV_REGISTERED("MRUFILEMESSAGE", EvMruFile),
EV_WM_DROPFILES,
// Editing, actors and view.
EV_COMMAND(24325, CmDelete),
EV_COMMAND_ENABLE(24325, enableDelete),
EV_COMMAND(24321, CmUndo),
EV_COMMAND_ENABLE(24321, enableUndo),
EV_COMMAND(24329, CmRedo),
EV_COMMAND_ENABLE(24329, enableRedo),
EV_COMMAND(25600, CmGridOptions),
EV_COMMAND_ENABLE(25600, enableGridOptions),
EV_COMMAND_AND_ID(25000, CmNewActor),
EV_COMMAND_AND_ID(25001, CmNewActor),
EV_COMMAND_AND_ID(25005, CmNewActor),
EV_COMMAND_AND_ID(25006, CmNewActor),
EV_COMMAND_AND_ID(25007, CmNewActor),
EV_COMMAND_AND_ID(25008, CmNewActor),
EV_COMMAND_AND_ID(11866, CmNewActor),
EV_COMMAND_AND_ID(11867, CmNewActor),
EV_COMMAND_AND_ID(11872, CmNewActor),
EV_COMMAND_AND_ID(11871, CmNewActor),
EV_COMMAND_AND_ID(11873, CmNewActor),
EV_COMMAND_AND_ID(25002, CmNewMediaActor),
EV_COMMAND_AND_ID(25003, CmNewMediaActor),
EV_COMMAND_AND_ID(11861, CmNewMediaActor),
EV_COMMAND(11810, CmToggleNodeEdit),
EV_COMMAND_AND_ID(11842, CmWaypointOutlines),
EV_COMMAND_AND_ID(11843, CmWaypointOutlines),
EV_COMMAND_AND_ID(11844, CmWaypointOutlines),
EV_COMMAND_AND_ID(25070, CmAlignText),
EV_COMMAND_AND_ID(25071, CmAlignText),
EV_COMMAND_AND_ID(25072, CmAlignText),
// Publishing.
EV_COMMAND_AND_ID(11869, CmPublish),
EV_COMMAND_AND_ID(11906, CmPublish),
EV_COMMAND_AND_ID(11876, CmPublish),
EV_COMMAND_AND_ID(11875, CmPublish),
EV_COMMAND_AND_ID(11860, CmPublish),
EV_COMMAND_AND_ID(11878, CmPublish),
EV_COMMAND_AND_ID(11879, CmPublish),
EV_COMMAND(11849, CmSceneProperties),
EV_COMMAND(11862, CmProductionProperties),
// Help and web pages.
EV_COMMAND(2001, CmHelpContents),
EV_COMMAND(11874, CmIntroduction),
EV_COMMAND(11847, tutorial),
EV_COMMAND(11877, CmFeatureMap),
EV_COMMAND(12304, CmDiscussion),
EV_COMMAND(12309, supportPage),
EV_COMMAND(12313, homePage),
EV_COMMAND(12317, checkRelease),
EV_COMMAND(11854, CmQuestions),
// The about box and the end of the splash.
EV_COMMAND(2009, CmAbout),
EV_MESSAGE(WM_USER + 1, deleteSplashDlg),
EV_COMMAND_AND_ID(24322, CmArrange),
EV_COMMAND_ENABLE(24322, enableWhenSelected),
EV_COMMAND_AND_ID(24323, CmArrange),
EV_COMMAND_ENABLE(24323, enableWhenSelected),
EV_COMMAND_AND_ID(24324, CmArrange),
EV_COMMAND_ENABLE(24324, enablePaste),
EV_COMMAND_AND_ID(25501, CmArrange),
EV_COMMAND_AND_ID(25500, CmArrange),
EV_COMMAND_AND_ID(11865, CmArrange),
EV_COMMAND_AND_ID(11864, CmArrange),
EV_COMMAND_AND_ID(11852, CmArrange),
EV_COMMAND_AND_ID(11858, CmArrange),
END_RESPONSE_TABLE;

namespace {

constexpr int designPathSize = 400;
// One resource number serves the menu, its description and the accelerator table, so the three
// must change together.
constexpr int programMenu = 100;

// This string and the extension below live outside the application object; the accessors
// helpFilePath and defaultExtension return references to them.
std::string& helpPath()
{
    static std::string path;
    return path;
}

std::string& dialogExtension()
{
    static std::string extension;
    return extension;
}

// What the identity says, or nothing when there is none.
std::string identityText(std::string (Signage::*text)())
{
    Signage* signage = Signage::instance();
    return signage ? (signage->*text)() : std::string();
}

} // namespace

// The manager is ended through its own destroy() instead of delete, and this deleter makes the
// owning pointer do so.
void tavuApp::SubjectDestroyer::operator()(StudioProductionManager* manager) const
{
    if (manager)
        manager->destroy();
}

// The identity must exist before the application does: name, default extension and filter are read
// once here and would otherwise stay empty.
tavuApp::tavuApp()
    : TApplication(identityText(&Signage::productName).c_str())
    , TRecentFiles("tavu.ini", 10, 30)
{
    TraceScope trace("tavuApp:tavuApp");

    Gdiplus::GdiplusStartupInput input;
    // The token received here is what GdiplusShutdown needs in the destructor.
    Gdiplus::GdiplusStartup(&gdiplusToken_, &input, nullptr);

    fileData_.SetMaxPath(designPathSize);
    // The extension is stored first, so the pointer passed to SetDefExt refers to a lasting string
    // and not to a temporary.
    dialogExtension() = identityText(&Signage::designExtension);
    fileData_.SetDefExt(dialogExtension().c_str());
    fileData_.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES;
    fileData_.SetFilter(identityText(&Signage::fileDialogFilter).c_str());

    const std::string folder = getProgramFolder();
    // A slash is added only where it is missing, so "/a" and "/a/" both give "/a/tavu.hlp". An
    // unknown program folder gives an empty path.
    helpPath() = folder.empty() ? std::string() : folder + (folder.back() == '/' ? "" : "/") + "tavu.hlp";

    productionManager_.reset(new StudioProductionManager(this));
    // The manager has a production from the start, so commands do not meet an empty document.
    productionManager_->replaceProduction(productionManager_->newProduction());
    stageWindow_ = nullptr;
    setDialogHelpHandler([this](UINT command, DWORD data) { help(command, data); });
    installStageDialogs();
}

tavuApp::~tavuApp()
{
    // The handler captured this object, so it is replaced by an empty one before the members go.
    setDialogHelpHandler({});
    removeStageDialogs();
    // The splash and the manager go while GDI+ is still running, because GDI+ objects must be
    // released before the shutdown.
    splash_.reset();
    productionManager_.reset();
    Gdiplus::GdiplusShutdown(gdiplusToken_);
}

const std::string& tavuApp::helpFilePath() { return helpPath(); }
const std::string& tavuApp::defaultExtension() { return dialogExtension(); }

void tavuApp::InitMainWindow()
{
    TraceScope trace("tavuApp:InitMainWindow");
    // The window opens maximised whatever the start asked for, unless it was to be hidden or
    // minimised without activation.
    if (nCmdShow != SW_HIDE && nCmdShow != SW_SHOWMINNOACTIVE)
        nCmdShow = SW_SHOWMAXIMIZED;
    // The splitter has no parent yet; the frame receives it as its client window.
    splitter_ = new TavuSplitter(nullptr);
    auto* frame = new SDIDecFrame(nullptr, GetName().c_str(), splitter_, true);
    frame->SetIcon(nullptr, IDI_PROGRAM);
    frame->SetIconSm(nullptr, IDI_PROGRAM);
    frame->AssignMenu(programMenu);
    frame->Attr.AccelTable = programMenu;
    setupSpeedBar(*frame);

    statusBar_ = new TStatusBar(frame, TGadget::Recessed,
                                TStatusBar::CapsLock | TStatusBar::NumLock | TStatusBar::ScrollLock, 7);
    statusTextGadget_ = new TTextGadget(0, TGadget::Recessed, TTextGadget::Left, 10);
    statusBar_->Insert(*statusTextGadget_, TGadgetWindow::After);
    frame->Insert(*statusBar_, TDecoratedFrame::Bottom);

    // SetMainWindow returns the window it replaces, which is deleted here; on the first call that
    // is null, and deleting null does nothing.
    delete SetMainWindow(frame);
    frame->SetMenuDescr(TMenuDescr(programMenu));
}

void tavuApp::InitInstance()
{
    TraceScope trace("tavuApp:InitInstance");
    TApplication::InitInstance();
    // Dropping files needs a window handle, so this waits until the base class has created the
    // main window.
    if (TFrameWindow* main = GetMainWindow(); main && main->GetHandle())
        main->DragAcceptFiles(true);
    // The flag is cleared before the start design opens, so the setup so far does not count as an
    // unsaved change.
    setModified(false);
    openStartDesign();
    // A start without a design shows the splash; its end sets the caption.
    if (GetArguments().empty()) {
        splash_ = std::make_unique<TSplash>(GetMainWindow(), true);
        // The splash is shown only if its window could be created.
        if (splash_->Create())
            splash_->ShowWindow(SW_SHOW);
    }
}

bool tavuApp::CanClose()
{
    TraceScope trace("tavuApp:CanClose");
    const bool may = TApplication::CanClose();
    // Help is told to quit only once closing has been agreed to and if it was opened at all; after
    // a refused close it stays open.
    if (may && helpOpened_) {
        TFrameWindow* main = GetMainWindow();
        WinHelpA(main ? main->GetHandle() : nullptr, identityText(&Signage::helpFileName).c_str(), HELP_QUIT, 0);
    }
    return may;
}

TWindow* tavuApp::getStageWindow() const
{
    TraceScope trace("tavuApp:getStageWindow");
    return stageWindow_;
}
