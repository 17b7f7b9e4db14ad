/*
 * Copies text byte by byte into a new string and changes what its destination needs: script
 * escapes, line breaks or filled-in values.
 */
#include "publish/HtmlText.h"

#include "platform/text/Gb2312.h"

std::string scriptEscaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        // Keeps a closing script tag in the text from ending the script element.
        case '<': out += "\\u003C"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string utf8Of(std::string_view gb) { return utf8FromGb2312(gb); }

std::string withCrlf(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An LF at the very start has no byte before it and gets its CR too.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

std::string filledIn(std::string_view pattern, std::initializer_list<std::string> values)
{
    std::string out;
    auto next = values.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Once the values run out, later placeholders stay as text: "%d of %s" with 5 gives "5 of
        // %s".
        if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == 's' || pattern[i + 1] == 'd')
            && next != values.end()) {
            out += *next++;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}
