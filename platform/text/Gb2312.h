#pragma once
// GB2312 <-> Unicode, in one place. The model keeps 8-bit GB2312 bytes; text is
// converted only where it is drawn, measured or shown.

#include <optional>
#include <string>
#include <string_view>

// Characters GB2312 cannot hold become '?'.
std::string gb2312FromUtf8(std::string_view utf8);
// The same text in GB2312, or none when a character has no GB2312 form (or the
// UTF-8 is broken): for texts that must not change on the way.
std::optional<std::string> exactGb2312FromUtf8(std::string_view utf8);
// Invalid sequences become U+FFFD.
std::string utf8FromGb2312(std::string_view gb);
std::u16string utf16FromGb2312(std::string_view gb);
std::string gb2312FromUtf16(std::u16string_view utf16);

// The GB2312 bytes of a UTF-8 literal from the source, converted once and cached
// (the compiler's execution character set plays no part).
const std::string& gbText(const char8_t* literal);

// A UTF-8 literal as plain chars.
inline std::string utf8Text(const char8_t* literal)
{
    return std::string(reinterpret_cast<const char*>(literal));
}

// True when byte c starts a two-byte GB2312 character.
constexpr bool isGbLeadByte(unsigned char c) { return c >= 0xA1 && c <= 0xF7; }

// How many bytes of text a cut to at most maxBytes keeps: the longest start that ends
// between characters, never between the two bytes of one (a lead
// byte followed by a byte from 0xA1 to 0xFE).
std::size_t gbCutLength(std::string_view text, std::size_t maxBytes);
