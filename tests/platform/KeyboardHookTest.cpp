/*
 * Installs two keyboard hooks on the current thread and sends simulated keys to a recording
 * window. Both hooks log into one shared list, whose order shows who was called first. The newer
 * hook either passes a key on to the older or ends the chain, and the test then removes them one
 * at a time.
 */
#include "WindowTestSupport.h"

#include "platform/window/InputSimulation.h"
#include "platform/window/KeyboardHook.h"

#include <vector>

namespace {

struct Seen {
    char hook;
    WPARAM key;
    bool release;
};
std::vector<Seen> seen;
HHOOK older = nullptr, newer = nullptr;
bool newerEats = false;

LRESULT olderHook(int code, WPARAM key, LPARAM data)
{
    // Bit 31 of the data is set when the key is released.
    seen.push_back({'o', key, (data & (LPARAM(1) << 31)) != 0});
    return CallNextHookEx(older, code, key, data);
}

LRESULT newerHook(int code, WPARAM key, LPARAM data)
{
    seen.push_back({'n', key, (data & (LPARAM(1) << 31)) != 0});
    // A nonzero result ends the chain and withholds the key from the window.
    return newerEats ? 1 : CallNextHookEx(newer, code, key, data);
}

using KeyboardHookTest = WindowTest;

TEST_F(KeyboardHookTest, HooksSeeEveryKeyNewestFirstAndAnEatenKeyNeverReachesTheWindow)
{
    RecordingWindow window(nullptr, "keys");
    ASSERT_TRUE(window.Create());
    // A hook for another thread's id is refused.
    EXPECT_EQ(SetWindowsHookExA(WH_KEYBOARD, olderHook, nullptr, GetCurrentThreadId() + 1), nullptr);
    older = SetWindowsHookExA(WH_KEYBOARD, olderHook, nullptr, GetCurrentThreadId());
    newer = SetWindowsHookExA(WH_KEYBOARD, newerHook, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(older && newer);

    simulateKey(window.GetHandle(), VK_SPACE, 0, " ");
    // Press and release, each seen by both hooks: newer, older, newer, older.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].hook, 'n');
    EXPECT_EQ(seen[1].hook, 'o');
    EXPECT_EQ(seen[0].key, WPARAM(VK_SPACE));
    EXPECT_FALSE(seen[0].release);
    EXPECT_TRUE(seen[2].release);
    EXPECT_EQ(window.only({WM_KEYDOWN}).size(), 1u);

    seen.clear();
    newerEats = true;
    simulateKey(window.GetHandle(), 'A', 0, "a");
    EXPECT_EQ(seen.size(), 2u); // the older hook never hears of it
    // Still the one from the space key, as the second key was eaten.
    EXPECT_EQ(window.only({WM_KEYDOWN}).size(), 1u);

    EXPECT_TRUE(UnhookWindowsHookEx(newer));
    EXPECT_FALSE(UnhookWindowsHookEx(newer));
    newerEats = false;
    seen.clear();
    simulateKey(window.GetHandle(), 'B', 0, "b");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].hook, 'o');
    EXPECT_TRUE(UnhookWindowsHookEx(older));
    seen.clear();
    simulateKey(window.GetHandle(), 'C', 0, "c");
    EXPECT_TRUE(seen.empty());
}

} // namespace
