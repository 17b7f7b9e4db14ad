#pragma once
// Window timers and the millisecond clock. In the program a timer is a Qt timer whose
// expiry queues WM_TIMER (WPARAM the id) for its window; GetTickCount counts
// milliseconds of a steady clock. While a ManualClock lives, both come from it instead:
// time stands still until the test advances it.

#include "platform/window/WindowMessages.h"

#include <memory>

// Starts or restarts the window's timer with that id (elapse below USER_TIMER_MINIMUM
// becomes it) and answers the id; 0 when the window does not exist.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, void* timerProc = nullptr);
BOOL KillTimer(HWND window, UINT_PTR id);
// Every timer of the window (when it is destroyed).
void killWindowTimers(HWND window);
DWORD GetTickCount();

// Test clock. Timers set while it lives run on it; advance delivers every expiry up to
// the new time in time order (timers due at the same moment in the order they were
// set), each through the message queue's filter and then to its window, with the clock
// standing at that expiry. A periodic timer fires once per period passed. Handlers may
// set and kill timers as they run.
class ManualClock {
public:
    explicit ManualClock(DWORD start = 0);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    DWORD now() const;
    void advance(DWORD milliseconds);
    // Moves the clock on without delivering, as while the thread is busy: a timer that
    // came due meanwhile fires once, late, at the next advance.
    void stall(DWORD milliseconds);
    // Whether the window has a live timer with that id on this clock.
    bool hasTimer(HWND window, UINT_PTR id) const;

    struct State;

private:
    std::unique_ptr<State> state_;
};
