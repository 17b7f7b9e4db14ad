/*
 * Runs the Java export on a saved design in a temporary folder and checks what it leaves behind:
 * the presentation, the page, the insert file, the clipboard, the message boxes, the notice and
 * the call that opens the browser. Mode 0 asks a question when the presentation is written, and
 * the answer decides whether the page follows; mode 2 goes on to the page without asking. The
 * tests call saveDesign first, since it gives the export its file name and the stage its actor,
 * and expectDesignUntouched then compares the design with what was saved.
 */
#include "PublishTestSupport.h"

#include "model/scripts/ActionScript.h"
#include "platform/ini/PrivateProfile.h"
#include "publish/HtmlClipboard.h"
#include "model/visitors/LinkCollector.h"
#include "publish/HtmlText.h"
#include "publish/JavaPresentationExporter.h"

namespace {

using namespace publishtest;

class JavaExportTest : public PublishTest {
protected:
    // Builds a fresh exporter on each call, so changes made to the host or the production in
    // between show in the next result. The names are prepared before the lines are built from
    // them, and no file is needed for this.
    std::vector<std::string> tag(int mode = 0)
    {
        JavaPresentationExporter exporter(&host, production(), mode);
        exporter.prepareNames();
        return exporter.embedLines();
    }
    void addLink(const char* address)
    {
        // Takes the first actor on the main layer, so saveDesign must have put one there before.
        Actor* actor = scene()->getMainLayer()->children()[0];
        auto* link = new ActionScript(21, nullptr);
        link->setText(address);
        actor->addScript(0, link);
    }
    // Counts over the whole test, since the dialog recorder is not reset between runs.
    int notices() const
    {
        int n = 0;
        for (const DialogDriver::Run& run : dialogs->runs())
            n += run.resourceId == 20111;
        return n;
    }
};

TEST_F(JavaExportTest, TheTagNamesThePlayerTheFileTheColoursAndTheLinks)
{
    saveDesign();
    // A COLORREF keeps red in its lowest byte, so this one is 0x563412 as a number. The tag must
    // still give 123456, red first, which printing the raw value would not.
    production()->foregroundColour = RGB(0x12, 0x34, 0x56);
    production()->backgroundColour = RGB(0xAB, 0xCD, 0xEF);
    const std::vector<std::string> expected{
        "<applet archive=\"tavu4main.jar,tavu4rest.jar\" code=\"taVUApplet.class\" width=500 height=260 align=middle>",
        "<!-- Tavu Tavu (c) 2005 Norvale Software -->",
        "<!-- https://www.norvale.example/ -->",
        "<param name=\"cabbase\" VALUE=\"tavu4main.cab,tavu4rest.cab\">",
        "<param name=tvpfile value=\"intro.tvp\">",
        "<param name=\"fgcolor\" VALUE=123456>",
        "<param name=\"bgcolor\" VALUE=ABCDEF>",
        utf8Text(u8"确认你的浏览器设置中启用了 Java。"),
        "",
        "</applet>",
    };
    EXPECT_EQ(tag(), expected);

    // Another product keeps its name as the prefix; a free server takes the .cab file;
    // the author's text stands as given; links follow their heading.
    host.product = "Abc";
    production()->setFreeServer(true);
    production()->setAlternativeText("<b>x</b>");
    addLink("a.htm");
    addLink("b.htm");
    const std::vector<std::string> other = tag();
    // The ten lines of the plain tag, plus the heading and one line for each of the two links,
    // which stand between the empty line and the closing tag.
    ASSERT_EQ(other.size(), 13u);
    EXPECT_EQ(other[0], "<applet archive=\"Abc4main.jar,Abc4rest.jar\" code=\"AbcApplet.class\" width=500 height=260 align=middle>");
    EXPECT_EQ(other[3], "<param name=\"cabbase\" VALUE=\"Abc4main.cab,Abc4rest.cab\">");
    EXPECT_EQ(other[4], "<param name=tvpfile value=\"intro.cab\">");
    EXPECT_EQ(other[7], "<b>x</b>");
    EXPECT_EQ(other[8], "");
    EXPECT_EQ(other[9], utf8Text(u8"<p>要通过搜索引擎来辅助导航，链接列出的影片：</p>"));
    EXPECT_EQ(other[10].substr(0, 9), "<a href=\"");
    EXPECT_EQ(other[10].substr(other[10].size() - 4), "<br>");
    EXPECT_EQ(other[12], "</applet>");

    // The product name is matched without regard to case: "TAVU" gives the same archive names as
    // "Tavu", where "Abc" was kept as written.
    host.product = "TAVU";
    EXPECT_EQ(tag()[0].substr(0, 40), "<applet archive=\"tavu4main.jar,tavu4rest");
}

TEST_F(JavaExportTest, ExportAndNoWritesThePresentationOnly)
{
    saveDesign();
    boxes.answer(IDNO);
    JavaPresentationExporter(&host, production(), 0).run();
    // The question is the one box shown, and its text also reports the time taken. Answering No
    // comes after the presentation is written, so that file stays while the page, the insert file,
    // the notice and the browser are left out.
    EXPECT_EQ(captions(), std::vector<std::string>{"输出完成"});
    EXPECT_EQ(boxes.calls()[0].type, UINT(MB_YESNO | MB_ICONINFORMATION));
    EXPECT_NE(boxes.calls()[0].utf8Text().find("毫秒内完成"), std::string::npos);
    EXPECT_EQ(readFile(file("intro.tvp")).substr(0, 4), "\xCA\xFE\xBE\xEF");
    EXPECT_FALSE(fs::exists(file("intro_tvp.htm")));
    EXPECT_FALSE(fs::exists(file("intro_insert_tvp.htm")));
    EXPECT_EQ(notices(), 0);
    EXPECT_TRUE(opener.calls().empty());
    expectDesignUntouched();
}

TEST_F(JavaExportTest, YesWritesThePageAndTheInsertCopiesTheTagAndOpensThePage)
{
    saveDesign();
    boxes.answer(IDYES);
    JavaPresentationExporter(&host, production(), 0).run();

    // The expected tag is built from the same production after the run, each line ended by CRLF,
    // the last one too. The page, the insert file and the clipboard are all compared with this one
    // text.
    const std::string tagText = [&] {
        std::string text;
        for (const std::string& line : tag())
            text += line + "\r\n";
        return text;
    }();
    const std::string page = readFile(file("intro_tvp.htm"));
    // The title is the page's full path, not just its file name.
    const std::string head = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n<HTML>\r\n<HEAD>\r\n<TITLE>"
                             + file("intro_tvp.htm")
                             + "</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=\"#FFFFFF\">\r\n"
                               "<CENTER><!--DELETE THIS IF YOU DON'T WANT THE APPLET CENTERED-->\r\n";
    EXPECT_EQ(page, head + tagText
                        + "</CENTER><!--DELETE THIS IF YOU DON'T WANT THE APPLET CENTERED-->\r\n</BODY>\r\n</HTML>");
    EXPECT_EQ(readFile(file("intro_insert_tvp.htm")), tagText);
    EXPECT_EQ(clipboardHtml(), buildHtmlFormat(tagText));
    EXPECT_EQ(notices(), 1);
    ASSERT_EQ(opener.calls().size(), 1u);
    EXPECT_EQ(opener.calls()[0], (std::vector<std::string>{"xdg-open", file("intro_tvp.htm")}));
    expectDesignUntouched();
}

TEST_F(JavaExportTest, ABrowserPreviewAsksNothingAndTheNoticeCanBeSwitchedOff)
{
    saveDesign();
    JavaPresentationExporter(&host, production(), 2).run();
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_TRUE(fs::exists(file("intro_tvp.htm")));
    EXPECT_EQ(notices(), 1);
    EXPECT_EQ(opener.calls().size(), 1u);

    fs::create_directories(root + "/config/tavu");
    // The setting lands under the test's own configuration folder, because SetUp points
    // XDG_CONFIG_HOME there. The section name is passed in GB encoding, not UTF-8.
    WritePrivateProfileString(gbText(u8"讯息").c_str(), "attributesChanged", "0", "tavu.ini");
    JavaPresentationExporter(&host, production(), 2).run();
    // Both recorders keep the first run's entries: an unchanged 1 means the second run gave no
    // notice, while the opener's 2 shows that it still opened the page.
    EXPECT_EQ(notices(), 1) << "not again";
    EXPECT_EQ(opener.calls().size(), 2u);
    expectDesignUntouched();
}

TEST_F(JavaExportTest, NoArchivesInTheProgramFolderMeansNoQuestion)
{
    saveDesign();
    JavaPresentationExporter(&host, production(), 2).run();
    // SetUp puts no .jar files in the program folder, so there is nothing to copy beside the
    // design, and their absence must not raise a warning.
    for (const std::string& caption : captions())
        EXPECT_NE(caption, "警告");
    EXPECT_FALSE(fs::exists(file("tavu4main.jar")));
}

TEST_F(JavaExportTest, FailedWritesEndTheJobWithTheirBox)
{
    // A presentation that cannot be written: the save's own box, nothing after it.
    saveDesign();
    // A directory under the file's name makes the write fail whatever rights the user running the
    // tests has, which a read-only file would not do for root.
    fs::create_directory(file("intro.tvp"));
    JavaPresentationExporter(&host, production(), 2).run();
    EXPECT_EQ(captions(), std::vector<std::string>{file("intro.tvp")});
    EXPECT_FALSE(fs::exists(file("intro_tvp.htm")));
    EXPECT_TRUE(opener.calls().empty());

    // A page that cannot be written: told, with no notice and no browser.
    fs::remove(file("intro.tvp"));
    // With the first obstacle removed the presentation can be written, so this run gets as far as
    // the page.
    fs::create_directory(file("intro_tvp.htm"));
    // Drops the first run's box, so that the one counted below belongs to the page.
    boxes.clear();
    JavaPresentationExporter(&host, production(), 2).run();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].utf8Text(), "文件不能被修改");
    EXPECT_EQ(boxes.calls()[0].utf8Caption(), file("intro_tvp.htm"));
    // Covers both runs, as the notices are not cleared with the boxes.
    EXPECT_EQ(notices(), 0);
    EXPECT_TRUE(opener.calls().empty());
    expectDesignUntouched();
}

TEST_F(JavaExportTest, NamesAreEscapedInThePageAndTheAuthorsTextIsNot)
{
    // The name holds a quote, a less-than sign and an ampersand, which the file system accepts but
    // which would break an attribute or a title if written raw.
    saveDesign("a\"b<c&d");
    production()->setAlternativeText("<b>x</b>");
    JavaPresentationExporter(&host, production(), 2).run();
    const std::string page = readFile(file("a\"b<c&d_tvp.htm"));
    EXPECT_NE(page.find("<param name=tvpfile value=\"a&quot;b&lt;c&amp;d.tvp\">"), std::string::npos);
    EXPECT_NE(page.find("<TITLE>" + escapeHtml(file("a\"b<c&d_tvp.htm")) + "</TITLE>"), std::string::npos);
    // The line breaks on both sides show that the author's markup is a line of its own, with
    // nothing escaped or added.
    EXPECT_NE(page.find("\r\n<b>x</b>\r\n"), std::string::npos);
    // Escaping is for the page alone; the file on disk keeps the raw name.
    EXPECT_TRUE(fs::exists(file("a\"b<c&d.tvp")));
}

} // namespace
