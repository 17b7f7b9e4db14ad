/*
 * Wraps HTML in a fixed header and trailer, writes four byte offsets over the header's zero
 * digits, and hands the result to the clipboard as one global memory block. putHtmlOnClipboard
 * gets the text from buildHtmlFormat and the number from htmlClipboardFormat before it opens the
 * clipboard, so the clipboard is held just for the exchange itself.
 */
#include "publish/HtmlClipboard.h"

#include "platform/win32/Clipboard.h"
#include "platform/win32/GlobalMemory.h"

#include <cstdio>
#include <cstring>

namespace {

// Each number takes exactly eight digits, so filling one in moves nothing and the offsets stay
// right.
constexpr std::string_view header = "Version:0.9\r\n"
                                    "StartHTML:00000000\r\n"
                                    "EndHTML:00000000\r\n"
                                    "StartFragment:00000000\r\n"
                                    "EndFragment:00000000\r\n"
                                    "<html><body>\r\n"
                                    "<!--StartFragment -->\r\n";
constexpr std::string_view trailer = "<!--EndFragment-->\r\n</body>\r\n</html>";

// Writes the eight digits after "name:" in the header.
void fill(std::string& text, std::string_view name, std::size_t value)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08u", unsigned(value));
    // The first match is the header's own line, since the header comes before the HTML; a value of
    // 97 becomes 00000097.
    text.replace(text.find(name) + name.size() + 1, 8, digits, 8);
}

} // namespace

std::string buildHtmlFormat(std::string_view html)
{
    std::string text;
    text.reserve(header.size() + html.size() + 2 + trailer.size());
    text.append(header).append(html).append("\r\n").append(trailer);
    // The offsets come from the lengths: the text itself may hold any of the markers.
    const std::size_t startHtml = header.find("<html>");
    const std::size_t startFragment = header.find("<!--StartFrag");
    const std::size_t endFragment = header.size() + html.size() + 2;
    fill(text, "StartHTML", startHtml);
    fill(text, "EndHTML", text.size());
    fill(text, "StartFragment", startFragment);
    fill(text, "EndFragment", endFragment);
    return text;
}

unsigned htmlClipboardFormat()
{
    static unsigned format = 0;
    if (format == 0)
        format = RegisterClipboardFormatA("HTML Format");
    return format;
}

void putHtmlOnClipboard(std::string_view html)
{
    const std::string text = buildHtmlFormat(html);
    const unsigned format = htmlClipboardFormat();
    if (!OpenClipboard(nullptr))
        return;
    EmptyClipboard();
    if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 4)) {
        auto* bytes = static_cast<char*>(GlobalLock(block));
        std::memcpy(bytes, text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        // On success the system owns the block and it must not be freed here; a refusal leaves it
        // with this function.
        if (!SetClipboardData(format, block))
            GlobalFree(block);
    }
    CloseClipboard();
}
