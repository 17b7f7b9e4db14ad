/*
 * Tests window timers and the application's idle processing. A window appends each timer expiry to
 * a list as id and tick count. One test drives it with a manual clock that moves when told to, so
 * expiry times can be compared exactly. The idle tests use an application that records the count
 * passed to each idle call and asks for more each time. One of them ends through a close posted
 * from the idle handler, the other through a timer running in real time.
 */
#include "WindowTestSupport.h"

#include "platform/owl/Application.h"
#include "platform/owl/FrameWindow.h"
#include "platform/window/Timers.h"

#include <string>

namespace {

class TimedWindow : public TWindow {
public:
    TimedWindow()
        : TWindow(nullptr)
    {
    }
    void EvTimer(UINT id)
    {
        // An entry such as "1@1100" keeps both the timer and the time its handler saw, so one list
        // comparison checks order and clock together.
        ticks.push_back(std::to_string(id) + "@" + std::to_string(GetTickCount()));
        if (id == 1 && ++ones == 3)
            KillTimer(1);
        // With a parent, the close goes there, so a child window used as an alarm can end the
        // whole program.
        if (id == 3)
            (Parent ? Parent : this)->PostMessage(WM_CLOSE);
    }
    std::vector<std::string> ticks;
    int ones = 0;

    DECLARE_RESPONSE_TABLE(TimedWindow);
};

DEFINE_RESPONSE_TABLE1(TimedWindow, TWindow)
EV_WM_TIMER,
END_RESPONSE_TABLE;

using TimerTest = WindowTest;

TEST_F(TimerTest, TheTestClockDeliversEveryExpiryInTimeOrder)
{
    ManualClock clock(1000);
    TimedWindow window;
    ASSERT_TRUE(window.Create());
    EXPECT_EQ(window.SetTimer(2, 250), 2u);
    EXPECT_EQ(window.SetTimer(1, 100), 1u);
    // Timer 5 is set and killed before the clock moves, so it must not appear among the ticks;
    // killing it twice reports failure.
    EXPECT_EQ(window.SetTimer(5, 3), 5u);
    EXPECT_TRUE(window.KillTimer(5));
    EXPECT_FALSE(window.KillTimer(5));
    clock.advance(99);
    EXPECT_TRUE(window.ticks.empty());
    EXPECT_EQ(GetTickCount(), 1099u);
    // One step from 1099 to 1500 spans five expiries, and each handler must see its own due time
    // instead of the final 1500.
    clock.advance(401);
    // Timer 1 kills itself at its third expiry; 2 and 1 are due together at 1500 only
    // after that, so no tie remains to order.
    EXPECT_EQ(window.ticks, (std::vector<std::string>{"1@1100", "1@1200", "2@1250", "1@1300", "2@1500"}));
    EXPECT_EQ(GetTickCount(), 1500u);

    window.SetTimer(1, 250); // due with 2 at 1750: the earlier timer goes first
    window.ticks.clear();
    clock.advance(250);
    EXPECT_EQ(window.ticks, (std::vector<std::string>{"2@1750", "1@1750"}));

    // The handle is copied first, since the checks below need it after the window is destroyed.
    const HWND handle = window;
    window.Destroy();
    EXPECT_FALSE(clock.hasTimer(handle, 2)) << "a window's timers end with it";
    EXPECT_EQ(SetTimer(handle, 1, 10), 0u);
}

class IdleApp : public TApplication {
public:
    explicit IdleApp(long closeAt)
        : TApplication("idle")
        , closeAt_(closeAt)
    {
    }
    void InitMainWindow() override { SetMainWindow(new TFrameWindow(nullptr, "idle")); }
    bool IdleAction(long count) override
    {
        counts.push_back(count);
        // The count is stored before this test, so closing at 3 leaves 0, 1, 2, 3. Counts start at
        // 0, so a closeAt of -1 never matches.
        if (count == closeAt_)
            GetMainWindow()->PostMessage(WM_CLOSE);
        return true;
    }
    std::vector<long> counts;

private:
    long closeAt_;
};

using IdleTest = WindowTest;

TEST_F(IdleTest, IdleRunsWhileItAsksForMoreUntilAMessageArrives)
{
    IdleApp app(3);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.counts, (std::vector<long>{0, 1, 2, 3})) << "the posted close stops idle processing";
    EXPECT_FALSE(app.GetMainWindow()->IsWindow()) << "closing destroyed the main window";
}

TEST_F(IdleTest, IdleThatAlwaysAsksForMoreIsBoundedAndTheLoopSleeps)
{
    IdleApp app(-1);
    app.InitMainWindow();
    TFrameWindow* frame = app.GetMainWindow();
    auto* clock = new TimedWindow;
    // The parent is set before the frame is created, so the child is created along with it and can
    // take a timer.
    clock->SetParent(frame);
    // A real timer wakes the sleeping loop; its handler closes the program.
    ASSERT_TRUE(frame->Create());
    clock->SetTimer(3, 20);
    EXPECT_EQ(app.MessageLoop(), 0);
    ASSERT_GE(app.counts.size(), std::size_t(TApplication::MaxIdleRounds));
    // The first run must count up from 0 without gaps. Messages may start further runs, so later
    // counts are checked just against the bound.
    for (long i = 0; i < TApplication::MaxIdleRounds; ++i)
        EXPECT_EQ(app.counts[std::size_t(i)], i);
    for (long count : app.counts)
        EXPECT_LT(count, TApplication::MaxIdleRounds);
}

} // namespace
