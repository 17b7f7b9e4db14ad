/*
 * Exports a design to .swf by running an external converter on a temporary copy, and writes the
 * HTML that embeds the movie. Mode 0 makes the file, mode 1 opens a preview, and mode 2 shows the
 * page in a browser. exportOutput drives the run: copy, start, wait in a modal box, remove the
 * copy, refresh the page, then report by exit code. The embedding snippet goes between two
 * markers, so the rest of an existing page is kept. ensureSupportFiles looks after the script that
 * one embedding style loads.
 */
#include "publish/FlashExporter.h"

#include "framework/helpers/FileHelpers.h"
#include "framework/helpers/FileSectionReplacer.h"
#include "framework/helpers/TextHelpers.h"
#include "framework/observers/Modified.h"
#include "framework/streams/StreamKinds.h"
#include "model/files/DesignPaths.h"
#include "model/manager/ProductionManager.h"
#include "model/tree/Production.h"
#include "model/visitors/LinkCollector.h"
#include "platform/shell/ChildProcess.h"
#include "platform/system/FileCopy.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/FileTimes.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/Cursor.h"
#include "platform/win32/MessageBox.h"
#include "platform/window/Timers.h"
#include "publish/ConverterWaitDialog.h"
#include "publish/ExportHost.h"
#include "publish/HtmlText.h"
#include "publish/PreviewCopies.h"

#include <fcntl.h>
#include <ostream>
#include <sstream>
#include <unistd.h>

namespace {

// Settings: the player's installer (version 4,0,0,0) and plug-in page, and the address
// that takes reports of failed conversions.
constexpr const char* playerInstallerAddress = "https://www.norvale.example/player/install.cab#version=4,0,0,0";
constexpr const char* pluginPageAddress = "https://www.norvale.example/player/";
constexpr const char* supportAddress = "support@norvale.example";

// These markers are how the snippet is found again in an existing page. If their text changed,
// pages written earlier would no longer be updated.
constexpr const char* startMarker = "<!--start chart-1-->";
constexpr const char* endMarker = "<!--end chart-1-->";
// The first entry stands for the whole set in the freshness check of ensureSupportFiles, so the
// script must stay in front.
constexpr const char* supportFiles[] = {"swfobject.js", "readme.txt"};

// Each line gets a CRLF, the last one included: "a" and "b" give "a\r\nb\r\n".
std::string joinedCrlf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// A box of the support-file steps, which have no owner window.
int supportBox(const std::string& text, const char8_t* caption, UINT type)
{
    // There is no owner to disable, so MB_TASKMODAL is what keeps the other windows from taking
    // input while the box is up.
    return ::MessageBox(nullptr, text, gbText(caption), MB_TASKMODAL | type);
}

} // namespace

FlashExporter::FlashExporter(ExportHost* owner, Production* production, std::int32_t mode)
    : PresentationExporter(owner, production, mode)
{
}

FlashExporter::~FlashExporter() = default;

std::string FlashExporter::actionLabel()
{
    switch (mode) {
    case 0: return gbText(u8"输出到 Flash 格式（.swf）");
    case 1: return gbText(u8"在 Flash 预览器中使用创建预览");
    case 2: return gbText(u8"在浏览器中预览");
    default: return "???";
    }
}

std::vector<std::string> FlashExporter::embedLines()
{
    // Without a production the snippet is still built, with a size of 0 by 0 and a white
    // background.
    std::int16_t width = 0, height = 0;
    if (production)
        production->getStageSize(width, height);
    const std::string w = std::to_string(width), h = std::to_string(height);
    const std::string colour = colourToHex(production ? production->backgroundColour : 0xFFFFFF);
    const bool transparent = production && production->isTransparentBackground();
    const std::string credit = "<!-- " + utf8Of(owner ? owner->creditLine() : std::string()) + " -->";

    // Style 1 selects the script-based embedding further down. Any other style, or no production,
    // gives plain tags: the object element for ActiveX browsers, with EMBED nested inside for
    // plug-in browsers.
    if (!production || production->getEmbeddingStyle() != 1) {
        const std::string movie = escapeHtml(baseName) + ".swf";
        return {
            "",
            credit,
            "<CENTER>",
            "<object width=" + w + " height= " + h + " classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\"\tcodebase=\""
                + playerInstallerAddress + "\">",
            "<PARAM NAME=movie VALUE=\"" + movie + "\">",
            "<PARAM NAME=quality VALUE=high>",
            transparent ? "<PARAM NAME=\"wmode\" VALUE=\"transparent\">" : "<PARAM NAME=bgcolor VALUE=#" + colour + ">",
            "<EMBED src=\"" + movie + "\" quality=high bgcolor=#" + colour + " width=\"" + w + "\" height=\"" + h + "\"",
            "TYPE=\"application/x-shockwave-flash\"",
            std::string("PLUGINSPAGE=\"") + pluginPageAddress + "\">",
            "</EMBED>",
            "</OBJECT>",
            "</CENTER>",
            "<BR>",
        };
    }

    std::string alternative = utf8Of(production->getAlternativeText());
    if (alternative.empty())
        alternative = utf8Literal(
            u8"确认你的浏览器中已安装了 Flash 播放器。该页面还需要 Java 脚本文件 swfobject.js 出现在你的服务器上以使得 Flash 的内容被加载，如此显示它时就不会出现灰色的激活边界。");
    // The base name is escaped twice over: for HTML in the div's id, for script in the SWFObject
    // strings. The browser must decode both to the same name, or fo.write does not find its div.
    const std::string scriptName = scriptEscaped(baseName);
    std::vector<std::string> lines{
        "",
        credit,
        "<script type=\"text/javascript\" src=\"swfobject.js\"></script>",
        "<div id=\"" + escapeHtml(baseName) + "\" align=\"center\" >",
        R"X(<script type="text/javascript">var delimiter=(document.location.search.indexOf("?")< 0) ? "?":"&";document.writeln("<a href=\""+document.URL+delimiter+"detectflash=false\">Install Flash</a>");</script><br>)X",
        "",
        alternative,
    };
    // The alternative text and the links sit inside the div that fo.write fills, so they are what
    // a visitor sees when no movie is loaded.
    const std::vector<std::string> links = linkLines();
    lines.insert(lines.end(), links.begin(), links.end());
    lines.push_back("</div>");
    lines.push_back("<script type=\"text/javascript\">");
    lines.push_back("    var fo = new SWFObject(\"" + scriptName + ".swf\", \"" + scriptName + "\", \"" + w + "\", \"" + h
                    + "\", \"6\", \"#" + colour + "\");");
    if (transparent)
        lines.push_back("    fo.addParam(\"wmode\", \"transparent\");");
    lines.push_back("    fo.write(\"" + scriptName + "\");");
    lines.push_back("</script><BR>");
    return lines;
}

void FlashExporter::writeEmbedHtml(std::ostream& out) { out << joinedCrlf(embedLines()); }

std::vector<std::string> FlashExporter::converterArguments(const std::string& copy)
{
    const std::string folder = owner ? owner->programFolder() : std::string();
    // Mode 1 passes the word __preview__ in place of an output path. Otherwise a base name of demo
    // gives demo.swf in the design folder, whose path must end in a separator because the name is
    // appended directly.
    const std::string output = mode == 1 ? std::string("__preview__") : designFolder() + baseName + ".swf";
    return {folder + "/drelix", "-e", copy, output};
}

// Returns the path of the copy, which the caller must delete, or an empty string when no copy
// could be made.
std::string FlashExporter::writeDesignCopy()
{
    ProductionManager* pm = manager();
    const std::string& extension = DesignPaths::designExtension();
    std::string name = designFolder() + ".export-XXXXXX." + extension;
    // mkostemps overwrites the six X characters in name with the ones it chose. The suffix length
    // counts the dot too, so a three-letter extension gives 4. O_CLOEXEC keeps the descriptor out
    // of child processes. A missing manager takes the same error path as a failed creation.
    const int fd = pm ? ::mkostemps(name.data(), int(extension.size() + 1), O_CLOEXEC) : -1;
    if (fd < 0) {
        ::MessageBox(nullptr, gbText(u8"文件不能被保存。"), gb2312FromUtf8(name), MB_TOPMOST | MB_TASKMODAL | MB_ICONERROR);
        return std::string();
    }
    ::close(fd);
    bool saved;
    {
        // A copy for the converter is no save of the design.
        ModifiedFlagKeeper keeper;
        // The descriptor only served to reserve a unique name; saveFile works by path. It is given
        // the name without dot and extension, so with a three-letter extension the last 4
        // characters are cut off.
        saved = pm->saveFile(name.substr(0, name.size() - extension.size() - 1), DesignMagic);
    }
    // The reserved file already exists on disk, so a failed save has to remove it.
    if (!saved) {
        ::unlink(name.c_str());
        return std::string();
    }
    return name;
}

void FlashExporter::exportOutput()
{
    // The converter's path is built from the program folder, so without one there is nothing to
    // start.
    if (!owner || owner->programFolder().empty())
        return;
    const std::string copy = writeDesignCopy();
    if (copy.empty())
        return;

    const DWORD started = GetTickCount();
    // Every way out below has to put the previous cursor back.
    const HCURSOR previous = ::SetCursor(LoadCursor(nullptr, IDC_WAIT));
    int error = 0;
    std::shared_ptr<ChildProcess> process = ChildProcess::start(converterArguments(copy), error);
    if (!process) {
        ::unlink(copy.c_str());
        ::SetCursor(previous);
        box(gbText(u8"SWF 输出器功能不能被定位。"), gbText(u8"安装错误"), MB_ICONEXCLAMATION);
        return;
    }
    // This branch does not wait, so the copy must stay on disk while the previewer runs, and no
    // exit code is reported.
    if (mode == 1) {
        // The previewer outlives the job; its copy goes when it ends.
        PreviewCopies::keep(copy, process);
        writePreviewPage();
        ::SetCursor(previous);
        return;
    }

    // Answers IDOK at once if the converter has already finished.
    const int waited = ConverterWaitDialog(owner->stageWindow(), process).Execute();
    if (waited != IDOK) {
        // The process must have ended before its input is deleted, hence the wait after the kill.
        process->kill();
        process->waitForEnd();
        ::unlink(copy.c_str());
        ::SetCursor(previous);
        return;
    }
    ::unlink(copy.c_str());
    writePreviewPage();
    // The time is taken before any result box opens, so the user's reading time does not count.
    // The unsigned subtraction survives a wrap of the tick counter: a start at 4294967000 and an
    // end at 704 give 1000.
    const std::string done = filledIn(gbText(u8"输出在 %d 毫秒内完成。"), {std::to_string(GetTickCount() - started)});
    ::SetCursor(previous);

    const ProcessEnd& end = process->end();
    // Exit codes with bit 2 or bit 4 set mean a problem in the design that the converter has
    // already shown. Codes 2, 3 and 6 land here, while 1 has neither bit and goes on to the next
    // test. This must come before the general failure branch, which would otherwise take these
    // codes.
    if (end.kind == ProcessEnd::Exited && (end.code & 0x06)) {
        box(gbText(u8"因为你的设计的问题无法输出 .swf 文件。\n请修复上一个弹出窗口中描述的问题后重试。"), gbText(u8"SWF 输出问题"),
            MB_ICONINFORMATION);
    } else if (!end.succeeded()) {
        box(gbText(u8"在输出你的设计时出现了一个意外的问题。\n") +
                filledIn(gbText(u8"请把设计文件（.tvd）和它使用的图形与音频文件压缩在一起，发送到 %s，以便重现并修复该问题。"),
                         {supportAddress}),
            gbText(u8"SWF 输出失败"), MB_ICONINFORMATION);
    } else if (mode == 0) {
        box(done, gbText(u8"输出成功"), MB_ICONEXCLAMATION);
    } else {
        // Modes 0 and 1 have been dealt with by now, which leaves the browser preview.
        restoreDesign();
        shellExecutePath(pagePath);
    }
}

void FlashExporter::writePreviewPage()
{
    std::ostringstream snippetStream;
    writeEmbedHtml(snippetStream);
    const std::string snippet = snippetStream.str();
    // Only a missing or unreadable page gets this skeleton; an existing one keeps everything
    // outside the markers. The replacement below runs in both cases, and on a fresh page it puts
    // in the same snippet again.
    if (!fileReadable(pagePath)) {
        const std::string colour = colourToHex(production ? production->backgroundColour : 0xFFFFFF);
        replaceFileContent(pagePath, joinedCrlf({
                                         "<HTML>",
                                         "<HEAD>",
                                         "<TITLE>Preview of " + escapeHtml(designPath()) + "</TITLE>",
                                         "</HEAD>",
                                         "<BODY BGCOLOR=#" + colour + ">",
                                         startMarker,
                                         snippet,
                                         endMarker,
                                         "</BODY></HTML>",
                                     }));
    }
    // Stays null for the outcomes that need no box here.
    const char8_t* problem = nullptr;
    switch (FileSectionReplacer(pagePath).replace(startMarker, endMarker, snippet)) {
    case FileSectionReplacer::FileUnreadable: problem = u8"文件找不到！"; break;
    case FileSectionReplacer::FileNotWritable: problem = u8"由其他程序打开！"; break;
    case FileSectionReplacer::FileNotOpened: problem = u8"不能打开！"; break;
    default: break; // done, a marker missing (the page stays as the user made it), or told already
    }
    if (problem)
        ::MessageBox(nullptr, gbText(problem), gbText(u8"错误"), MB_OK);
}

// Returns true on every path, a refusal or a failed copy included, so the answer never stops the
// caller.
bool FlashExporter::ensureSupportFiles()
{
    // Only the browser preview of a script-embedded page needs these files beside the design.
    if (mode != 2 || !production || production->getEmbeddingStyle() != 1)
        return true;
    const std::string target = designFolder();
    const std::string source = (owner ? owner->programFolder() : std::string()) + "/supplements/swfobject/";
    const std::string first = supportFiles[0];
    // A file copied earlier passes this test because copyFileKeepingTime carries the source's time
    // over. An ordinary copy with a new time would bring the question back on each run.
    if (fileExists(target + first) && sameLastWriteMinute(source + first, target + first))
        return true;

    const std::string product = productName();
    const std::string question = filledIn(
        gbText(u8"%s 工作室不能在包含该设计的文件夹中定位 SWFObject 文件或找到的已过时。\n没有最新的 SWFObject 文件则该设计可能无法在浏览器中正确地播放。\n\n你想要 %s 工作室为你下载或更新 SWFObject 文件到该文件夹中吗？\n\n"),
        {product, product});
    if (supportBox(question, u8"警告", MB_ICONQUESTION | MB_YESNO) != IDYES)
        return true;

    bool allCopied = true;
    for (const char* file : supportFiles) {
        if (copyFileKeepingTime(source + file, target + file))
            continue;
        // Stays false even if the user continues and the remaining file is copied. With
        // swfobject.js missing and readme.txt copied, the closing box still reports a failure.
        allCopied = false;
        if (supportBox(gbText(u8"找不到 SWFObject 文件：\n\n在安装文件夹中。继续吗？"), u8"警告", MB_ICONEXCLAMATION | MB_OKCANCEL)
            != IDOK)
            break;
    }
    if (allCopied)
        supportBox(filledIn(gbText(u8"%s SWFObject 文件现已被安装到当前设计所在的文件夹。"), {product}), u8"成功",
                   MB_ICONEXCLAMATION);
    else
        supportBox(filledIn(gbText(u8"试图安装 %s SWFObject 文件时发生一个错误。"), {product}), u8"安装失败",
                   MB_ICONEXCLAMATION);
    return true;
}
