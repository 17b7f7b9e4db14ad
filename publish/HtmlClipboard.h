#pragma once
// HTML on the clipboard in the registered format "HTML Format" (version 0.9 of the
// format): a header of byte offsets, the given text as the fragment, a trailer. The text
// is UTF-8 with CR LF line breaks; the offsets count its UTF-8 bytes.

#include <string>
#include <string_view>

// The clipboard text for the HTML, without the closing NUL: for a text of L bytes
// StartHTML 97, EndHTML 172 + L, StartFragment 111, EndFragment 136 + L.
std::string buildHtmlFormat(std::string_view html);

// The format's number, registered on first use.
unsigned htmlClipboardFormat();

// Puts the HTML on the clipboard, with its NUL, in place of what is there. Nothing
// happens, and nothing is told, when the clipboard cannot be opened.
void putHtmlOnClipboard(std::string_view html);
