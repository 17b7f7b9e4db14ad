/*
 * Checks how the program greets its user: the splash, the version reminder, the intro question and
 * the start dialog with what each of its choices sets off. The fixture swaps in simple panes, and
 * each test prepares the settings, starts the program and queues answers for the dialogs and
 * message boxes before calling the function that shows them. That order matters because the calls
 * return only when the dialogs have ended. What happened is then read from the recorded dialog
 * runs, message boxes and opened pages, which pile up over a test unless cleared.
 */
#include "AppTestSupport.h"

#include "app/StudioProductionManager.h"
#include "app/identity/Installation.h"
#include "app/identity/Signage.h"
#include "app/windows/CommandPanes.h"
#include "app/windows/StartDialog.h"
#include "app/windows/TSplash.h"
#include "app/windows/TavuSplitter.h"
#include "framework/streams/StreamKinds.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/owl/CommonDialogs.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/FrameWindow.h"
#include "platform/owl/PictureWindow.h"
#include "platform/shell/Shell.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/LocalTime.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/SystemMetrics.h"
#include "platform/window/InputSimulation.h"
#include "platform/window/KeyboardHook.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowApi.h"
#include "resources/dialogs/StartDialogIds.h"

namespace {

// A u8 literal has type char8_t in C++20 and does not convert to std::string. The bytes stay
// UTF-8, which the settings and file paths here use, while texts read from windows are compared
// with gbText.
std::string u8s(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Panes that take the wizard commands the chooser sends.
class WizardSequencer : public TWindow, public SequencerPane {
public:
    WizardSequencer()
        : TWindow(nullptr)
    {
    }
    TWindow& paneWindow() override { return *this; }
    // Both wizard commands arrive here with their id, so the list shows which were sent and in
    // what order.
    void onWizard(UINT id) { wizards.push_back(id); }
    std::vector<UINT> wizards;
    DECLARE_RESPONSE_TABLE(WizardSequencer);
};

// Commands other than these two go on to TWindow's table.
DEFINE_RESPONSE_TABLE1(WizardSequencer, TWindow)
EV_COMMAND_AND_ID(11871, onWizard),
EV_COMMAND_AND_ID(11872, onWizard),
END_RESPONSE_TABLE;

class PlainStage : public TWindow, public StagePane {
public:
    explicit PlainStage(const char* title)
        : TWindow(nullptr, title)
    {
    }
    // The program keeps a pointer to its stage window, which would dangle once this pane is gone.
    // It is cleared only while it still names this pane, so a stage set later is left alone. With
    // no current application the cast gives null and nothing is done.
    ~PlainStage() override
    {
        if (auto* app = dynamic_cast<tavuApp*>(TApplication::Current()); app && app->getStageWindow() == this)
            app->setStageWindow(nullptr);
    }
    TWindow& paneWindow() override { return *this; }
    // Agrees to close without asking, so no question about the design gets in the way of a test's
    // end.
    bool CanClose() override { return true; }
};

struct WizardPanes : TavuSplitter::PaneMaker {
    // Stores the new pane and returns it in one expression. The pointer is null until a pane has
    // been made and afterwards names the latest one, for tests to inspect.
    TWindow* makeSequencerPane() override { return sequencer = new WizardSequencer; }
    TWindow* makeStagePane(const char* title) override { return new PlainStage(title); }
    WizardSequencer* sequencer = nullptr;
};

// Tests choose their own start: startWithSplash, quietStart, or start with settings they have
// prepared. SetUp does not start the program.
class StartTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Has to be in place before any test starts the program, or the splitter would not get
        // these panes.
        TavuSplitter::setPaneMaker(&panes);
        installation = std::make_unique<Installation>("tavu.ini");
    }
    void TearDown() override
    {
        // The program goes first, while the pane maker and the settings object still exist. The
        // maker is then unset because it points at a member of this fixture, which is about to be
        // destroyed.
        app.reset();
        installation.reset();
        TavuSplitter::setPaneMaker(nullptr);
        AppTest::TearDown();
    }
    // A start without arguments, the splash kept open.
    void startWithSplash()
    {
        app = start(SW_SHOWNORMAL, {}, true);
        ASSERT_TRUE(app->getSplash());
    }
    // Only the start dialog shows: the reminder has been answered and the intro is off.
    void quietStart()
    {
        // The intro switch is appended to the settings already there, so the recorded check is
        // kept. Both are done before start so that they hold from the first moment.
        installation->recordCheck();
        writeSettings("tavu.ini", readSettings("tavu.ini") + "[" + u8s(u8"讯息") + "]\nintro=0\n");
        app = start();
    }
    std::string caption() const { return app->GetMainWindow()->GetCaption(); }
    TWindow* stage() const { return app->getStageWindow(); }

    WizardPanes panes;
    std::unique_ptr<Installation> installation;
    std::unique_ptr<tavuApp> app;
    // These three take the place of the user and the shell for the whole test. As members they
    // outlive TearDown, so they are still there while the program shuts down.
    DialogDriver dialogs;
    MessageBoxRecorder boxes;
    FakeOpener opener;
};

// From top to bottom come the picture, the version and the notice, with a margin above, between
// and below them. That makes four margins in the dialog's height but two in its width.
TEST_F(StartTest, TheSplashLaysOutThePictureTheVersionAndTheNoticeCentredOnTheScreen)
{
    startWithSplash();
    TSplash* splash = app->getSplash();
    EXPECT_TRUE(splash->closesByItself());
    EXPECT_EQ(splash->GetDlgItemText(SplashIds::Version), gbText(u8"版本 5.3.4.0"));
    const TRect picture = splash->picture()->GetWindowRect();
    const TRect dialog = splash->GetWindowRect();
    const TRect version = splash->ChildWithId(SplashIds::Version)->GetWindowRect();
    const TRect notice = splash->ChildWithId(SplashIds::Notice)->GetWindowRect();
    const int m = TSplash::MarginPixels;
    EXPECT_EQ(picture.Width(), 400);
    EXPECT_EQ(picture.Height(), 240);
    EXPECT_EQ(picture.left - dialog.left, m);
    EXPECT_EQ(picture.top - dialog.top, m);
    EXPECT_EQ(dialog.Width(), 400 + 2 * m);
    EXPECT_EQ(dialog.Height(), notice.Height() + version.Height() + 240 + 4 * m);
    // Each half is rounded down by itself, which is not the same as halving the difference: widths
    // 420 and 101 give 210 - 50 = 160, while (420 - 101) / 2 is 159. The dialog's own place on the
    // screen is worked out the second way.
    EXPECT_EQ(version.left - dialog.left, dialog.Width() / 2 - version.Width() / 2);
    EXPECT_EQ(version.top - dialog.top, 240 + 2 * m);
    EXPECT_EQ(notice.left - dialog.left, dialog.Width() / 2 - notice.Width() / 2);
    EXPECT_EQ(notice.top - dialog.top, dialog.Height() - notice.Height() - m);
    EXPECT_EQ(dialog.left, (GetSystemMetrics(SM_CXSCREEN) - dialog.Width()) / 2);
    EXPECT_EQ(dialog.top, (GetSystemMetrics(SM_CYSCREEN) - dialog.Height()) / 2);
    // The splash holds the mouse capture, which lets a click elsewhere in the program close it.
    EXPECT_EQ(GetCapture(), splash->GetHandle());
    // The caption waits for the splash's end.
    EXPECT_EQ(caption(), "Tavu");
}

TEST_F(StartTest, TheSplashClosesAfterFourSecondsThenTheCaptionAndTheStartComeOnce)
{
    // Created before the start so that the splash's timer runs on this clock and no real time has
    // to pass.
    ManualClock clock;
    startWithSplash();
    dialogs.answer([](DialogTester& intro) { intro.press(IDCANCEL); }); // No
    dialogs.answer([](DialogTester&) {});                               // the start dialog
    // One millisecond short of the limit the splash must still be open; the next one closes it.
    // The pump then lets the closing and the dialogs that follow run.
    clock.advance(3999);
    ASSERT_TRUE(app->getSplash() && app->getSplash()->GetHandle());
    clock.advance(1);
    PumpWaitingMessages();
    EXPECT_FALSE(app->getSplash());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(caption(), gbText(u8"Tavu 工作室 - 无标题"));
    ASSERT_EQ(dialogs.runs().size(), 2u);
    EXPECT_EQ(dialogs.runs()[0].resourceId, 20110);
    EXPECT_EQ(dialogs.runs()[1].resourceId, StartIds::Template);
    EXPECT_EQ(dialogs.runs()[1].caption, gbText(u8"开始使用"));

    // The about box never leads to the start.
    app->CmAbout();
    ASSERT_TRUE(app->getSplash());
    // The space bar comes in through the keyboard hook here and is addressed to no window.
    runKeyboardHooks(VK_SPACE, false);
    PumpWaitingMessages();
    EXPECT_FALSE(app->getSplash());
    EXPECT_EQ(dialogs.runs().size(), 2u);
}

TEST_F(StartTest, TheSplashClosesOnTheSpaceBarAndOnAClickAndTheAboutBoxOnlySo)
{
    ManualClock clock;
    startWithSplash();
    // Keeps the dialogs from following when the splash closes. The last line of the test confirms
    // that none ran.
    app->forgoStartup();
    // The key is sent to the stage, not to the splash, which must close all the same.
    simulateKey(stage()->GetHandle(), VK_SPACE, 0, " ");
    PumpWaitingMessages();
    EXPECT_FALSE(app->getSplash());
    EXPECT_EQ(caption(), gbText(u8"Tavu 工作室 - 无标题"));

    app->CmAbout();
    TSplash* about = app->getSplash();
    ASSERT_TRUE(about && about->GetHandle());
    EXPECT_FALSE(about->closesByItself());
    // Longer than the 4000 ms after which the opening splash closes by itself. The box must still
    // be the same object afterwards.
    clock.advance(5000);
    PumpWaitingMessages();
    ASSERT_EQ(app->getSplash(), about);
    // A second About raises the first.
    app->CmAbout();
    EXPECT_EQ(app->getSplash(), about);
    // Held capture: a click on another window of the program reaches the box.
    simulateMouse(stage()->GetHandle(), WM_LBUTTONDOWN, 10, 10);
    PumpWaitingMessages();
    EXPECT_FALSE(app->getSplash());
    // Escape ends it the same way.
    app->CmAbout();
    app->getSplash()->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    PumpWaitingMessages();
    EXPECT_FALSE(app->getSplash());
    EXPECT_TRUE(dialogs.runs().empty());
}

TEST_F(StartTest, ADesignOnTheCommandLineMeansNoSplashAndNoStart)
{
    // The test creates no such file. Message boxes from the start itself are cleared next, so the
    // final checks concern showStartupDialog alone.
    app = start(SW_SHOWNORMAL, {home() + "/none.tvd"});
    EXPECT_FALSE(app->getSplash());
    boxes.clear();
    app->showStartupDialog();
    EXPECT_TRUE(dialogs.runs().empty());
    EXPECT_TRUE(boxes.calls().empty());
}

// The dialog count tells the three calls apart. Yes shows the intro alone, total 1; ticked and No
// shows the intro and then the start dialog, total 3; the last call shows only the start dialog,
// total 4.
TEST_F(StartTest, TheIntroQuestionRunsTheTutorialOrOnceTickedGoesStraightToTheStartDialog)
{
    // Recorded so that the version reminder stays out of the way.
    installation->recordCheck();
    app = start();
    dialogs.answer([](DialogTester& intro) {
        EXPECT_EQ(intro.dialog().GetCaption(), gbText(u8"欢迎使用 Tavu！"));
        intro.press(IDOK); // Yes
    });
    app->showStartupDialog();
    ASSERT_EQ(dialogs.runs().size(), 1u);
    EXPECT_EQ(app->getProductionManager()->getProduction()->sceneAt(0)->getTitle(), gbText(u8"Tavu 时报"));
    // The opener keeps each call as a list of strings, and the last string of the last call is the
    // page. The name compared with is 14 characters long, hence the 14.
    EXPECT_EQ(opener.calls().back().back().substr(opener.calls().back().back().size() - 14), "tut/index.html");

    dialogs.answer([](DialogTester& intro) {
        intro.setCheck(101, BST_CHECKED);
        intro.press(IDCANCEL); // No
    });
    app->showStartupDialog();
    ASSERT_EQ(dialogs.runs().size(), 3u);
    EXPECT_EQ(dialogs.runs()[2].resourceId, StartIds::Template);
    app->showStartupDialog();
    ASSERT_EQ(dialogs.runs().size(), 4u);
    EXPECT_EQ(dialogs.runs()[3].resourceId, StartIds::Template);
}

TEST_F(StartTest, TheStagePanesAreDisabledWhileTheStartDialogIsUp)
{
    quietStart();
    TWindow* sceneManager = app->getSplitter()->getSceneManagerPane();
    // Runs while the dialog is up, the only time the panes are disabled. The count checked after
    // the call proves that this body ran at all.
    dialogs.answer([&](DialogTester&) {
        EXPECT_FALSE(stage()->IsWindowEnabled());
        EXPECT_FALSE(sceneManager->IsWindowEnabled());
    });
    app->showStartupDialog();
    ASSERT_EQ(dialogs.runs().size(), 1u);
    EXPECT_TRUE(stage()->IsWindowEnabled());
    EXPECT_TRUE(sceneManager->IsWindowEnabled());
}

TEST_F(StartTest, TheRecentListIsFilledWithItsChoiceOrEmptyWithANewDesign)
{
    quietStart();
    dialogs.answer([](DialogTester& start) {
        // Nothing has been saved to the recent list yet, so a new design is preselected. Once the
        // list has entries, the recent choice is preselected with its first entry selected.
        EXPECT_EQ(start.check(StartIds::NewDesign), UINT(BST_CHECKED));
        EXPECT_EQ(start.check(StartIds::RecentDesign), UINT(BST_UNCHECKED));
        EXPECT_EQ(dynamic_cast<TListBox*>(start.dialog().ChildWithId(StartIds::RecentList))->GetCount(), 0);
        start.press(IDOK);
    });
    app->showStartupDialog();
    EXPECT_EQ(dialogs.runs().back().result, IDOK);

    app->SaveMenuChoice((home() + u8s(u8"/旧的.tvd")).c_str());
    // Saved last, so it must be listed first.
    app->SaveMenuChoice((home() + "/newer.tvd").c_str());
    dialogs.answer([&](DialogTester& start) {
        EXPECT_EQ(start.check(StartIds::RecentDesign), UINT(BST_CHECKED));
        EXPECT_EQ(start.check(StartIds::NewDesign), UINT(BST_UNCHECKED));
        auto* list = dynamic_cast<TListBox*>(start.dialog().ChildWithId(StartIds::RecentList));
        ASSERT_EQ(list->GetCount(), 2);
        EXPECT_EQ(list->GetString(0), home() + "/newer.tvd");
        // The path was handed over as UTF-8 but the list box holds GB2312, so the expected text is
        // converted.
        EXPECT_EQ(list->GetString(1), gb2312FromUtf8(home() + u8s(u8"/旧的.tvd")));
        EXPECT_EQ(list->GetSelIndex(), 0);
        EXPECT_EQ(list->GetHorizontalExtent(), 1000);
        // The list taking the focus chooses the recent choice again.
        start.press(StartIds::Wizard);
        start.dialog().SendMessage(WM_COMMAND, MAKEWPARAM(StartIds::RecentList, LBN_SETFOCUS),
                                   LPARAM(list->GetHandle()));
        EXPECT_EQ(start.check(StartIds::RecentDesign), UINT(BST_CHECKED));
        EXPECT_EQ(start.check(StartIds::Wizard), UINT(BST_UNCHECKED));
    });
    app->showStartupDialog();
}

TEST_F(StartTest, EveryChoiceOfTheStartDialogIsCarriedOut)
{
    quietStart();
    const std::string design = home() + u8s(u8"/选择的.tvd");
    // saveFile gets the name without its ending, while the recent entry and the later checks use
    // the one with .tvd.
    ASSERT_TRUE(app->getProductionManager()->saveFile(home() + u8s(u8"/选择的"), DesignMagic));
    app->SaveMenuChoice(design.c_str());

    // An existing design: the open dialog after the start dialog.
    FileDialogDriver files;
    // The file dialog is cancelled, so no design is opened; the count of 1 alone shows that it
    // came up.
    files.cancel();
    dialogs.answer([](DialogTester& start) {
        start.press(StartIds::ExistingDesign);
        start.press(IDOK);
    });
    app->showStartupDialog();
    EXPECT_EQ(files.calls().size(), 1u);

    // A recent design, chosen or double-clicked.
    for (bool doubleClick : {false, true}) {
        // Drops the current design's path. Without this the second round could pass on the path
        // left by the first.
        app->newFile();
        dialogs.answer([&](DialogTester& start) {
            if (doubleClick) {
                TWindow* list = start.dialog().ChildWithId(StartIds::RecentList);
                start.dialog().SendMessage(WM_COMMAND, MAKEWPARAM(StartIds::RecentList, LBN_DBLCLK),
                                           LPARAM(list->GetHandle()));
            } else {
                start.press(IDOK);
            }
            // Both ways must end the dialog at once. The result below does not prove it, since a
            // recent design gives IDCANCEL even after OK, the same value as a dialog left open.
            EXPECT_FALSE(start.isOpen());
        });
        app->showStartupDialog();
        EXPECT_EQ(dialogs.runs().back().result, IDCANCEL);
        EXPECT_EQ(app->designPath(), design);
    }

    // The guide.
    dialogs.answer([](DialogTester& start) {
        start.press(StartIds::Guide);
        start.press(IDOK);
    });
    app->showStartupDialog();
    // The guide's design has no path, even though a saved design was open just before.
    EXPECT_EQ(app->designPath(), "");
    EXPECT_EQ(app->getProductionManager()->getProduction()->sceneAt(0)->getTitle(), gbText(u8"Tavu 时报"));
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(StartTest, ARecentEntryShorterThanTwoCharactersOrNoSelectionKeepsTheDialogOpen)
{
    quietStart();
    // A single character, one short of the shortest entry accepted. Double-click and OK must both
    // refuse it.
    app->SaveMenuChoice("x");
    dialogs.answer([](DialogTester& start) {
        TWindow* list = start.dialog().ChildWithId(StartIds::RecentList);
        start.dialog().SendMessage(WM_COMMAND, MAKEWPARAM(StartIds::RecentList, LBN_DBLCLK), LPARAM(list->GetHandle()));
        EXPECT_TRUE(start.isOpen());
        start.press(IDOK);
        EXPECT_TRUE(start.isOpen());
        // Removes the selection, so this OK is refused for want of an entry and not for the
        // entry's length. The dialog is still open when the answer returns and so ends with
        // IDCANCEL.
        dynamic_cast<TListBox*>(list)->SetSelIndex(-1);
        start.press(IDOK);
        EXPECT_TRUE(start.isOpen());
    });
    app->showStartupDialog();
    EXPECT_EQ(dialogs.runs().back().result, IDCANCEL);
}

TEST_F(StartTest, TheHelpButtonClosesWithTheIntroductionAndTheVersionButtonChecksStayingOpen)
{
    quietStart();
    dialogs.answer([&](DialogTester& start) {
        // Checking the version opens a page with the version number in its query and leaves the
        // dialog up, so Help can be pressed in the same run.
        start.press(StartIds::CheckVersion);
        EXPECT_TRUE(start.isOpen());
        ASSERT_EQ(opener.calls().size(), 1u);
        EXPECT_NE(opener.calls().back().back().find("?command=vi&vn=5.3.4.0"), std::string::npos);
        start.press(StartIds::Help);
        EXPECT_FALSE(start.isOpen());
    });
    app->showStartupDialog();
    ASSERT_EQ(opener.calls().size(), 2u);
    const std::string page = opener.calls().back().back();
    EXPECT_EQ(page.substr(page.size() - 13), "tavu/100.html");
    EXPECT_TRUE(app->helpOpened());
}

// The cases build on one another, since each answer records the day it was given. No on the 19th
// means no question on the 25th, 6 days later. On the 28th 9 days have passed and it asks again;
// Yes then makes a second call on the 28th quiet.
TEST_F(StartTest, TheVersionReminderAsksWhenNoCheckIsRecordedOrTheIntervalHasPassed)
{
    ManualDate date(2026, 12, 19);
    // Turns off the intro but records no check, which is what makes the first case ask.
    writeSettings("tavu.ini", "[" + u8s(u8"讯息") + "]\nintro=0\n");
    app = start();
    struct Case {
        int daysLater;
        const char8_t* question; // null: none
        int answer;
        bool opens;
    };
    const Case cases[] = {
        {0, u8"你想要确认你已安装了最新版本的 Tavu 吗？", IDNO, false},
        {6, nullptr, 0, false},
        {9, u8"在你最近一次检查新版本的 Tavu 发布后已过了 7 天。\n\n你想要到我们网站检查确认你是否拥有最新的版本？", IDYES, true},
        {9, nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.daysLater);
        // The latest day is 19 + 9 = 28, so the date stays within December.
        date.set(2026, 12, WORD(19 + c.daysLater));
        boxes.clear();
        // Opened pages add up over the loop, so each case compares with the count before its own
        // call.
        const std::size_t opened = opener.calls().size();
        if (c.answer)
            boxes.answer(c.answer);
        // The start dialog follows in every case, whether or not the reminder has asked.
        dialogs.answer([](DialogTester&) {});
        app->showStartupDialog();
        if (!c.question) {
            EXPECT_TRUE(boxes.calls().empty());
            continue;
        }
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].utf8Text(), u8s(c.question));
        EXPECT_EQ(boxes.calls()[0].utf8Caption(), "Tavu");
        EXPECT_EQ(boxes.calls()[0].type, UINT(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(opener.calls().size(), opened + (c.opens ? 1 : 0));
        // Either answer records the check.
        EXPECT_EQ(installation->reminderState(), 1);
    }
}

TEST_F(StartTest, TheWizardChooserClosesBothDialogsAndSendsTheWizardsCommand)
{
    quietStart();
    for (auto [button, wizard] : {std::pair{NewWizardIds::Banner, 11872u}, std::pair{NewWizardIds::Menu, 11871u}}) {
        SCOPED_TRACE(wizard);
        panes.sequencer->wizards.clear();
        // Answers are used in the order in which the dialogs appear. OK with the wizard chosen
        // brings up the chooser while the start dialog is still running, so the chooser's answer
        // is queued second.
        dialogs.answer([](DialogTester& start) {
            start.press(StartIds::Wizard);
            start.press(IDOK);
        });
        // The init-capture makes a copy of button, since C++17 does not allow a structured binding
        // itself to be captured.
        dialogs.answer([&, button = button](DialogTester& chooser) {
            EXPECT_EQ(chooser.dialog().GetCaption(), gbText(u8"Tavu 向导"));
            chooser.press(button);
            EXPECT_FALSE(chooser.isOpen());
        });
        app->showStartupDialog();
        EXPECT_EQ(panes.sequencer->wizards, std::vector<UINT>{wizard});
        ASSERT_GE(dialogs.runs().size(), 2u);
        // Runs are listed in the order they end. The chooser closes first, inside the start
        // dialog, and therefore comes just before it. Counting from the back works for both
        // rounds, as the list keeps growing.
        EXPECT_EQ(dialogs.runs()[dialogs.runs().size() - 2].resourceId, NewWizardIds::Template);
        EXPECT_EQ(dialogs.runs().back().resourceId, StartIds::Template);
        // Neither IDOK nor IDCANCEL: a start dialog closed by way of the chooser ends with 0.
        EXPECT_EQ(dialogs.runs().back().result, 0);
    }
}

} // namespace
