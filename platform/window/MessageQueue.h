#pragma once
// Platform-internal: the one thread's message queue on top of Qt's event loop.

#include "platform/window/WindowMessages.h"

class QObject;
class TWindow;

// Gives a queued message (posted, input, timer) to the application's filter, then to
// its window.
// True when the filter took it.
bool deliverQueuedMessage(MSG& msg);
// The application's look at queued messages; the default runs the PreProcessMsg chain
// from the message's window up through its parents.
bool filterQueuedMessage(MSG& msg);

// Schedules one WM_PAINT delivery for the window (low priority, after posted messages).
void postPaintRequest(HWND window);

// The object Qt events of the queue are posted to.
QObject* messagePoster();

// The window registry.
HWND registerWindowHandle(TWindow* window);
void unregisterWindowHandle(HWND window);

// Follows Qt's keyboard focus (clicks, dialogs, other programs' windows) as Win32 focus.
void trackQtFocus();
