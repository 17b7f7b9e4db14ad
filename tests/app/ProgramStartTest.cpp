/*
 * Starts and ends the whole application and checks what can be seen from outside: the window
 * layout, the first design, the settings file, the question on closing and the last announcement.
 * Each test starts the application itself rather than in a fixture, because several need it more
 * than once or need to look at what remains after it is gone. Closing the main window and
 * destroying the application are separate steps: the first leaves a pending quit that the test has
 * to clear.
 */
#include "AppTestSupport.h"
#include "support/AnnouncementLog.h"

#include "app/StudioProductionManager.h"
#include "app/TraceScope.h"
#include "app/windows/TavuSplitter.h"
#include "framework/observers/Modified.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/gdi/GdiPlusStartup.h"
#include "platform/owl/CommonDialogs.h"
#include "platform/owl/FrameWindow.h"
#include "platform/system/ProgramFolder.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/SystemMetrics.h"

#include <cmath>

namespace {

namespace fs = std::filesystem;

using ProgramStartTest = AppTest;

// Window rectangles share one coordinate system, so subtracting the origin's corner gives
// positions that can be compared with its client area.
TRect relativeTo(const TWindow& window, const TWindow& origin)
{
    const TRect r = window.GetWindowRect();
    const TRect o = origin.GetWindowRect();
    return r.OffsetBy(-o.left, -o.top);
}

// The splitter's bar takes 3 units before the rest is divided, and halves round up. An extent of
// 105 at 0.25 gives 102 * 0.25 = 25.5, which becomes 26.
int share(int extent, double fraction) { return int(std::floor(double(extent - 3) * fraction + 0.5)); }

// Recomputes the pane layout from the splitter's size instead of using fixed numbers, so it holds
// for any screen size.
TEST_F(ProgramStartTest, OpensMaximisedWithThreeEmptyPanesAndAnUnmodifiedFirstScene)
{
    auto app = start();
    TFrameWindow* frame = app->GetMainWindow();
    ASSERT_TRUE(frame && frame->IsWindow());
    EXPECT_EQ(std::string(frame->GetCaption()), gbText(u8"Tavu 工作室 - 无标题"));
    EXPECT_TRUE(frame->IsZoomed());
    EXPECT_EQ(frame->GetWindowRect().Width(), GetSystemMetrics(SM_CXFULLSCREEN));

    TavuSplitter* splitter = app->getSplitter();
    ASSERT_EQ(frame->GetClientWindow(), splitter);
    EXPECT_EQ(splitter->PaneCount(), 3);
    TWindow* sequencer = splitter->getSequencerPane();
    TWindow* sceneManager = splitter->getSceneManagerPane();
    TWindow* stage = splitter->getStagePane();
    const TRect room = splitter->GetClientRect();
    const TRect top = relativeTo(*sequencer, *splitter);
    const TRect left = relativeTo(*sceneManager, *splitter);
    const TRect right = relativeTo(*stage, *splitter);
    // The sequencer takes a quarter of the height over the full width. The scene manager and the
    // stage share the rest below it, with 3 units between neighbours.
    EXPECT_EQ(top, TRect(0, 0, room.Width(), share(room.Height(), 0.25)));
    EXPECT_EQ(left.top, top.bottom + 3);
    EXPECT_EQ(left.Width(), share(room.Width(), 0.23));
    EXPECT_EQ(right.left, left.right + 3);
    EXPECT_EQ(right.right, room.Width());
    EXPECT_EQ(right.bottom, room.Height());

    EXPECT_EQ(sceneManager->GetWindowText(), gbText(u8"布景管理器"));
    EXPECT_EQ(stage->GetWindowText(), gbText(u8"布景 1")) << "made as \"Tavu 布景\", then titled by the scene it shows";
    EXPECT_EQ(sceneManager->Attr.AccelTable, 100);
    EXPECT_EQ(stage->Attr.AccelTable, 100);
    EXPECT_EQ(app->getStageWindow(), stage);

    StudioProductionManager* manager = app->getProductionManager();
    EXPECT_EQ(ProductionManager::instance(), manager);
    // Building the first scene must not count as a change, otherwise closing at once would ask to
    // save.
    EXPECT_FALSE(isModified());
    EXPECT_TRUE(manager->isNodeEditMode());
    ASSERT_EQ(manager->getProduction()->sceneCount(), 1);
    EXPECT_EQ(manager->getStage(), manager->getProduction()->sceneAt(0));
    EXPECT_EQ(manager->getStage()->getName(), gbText(u8"布景 1"));
    EXPECT_EQ(std::string(app->getFileData().FileName), "");
    EXPECT_EQ(app->getFileData().MaxPath, 400);
    EXPECT_STREQ(app->getFileData().DefExt, "tvd");
    EXPECT_EQ(tavuApp::helpFilePath(), getProgramFolder() + "/tavu.hlp");
    EXPECT_EQ(TraceScope::depth(), 0);
    EXPECT_EQ(Gdiplus::gdiplusStartCount(), 1);

    // Ends the application here instead of at the end of the test, so that its clean-up can be
    // checked.
    app.reset();
    EXPECT_EQ(Gdiplus::gdiplusStartCount(), 0) << "GDI+ ends with the application";
    EXPECT_EQ(ProductionManager::instance(), nullptr);
}

// Only the normal show command is replaced by maximised; hidden and minimised are kept. A
// minimised window still counts as visible, so the two flags are checked separately.
TEST_F(ProgramStartTest, ShowCommandsOtherThanHiddenAndMinimisedOpenMaximised)
{
    struct Case {
        int given;
        int used;
        bool visible;
        bool zoomed;
    } cases[] = {
        {SW_HIDE, SW_HIDE, false, false},
        {SW_SHOWNORMAL, SW_SHOWMAXIMIZED, true, true},
        {SW_SHOWMINNOACTIVE, SW_SHOWMINNOACTIVE, true, false},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so each application is gone before the next one starts.
        auto app = start(c.given);
        EXPECT_EQ(app->nCmdShow, c.used) << c.given;
        EXPECT_EQ(app->GetMainWindow()->IsWindowVisible(), c.visible) << c.given;
        EXPECT_EQ(app->GetMainWindow()->IsZoomed(), c.zoomed) << c.given;
    }
}

// The inner scopes destroy the application before the file is looked at, so writes made on exit
// would be noticed too.
TEST_F(ProgramStartTest, StartingWritesNoSettingsAndADamagedIniDoesNotStopIt)
{
    {
        auto app = start();
        EXPECT_TRUE(app->GetMainWindow()->IsWindow());
    }
    EXPECT_FALSE(fs::exists(settingsFile("tavu.ini")));

    // Combines an entry without a value, bytes that are no valid text, a section header that is
    // not closed and a zero byte.
    std::string damaged = "[Recent File List]\nFile1=\nFile2\xFF\xFE\n[\x80\n";
    // The zero byte is added as a string of length one, because inside a literal it would end the
    // text.
    damaged += std::string(1, '\0') + "File3=/x.tvd";
    writeSettings("tavu.ini", damaged);
    {
        auto app = start();
        EXPECT_TRUE(app->GetMainWindow()->IsWindow());
        EXPECT_FALSE(isModified());
    }
    // The damaged file must come through byte for byte, so starting neither repairs nor rewrites
    // it.
    EXPECT_EQ(readSettings("tavu.ini"), damaged);
}

// Closing the main window as its close box does.
void closeMainWindow(tavuApp& app) { app.GetMainWindow()->SendMessage(WM_CLOSE); }

// The window is destroyed but the application object still lives, which is why it can be asked for
// its window afterwards.
TEST_F(ProgramStartTest, AnUnmodifiedDesignClosesWithoutAQuestion)
{
    auto app = start();
    MessageBoxRecorder boxes;
    closeMainWindow(*app);
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_FALSE(app->GetMainWindow()->IsWindow());
    EXPECT_TRUE(quitPending());
    // Takes the pending quit away so that it cannot end a later message loop.
    clearQuit();
}

// Goes through the answers to the closing question. The window may close only after a refusal to
// save or a save that worked; a cancelled question, a cancelled save-as and a failed save keep it
// open.
TEST_F(ProgramStartTest, AModifiedDesignAsksAndClosesOnlyWhenNothingIsLeftUnsaved)
{
    const std::string good = home() + "/good.tvd";
    // A folder that cannot be made: a file stands in its way.
    std::ofstream(home() + "/plain") << "x";
    // Saving here would need a folder where a file already is, so it fails on every run.
    const std::string failing = home() + "/plain/bad.tvd";
    struct Case {
        const char* name;
        int answer;
        std::string path;
        bool closes;
        int boxes; // the question, then the failed save's message
    } cases[] = {
        {"cancel", IDCANCEL, "", false, 1},
        {"no", IDNO, "", true, 1},
        {"yes untitled", IDYES, "", false, 1},
        {"yes saved", IDYES, good, true, 1},
        {"yes failing save", IDYES, failing, false, 2},
    };
    for (const Case& c : cases) {
        auto app = start();
        // Puts the path straight into the dialog data, as if the design had been opened from
        // there. The buffer's own size limits the copy, and an empty path makes the design
        // untitled.
        std::snprintf(app->getFileData().FileName, std::size_t(app->getFileData().MaxPath), "%s", c.path.c_str());
        setModified(true);
        FileDialogDriver saveAs; // an untitled design's save goes to save-as, cancelled here
        MessageBoxRecorder boxes;
        boxes.answer(c.answer);
        closeMainWindow(*app);
        // Fatal, because the next line takes the first box without checking that there is one.
        ASSERT_EQ(int(boxes.calls().size()), c.boxes) << c.name;
        const MessageBoxCall& question = boxes.calls()[0];
        EXPECT_EQ(question.text, gbText(u8"在关闭程序之前保存文件吗？")) << c.name;
        EXPECT_EQ(question.caption, "Tavu") << c.name;
        EXPECT_EQ(question.type, 0x42023u) << c.name;
        // The window, the modified flag and the pending quit change together. Answering no closes
        // as well, and clears the flag without saving.
        EXPECT_EQ(app->GetMainWindow()->IsWindow(), !c.closes) << c.name;
        EXPECT_EQ(isModified(), !c.closes) << c.name;
        EXPECT_EQ(quitPending(), c.closes) << c.name;
        clearQuit();
    }
    EXPECT_TRUE(fs::exists(good));
    EXPECT_FALSE(fs::exists(failing));
    // One path in the table was saved successfully, and it must head the list of recent files.
    EXPECT_NE(readSettings("tavu.ini").find("File1=" + good + "\n"), std::string::npos) << "the saved design is recent";
}

// Observers keep pointers to the manager, so they have to learn of its end while the application
// is being destroyed.
TEST_F(ProgramStartTest, TheManagerAnnouncesItsEndWhenTheApplicationGoes)
{
    auto app = start();
    AnnouncementLog log(app->getProductionManager());
    // Fetched while the application lives, since it cannot be asked afterwards. After the reset
    // the pointer is only compared and never followed.
    Subject* manager = app->getProductionManager();
    app.reset();
    ASSERT_FALSE(log.kinds.empty());
    // Looks at the last entry, so other announcements may come before this one but none after it.
    EXPECT_EQ(log.kinds.back(), UpdateData::Gone);
    EXPECT_EQ(log.subjects.back(), manager);
    EXPECT_EQ(ProductionManager::instance(), nullptr);
}

} // namespace
