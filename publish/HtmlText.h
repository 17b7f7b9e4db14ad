#pragma once
// Small text pieces of the pages and snippets that publishing writes: UTF-8 text, the
// escape of script strings (HTML escapes are the link
// collector's escapeHtml), line breaks, and the boxes' texts.

#include <initializer_list>
#include <string>
#include <string_view>

// Backslash, double quote and < escaped for a double-quoted script string inside a
// script element.
std::string scriptEscaped(std::string_view text);
// GB2312 to UTF-8.
std::string utf8Of(std::string_view gb);
// A UTF-8 literal as it stands.
inline std::string utf8Literal(const char8_t* text) { return reinterpret_cast<const char*>(text); }
// Every LF not already after a CR gets one.
std::string withCrlf(std::string_view text);
// The pattern with each "%s" or "%d" replaced by the next value, in order.
std::string filledIn(std::string_view pattern, std::initializer_list<std::string> values);
