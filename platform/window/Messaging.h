#pragma once
// Sending and posting window messages. SendMessage runs the window's handler now
// (through its response table); PostMessage queues the message as a Qt event that the
// one thread's event loop delivers later, in order, after the application has had its
// look at it (accelerators: TApplication::ProcessAppMsg). A message for a window that no
// longer exists is dropped.

#include "platform/window/WindowMessages.h"

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
inline LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessage(window, message, wParam, lParam);
}
// FALSE for a window that does not exist. A null window posts to the thread: only
// WM_QUIT means anything there.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
inline BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return PostMessage(window, message, wParam, lParam);
}
// Ends the message loop (TApplication::Run answers the code) and any modal loop in it.
void PostQuitMessage(int exitCode);

BOOL IsWindow(HWND window);

// Delivers everything waiting (posted messages, scheduled paints, timers due in the
// program, Qt's own events) without waiting for more and without idle processing.
void PumpWaitingMessages();

// Whether posted messages or paints wait in the queue.
bool messagesWaiting();

// Whether PostQuitMessage was called and not yet taken by a message loop, and its code.
bool quitPending(int* exitCode = nullptr);
// Taken by the loop that ends.
void clearQuit();
