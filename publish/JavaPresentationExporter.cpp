/*
 * Saves the current design as a Java presentation and writes the applet tag for it. The base
 * class's run makes the names and the checks, then calls exportOutput, which saves, asks in mode 0
 * whether to preview, and goes on to writePreviewPage. That method puts the same tag, built by
 * embedLines, into the page, the insert file and, through copyHtmlToClipboard, the clipboard. The
 * tag is UTF-8 while the boxes take GB2312, so names and paths are converted where they pass from
 * one to the other.
 */
#include "publish/JavaPresentationExporter.h"

#include "dialogs/KrMessageBox.h"
#include "framework/helpers/FileHelpers.h"
#include "framework/helpers/TextHelpers.h"
#include "framework/observers/Modified.h"
#include "framework/streams/StreamKinds.h"
#include "model/manager/ProductionManager.h"
#include "model/tree/Production.h"
#include "model/visitors/LinkCollector.h"
#include "platform/system/FileReplacement.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "platform/window/Timers.h"
#include "publish/ExportHost.h"
#include "publish/HtmlText.h"
#include "stage/window/tavuWindow.h"

#include <ostream>

namespace {

constexpr const char* playerArchives[] = {"tavu4main.jar", "tavu4rest.jar", "tavu4main.cab", "tavu4rest.cab"};

bool isTavu(const std::string& name)
{
    if (name.size() != 4)
        return false;
    // Setting bit 0x20 makes an ASCII capital small, so "TAVU" and "Tavu" match too: 'T' 0x54
    // becomes 0x74.
    for (std::size_t i = 0; i < 4; ++i)
        if ((name[i] | 0x20) != "tavu"[i])
            return false;
    return true;
}

// The end also follows the last line; an empty list gives an empty text.
std::string joined(const std::vector<std::string>& lines, const char* end)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + end;
    return text;
}

} // namespace

JavaPresentationExporter::JavaPresentationExporter(ExportHost* owner, Production* production, std::int32_t mode)
    : PresentationExporter(owner, production, mode)
{
}

JavaPresentationExporter::~JavaPresentationExporter() = default;

std::string JavaPresentationExporter::actionLabel()
{
    return gbText(mode == 0 ? u8"输出到 Tavu 演示格式（.tvp）" : u8"在 Java 播放器中预览 Tavu 演示文件（.tvp）");
}

bool JavaPresentationExporter::ensureSupportFiles()
{
    // No player is part of this system: only archives placed in the program's folder
    // are offered for copying.
    const std::string folder = owner ? owner->programFolder() : std::string();
    bool any = false;
    // One archive out of the four is enough to make the offer.
    for (const char* archive : playerArchives)
        any = any || (!folder.empty() && fileExists(folder + "/" + archive));
    // A null owner leaves here too, because its folder is empty, so owner can be used below
    // without a check.
    if (!any)
        return true;
    auto* stage = dynamic_cast<tavuWindow*>(owner->stageWindow());
    return !stage || stage->installPlayerArchives();
}

std::vector<std::string> JavaPresentationExporter::embedLines()
{
    const std::string product = utf8Of(productName());
    // Archive and class names are spelt apart because Java class names are case-sensitive: Tavu
    // gives tavu4main.jar and taVUApplet.class, a product Xyz gives Xyz4main.jar and
    // XyzApplet.class.
    const std::string archivePrefix = isTavu(product) ? "tavu" : product;
    const std::string classPrefix = isTavu(product) ? "taVU" : product;
    // Without a manager the tag gets a size of 0 by 0.
    std::int16_t width = 0, height = 0;
    if (ProductionManager* pm = manager())
        pm->getStageSize(width, height);
    const bool freeServer = production && production->isFreeServer();
    const std::string presentation = owner ? utf8Of(owner->presentationExtension()) : std::string("tvp");
    std::string alternative = production ? utf8Of(production->getAlternativeText()) : std::string();
    if (alternative.empty())
        alternative = utf8Literal(u8"确认你的浏览器设置中启用了 Java。");

    // For a design Demo the tvpfile value is Demo.cab with a free server and otherwise Demo plus
    // the owner's presentation extension, or Demo.tvp without an owner. The player finds the
    // presentation by this name.
    std::vector<std::string> lines{
        "<applet archive=\"" + archivePrefix + "4main.jar," + archivePrefix + "4rest.jar\" code=\"" + classPrefix
            + "Applet.class\" width=" + std::to_string(width) + " height=" + std::to_string(height) + " align=middle>",
        "<!-- " + product + " " + utf8Of(owner ? owner->creditLine() : std::string()) + " -->",
        "<!-- " + utf8Of(owner ? owner->homePageAddress() : std::string()) + " -->",
        "<param name=\"cabbase\" VALUE=\"" + archivePrefix + "4main.cab," + archivePrefix + "4rest.cab\">",
        "<param name=tvpfile value=\"" + escapeHtml(baseName) + (freeServer ? ".cab\">" : "." + presentation + "\">"),
        "<param name=\"fgcolor\" VALUE=" + colourToHex(production ? production->foregroundColour : 0) + ">",
        "<param name=\"bgcolor\" VALUE=" + colourToHex(production ? production->backgroundColour : 0xFFFFFF) + ">",
        alternative,
        "",
    };
    // The links go in before the closing tag, so they belong to the applet's alternative content.
    const std::vector<std::string> links = linkLines();
    lines.insert(lines.end(), links.begin(), links.end());
    lines.push_back("</applet>");
    return lines;
}

void JavaPresentationExporter::writeEmbedHtml(std::ostream& out) { out << joined(embedLines(), "\n"); }

void JavaPresentationExporter::exportOutput()
{
    ProductionManager* pm = manager();
    if (!pm)
        return;
    pm->ensureMediaFolders();
    const DWORD started = GetTickCount();
    bool written;
    {
        // The presentation is no save of the design: the flag stays.
        ModifiedFlagKeeper keeper;
        written = pm->saveFile(designFolder() + baseName, PresentationMagic);
    }
    if (!written)
        return;
    // Unsigned subtraction stays right when the tick counter wraps round to 0 between the two
    // readings.
    const DWORD elapsed = GetTickCount() - started;
    if (mode == 0) {
        const std::string text = filledIn(gbText(u8"输出在 %d 毫秒内完成。\n\n你想在浏览器中预览 Tavu 演示动画（.tvp）吗？"),
                                          {std::to_string(elapsed)});
        // Any answer but Yes leaves the saved presentation in place, writes no page and leaves the
        // clipboard alone; run restores the flag afterwards.
        if (box(text, gbText(u8"输出完成"), MB_YESNO | MB_ICONINFORMATION) != IDYES)
            return;
    }
    // Puts the flag back before the page is written and another box may appear; the second call,
    // in run, then does nothing.
    restoreDesign();
    if (writePreviewPage())
        shellExecutePath(pagePath);
}

bool JavaPresentationExporter::writePreviewPage()
{
    const std::vector<std::string> tag = embedLines();
    const std::string background = colourToHex(production ? production->backgroundColour : 0xFFFFFF);
    std::vector<std::string> page{
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">",
        "<HTML>",
        "<HEAD>",
        "<TITLE>" + escapeHtml(pagePath) + "</TITLE>",
        "</HEAD>",
        "<BODY BGCOLOR=\"#" + background + "\">",
        "<CENTER><!--DELETE THIS IF YOU DON'T WANT THE APPLET CENTERED-->",
    };
    page.insert(page.end(), tag.begin(), tag.end());
    page.push_back("</CENTER><!--DELETE THIS IF YOU DON'T WANT THE APPLET CENTERED-->");
    page.push_back("</BODY>");
    // joined ends each line with CR LF, so the last tag is added apart and the page ends without a
    // line break.
    const std::string pageText = joined(page, "\r\n") + "</HTML>";

    // The page comes first, then the insert file; the first failure ends the method before the
    // clipboard and the notice.
    for (const auto& [path, text] : {std::pair{pagePath, pageText}, std::pair{insertPath, joined(tag, "\r\n")}}) {
        if (!replaceFileContent(path, text)) {
            box(gbText(u8"文件不能被修改"), gb2312FromUtf8(path), MB_OK);
            return false;
        }
    }
    // This builds the tag again through writeEmbedHtml, whose LF ends become CR LF on the way.
    copyHtmlToClipboard();

    const std::string notice = filledIn(
        gbText(u8"该产品的属性已被修改。\n在 %s 和 %s 中包含的 <applet> 标签已被更新以表现这些修改。\n\n被更新的 <applet> 标签 HTML 代码已被复制到剪贴板。\n你可以粘贴这些代码到已使用（或你想使用）该产品的任何其他 HTML 页。\n\n参见在线帮助中“在网站设立 Tavu”下的内容以查看使 Tavu 在本地或网站服务器上工作所需要的文件列表。"),
        {gb2312FromUtf8(pagePath), gb2312FromUtf8(insertPath)});
    KrMessageBox message(owner ? owner->mainWindow() : nullptr, notice.c_str(), gbText(u8"作品属性已被修改").c_str(), 0,
                         "attributesChanged", "tavu.ini", true);
    // shouldShow can hold the notice back; the result is true all the same, since both files are
    // written by now.
    if (message.shouldShow())
        message.Execute();
    return true;
}
