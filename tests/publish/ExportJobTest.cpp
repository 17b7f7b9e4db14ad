/*
 * Runs export jobs against a fake host, message boxes and opener, and checks output names, copied
 * HTML and the checks that come before an export. The table-driven part sets up a design from one
 * row, runs a browser preview and compares captions, saves and files with that row. A refusal has
 * to leave no output behind and not open a browser.
 */
#include "PublishTestSupport.h"

#include "publish/FlashExporter.h"
#include "publish/HtmlClipboard.h"
#include "publish/JavaPresentationExporter.h"

namespace {

using namespace publishtest;

using ExportJobTest = PublishTest;

TEST_F(ExportJobTest, OutputsAreNamedAfterTheDesign)
{
    host.path = file("intro.tvd");
    JavaPresentationExporter java(&host, production(), 0);
    // The names exist only after this call. They come from the host's path, and the extension is
    // replaced by a suffix that differs for each kind of page.
    java.prepareNames();
    EXPECT_EQ(java.getBaseName(), "intro");
    EXPECT_EQ(java.getPagePath(), file("intro_tvp.htm"));
    EXPECT_EQ(java.getInsertPath(), file("intro_insert_tvp.htm"));
    FlashExporter flash(&host, production(), 0);
    flash.prepareNames();
    EXPECT_EQ(flash.getPagePath(), file("intro_swf.htm"));
}

TEST_F(ExportJobTest, AnUntitledDesignsCopiedHtmlNamesTheOutputByItsExtension)
{
    addActor();
    JavaPresentationExporter(&host, production(), 0).copyHtmlToClipboard();
    // Without a path the base name is empty, so just the extension remains. Copying asks nothing,
    // saves nothing and writes no file, as the checks below confirm.
    EXPECT_NE(clipboardHtml().find("<param name=tvpfile value=\".tvp\">\r\n"), std::string::npos);
    FlashExporter(&host, production(), 0).copyHtmlToClipboard();
    EXPECT_NE(clipboardHtml().find("<PARAM NAME=movie VALUE=\".swf\">\r\n"), std::string::npos);
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_EQ(host.saves, 0);
    EXPECT_TRUE(fs::is_empty(folder));
}

// The checks before an export, run by a browser preview of the Java job (no question).
struct CheckCase {
    const char* name;
    bool actor;     // the stage holds an actor
    bool titled;    // the design was saved before
    int answer;     // to the never-saved question
    bool saveNamed; // the save dialog gives a name
    bool refuse;    // the design rules refuse
    std::vector<std::string> captions;
    int saves;
    bool exported;
};

class DesignChecks : public PublishTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(DesignChecks, RefuseBeforeAnyOutputAndLeaveTheDesignAlone)
{
    const CheckCase& c = GetParam();
    if (c.titled)
        saveDesign("intro", c.actor);
    else
        addActor();
    // A 0 means that no question is expected, so no answer is queued.
    if (c.answer)
        boxes.answer(c.answer);
    if (c.saveNamed)
        host.saveAs = file("named.tvd");
    manager.refuse = c.refuse;

    JavaPresentationExporter(&host, production(), 2).run();

    EXPECT_EQ(captions(), c.captions);
    EXPECT_EQ(host.saves, c.saves);
    // The design rules are consulted last: an empty stage, or a design that still has no file,
    // ends the job before them.
    EXPECT_EQ(manager.checks, c.actor && (c.titled || c.saveNamed) ? 1 : 0);
    if (c.exported) {
        // The names follow the path the save gave.
        EXPECT_TRUE(fs::exists(file("named.tvp")));
        EXPECT_TRUE(fs::exists(file("named_tvp.htm")));
        ASSERT_EQ(opener.calls().size(), 1u);
        EXPECT_EQ(opener.calls()[0].back(), file("named_tvp.htm"));
    } else {
        // The design's own file may be there, but a refused export must not have added a file of
        // another kind.
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().extension(), ".tvd") << entry.path();
        EXPECT_TRUE(opener.calls().empty());
        if (c.titled)
            expectDesignUntouched();
    }
}

// Saying yes and then cancelling the save dialog counts as one save but exports nothing. The
// refused row expects no caption from the job itself.
INSTANTIATE_TEST_SUITE_P(
    Table, DesignChecks,
    ::testing::Values(CheckCase{"empty", false, true, 0, false, false, {"空的设计"}, 0, false},
                      CheckCase{"neverSavedNo", true, false, IDNO, false, false, {"设计未被保存到文件"}, 0, false},
                      CheckCase{"neverSavedYesCancel", true, false, IDYES, false, false, {"设计未被保存到文件"}, 1, false},
                      CheckCase{"neverSavedYesSaved", true, false, IDYES, true, false, {"设计未被保存到文件"}, 1, true},
                      CheckCase{"refused", true, true, 0, false, true, {}, 0, false}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

} // namespace
