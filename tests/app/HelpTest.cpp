/*
 * Drives the help, web page, version check and tutorial commands of a running application and
 * checks what comes out of them. The outcomes are caught at two places: the opener receives the
 * page or address to show, and the box recorder receives the messages. Each test starts its own
 * application through the fixture, sends commands or simulated keys to its windows, then compares
 * the last opener call, the boxes and the help state with what it expects. Both recorders add up
 * calls, so tests that loop either clear them or count from a remembered size.
 */
#include "AppTestSupport.h"

#include "app/StudioProductionManager.h"
#include "app/identity/Installation.h"
#include "app/identity/Signage.h"
#include "dialogs/PropertyDialog.h"
#include "framework/observers/Modified.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/owl/CommonDialogs.h"
#include "platform/owl/FrameWindow.h"
#include "platform/owl/GadgetWindow.h"
#include "platform/shell/Help.h"
#include "platform/shell/Shell.h"
#include "platform/system/ProgramFolder.h"
#include "platform/system/TempFolder.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/Cursor.h"
#include "platform/win32/LocalTime.h"
#include "platform/win32/MessageBox.h"
#include "platform/window/InputSimulation.h"
#include "platform/window/Resources.h"

#include <set>

namespace {

namespace fs = std::filesystem;
using WebPage = Signage::WebPage;

// Binary mode keeps the page's bytes as written, so UTF-8 text and line ends compare exactly. A
// file that cannot be opened gives an empty string, which makes the searches for expected text
// fail.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A u8 literal has the type char8_t, which does not convert to std::string. The bytes stay the
// same and are only viewed as char, so the result compares directly with UTF-8 text.
std::string u8s(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// The fixture owns the application and both recorders. The frame pointer is borrowed from the
// application and is dead once that is reset.
class HelpTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app = start();
        frame = app->GetMainWindow();
        // A fatal failure here keeps the test body from running, so the tests can use the frame
        // without checking it.
        ASSERT_TRUE(frame && frame->IsWindow());
    }
    void TearDown() override
    {
        // The application goes first, while the opener and the box recorder still exist to catch
        // what it does on its way out and before the base fixture tears down.
        app.reset();
        AppTest::TearDown();
    }
    // SendMessage returns after the command was handled, so a test can check the outcome on the
    // next line. The high word 0 and the null last parameter give the message the form a menu
    // choice has.
    void command(UINT id) { frame->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0); }
    // The page the opener was given last, as a path below the help folder ("tavu/100.html").
    std::string openedPage() const
    {
        // No call yet gives an empty string, which matches no page.
        if (opener.calls().empty())
            return "";
        // Each recorded call is a list of arguments with the page path or address as the last one,
        // hence the double back().
        const std::string& path = opener.calls().back().back();
        const std::string folder = privateTempFolder() + "help/";
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. A path outside the help folder is returned whole, and a failed comparison
        // then shows where it really was.
        return path.rfind(folder, 0) == 0 ? path.substr(folder.size()) : path;
    }
    // Looks through the bars in turn and returns the first button with this id. The cast turns
    // both a bar without the id and a gadget of another kind into null, so the search goes on to
    // the next bar.
    TButtonGadget* barButton(UINT id)
    {
        for (TDockableControlBar* bar : app->getHarbor()->Bars())
            if (auto* button = dynamic_cast<TButtonGadget*>(bar->GadgetWithId(int(id))))
                return button;
        return nullptr;
    }

    std::unique_ptr<tavuApp> app;
    TFrameWindow* frame = nullptr;
    FakeOpener opener;
    MessageBoxRecorder boxes;
};

// Runs each request through the application's help entry and expects exactly one of two outcomes:
// one more page opened and no box, or one box and no page.
TEST_F(HelpTest, EachHelpRequestOpensItsPageOrSaysTheTopicHasNoText)
{
    struct Case {
        UINT command;
        DWORD data;
        const char* page; // "": the no-text box
        bool opened;
    };
    // Both contents requests lead to the index, and a context request leads to the page named by
    // its number. Topics 105 and 4242 end in the same box, which names the number asked for.
    const Case cases[] = {
        {HELP_FINDER, 0, "tavu/index.html", true},    {HELP_CONTENTS, 0, "tavu/index.html", true},
        {HELP_CONTEXT, 100, "tavu/100.html", true},    {HELP_CONTEXT, 24331, "tavu/24331.html", true},
        {HELP_CONTEXT, 110, "tavu/110.html", true},    {HELP_CONTEXT, 105, "", false},
        {HELP_CONTEXT, 4242, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + "/" + std::to_string(c.data));
        // The opener keeps its calls over all rows, so each row measures its own growth from here.
        const std::size_t opened = opener.calls().size();
        boxes.clear();
        app->help(c.command, c.data);
        EXPECT_EQ(app->helpOpened(), c.opened);
        // Tests the first character: the empty string marks a row without a page.
        if (*c.page) {
            ASSERT_EQ(opener.calls().size(), opened + 1);
            EXPECT_EQ(openedPage(), c.page);
            EXPECT_TRUE(boxes.calls().empty());
        } else {
            EXPECT_EQ(opener.calls().size(), opened);
            ASSERT_EQ(boxes.calls().size(), 1u);
            EXPECT_EQ(boxes.calls()[0].utf8Text(), u8s(u8"该帮助主题（") + std::to_string(c.data) + u8s(u8"）还没有内容。"));
            EXPECT_EQ(boxes.calls()[0].utf8Caption(), u8s(u8"帮助"));
            EXPECT_EQ(boxes.calls()[0].type, UINT(MB_OK));
        }
    }
    // A help file without its set is not found.
    boxes.clear();
    // Calls the Windows function directly, past the application, because the application asks only
    // for its own help file.
    EXPECT_FALSE(WinHelpA(frame->GetHandle(), "/opt/tavu/other.hlp", HELP_CONTENTS, 0));
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].utf8Text(), u8s(u8"找不到帮助文件“/opt/tavu/other.hlp”。"));
    // Quitting opens nothing and says nothing.
    const std::size_t opened = opener.calls().size();
    boxes.clear();
    app->help(HELP_QUIT, 0);
    EXPECT_EQ(opener.calls().size(), opened);
    EXPECT_TRUE(boxes.calls().empty());
}

// Reads the generated files back from disk at the path the opener got, so it checks what a browser
// would show rather than the text in memory.
TEST_F(HelpTest, ACommandsPageHasItsTipAsTitleAndItsHintAsTextAndTheIndexListsTopicsWithText)
{
    app->help(HELP_CONTEXT, 24331);
    const std::string page = readFile(opener.calls().back().back());
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.find(u8s(u8"<h1>新建(N)</h1>")), std::string::npos);
    EXPECT_NE(page.find(u8s(u8"创建一个新作品")), std::string::npos);

    // Opens the index as a second page, so the last opener call now names the index file.
    app->CmHelpContents();
    const std::string index = readFile(opener.calls().back().back());
    EXPECT_NE(index.find("href=\"100.html\""), std::string::npos);
    EXPECT_NE(index.find("href=\"24331.html\""), std::string::npos);
    // Topic 105 has no text and must stay out of the index, otherwise the index would link to a
    // page that is not made.
    EXPECT_EQ(index.find("href=\"105.html\""), std::string::npos);
    // The pages live in the private temporary folder, never beside the program.
    EXPECT_FALSE(fs::exists(getProgramFolder() + "/index.html"));
}

// Builds a page from a set made on the spot, so each character with a meaning in HTML can appear
// in the set's title, the topic's title and its text.
TEST_F(HelpTest, PageTextsAreEscaped)
{
    HelpSet set;
    set.title = gbText(u8"试验 <集>");
    // The line break in the text must come out as a br tag followed by the break, while the tags
    // in the text must come out as visible characters.
    set.topics = {{7, gbText(u8"A & B"), gbText(u8"<script>\"x\" 'y'</script>\n第二行")}};
    const std::string page = helpPageHtml(set, 7);
    EXPECT_NE(page.find("<h1>A &amp; B</h1>"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;&quot;x&quot; &#39;y&#39;&lt;/script&gt;<br>\n" + u8s(u8"第二行")),
              std::string::npos);
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find(u8s(u8"试验 &lt;集&gt;")), std::string::npos);
    // The set name is the last part of the path without its extension. Both slash kinds separate,
    // and the case is kept: TUT.HLP gives TUT.
    EXPECT_EQ(helpSetName("C:\\Program Files\\tavu\\TUT.HLP"), "TUT");
    EXPECT_EQ(helpSetName("/opt/tavu/tavu.hlp"), "tavu");
}

// Forces a write failure by putting a folder at the page's path, then expects one box with the
// path as its caption and no opener call.
TEST_F(HelpTest, APageThatCannotBeWrittenIsNamedInABoxAndNothingOpens)
{
    // A set of its own: other tests write the studio's pages meanwhile.
    registerHelpSet("blocked", {gbText(u8"受阻"), {{5, "T", "x"}}});
    const std::string blocked = helpPageFolder("blocked") + "5.html";
    // Clears whatever an interrupted earlier run left at this path before the folder is made.
    fs::remove_all(blocked);
    fs::create_directories(blocked); // a folder where the page goes
    EXPECT_FALSE(WinHelpA(frame->GetHandle(), "/opt/tavu/blocked.hlp", HELP_CONTEXT, 5));
    // Removed before the checks, because a failing ASSERT leaves the test at once and would leave
    // the folder behind.
    fs::remove_all(blocked);
    EXPECT_TRUE(opener.calls().empty());
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].utf8Text(), u8s(u8"文件不能被修改"));
    EXPECT_EQ(boxes.calls()[0].utf8Caption(), blocked);
}

// Follows context help through its whole cycle: Shift+F1 turns it on, the next command opens its
// topic instead of running and turns it off, and after that the same button works normally.
TEST_F(HelpTest, ShiftF1ThenABarButtonOpensTheButtonsTopicInsteadOfRunningIt)
{
    // Records file dialogs. The button used below normally opens one, so an empty record proves
    // that its command did not run.
    FileDialogDriver dialogs;
    simulateKey(app->getStageWindow()->GetHandle(), VK_F1, MK_SHIFT);
    EXPECT_TRUE(app->helpMode());
    EXPECT_EQ(GetCursor(), LoadCursor(programInstance(), IDC_CONTEXT_HELP));
    TButtonGadget* open = barButton(24332);
    ASSERT_TRUE(open);
    // The same call is made again at the end of the test, where it must run the command. Only the
    // help mode differs.
    open->Activate();
    EXPECT_EQ(openedPage(), "tavu/24332.html");
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_FALSE(app->helpMode());
    // Help opened by keys is not the help the exit closes.
    EXPECT_FALSE(app->helpOpened());

    // An accelerator in the mode: its command's topic.
    simulateKey(app->getStageWindow()->GetHandle(), VK_F1, MK_SHIFT);
    simulateKey(app->getStageWindow()->GetHandle(), 'O', MK_CONTROL);
    // The page is the same as after the button, so the count is what shows that the accelerator
    // opened it a second time.
    EXPECT_EQ(opener.calls().size(), 2u);
    EXPECT_EQ(openedPage(), "tavu/24332.html");
    EXPECT_TRUE(dialogs.calls().empty());

    // Out of the mode the button runs its command again.
    dialogs.cancel();
    open->Activate();
    EXPECT_EQ(dialogs.calls().size(), 1u);
}

// The first check is an ASSERT because without the mode being on, the rest would pass without
// testing anything.
TEST_F(HelpTest, EscapeLeavesContextHelpWithTheArrowAndOpensNothing)
{
    simulateKey(app->getStageWindow()->GetHandle(), VK_F1, MK_SHIFT);
    ASSERT_TRUE(app->helpMode());
    simulateKey(app->getStageWindow()->GetHandle(), VK_ESCAPE);
    EXPECT_FALSE(app->helpMode());
    // A null instance loads the system's arrow, while the help cursor is loaded from the program's
    // own resources.
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
    EXPECT_TRUE(opener.calls().empty());
}

// Compares F1 inside a menu loop, where the highlighted item decides the topic, with F1 outside
// one, where the index opens.
TEST_F(HelpTest, F1OnAHighlightedMenuItemOpensItsTopicAndPlainF1TheContents)
{
    FileDialogDriver dialogs;
    frame->menuLoop(true);
    frame->menuHover(24332);
    // The key is reported as down until the messages have been pumped, so code that asks for the
    // key state sees F1 pressed both in the call and in messages it posted.
    setKeyState(VK_F1, true);
    frame->menuHelpKey();
    PumpWaitingMessages();
    setKeyState(VK_F1, false);
    frame->menuLoop(false);
    EXPECT_EQ(openedPage(), "tavu/24332.html");
    EXPECT_TRUE(dialogs.calls().empty());
    // A topic reached from the menu leaves no help mode behind that would swallow the next
    // command.
    EXPECT_FALSE(app->helpMode());

    simulateKey(app->getStageWindow()->GetHandle(), VK_F1);
    EXPECT_EQ(openedPage(), "tavu/index.html");
    EXPECT_FALSE(app->helpOpened());
}

// Uses topics without text for the dialog part, so that each request ends in a box naming its
// number. That number shows which topic the dialog asked for.
TEST_F(HelpTest, HelpButtonsOfEveryFamilyAndTheSequencersCommandOpenTheirTopicsThroughTheHook)
{
    // A property dialog's own button.
    PropertyDialog dialog(frame, 1079, 107);
    ASSERT_TRUE(dialog.Create());
    dialog.CmHelp();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_NE(boxes.calls()[0].utf8Text().find("107"), std::string::npos);
    // The scene manager (109), a sequencer dialog (108) and a wizard (111) ask the same hook.
    for (DWORD topic : {109u, 108u, 111u}) {
        // Cleared for each topic, so the count of one and the first entry belong to this request.
        boxes.clear();
        showDialogHelp(HELP_CONTEXT, topic);
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_NE(boxes.calls()[0].utf8Text().find(std::to_string(topic)), std::string::npos);
    }
    command(2003);
    EXPECT_EQ(openedPage(), "tavu/110.html");
    // Help opened by a command counts as opened help, unlike the help opened by keys in the tests
    // above.
    EXPECT_TRUE(app->helpOpened());
    command(11874);
    EXPECT_EQ(openedPage(), "tavu/100.html");
}

// Takes the expected addresses from the identity object, so a changed address does not break the
// test but a command wired to the wrong page does.
TEST_F(HelpTest, EachWebCommandHandsItsAddressToTheOpener)
{
    Signage* signage = Signage::instance();
    const std::pair<UINT, WebPage> commands[] = {{11877, WebPage::FeatureMap}, {11854, WebPage::Questions},
                                                 {12313, WebPage::Home},       {12309, WebPage::Support},
                                                 {12304, WebPage::Discussion}};
    std::set<std::string> addresses;
    for (const auto& [id, page] : commands) {
        SCOPED_TRACE(id);
        command(id);
        ASSERT_FALSE(opener.calls().empty());
        // Compares the whole call, the program to start and its single argument, not just the
        // address.
        EXPECT_EQ(opener.calls().back(), (std::vector<std::string>{"xdg-open", signage->webPageAddress(page)}));
        addresses.insert(opener.calls().back().back());
    }
    // A set drops duplicates, so five entries mean that no two commands share an address.
    // Comparing with the identity alone would not notice that.
    EXPECT_EQ(addresses.size(), 5u);
    app->productPage();
    EXPECT_EQ(opener.calls().back().back(), signage->productPageAddress());
    app->notImplemented();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].utf8Text(), u8s(u8"还未被执行"));
    EXPECT_EQ(boxes.calls()[0].caption, "");
    EXPECT_EQ(app->versionFamily(), "5.x");
}

// The program file's version text for one test.
void useVersion(const std::string& version)
{
    // The translation pair names the string table to read, so both lines carry the same two
    // numbers; a pair without a matching table would hide the version. The registration outlasts
    // this function, and the test that uses it registers the studio's resources again at its end.
    VersionResource resource;
    resource.translations = {{0x0409, 0x04E4}};
    resource.stringTables = {{0x0409, 0x04E4, {{"FileVersion", version}}}};
    registerVersionResource(std::move(resource));
}

// Each row sets a version, starts from a missing settings file, runs the check, then looks at both
// the address opened and the date recorded.
TEST_F(HelpTest, TheVersionCheckOpensTheVersionOrBetaPageAndRecordsTheCheck)
{
    // Fixes today's date, so the day number expected in the settings can be computed.
    ManualDate date(2026, 12, 19);
    Signage* signage = Signage::instance();
    // Kept for two uses: the expected address of the rows without their own page, and the
    // restoring of the identity at the end.
    const std::string versionPage = signage->webPageAddress(WebPage::VersionInfo);
    struct Case {
        const char* version;
        const char* address; // appended to the version page; null: the beta page
        const char* pageAddress = nullptr;
    };
    // The version is percent-encoded in the query: "5.3/rc 1" becomes 5.3%2Frc%201. A beta version
    // goes to the beta page with nothing appended. An address that already has a query gets the
    // parameters after "&" instead of "?". That row must stay last, since its page address remains
    // set for rows after it.
    const Case cases[] = {
        {"5.3.4.0", "?command=vi&vn=5.3.4.0"},
        {"5.0 beta 2", nullptr},
        {"5.3/rc 1", "?command=vi&vn=5.3%2Frc%201"},
        {"5.3.4.0", "&command=vi&vn=5.3.4.0", "https://www.norvale.example/check?lang=zh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        useVersion(c.version);
        if (c.pageAddress)
            signage->setWebPageAddress(WebPage::VersionInfo, c.pageAddress);
        // Without this the previous row's record would still be there, and the state would not
        // start at 0.
        std::filesystem::remove(settingsFile("tavu.ini"));
        Installation installation("tavu.ini");
        ASSERT_EQ(installation.reminderState(), 0);
        app->checkRelease();
        const std::string expected = c.address ? (c.pageAddress ? c.pageAddress : versionPage) + c.address
                                               : signage->webPageAddress(WebPage::BetaInfo);
        EXPECT_EQ(opener.calls().back().back(), expected);
        // The state moves from 0, nothing recorded, to 1, checked recently.
        EXPECT_EQ(installation.reminderState(), 1);
        EXPECT_NE(readSettings("tavu.ini").find("lastChecked=" + std::to_string(Installation::julianDayNumber(19, 12, 2026))),
                  std::string::npos);
    }
    // The identity object outlives the test, so its address is put back for the tests that follow.
    signage->setWebPageAddress(WebPage::VersionInfo, versionPage);
    registerStudioResources();
}

// Runs the tutorial command twice, first with unsaved changes and a refusal, then with none, and
// finally tries to save what was opened.
TEST_F(HelpTest, TheTutorialOpensTheShippedDesignUntitledAndItsOwnHelp)
{
    // Refused: the design shown stays.
    setModified(true);
    boxes.answer(IDCANCEL);
    command(11847);
    EXPECT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(opener.calls().empty());
    // The scene title tells the designs apart: this one belongs to the empty first design, the one
    // checked further down to the tutorial's.
    EXPECT_EQ(app->getProductionManager()->getProduction()->sceneAt(0)->getTitle(), gbText(u8"布景 1"));

    // Accepted.
    setModified(false);
    boxes.clear();
    command(11847);
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_EQ(app->getProductionManager()->getProduction()->sceneAt(0)->getTitle(), gbText(u8"Tavu 时报"));
    // The tutorial is loaded without keeping its path. The caption, the recent list and the save
    // at the end depend on that.
    EXPECT_EQ(app->designPath(), "");
    EXPECT_EQ(std::string(frame->GetCaption()), gbText(u8"Tavu 工作室 - 无标题"));
    std::vector<std::string> recent;
    app->getMruList(recent);
    EXPECT_TRUE(recent.empty());
    EXPECT_EQ(openedPage(), "tut/index.html");
    EXPECT_TRUE(app->helpOpened());

    // Saving asks for a name: nothing goes into the program folder.
    std::set<std::string> before;
    for (const auto& entry : fs::directory_iterator(getProgramFolder()))
        before.insert(entry.path().filename().string());
    FileDialogDriver dialogs;
    dialogs.cancel();
    command(24333);
    // One file dialog shows that the save found no path to write to and had to ask.
    EXPECT_EQ(dialogs.calls().size(), 1u);
    std::set<std::string> after;
    for (const auto& entry : fs::directory_iterator(getProgramFolder()))
        after.insert(entry.path().filename().string());
    EXPECT_EQ(after, before);
}

} // namespace
