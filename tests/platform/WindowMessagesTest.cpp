/*
 * Tests how messages find their handlers and how long windows live. Response tables are searched
 * from the derived class to its base, and handlers write to a shared log, so the log's order shows
 * who handled what. Queue tests compare posting with sending and follow handles past the
 * destruction of their windows. The last test sends commands and enabler updates through a frame
 * with a focused pane and an application, where the pane is asked first.
 */
#include "WindowTestSupport.h"

#include "platform/owl/Application.h"
#include "platform/owl/FrameWindow.h"

#include <string>

namespace {

using Log = std::vector<std::string>;

// Supplies the base rows of the lookup test. The log is held by reference, so it must outlive the
// window.
class BaseWindow : public TWindow {
public:
    BaseWindow(TWindow* parent, Log& log)
        : TWindow(parent)
        , log_(log)
    {
    }
    void EvLButtonDown(UINT keys, const TPoint& p)
    {
        log_.push_back("base down " + std::to_string(keys) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    void CmBase() { log_.push_back("base 2"); }
    // Has a row for command 1, but so does the derived class. An entry "base 1" in the log would
    // mean the search order is wrong.
    void CmShadowed() { log_.push_back("base 1"); }

protected:
    Log& log_;
    DECLARE_RESPONSE_TABLE(BaseWindow);
};

DEFINE_RESPONSE_TABLE1(BaseWindow, TWindow)
EV_WM_LBUTTONDOWN, EV_COMMAND(1, CmShadowed), EV_COMMAND(2, CmBase),
END_RESPONSE_TABLE;

class DerivedWindow : public BaseWindow {
public:
    using BaseWindow::BaseWindow;
    void CmFirst() { log_.push_back("first 1"); }
    void CmSecond() { log_.push_back("second 1"); }
    void MenuCommand(UINT id) { log_.push_back("menu " + std::to_string(id)); }
    void EvSize(UINT type, const TSize& size)
    {
        // The base handler runs first and the log entry follows it, so the entry shows the size
        // after default processing.
        TWindow::EvSize(type, size);
        log_.push_back("size " + std::to_string(size.cx) + "x" + std::to_string(size.cy));
    }
    // Returns the parameter plus one, so sending 41 must give back 42, which shows that the
    // handler's result reaches the sender.
    TResult EvRegistered(WPARAM w, LPARAM) { return TResult(w + 1); }

    DECLARE_RESPONSE_TABLE(DerivedWindow);
};

// Command 1 has two rows on purpose, to show that the earlier one wins. The range row passes the
// id to its handler, so one function serves 23001 to 23100, both ends included.
DEFINE_RESPONSE_TABLE1(DerivedWindow, BaseWindow)
EV_COMMAND(1, CmFirst), EV_COMMAND(1, CmSecond), EV_WM_SIZE,
EV_COMMAND_AND_ID_RANGE(23001, 23100, MenuCommand), EV_REGISTERED("TAVU_TEST_MESSAGE", EvRegistered),
END_RESPONSE_TABLE;

using ResponseTableTest = WindowTest;

TEST_F(ResponseTableTest, RowsAreSearchedInOrderThenTheBasesThenDefaultProcessing)
{
    Log log;
    DerivedWindow window(nullptr, log);
    ASSERT_TRUE(window.Create());
    // Creation can already call the size handler, so the log is emptied before the entries are
    // compared.
    log.clear();

    // The first matching row wins; the base's row for the same id is never reached.
    EXPECT_EQ(window.SendMessage(WM_COMMAND, MAKEWPARAM(1, 0), 0), 0);
    // Only the base has a row for 2 and for the button message; the point is signed.
    EXPECT_EQ(window.SendMessage(WM_COMMAND, MAKEWPARAM(2, 0), 0), 0);
    window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, pointLParam(-3, 40000 - 65536));
    // A command id just past the range finds no row anywhere.
    EXPECT_EQ(window.SendMessage(WM_COMMAND, MAKEWPARAM(23057, 0), 0), 0);
    // A result of 1 means that no row took the command; handled commands return 0.
    EXPECT_EQ(window.SendMessage(WM_COMMAND, MAKEWPARAM(23101, 0), 0), 1);
    // A registered message's row takes the number the name has.
    EXPECT_EQ(SendMessage(window, RegisterWindowMessageA("tavu_test_message"), 41, 0), 42);
    // Moving sends WM_SIZE through the derived handler, which calls the default first.
    window.MoveWindow(0, 0, 120, 80);

    // In the button entry, 5 is MK_LBUTTON (1) plus MK_SHIFT (4), and 40000 - 65536 is -25536, the
    // value a signed 16-bit coordinate gives.
    EXPECT_EQ(log, (Log{"first 1", "base 2", "base down 5 -3,-25536", "menu 23057", "size 120x80"}));
}

TEST(RegisteredMessages, SameNumberForTheSameNameFromC000)
{
    const UINT a = RegisterWindowMessageA("MRUFILEMESSAGE");
    EXPECT_GE(a, 0xC000u);
    EXPECT_EQ(RegisterWindowMessageA("mrufilemessage"), a);
    EXPECT_NE(RegisterWindowMessageA("QDX_DragDrop"), a);
    EXPECT_EQ(RegisterWindowMessageA(""), 0u);
    EXPECT_EQ(RegisterWindowMessageA(nullptr), 0u);
}

using MessageQueueTest = WindowTest;

TEST_F(MessageQueueTest, PostedMessagesArriveLaterInOrderAndNotForDestroyedWindows)
{
    RecordingWindow a, b;
    ASSERT_TRUE(a.Create());
    ASSERT_TRUE(b.Create());
    a.messages.clear();
    EXPECT_TRUE(PostMessage(a, WM_USER + 1, 1, 10));
    // The message for b is queued between two for a. Destroying b must drop it without disturbing
    // the order of the other two.
    EXPECT_TRUE(PostMessage(b, WM_USER + 1, 2, 0));
    EXPECT_TRUE(PostMessage(a, WM_USER + 1, 3, 0));
    EXPECT_TRUE(a.only({WM_USER + 1}).empty()) << "posting does not dispatch";
    // Taken before the window is destroyed, so that posting and sending to a dead handle can be
    // tried.
    const HWND gone = b.GetHandle();
    b.Destroy();
    EXPECT_FALSE(PostMessage(gone, WM_USER + 1, 4, 0));
    PumpWaitingMessages();
    const std::vector<MSG> got = a.only({WM_USER + 1});
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].wParam, 1u);
    EXPECT_EQ(got[0].lParam, 10);
    EXPECT_EQ(got[1].wParam, 3u);
    EXPECT_TRUE(b.only({WM_USER + 1}).empty());
    EXPECT_EQ(SendMessage(gone, WM_USER + 1, 0, 0), 0) << "a destroyed handle takes nothing";
    EXPECT_FALSE(IsWindow(gone));
}

TEST_F(MessageQueueTest, ChildrenAreDestroyedWithTheirParentAndDeletedWithIt)
{
    auto* parent = new RecordingWindow;
    auto* child = new RecordingWindow(parent);
    auto* grandchild = new RecordingWindow(child);
    ASSERT_TRUE(parent->Create());
    const HWND childHandle = child->GetHandle();
    EXPECT_TRUE(IsWindow(childHandle));
    EXPECT_TRUE(IsWindow(grandchild->GetHandle()));
    EXPECT_EQ(GetParent(childHandle), parent->GetHandle());
    delete child; // takes itself and its own child off
    EXPECT_FALSE(IsWindow(childHandle));
    EXPECT_TRUE(parent->GetChildren().empty());
    // Destroying ends the window but not the C++ object, which can still be asked about its state
    // and has to be deleted separately.
    parent->Destroy();
    EXPECT_FALSE(parent->IsWindow());
    delete parent;
}

// --- commands and enablers along the frame's chain

class Pane : public TWindow {
public:
    Pane(TWindow* parent, Log& log)
        : TWindow(parent)
        , log_(log)
    {
    }
    void CmBoth() { log_.push_back("pane both"); }
    void CmPaneOnly() { log_.push_back("pane only"); }
    void CeDisable(TCommandEnabler& ce) { ce.Enable(false); }
    // Sets a check mark without calling Enable, so the question whether the command is enabled
    // stays open for the rest of the route.
    void CeCheckOnly(TCommandEnabler& ce) { ce.SetCheck(TCommandEnabler::Checked); }
    // Has a row but changes nothing. This separates an enabler that exists from one that decides.
    void CeUntouched(TCommandEnabler&) {}

private:
    Log& log_;
    DECLARE_RESPONSE_TABLE(Pane);
};

// The pane has command rows for 100 and 104 alone. For 110, 111, 113 and 115 it has enablers
// without a command.
DEFINE_RESPONSE_TABLE1(Pane, TWindow)
EV_COMMAND(100, CmBoth), EV_COMMAND(104, CmPaneOnly), EV_COMMAND_ENABLE(110, CeDisable),
EV_COMMAND_ENABLE(111, CeCheckOnly), EV_COMMAND_ENABLE(113, CeUntouched), EV_COMMAND_ENABLE(115, CeUntouched),
END_RESPONSE_TABLE;

class ChainApp : public TApplication {
public:
    explicit ChainApp(Log& log)
        : TApplication("chain")
        , log_(log)
    {
    }
    void CmBoth() { log_.push_back("app both"); }
    void CmAppOnly() { log_.push_back("app only"); }
    void CeEnable(TCommandEnabler& ce) { ce.Enable(true); }

private:
    Log& log_;
    DECLARE_RESPONSE_TABLE(ChainApp);
};

// Command 100 is also in the pane's table, to test who comes first. 110 and 113 have an enabler
// here as well, while 111 has a command row but no enabler.
DEFINE_RESPONSE_TABLE1(ChainApp, TApplication)
EV_COMMAND(100, CmBoth), EV_COMMAND(101, CmAppOnly), EV_COMMAND(110, CmAppOnly), EV_COMMAND(111, CmAppOnly),
EV_COMMAND_ENABLE(110, CeEnable), EV_COMMAND_ENABLE(113, CeEnable),
END_RESPONSE_TABLE;

TEST_F(MessageQueueTest, CommandsGoToTheFocusChainFirstThenTheFrameThenTheApplication)
{
    Log log;
    ChainApp app(log);
    auto* pane = new Pane(nullptr, log);
    auto* frame = new TFrameWindow(nullptr, "frame", pane);
    app.SetMainWindow(frame);
    ASSERT_TRUE(frame->Create());
    // The command route starts at the focused window, so without this the pane might not be asked
    // first.
    SetFocus(*pane);

    EXPECT_EQ(frame->SendMessage(WM_COMMAND, MAKEWPARAM(100, 0), 0), 0);
    // The high word is 1, as for a command from an accelerator; the command must still be found by
    // its id in the low word.
    EXPECT_EQ(frame->SendMessage(WM_COMMAND, MAKEWPARAM(101, 1), 0), 0);
    EXPECT_EQ(frame->SendMessage(WM_COMMAND, MAKEWPARAM(104, 0), 0), 0);
    EXPECT_EQ(frame->SendMessage(WM_COMMAND, MAKEWPARAM(999, 0), 0), 1);
    EXPECT_EQ(log, (Log{"pane both", "app only", "pane only"}));

    // A check of -1 means that nobody set one. For 111 the pane sets the check to 1, and the
    // application's command row then enables it, so both results come from different places.
    struct Case {
        UINT id;
        bool enabled;
        int check;
        const char* why;
    } cases[] = {
        {110, false, -1, "the pane decides before the application's enabler"},
        {111, true, 1, "a check alone decides nothing: enabled since the application has the command"},
        {112, false, -1, "nobody handles it: disabled"},
        {113, true, -1, "an untouched enabler lets the route go on to the application"},
        {104, true, -1, "a command row alone enables"},
        {115, false, -1, "untouched everywhere and no command: disabled"},
    };
    for (const Case& c : cases) {
        // A new state for each id keeps one command's result from leaking into the next.
        TCommandState state(c.id);
        frame->UpdateCommand(state);
        EXPECT_EQ(state.enabled, c.enabled) << c.id << ": " << c.why;
        EXPECT_EQ(state.check, c.check) << c.id;
    }
}

} // namespace
