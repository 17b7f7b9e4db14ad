#pragma once
// Platform-internal: the window layer's side of services that the Win32 layer offers
// without windows. SetCursor shows the cursor on the client widget of the window with
// the capture, else of the window the mouse is over; a command chosen from a popup menu
// is posted to its owner as WM_COMMAND.

#include "platform/win32/Types.h"

// Installs the cursor hook and the menu command sink; the window classes do it before
// the program's main runs.
bool installWindowServices();

// The window whose client area had the last mouse event.
void noteMouseWindow(HWND window);
