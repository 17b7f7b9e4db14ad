/*
 * Keeps window timers and the tick count in one of two stores: Qt timers with the steady clock, or
 * the list in a ManualClock's State while the manual pointer is set. Both routes key a timer by
 * window and id and end in deliverTimer, which passes a WM_TIMER to the message queue. A timer
 * stays in the store where it was set, so killing looks in both.
 */
#include "platform/window/Timers.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/Messaging.h"

#include <QTimer>
#include <chrono>
#include <map>
#include <vector>

struct ManualClock::State {
    struct Timer {
        HWND window;
        UINT_PTR id;
        UINT period;
        std::uint64_t due;
        std::uint64_t order;
    };
    std::uint64_t now = 0;
    std::uint64_t nextOrder = 0;
    std::vector<Timer> timers;

    // The pointer goes into the vector, so it is good only until the next push_back or erase.
    Timer* find(HWND window, UINT_PTR id)
    {
        for (Timer& t : timers)
            if (t.window == window && t.id == id)
                return &t;
        return nullptr;
    }
};

namespace {

// Borrowed from the ManualClock that owns the State; the latest one constructed takes over.
ManualClock::State* manual = nullptr;

std::map<std::pair<HWND, UINT_PTR>, QTimer*>& realTimers()
{
    static std::map<std::pair<HWND, UINT_PTR>, QTimer*> timers;
    return timers;
}

// A timer killed from its own WM_TIMER handler is inside its timeout signal: it stops at
// once and is deleted once control is back in the event loop.
void retire(QTimer* timer)
{
    timer->stop();
    timer->deleteLater();
}

void deliverTimer(HWND window, UINT_PTR id)
{
    MSG msg;
    msg.hwnd = window;
    msg.message = WM_TIMER;
    msg.wParam = id;
    msg.time = GetTickCount();
    deliverQueuedMessage(msg);
}

} // namespace

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, void*)
{
    if (!IsWindow(window))
        return 0;
    if (elapse < USER_TIMER_MINIMUM)
        elapse = USER_TIMER_MINIMUM;
    if (manual) {
        ManualClock::State::Timer* timer = manual->find(window, id);
        if (!timer) {
            manual->timers.push_back({window, id, elapse, 0, 0});
            timer = &manual->timers.back();
        }
        // With the clock at 100, an elapse of 5 has become 10 and the timer is due at 110. A fresh
        // order puts a restarted timer behind others due at the same moment.
        timer->period = elapse;
        timer->due = manual->now + elapse;
        timer->order = manual->nextOrder++;
        return id;
    }
    // A new key gets a null entry that the reference then fills; an existing timer keeps its
    // single connection, so a restart does not deliver twice.
    QTimer*& timer = realTimers()[{window, id}];
    if (!timer) {
        timer = new QTimer(messagePoster());
        QObject::connect(timer, &QTimer::timeout, [window, id] { deliverTimer(window, id); });
    }
    timer->start(int(elapse));
    return id;
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
    if (manual) {
        for (auto it = manual->timers.begin(); it != manual->timers.end(); ++it)
            if (it->window == window && it->id == id) {
                manual->timers.erase(it);
                return TRUE;
            }
    }
    auto it = realTimers().find({window, id});
    if (it == realTimers().end())
        return FALSE;
    retire(it->second);
    realTimers().erase(it);
    return TRUE;
}

void killWindowTimers(HWND window)
{
    if (manual)
        std::erase_if(manual->timers, [window](const auto& t) { return t.window == window; });
    for (auto it = realTimers().begin(); it != realTimers().end();) {
        if (it->first.first == window) {
            retire(it->second);
            it = realTimers().erase(it);
        } else {
            ++it;
        }
    }
}

DWORD GetTickCount()
{
    if (manual)
        return DWORD(manual->now);
    using namespace std::chrono;
    return DWORD(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

ManualClock::ManualClock(DWORD start)
    : state_(std::make_unique<State>())
{
    state_->now = start;
    manual = state_.get();
}

ManualClock::~ManualClock()
{
    if (manual == state_.get())
        manual = nullptr;
}

DWORD ManualClock::now() const { return DWORD(state_->now); }

bool ManualClock::hasTimer(HWND window, UINT_PTR id) const { return state_->find(window, id) != nullptr; }

void ManualClock::stall(DWORD milliseconds)
{
    state_->now += milliseconds;
    // A timer due at 110 with the clock stalled to 135 moves to 135, so the expiries in between
    // collapse into one.
    for (State::Timer& t : state_->timers)
        if (t.due < state_->now)
            t.due = state_->now;
}

// From 0 with a period of 10, advance(25) delivers at 10 and 20, then leaves the clock at 25.
void ManualClock::advance(DWORD milliseconds)
{
    const std::uint64_t target = state_->now + milliseconds;
    for (;;) {
        State::Timer* next = nullptr;
        for (State::Timer& t : state_->timers)
            if (t.due <= target && (!next || t.due < next->due || (t.due == next->due && t.order < next->order)))
                next = &t;
        if (!next)
            break;
        state_->now = next->due;
        // The next due time is set and window and id are copied before delivery, since a handler
        // may kill the timer or make the vector reallocate, leaving next dangling.
        next->due += next->period;
        const HWND window = next->window;
        const UINT_PTR id = next->id;
        deliverTimer(window, id);
    }
    state_->now = target;
}
