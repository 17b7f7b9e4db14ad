/*
 * Runs the Flash export with a fake converter and checks the movie, the page, the message boxes
 * and the temporary copies. Mode 0 exports behind a wait box, mode 1 starts a previewer without
 * waiting, and mode 2 waits and then opens the page in a browser. A test first saves a design and
 * tells the fake how to end, then runs the job and usually verifies that the design is untouched.
 * Answers to boxes are queued before the run, because the run shows those boxes before it returns.
 */
#include "PublishTestSupport.h"

#include "model/visitors/LinkCollector.h"
#include "platform/window/Timers.h"
#include "publish/ConverterWaitDialog.h"
#include "publish/FlashExporter.h"
#include "publish/JavaPresentationExporter.h"
#include "support/Unprivileged.h"
#include "publish/HtmlClipboard.h"
#include "publish/PreviewCopies.h"

namespace {

using namespace publishtest;

class FlashExportTest : public PublishTest {
protected:
    // Runs the job; the wait box is left to close by itself.
    void runFlash(int mode)
    {
        dialogs->answer(waitForConverter);
        FlashExporter(&host, production(), mode).run();
    }
    std::string snippet()
    {
        // The names must be prepared before the HTML is written, since the snippet embeds the
        // movie's name.
        FlashExporter job(&host, production(), 0);
        job.prepareNames();
        std::ostringstream out;
        job.writeEmbedHtml(out);
        return out.str();
    }
    bool hasLine(const std::string& text, const std::string& line) const
    {
        // The breaks on both sides make this match whole lines, so a fragment of a longer line
        // does not count. The line may itself contain a break, which lets a caller check two
        // neighbours at once.
        return text.find("\r\n" + line + "\r\n") != std::string::npos;
    }
};

TEST_F(FlashExportTest, TheConverterGetsACopyOfTheCurrentStateAndTheMoviePath)
{
    saveDesign();
    runFlash(0);
    const std::vector<std::string> args = converterArgs();
    ASSERT_EQ(args.size(), 4u);
    EXPECT_EQ(args[0], program + "/drelix");
    EXPECT_EQ(args[1], "-e");
    // The copy lies in the design's own folder, under a hidden name with six variable characters,
    // and the converter never gets the path of the design itself.
    EXPECT_EQ(fs::path(args[2]).parent_path(), fs::path(folder));
    const std::string copyName = fs::path(args[2]).filename().string();
    EXPECT_EQ(copyName.rfind(".export-", 0), 0u);
    EXPECT_EQ(copyName.size(), std::string(".export-XXXXXX.tvd").size());
    EXPECT_EQ(args[3], file("intro.swf"));
    // The copy is temporary, so the fake's note from its run is compared instead. The first four
    // bytes are enough to show that a design was in it.
    EXPECT_EQ(readFile(program + "/copy-seen"), readFile(host.path).substr(0, 4)) << "a design file was there";
    EXPECT_EQ(readFile(file("intro.swf")), "movie");
    EXPECT_EQ(captions(), std::vector<std::string>{"输出成功"});
    expectDesignUntouched();
}

TEST_F(FlashExportTest, OnlyANormalExitWithCodeZeroIsSuccess)
{
    struct Case {
        const char* how;
        const char* caption;
    };
    // Codes 2 and 3 report a problem, 0 reports success, and the other codes, a signal and a crash
    // report failure.
    const Case cases[] = {
        {"0", "输出成功"},       {"1", "SWF 输出失败"},      {"2", "SWF 输出问题"}, {"3", "SWF 输出问题"},
        {"8", "SWF 输出失败"},   {"signal", "SWF 输出失败"}, {"crash", "SWF 输出失败"},
    };
    saveDesign();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        boxes.clear();
        // Removing the page of the previous case ensures that the one found afterwards comes from
        // this run.
        fs::remove(file("intro_swf.htm"));
        converterEnds(c.how);
        runFlash(0);
        EXPECT_EQ(captions(), std::vector<std::string>{c.caption});
        EXPECT_TRUE(fs::exists(file("intro_swf.htm"))) << "the page follows every run";
        expectDesignUntouched();
    }

    fs::remove(program + "/drelix");
    boxes.clear();
    // The job is run directly, not through runFlash, because no wait box appears and a queued
    // answer would be left over.
    FlashExporter(&host, production(), 0).run();
    EXPECT_EQ(captions(), std::vector<std::string>{"安装错误"});
    EXPECT_EQ(dialogs->runs().size(), std::size(cases)) << "no wait box without a converter";
    expectDesignUntouched();
}

TEST_F(FlashExportTest, ABrowserPreviewOpensThePageOnlyAfterSuccess)
{
    saveDesign();
    converterEnds("1");
    runFlash(2);
    EXPECT_EQ(captions(), std::vector<std::string>{"SWF 输出失败"});
    EXPECT_TRUE(opener.calls().empty());

    boxes.clear();
    converterEnds("0");
    runFlash(2);
    // A preview that succeeds shows no success box, unlike mode 0; the opened page is the sign of
    // success.
    EXPECT_TRUE(boxes.calls().empty());
    ASSERT_EQ(opener.calls().size(), 1u);
    EXPECT_EQ(opener.calls()[0].back(), file("intro_swf.htm"));
    expectDesignUntouched();
}

TEST_F(FlashExportTest, ThePreviewersCopyLivesUntilThePreviewerEnds)
{
    saveDesign();
    // This makes the fake keep running until a file named release appears, so the test decides
    // when the previewer ends.
    converterEnds("stay");
    FlashExporter(&host, production(), 1).run();
    EXPECT_TRUE(dialogs->runs().empty()) << "no waiting for a previewer";
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_TRUE(opener.calls().empty());
    EXPECT_TRUE(fs::exists(file("intro_swf.htm")));
    // The job returns without waiting for the previewer, so its arguments may not be written yet.
    ASSERT_TRUE(waitUntil([&] { return fs::exists(program + "/argv.txt"); }));
    const std::vector<std::string> args = converterArgs();
    ASSERT_EQ(args.size(), 4u);
    // A fixed word takes the place of the movie path.
    EXPECT_EQ(args[3], "__preview__");
    EXPECT_TRUE(fs::exists(args[2]));
    EXPECT_EQ(PreviewCopies::count(), 1u);

    writeFile(program + "/release", "");
    EXPECT_TRUE(waitUntil([] { return PreviewCopies::count() == 0; }));
    // The copy has to outlast the job because the previewer is still using it; its removal follows
    // the previewer's end.
    EXPECT_FALSE(fs::exists(args[2]));
    expectDesignUntouched();
}

TEST_F(FlashExportTest, CancelKillsTheConverterAndNothingFollows)
{
    saveDesign();
    converterEnds("stay");
    dialogs->answer([](DialogTester& box) {
        EXPECT_EQ(box.text(ConverterWaitDialog::MessageId), gbText(u8"正在生成 .swf 文件……"));
        // No release file is ever written here, so the converter would run on. Finishing within
        // five seconds shows that the cancel ended it.
        box.press(IDCANCEL);
    });
    const auto started = std::chrono::steady_clock::now();
    FlashExporter(&host, production(), 0).run();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << "killed, not waited for";
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_FALSE(fs::exists(file("intro_swf.htm")));
    expectDesignUntouched();
}

TEST_F(FlashExportTest, TheStudioRunsItsTimersWhileItWaits)
{
    saveDesign();
    converterEnds("stay");
    dialogs.reset(); // the real modal loop
    // The converter ends only when a timer of the studio has fired meanwhile.
    TWindow window(nullptr);
    ASSERT_TRUE(window.Create());
    const std::string release = program + "/release";
    struct Releaser : TWindow {
        using TWindow::TWindow;
        std::string file;
        TResult WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            // The release file is written from the timer message, so the converter can end only if
            // the wait loop dispatches timers. A loop that blocked them would never finish.
            if (message == WM_TIMER)
                writeFile(file, "");
            return TWindow::WindowProc(message, wParam, lParam);
        }
    } releaser(nullptr);
    // The path is set before the timer starts, because the first tick writes to it.
    releaser.file = release;
    ASSERT_TRUE(releaser.Create());
    releaser.SetTimer(1, 100);
    FlashExporter(&host, production(), 0).run();
    EXPECT_TRUE(fs::exists(release));
    EXPECT_EQ(captions(), std::vector<std::string>{"输出成功"});
    expectDesignUntouched();
}

TEST_F(FlashExportTest, TheSnippetsEmbedTheMovieByTagsOrByScript)
{
    saveDesign();
    // Three different components reveal a swapped order: COLORREF keeps red in the low byte, while
    // HTML wants it first, as #112233.
    production()->backgroundColour = RGB(0x11, 0x22, 0x33);
    for (const bool transparent : {false, true}) {
        SCOPED_TRACE(transparent);
        production()->setTransparentBackground(transparent);
        production()->setEmbeddingStyle(0);
        const std::string tags = snippet();
        EXPECT_EQ(tags.substr(0, 2), "\r\n");
        // The tail is 8 characters long: two breaks of 2 and a tag of 4.
        EXPECT_EQ(tags.substr(tags.size() - 8), "\r\n<BR>\r\n");
        EXPECT_TRUE(hasLine(tags, "<!-- Tavu (c) 2005 Norvale Software -->"));
        EXPECT_NE(tags.find("<object width=500 height= 260 classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\"\tcodebase=\""),
                  std::string::npos);
        EXPECT_TRUE(hasLine(tags, "<PARAM NAME=movie VALUE=\"intro.swf\">"));
        // The two parameters exclude each other: a transparent movie gets wmode and an opaque one
        // gets bgcolor. The EMBED line carries the colour in both cases.
        EXPECT_EQ(hasLine(tags, "<PARAM NAME=\"wmode\" VALUE=\"transparent\">"), transparent);
        EXPECT_EQ(hasLine(tags, "<PARAM NAME=bgcolor VALUE=#112233>"), !transparent);
        EXPECT_TRUE(hasLine(tags, "<EMBED src=\"intro.swf\" quality=high bgcolor=#112233 width=\"500\" height=\"260\""));

        production()->setEmbeddingStyle(1);
        const std::string script = snippet();
        EXPECT_EQ(script.substr(0, 2), "\r\n");
        EXPECT_TRUE(hasLine(script, "<div id=\"intro\" align=\"center\" >"));
        EXPECT_TRUE(hasLine(script, utf8Text(u8"确认你的浏览器中已安装了 Flash 播放器。该页面还需要 Java 脚本文件 swfobject.js 出现在你的服务器上以使得 Flash 的内容被加载，如此显示它时就不会出现灰色的激活边界。")));
        EXPECT_TRUE(hasLine(script, "</div>\r\n<script type=\"text/javascript\">"));
        EXPECT_TRUE(hasLine(script, "    var fo = new SWFObject(\"intro.swf\", \"intro\", \"500\", \"260\", \"6\", \"#112233\");"));
        EXPECT_EQ(hasLine(script, "    fo.addParam(\"wmode\", \"transparent\");"), transparent);
        // The tail has 39 characters: 22 for the indented call, 2 for the break, 13 for the two
        // tags and 2 for the last break.
        EXPECT_EQ(script.substr(script.size() - 39), "    fo.write(\"intro\");\r\n</script><BR>\r\n");
    }
    // The Flash HTML keeps its breaks on the clipboard.
    FlashExporter(&host, production(), 0).copyHtmlToClipboard();
    // The loop has left the script style and transparency set, so this compares the script
    // snippet.
    EXPECT_EQ(clipboardHtml(), buildHtmlFormat(snippet()));
}

TEST_F(FlashExportTest, ThePageKeepsEverythingOutsideItsMarkers)
{
    saveDesign();
    FlashExporter(&host, production(), 1).run();
    const std::string page = readFile(file("intro_swf.htm"));
    // The snippet brings its own leading and trailing breaks, so none are added between it and the
    // markers.
    const std::string fresh = "<HTML>\r\n<HEAD>\r\n<TITLE>Preview of " + host.path + "</TITLE>\r\n</HEAD>\r\n"
                              "<BODY BGCOLOR=#FFFFFF>\r\n<!--start chart-1-->" + snippet()
                              + "<!--end chart-1-->\r\n</BODY></HTML>\r\n";
    EXPECT_EQ(page, fresh);

    // The author's edits outside the markers stay; the snippet is renewed.
    writeFile(file("intro_swf.htm"), "<p>mine</p>\r\n<!--start chart-1-->old<!--end chart-1-->\r\n<p>also mine</p>");
    // Another style makes the new snippet differ from the one in the first page.
    production()->setEmbeddingStyle(1);
    FlashExporter(&host, production(), 1).run();
    EXPECT_EQ(readFile(file("intro_swf.htm")),
              "<p>mine</p>\r\n<!--start chart-1-->" + snippet() + "<!--end chart-1-->\r\n<p>also mine</p>");

    // Without the markers the page is left alone, silently.
    writeFile(file("intro_swf.htm"), "<p>no markers</p>");
    FlashExporter(&host, production(), 1).run();
    EXPECT_EQ(readFile(file("intro_swf.htm")), "<p>no markers</p>");
    EXPECT_TRUE(boxes.calls().empty());

    // A page that cannot be made is told.
    fs::remove(file("intro_swf.htm"));
    // A folder with the page's name stands in the way, so the file cannot be created.
    fs::create_directory(file("intro_swf.htm"));
    FlashExporter(&host, production(), 1).run();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].utf8Text(), "文件找不到！");
    EXPECT_EQ(boxes.calls()[0].utf8Caption(), "错误");
    // The earlier previews may still be holding their copies; waiting keeps them from outliving
    // the test.
    EXPECT_TRUE(waitUntil([] { return PreviewCopies::count() == 0; }));
}

TEST_F(FlashExportTest, ThePageLandsBesideTheDesignWhateverTheCurrentFolder)
{
    saveDesign();
    const fs::path before = fs::current_path();
    fs::create_directories(root + "/elsewhere");
    fs::current_path(root + "/elsewhere");
    runFlash(0);
    // The former folder is restored before the checks, as the current folder belongs to the whole
    // process and would affect later tests.
    fs::current_path(before);
    EXPECT_TRUE(fs::exists(file("intro_swf.htm")));
    EXPECT_TRUE(fs::is_empty(root + "/elsewhere"));
}

TEST_F(FlashExportTest, ABrowserPreviewByScriptCopiesTheSupportFilesWithTheirTimes)
{
    saveDesign();
    production()->setEmbeddingStyle(1);
    // The first box asks whether to copy the support files, and the second reports that they were
    // copied.
    boxes.answer(IDYES);
    runFlash(2);
    EXPECT_EQ(captions(), (std::vector<std::string>{"警告", "成功"}));
    EXPECT_EQ(readFile(file("swfobject.js")), readFile(program + "/supplements/swfobject/swfobject.js"));
    // The copied time is what lets the next preview see the file as current, so it asks nothing.
    EXPECT_EQ(fs::last_write_time(file("swfobject.js")),
              fs::last_write_time(program + "/supplements/swfobject/swfobject.js"));
    EXPECT_TRUE(fs::exists(file("readme.txt")));
    EXPECT_EQ(opener.calls().size(), 1u);

    boxes.clear();
    runFlash(2);
    EXPECT_TRUE(boxes.calls().empty()) << "current: no question";

    // A copy that fails, then OK: the others are copied, and the end is no success.
    fs::remove(program + "/supplements/swfobject/readme.txt");
    // Setting the copy back by two hours makes it out of date again and brings the question back.
    // The removed source then makes one of the copies fail.
    fs::last_write_time(file("swfobject.js"), fs::last_write_time(file("swfobject.js")) - std::chrono::hours(2));
    boxes.answer(IDYES);
    boxes.answer(IDOK);
    runFlash(2);
    EXPECT_EQ(captions(), (std::vector<std::string>{"警告", "警告", "安装失败"}));
    // The opener's record is not cleared between the runs, so this counts all three previews.
    EXPECT_EQ(opener.calls().size(), 3u) << "the preview goes on";
    expectDesignUntouched();
}

TEST_F(FlashExportTest, NamesAreEscapedForHtmlAndForScript)
{
    saveDesign("a\"b<c&d");
    production()->setAlternativeText("<b>x</b>");
    const std::string tags = snippet();
    // In attributes the quote, the angle bracket and the ampersand become entities.
    EXPECT_TRUE(hasLine(tags, "<PARAM NAME=movie VALUE=\"a&quot;b&lt;c&amp;d.swf\">"));
    production()->setEmbeddingStyle(1);
    const std::string script = snippet();
    EXPECT_TRUE(hasLine(script, "<div id=\"a&quot;b&lt;c&amp;d\" align=\"center\" >"));
    // The alternative text is markup by intent and goes into the page unescaped.
    EXPECT_TRUE(hasLine(script, "<b>x</b>"));
    EXPECT_NE(script.find("new SWFObject(\"a\\\"b\\u003Cc&d.swf\", \"a\\\"b\\u003Cc&d\""), std::string::npos);
    EXPECT_NE(script.find("fo.write(\"a\\\"b\\u003Cc&d\");"), std::string::npos);

    runFlash(0);
    // Files and converter arguments keep the plain name; the escaping is for text inside the page
    // only.
    EXPECT_EQ(converterArgs().back(), file("a\"b<c&d.swf"));
    EXPECT_NE(readFile(file("a\"b<c&d_swf.htm")).find("<TITLE>Preview of " + escapeHtml(host.path) + "</TITLE>"),
              std::string::npos);
}

using ReadOnlyTest = PublishTest;

// Permissions apply to an ordinary user only: run as one.
TEST_F(ReadOnlyTest, WritesThatTheFolderOrThePageRefuseAreTold)
{
    addActor();
    asUnprivilegedUser([&](const std::string& own) {
        host.program = own;
        writeFile(own + "/drelix", fakeConverter);
        fs::permissions(own + "/drelix", fs::perms::owner_all);
        host.path = own + "/intro.tvd";
        manager.setFilePath(host.path);
        // The name is given without its extension, and the design is then read back under
        // host.path, which has it.
        ASSERT_TRUE(manager.saveFile(own + "/intro", DesignMagic));
        const std::string design = readFile(host.path);

        // A folder that takes no file: the presentation's box, and nothing follows.
        fs::permissions(own, fs::perms::owner_read | fs::perms::owner_exec);
        // The folder can be listed and entered but takes no new file, so the job fails at its
        // first output. The box's caption is the path of that file.
        JavaPresentationExporter(&host, production(), 2).run();
        EXPECT_EQ(captions(), std::vector<std::string>{own + "/intro.tvp"});
        EXPECT_TRUE(opener.calls().empty());
        EXPECT_EQ(dialogs->runs().size(), 0u);

        // A page that is not writable: told; the page stays as it was.
        fs::permissions(own, fs::perms::owner_all);
        // The folder is writable again, so the preview's copy can be made and the page's own
        // permissions are the one obstacle.
        const std::string page = "<!--start chart-1-->old<!--end chart-1-->";
        writeFile(own + "/intro_swf.htm", page);
        fs::permissions(own + "/intro_swf.htm", fs::perms::owner_read);
        boxes.clear();
        FlashExporter(&host, production(), 1).run();
        EXPECT_EQ(captions(), std::vector<std::string>{"错误"});
        EXPECT_EQ(boxes.calls()[0].utf8Text(), "由其他程序打开！");
        EXPECT_EQ(readFile(own + "/intro_swf.htm"), page);
        // The previewer is started although the page could not be renewed, so its copy has to be
        // waited for here too.
        EXPECT_TRUE(waitUntil([] { return PreviewCopies::count() == 0; }));
        EXPECT_EQ(readFile(host.path), design);
    });
}

} // namespace
