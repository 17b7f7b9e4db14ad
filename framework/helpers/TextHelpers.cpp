/*
 * Turns a colour and a text into new strings for display and the clipboard.
 */
#include "framework/helpers/TextHelpers.h"

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

#include <algorithm>
#include <cstdio>
#include <new>

std::string colourToHex(COLORREF colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", unsigned(GetRValue(colour)), unsigned(GetGValue(colour)),
                  unsigned(GetBValue(colour)));
    return text;
}

std::optional<std::string> lfToCrlf(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    try {
        std::string result;
        // One extra byte for each LF, so "a\nb" reserves 4 and the loop appends without growing
        // the string.
        result.reserve(text.size() + std::size_t(std::count(text.begin(), text.end(), '\n')));
        for (char c : text) {
            // Expects bare LFs: a CR already in the text is kept, so CRLF becomes CR CR LF.
            if (c == '\n')
                result += '\r';
            result += c;
        }
        return result;
    } catch (const std::bad_alloc&) {
        MessageBox(nullptr, "alloc err.", gbText(u8"错误"), MB_OK | MB_TASKMODAL);
        return std::nullopt;
    }
}
