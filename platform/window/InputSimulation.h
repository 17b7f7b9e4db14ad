#pragma once
// Test input: Qt keyboard and mouse events made as a person's would be and given to a
// window's client widget, so that they take the same road to messages.

#include "platform/window/WindowMessages.h"

// Modifier flags: MK_SHIFT and MK_CONTROL, and this one for Alt.
constexpr UINT INPUT_ALT = 0x0100;

// A key press and release. text: the UTF-8 characters the key types (null: none).
void simulateKey(HWND window, UINT virtualKey, UINT modifiers = 0, const char* text = nullptr);
// message: WM_MOUSEMOVE or a button message (WM_LBUTTONDOWN ... WM_MBUTTONDBLCLK);
// keys: MK_* flags held before the event (the message's own button is added or taken).
void simulateMouse(HWND window, UINT message, int x, int y, UINT keys = 0);
// A turn of the mouse wheel over the window's client point: delta in 120ths of a notch,
// forward positive; horizontal: a sideways wheel. keys: MK_SHIFT, MK_CONTROL.
void simulateWheel(HWND window, int x, int y, int delta, UINT keys = 0, bool horizontal = false);
// Text committed by an input method (UTF-8).
void simulateCommittedText(HWND window, const char* text);

// A person's use of a scroll bar: of the window (SB_HORZ, SB_VERT) or of a scroll-bar
// control (SB_CTL, window the control). scrollCode: SB_LINEUP ... SB_BOTTOM, or
// SB_THUMBPOSITION to drag the thumb to position and let it go.
void simulateScrollBar(HWND window, int bar, UINT scrollCode, int position = 0);
