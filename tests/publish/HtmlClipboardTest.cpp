/*
 * Checks the text that carries HTML on the clipboard: how buildHtmlFormat lays it out, how
 * putHtmlOnClipboard stores it, and how htmlFormatMarkup reads the markup back. The header holds
 * byte offsets into the very text it opens, so a change to any fixed line around the markup shifts
 * the numbers expected here.
 */
#include "PublishTestSupport.h"

#include "publish/HtmlClipboard.h"

namespace {

using namespace publishtest;

// The first match wins, so a name repeated in the markup cannot hide the header's entry, which
// comes earlier. Eight digits are taken, and a missing name gives an empty string.
std::string field(const std::string& text, const std::string& name)
{
    const std::size_t at = text.find(name + ":");
    return at == std::string::npos ? std::string() : text.substr(at + name.size() + 1, 8);
}

TEST(HtmlFormat, OffsetsComeFromTheLengthsWhateverTheTextHolds)
{
    struct Case {
        std::string text;
        const char* endHtml;
        const char* endFragment;
    };
    const std::string chinese = utf8Text(u8"中文"); // 6 bytes of UTF-8
    // For n bytes of markup, EndFragment is 136 + n and EndHTML 172 + n: "abc" gives 139 and 175.
    // The third text holds the format's own markers, which a search for them would hit too early.
    const Case cases[] = {
        {"abc", "00000175", "00000139"},
        {"", "00000172", "00000136"},
        {"<!--EndFragment--><html>StartFragment:", "00000210", "00000174"},
        {chinese, "00000178", "00000142"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = buildHtmlFormat(c.text);
        EXPECT_EQ(field(text, "StartHTML"), "00000097");
        EXPECT_EQ(field(text, "EndHTML"), c.endHtml);
        EXPECT_EQ(field(text, "StartFragment"), "00000111");
        EXPECT_EQ(field(text, "EndFragment"), c.endFragment);
        EXPECT_EQ(text.size(), std::stoul(c.endHtml));
        EXPECT_EQ(text.substr(97, 6), "<html>");
        EXPECT_EQ(text.substr(111, 13), "<!--StartFrag");
        EXPECT_EQ(text.substr(std::stoul(c.endFragment), 11), "<!--EndFrag");
        // StartFragment points at the marker's line, which takes 23 bytes from 111, so the markup
        // itself begins at 134.
        EXPECT_EQ(text.substr(134, c.text.size() + 2), c.text + "\r\n");
    }
    EXPECT_EQ(buildHtmlFormat("abc"), "Version:0.9\r\nStartHTML:00000097\r\nEndHTML:00000175\r\n"
                                      "StartFragment:00000111\r\nEndFragment:00000139\r\n<html><body>\r\n"
                                      "<!--StartFragment -->\r\nabc\r\n<!--EndFragment-->\r\n</body>\r\n</html>");
}

TEST(HtmlFormat, GoesOnTheClipboardWithItsNulUnderOneRegisteredFormat)
{
    ASSERT_TRUE(ensureWidgetApplication());
    useInProcessClipboard();
    const unsigned format = htmlClipboardFormat();
    EXPECT_EQ(format, RegisterClipboardFormat("HTML Format"));
    EXPECT_EQ(htmlClipboardFormat(), format);

    putHtmlOnClipboard("abc");
    ASSERT_TRUE(OpenClipboard(nullptr));
    auto block = static_cast<HGLOBAL>(GetClipboardData(format));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 175u + 4u);
    // Read as a C string, so it relies on the NUL in the block, and copied before the unlock.
    const std::string text(static_cast<const char*>(GlobalLock(block)));
    GlobalUnlock(block);
    CloseClipboard();
    EXPECT_EQ(text, buildHtmlFormat("abc"));

    // Held open by another window: nothing changes.
    ASSERT_TRUE(OpenClipboard(reinterpret_cast<HWND>(7)));
    putHtmlOnClipboard("other");
    CloseClipboard();
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(static_cast<HGLOBAL>(GetClipboardData(format)))), text.c_str());
    GlobalUnlock(static_cast<HGLOBAL>(GetClipboardData(format)));
    CloseClipboard();
}

TEST(HtmlFormat, TheDesktopsTextHtmlIsTheMarkupTheHeaderPointsAt)
{
    const std::string text = buildHtmlFormat(utf8Text(u8"<b>中</b>"));
    // The added NUL lies past EndHTML and must not reach the markup.
    EXPECT_EQ(htmlFormatMarkup(text + '\0'),
              utf8Text(u8"<html><body>\r\n<!--StartFragment -->\r\n<b>中</b>\r\n<!--EndFragment-->\r\n</body>\r\n</html>"));
    // This header is 51 bytes long, so both offsets lie beyond its end and the result is empty.
    EXPECT_EQ(htmlFormatMarkup("Version:0.9\r\nStartHTML:00000090\r\nEndHTML:00009999\r\n"), "");
    EXPECT_EQ(htmlFormatMarkup("no header"), "");
}

} // namespace
