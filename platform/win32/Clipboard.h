#pragma once
// The clipboard with registered formats. In the program it is the desktop's clipboard
// (registered formats travel as MIME types of the project, CF_TEXT as plain text,
// "HTML Format" also as text/html); in
// tests, and whenever there is no desktop, an in-process clipboard with the same
// behaviour. Blocks handed to SetClipboardData belong to the clipboard afterwards;
// blocks from GetClipboardData stay the clipboard's.

#include "platform/win32/GlobalMemory.h"
#include "platform/win32/Types.h"

#include <string>
#include <string_view>

enum : UINT {
    CF_TEXT = 1,
};

// Shares its numbers with RegisterWindowMessage: the same name gives the same number.
UINT RegisterClipboardFormatA(const char* name);
inline UINT RegisterClipboardFormat(const char* name) { return RegisterClipboardFormatA(name); }

// Fails while another window has the clipboard open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Needs the clipboard open: drops every format, the opener becomes the owner.
BOOL EmptyClipboard();
// Needs the clipboard open. Answers the block, or null when nothing was set.
HANDLE SetClipboardData(UINT format, HANDLE block);
// Needs the clipboard open; null when the format is not there.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner();

// The markup of "HTML Format" clipboard text (the header's StartHTML to EndHTML), which
// the desktop also receives as text/html; empty when the header does not give a range
// inside the text.
std::string htmlFormatMarkup(std::string_view htmlFormat);

// Forces the in-process clipboard even where a desktop is there (tests that show
// windows), and empties it.
void useInProcessClipboard();
