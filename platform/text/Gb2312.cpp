#include "platform/text/Gb2312.h"

#include <cerrno>
#include <iconv.h>
#include <mutex>
#include <unordered_map>

namespace {

// The bytes of the UTF-8 sequence at the start of text that belong to it: its lead and
// the continuation bytes that follow, as many as the lead asks for; at least one.
std::size_t utf8SequenceLength(const char* text, std::size_t left)
{
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    const std::size_t wanted = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t length = 1;
    while (length < wanted && length < left && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

// One iconv conversion; bytes that cannot be converted are replaced and skipped, and
// counted in replaced when given.
std::string convert(const char* to, const char* from, std::string_view input, std::string_view replacement,
                    std::size_t inputUnit, std::size_t* replaced = nullptr)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return std::string(input);
    std::string out;
    out.reserve(input.size() * 2);
    char buffer[1024];
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    while (inLeft > 0) {
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        std::size_t rc = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        out.append(buffer, std::size_t(dst - buffer));
        if (rc == std::size_t(-1) && errno != E2BIG) {
            // EILSEQ or EINVAL: replace one input unit (a whole UTF-8 sequence when possible).
            std::size_t skip = inputUnit;
            if (inputUnit == 1 && std::string_view(from) == "UTF-8")
                skip = utf8SequenceLength(in, inLeft);
            if (skip > inLeft)
                skip = inLeft;
            in += skip;
            inLeft -= skip;
            out.append(replacement);
            if (replaced)
                ++*replaced;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

// GB2312's dash A1AA is U+2015 to the converter, while texts write it as the em dash
// U+2014 (which the converter cannot take): the em dash becomes that character.
std::string withGbDash(std::string_view utf8)
{
    std::string out(utf8);
    for (std::size_t at = 0; (at = out.find("\xE2\x80\x94", at)) != std::string::npos; at += 3)
        out[at + 2] = '\x95';
    return out;
}

} // namespace

std::string gb2312FromUtf8(std::string_view utf8)
{
    return convert("GB2312", "UTF-8", withGbDash(utf8), "?", 1);
}

std::optional<std::string> exactGb2312FromUtf8(std::string_view utf8)
{
    std::size_t replaced = 0;
    std::string gb = convert("GB2312", "UTF-8", withGbDash(utf8), "?", 1, &replaced);
    if (replaced != 0)
        return std::nullopt;
    return gb;
}

std::string utf8FromGb2312(std::string_view gb)
{
    return convert("UTF-8", "GB2312", gb, "\xEF\xBF\xBD", 1);
}

std::u16string utf16FromGb2312(std::string_view gb)
{
    std::string bytes = convert("UTF-16LE", "GB2312", gb, std::string("\xFD\xFF", 2), 1);
    std::u16string out(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = char16_t(static_cast<unsigned char>(bytes[2 * i]) | (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return out;
}

std::string gb2312FromUtf16(std::u16string_view utf16)
{
    std::string bytes;
    bytes.reserve(utf16.size() * 2);
    for (char16_t unit : utf16) {
        if (unit == u'\u2014')
            unit = u'\u2015';
        bytes.push_back(char(unit & 0xFF));
        bytes.push_back(char(unit >> 8));
    }
    return convert("GB2312", "UTF-16LE", bytes, "?", 2);
}

const std::string& gbText(const char8_t* literal)
{
    // Entries are never removed and a node keeps its place, so a reference handed out
    // stays good while other threads add entries.
    static std::mutex lock;
    static std::unordered_map<const char8_t*, std::string> cache;
    const std::lock_guard<std::mutex> guard(lock);
    auto it = cache.find(literal);
    if (it == cache.end())
        it = cache.emplace(literal, gb2312FromUtf8(reinterpret_cast<const char*>(literal))).first;
    return it->second;
}

std::size_t gbCutLength(std::string_view text, std::size_t maxBytes)
{
    std::size_t end = 0;
    while (end < text.size()) {
        const bool pair = isGbLeadByte((unsigned char)text[end]) && end + 1 < text.size()
            && (unsigned char)text[end + 1] >= 0xA1 && (unsigned char)text[end + 1] <= 0xFE;
        const std::size_t next = end + (pair ? 2 : 1);
        if (next > maxBytes)
            break;
        end = next;
    }
    return end;
}
