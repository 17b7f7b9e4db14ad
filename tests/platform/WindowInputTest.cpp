/*
 * Tests how simulated mouse, wheel, key, focus, drop, menu and cursor input turns into window
 * messages. Most tests create windows that record what they receive, clear the messages left from
 * creation, simulate one input and then filter the record for the messages of interest. Other
 * windows handle messages themselves, to set a cursor, read dropped files or sample key states
 * while a message is being handled. Capture, focus and key states are shared between windows, so
 * the tests set or reset them before relying on them. Posted messages show up after the queue is
 * pumped.
 */
#include "WindowTestSupport.h"

#include "platform/owl/Controls.h"
#include "platform/owl/FrameWindow.h"
#include "platform/owl/PopupMenu.h"
#include "platform/text/Gb2312.h"
#include "platform/window/DropFiles.h"
#include "platform/window/InputSimulation.h"
#include "platform/window/Resources.h"
#include "platform/window/WindowPeer.h"
#include "platform/win32/Cursor.h"

#include <string>

namespace {

// A recording window whose class style either asks for double clicks or does not. Without
// CS_DBLCLKS the second press of a double click arrives as an ordinary button down.
class ClassStyleWindow : public RecordingWindow {
public:
    ClassStyleWindow(TWindow* parent, bool doubleClicks)
        : RecordingWindow(parent)
        , doubleClicks_(doubleClicks)
    {
    }
    void GetWindowClass(WNDCLASSA& windowClass) override
    {
        // The style is replaced after the base has filled in the class, so no other style bit from
        // the base remains to affect the result.
        TWindow::GetWindowClass(windowClass);
        windowClass.style = doubleClicks_ ? UINT(CS_DBLCLKS) : 0u;
    }

private:
    bool doubleClicks_;
};

using InputTest = WindowTest;

TEST_F(InputTest, MouseEventsBecomeButtonMessagesWithKeysAndTheClientPoint)
{
    // The keys sent are those held before the event, while the expected keys describe the state
    // after it. Pressing left with Shift held gives MK_LBUTTON | MK_SHIFT, and releasing left with
    // Control held gives MK_CONTROL alone. The last two rows send the same double click to windows
    // with and without the class style.
    struct Case {
        UINT sent;
        UINT keysBefore;
        bool doubleClicks;
        UINT expected;
        UINT expectedKeys;
    } cases[] = {
        {WM_LBUTTONDOWN, MK_SHIFT, true, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT},
        {WM_LBUTTONUP, MK_LBUTTON | MK_CONTROL, true, WM_LBUTTONUP, MK_CONTROL},
        {WM_RBUTTONDOWN, 0, true, WM_RBUTTONDOWN, MK_RBUTTON},
        {WM_MOUSEMOVE, MK_LBUTTON, true, WM_MOUSEMOVE, MK_LBUTTON},
        {WM_LBUTTONDBLCLK, 0, true, WM_LBUTTONDBLCLK, MK_LBUTTON},
        {WM_LBUTTONDBLCLK, 0, false, WM_LBUTTONDOWN, MK_LBUTTON},
    };
    for (const Case& c : cases) {
        ClassStyleWindow window(nullptr, c.doubleClicks);
        // The border shifts the client area away from the window's corner, so the point 12,34
        // would come out wrong if it were measured from the window instead.
        window.Attr.Style |= WS_BORDER;
        window.Attr.W = 100;
        window.Attr.H = 100;
        ASSERT_TRUE(window.Create());
        window.messages.clear();
        simulateMouse(window, c.sent, 12, 34, c.keysBefore);
        // The cursor question must come before the mouse message itself. Its low word says where
        // the mouse is, and its high word names the message that follows, such as WM_LBUTTONDOWN.
        const std::vector<MSG> got = window.only({WM_SETCURSOR, c.expected});
        ASSERT_EQ(got.size(), 2u) << c.sent;
        EXPECT_EQ(got[0].message, UINT(WM_SETCURSOR));
        EXPECT_EQ(got[0].wParam, reinterpret_cast<WPARAM>(window.GetHandle()));
        EXPECT_EQ(LOWORD(got[0].lParam), HTCLIENT);
        EXPECT_EQ(HIWORD(got[0].lParam), c.expected);
        EXPECT_EQ(got[1].wParam, c.expectedKeys) << c.sent;
        EXPECT_EQ(got[1].lParam, pointLParam(12, 34));
    }
}

TEST_F(InputTest, TheWheelBecomesWheelMessagesWithKeysDeltaAndTheScreenPoint)
{
    ClassStyleWindow window(nullptr, false);
    window.Attr.W = 100;
    window.Attr.H = 100;
    ASSERT_TRUE(window.Create());
    // A sideways turn has no message of its own here: it arrives as WM_MOUSEWHEEL with MK_SHIFT
    // added, although no key was held.
    const struct {
        int delta;
        UINT keys;
        bool sideways;
        UINT expectedKeys;
    } cases[] = {{-120, 0, false, 0}, {240, MK_CONTROL, false, MK_CONTROL}, {120, 0, true, MK_SHIFT}};
    for (const auto& c : cases) {
        window.messages.clear();
        simulateWheel(window, 12, 34, c.delta, c.keys, c.sideways);
        const std::vector<MSG> got = window.only({WM_MOUSEWHEEL});
        ASSERT_EQ(got.size(), 1u) << c.delta;
        EXPECT_EQ(LOWORD(got[0].wParam), c.expectedKeys) << c.delta;
        // The high word is unsigned, so -120 is stored as 65416; the cast to short restores the
        // sign.
        EXPECT_EQ(short(HIWORD(got[0].wParam)), c.delta);
        // Wheel messages carry screen coordinates, unlike button messages, so the client point has
        // to be converted before comparing.
        TPoint screen(12, 34);
        window.ClientToScreen(screen);
        EXPECT_EQ(got[0].lParam, pointLParam(screen.x, screen.y));
    }
}

TEST_F(InputTest, KeysReachTheWindowTabIncludedAndTypeGb2312Characters)
{
    RecordingWindow parent;
    // The second child is there to catch input that goes astray: Tab must reach the first child as
    // a key and not move the focus on to its sibling.
    auto* first = new RecordingWindow(&parent);
    auto* second = new RecordingWindow(&parent);
    ASSERT_TRUE(parent.Create());
    parent.ShowWindow(SW_SHOW);
    SetFocus(*first);
    // Each row gives the key, modifiers and text to simulate, then the messages expected.
    // Control+A has no text but still types character 1. Alt+F arrives as the system variants of
    // both messages. The last row has text without a key, as an input method would produce, and
    // the one character becomes the two GB2312 bytes D6 and D0.
    struct Case {
        UINT vk;
        UINT modifiers;
        const char* text;
        UINT down;
        std::string chars;
        UINT charMessage;
    } cases[] = {
        {VK_TAB, 0, "\t", WM_KEYDOWN, "\t", WM_CHAR},
        {VK_TAB, MK_SHIFT, "", WM_KEYDOWN, "", WM_CHAR},
        {VK_LEFT, 0, "", WM_KEYDOWN, "", WM_CHAR},
        {'A', MK_SHIFT, "A", WM_KEYDOWN, "A", WM_CHAR},
        {'A', MK_CONTROL, "", WM_KEYDOWN, "\x01", WM_CHAR},
        {'F', INPUT_ALT, "f", WM_SYSKEYDOWN, "f", WM_SYSCHAR},
        {0, 0, reinterpret_cast<const char*>(u8"中"), 0, "\xD6\xD0", WM_CHAR},
    };
    for (const Case& c : cases) {
        first->messages.clear();
        simulateKey(*first, c.vk, c.modifiers, c.text);
        EXPECT_EQ(GetFocus(), first->GetHandle()) << "focus stays: " << c.vk;
        const std::vector<MSG> downs = first->only({WM_KEYDOWN, WM_SYSKEYDOWN});
        // With a key code of 0 no key went down, so there is no key message to examine, and no
        // release is expected further below.
        if (c.vk) {
            ASSERT_EQ(downs.size(), 1u) << c.vk;
            EXPECT_EQ(downs[0].message, c.down);
            EXPECT_EQ(downs[0].wParam, c.vk);
            // Bit 24 marks keys of the extended part of the keyboard; of the keys in the table,
            // just the left arrow belongs there.
            EXPECT_EQ(bool(downs[0].lParam & (1 << 24)), c.vk == VK_LEFT) << "extended key bit";
        }
        // Each WM_CHAR carries one byte, so joining them shows a double-byte character as two
        // messages in the right order.
        std::string typed;
        for (const MSG& m : first->only({c.charMessage}))
            typed += char(m.wParam);
        EXPECT_EQ(typed, c.chars) << c.vk;
        EXPECT_EQ(first->only({WM_KEYUP, WM_SYSKEYUP}).size(), c.vk ? 1u : 0u);
    }
    EXPECT_TRUE(second->only({WM_KEYDOWN, WM_CHAR}).empty());
}

class CommandPane : public RecordingWindow {
public:
    using RecordingWindow::RecordingWindow;
    void CmNew() { ++news; }
    int news = 0;
    DECLARE_RESPONSE_TABLE(CommandPane);
};

// The table names TWindow as its base, so commands without a row here go on to the rows of
// TWindow.
DEFINE_RESPONSE_TABLE1(CommandPane, TWindow)
EV_COMMAND(24331, CmNew),
END_RESPONSE_TABLE;

TEST_F(InputTest, AcceleratorsBecomeCommandsOfTheFrameAndTypeNothing)
{
    // Resource 7100 maps Control+N to 24331, the command in the pane's table, and Delete to 24325.
    // The frame finds it through the same number in AccelTable.
    registerAcceleratorResource(7100, {{FVIRTKEY | FCONTROL, 'N', 24331}, {FVIRTKEY, VK_DELETE, 24325}});
    auto* pane = new CommandPane;
    TFrameWindow frame(nullptr, "frame", pane);
    frame.Attr.AccelTable = 7100;
    ASSERT_TRUE(frame.Create());
    SetFocus(*pane);

    // The text is character 14, which Control+N would type. The accelerator consumes the key
    // press, so the pane sees neither key down nor character, just the command.
    simulateKey(*pane, 'N', MK_CONTROL, "\x0e");
    EXPECT_EQ(pane->news, 1);
    EXPECT_TRUE(pane->only({WM_KEYDOWN, WM_CHAR}).empty());
    simulateKey(*pane, 'N', MK_SHIFT, "N");
    EXPECT_EQ(pane->news, 1) << "the modifiers must match";
    EXPECT_EQ(pane->only({WM_CHAR}).size(), 1u);

    // A control with the focus does not keep the accelerators from the frame.
    auto* edit = new TEdit(pane, 5, "", 0, 0, 50, 20);
    // The pane already exists as a window, so a child added now has to be created by its own call.
    ASSERT_TRUE(edit->Create());
    simulateKey(*edit, 'N', MK_CONTROL, "\x0e");
    EXPECT_EQ(pane->news, 2);
    simulateKey(*edit, 'N', MK_SHIFT, "N");
    EXPECT_EQ(edit->GetText(), "N");
}

TEST_F(InputTest, CaptureTakesTheMouseAndReleasingItTellsTheWindow)
{
    RecordingWindow parent;
    auto* a = new RecordingWindow(&parent);
    auto* b = new RecordingWindow(&parent);
    parent.Attr.W = 200, parent.Attr.H = 100;
    a->Attr.W = 100, a->Attr.H = 100;
    // The two children lie side by side, b starting at x 100, so a point in b can be restated in
    // the coordinates of a.
    b->Attr.X = 100, b->Attr.W = 100, b->Attr.H = 100;
    ASSERT_TRUE(parent.Create());
    parent.ShowWindow(SW_SHOW);

    EXPECT_EQ(SetCapture(*a), nullptr);
    EXPECT_EQ(GetCapture(), a->GetHandle());
    a->messages.clear();
    // The mouse is over b, yet the message goes to a. Point 10,20 in b is 110,20 in a, outside its
    // width of 100, and it is passed on without being clipped.
    simulateMouse(*b, WM_MOUSEMOVE, 10, 20);
    const std::vector<MSG> moves = a->only({WM_MOUSEMOVE, WM_SETCURSOR});
    ASSERT_EQ(moves.size(), 1u) << "no cursor question while captured";
    EXPECT_EQ(moves[0].lParam, pointLParam(110, 20));
    EXPECT_TRUE(b->only({WM_MOUSEMOVE}).empty());

    ReleaseCapture();
    const std::vector<MSG> changed = a->only({WM_CAPTURECHANGED});
    ASSERT_EQ(changed.size(), 1u);
    // The parameter names the window that gains the capture; a plain release has none, hence 0.
    EXPECT_EQ(changed[0].lParam, 0);
    simulateMouse(*b, WM_MOUSEMOVE, 10, 20);
    EXPECT_EQ(b->only({WM_MOUSEMOVE}).size(), 1u);
}

TEST_F(InputTest, FocusMovesWithTheMessagesNamingTheOtherWindow)
{
    RecordingWindow a, b;
    ASSERT_TRUE(a.Create());
    ASSERT_TRUE(b.Create());
    SetFocus(a);
    // Drops the messages from creation and from the first focus change, so the single loss counted
    // below comes from the move to b.
    a.messages.clear();
    EXPECT_EQ(SetFocus(b), a.GetHandle());
    EXPECT_EQ(GetFocus(), b.GetHandle());
    const std::vector<MSG> lost = a.only({WM_KILLFOCUS});
    const std::vector<MSG> got = b.only({WM_SETFOCUS});
    ASSERT_EQ(lost.size(), 1u);
    ASSERT_EQ(got.size(), 1u);
    // Each message names the other side: the loser is told who gets the focus, and the winner who
    // had it.
    EXPECT_EQ(lost[0].wParam, reinterpret_cast<WPARAM>(b.GetHandle()));
    EXPECT_EQ(got[0].wParam, reinterpret_cast<WPARAM>(a.GetHandle()));
    // Destroying the focused window leaves the focus nowhere; it does not return to a.
    b.Destroy();
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(InputTest, SizeMessagesFollowTheClientArea)
{
    RecordingWindow window;
    window.Attr.Style |= WS_BORDER;
    // The border takes one pixel on each side, so 102 by 52 leaves a client area of 100 by 50, and
    // the later 202 by 62 leaves 200 by 60.
    window.Attr.W = 102;
    window.Attr.H = 52;
    ASSERT_TRUE(window.Create());
    window.MoveWindow(0, 0, 102, 52); // unchanged: no message
    window.MoveWindow(0, 0, 202, 62);
    const std::vector<MSG> sizes = window.only({WM_SIZE});
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0].lParam, MAKELPARAM(100, 50)) << "once at creation, inside the border";
    EXPECT_EQ(sizes[1].lParam, MAKELPARAM(200, 60));
    EXPECT_EQ(sizes[1].wParam, SIZE_RESTORED);
}

class DropTarget : public TWindow {
public:
    using TWindow::TWindow;
    // Copies what the drop holds into the window's own fields, because the drop data must not be
    // used after DragFinish, which comes last for that reason.
    void EvDropFiles(TDropInfo drop)
    {
        for (UINT i = 0; i < drop.DragQueryFileCount(); ++i)
            files.push_back(drop.DragQueryFile(i));
        drop.DragQueryPoint(point);
        // Five bytes hold four characters and the terminating zero. The first path is longer, so
        // the call returns 4, the characters copied.
        char small[5];
        truncated = drop.DragQueryFile(0, small, sizeof small);
        drop.DragFinish();
    }
    std::vector<std::string> files;
    TPoint point;
    UINT truncated = 0;
    DECLARE_RESPONSE_TABLE(DropTarget);
};

DEFINE_RESPONSE_TABLE1(DropTarget, TWindow)
EV_WM_DROPFILES,
END_RESPONSE_TABLE;

TEST_F(InputTest, DroppedFilesArriveOnlyWhereTheyAreAccepted)
{
    DropTarget window(nullptr);
    ASSERT_TRUE(window.Create());
    const std::vector<std::string> paths{"/tmp/a design.tvd", "/tmp/b.tvd"};
    // A window that has not asked for files refuses the drop, and its handler does not run; after
    // DragAcceptFiles the same drop succeeds.
    EXPECT_FALSE(dropFilesOnWindow(window, paths, POINT{5, 6}));
    EXPECT_TRUE(window.files.empty());
    DragAcceptFiles(window, TRUE);
    EXPECT_TRUE(dropFilesOnWindow(window, paths, POINT{5, 6}));
    EXPECT_EQ(window.files, paths);
    EXPECT_EQ(window.point, TPoint(5, 6));
    EXPECT_EQ(window.truncated, 4u);
}

} // namespace

namespace {

TEST_F(InputTest, ActivatingATopLevelWindowSendsActivateMessages)
{
    RecordingWindow a, b;
    for (RecordingWindow* w : {&a, &b}) {
        w->Attr.W = w->Attr.H = 50;
        ASSERT_TRUE(w->Create());
        w->ShowWindow(SW_SHOW);
    }
    a.BringWindowToTop();
    // Pumping after each step lets the activation messages arrive before the next window is
    // raised, which keeps the two changes apart.
    PumpWaitingMessages();
    b.BringWindowToTop();
    PumpWaitingMessages();
    const std::vector<MSG> forA = a.only({WM_ACTIVATE});
    const std::vector<MSG> forB = b.only({WM_ACTIVATE});
    ASSERT_FALSE(forA.empty());
    ASSERT_FALSE(forB.empty());
    // The first and last messages are checked rather than an exact count: a must begin active and
    // end inactive, and b must end active.
    EXPECT_EQ(LOWORD(forA.front().wParam), WA_ACTIVE);
    EXPECT_EQ(LOWORD(forA.back().wParam), WA_INACTIVE);
    EXPECT_EQ(LOWORD(forB.back().wParam), WA_ACTIVE);
}

} // namespace

namespace {

// Sets a cursor when asked for one (null: leaves it to the default) and on mouse moves.
class CursorWindow : public TWindow {
public:
    using TWindow::TWindow;
    TResult WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETCURSOR && onSetCursor) {
            SetCursor(onSetCursor);
            // Returning TRUE ends the question here. Passing it on would let the default choose
            // the cursor after this one was set.
            return TRUE;
        }
        if (message == WM_MOUSEMOVE && onMouseMove)
            SetCursor(onMouseMove);
        return TWindow::WindowProc(message, wParam, lParam);
    }
    HCURSOR onSetCursor = nullptr;
    HCURSOR onMouseMove = nullptr;
};

// Reads the shape from the Qt widget behind the client area, so the tests check what is displayed
// and not merely what SetCursor stored.
Qt::CursorShape shownCursor(HWND window) { return peerOf(window)->clientWidget()->cursor().shape(); }

TEST_F(InputTest, TheCursorSetForTheMouseShowsOnTheWindowUnderIt)
{
    const HCURSOR cross = LoadCursor(nullptr, IDC_CROSS);
    // A cursor from the program's resources has no matching standard Qt shape, so it is expected
    // to show as a bitmap cursor.
    const HCURSOR move = LoadCursor(programInstance(), IDC_SLATE_MOVE);
    struct Case {
        HCURSOR parentSets;
        HCURSOR childSets;
        Qt::CursorShape shown;
    } cases[] = {
        {nullptr, nullptr, Qt::ArrowCursor},
        {nullptr, cross, Qt::CrossCursor},
        {nullptr, move, Qt::BitmapCursor},
        {cross, nullptr, Qt::CrossCursor}, // the default asks the parent first
    };
    for (const Case& c : cases) {
        CursorWindow parent(nullptr);
        parent.Attr.W = 100, parent.Attr.H = 100;
        parent.onSetCursor = c.parentSets;
        auto* child = new CursorWindow(&parent);
        // The child covers a quarter of the parent, and the mouse point 10,10 lies inside both, so
        // the child is the window under the mouse.
        child->Attr.W = 50, child->Attr.H = 50;
        child->onSetCursor = c.childSets;
        ASSERT_TRUE(parent.Create());
        parent.ShowWindow(SW_SHOW);
        simulateMouse(*child, WM_MOUSEMOVE, 10, 10);
        EXPECT_EQ(shownCursor(*child), c.shown);
        EXPECT_EQ(shownCursor(parent), Qt::ArrowCursor) << "the parent's own area is not touched";
    }

    // While a window has the capture, what it sets shows on it.
    CursorWindow a(nullptr), b(nullptr);
    for (CursorWindow* w : {&a, &b}) {
        w->Attr.W = w->Attr.H = 50;
        ASSERT_TRUE(w->Create());
        w->ShowWindow(SW_SHOW);
    }
    a.onMouseMove = LoadCursor(nullptr, IDC_SIZEWE);
    // With the capture held by a, the move simulated over b is handled by a, whose handler sets
    // the sizing cursor. It must appear on a and leave b with its arrow.
    a.SetCapture();
    simulateMouse(b, WM_MOUSEMOVE, 10, 10);
    EXPECT_EQ(shownCursor(a), Qt::SizeHorCursor);
    EXPECT_EQ(shownCursor(b), Qt::ArrowCursor);
    a.ReleaseCapture();
}

TEST_F(InputTest, APopupMenuChoiceIsPostedToItsOwnerAsACommand)
{
    RecordingWindow owner;
    ASSERT_TRUE(owner.Create());
    PopupMenuRecorder menus;
    // Two choices are queued for two tracking calls: 301 is posted to the owner, and 302 is
    // returned to the caller.
    menus.choose(301);
    menus.choose(302);
    TPopupMenu popup;
    popup.AppendMenu(MF_STRING, 301, "one");
    popup.AppendMenu(MF_STRING, 302, "two");
    owner.messages.clear();
    EXPECT_TRUE(popup.TrackPopupMenu(TPM_RIGHTBUTTON, 10, 20, 0, owner));
    EXPECT_TRUE(owner.only({WM_COMMAND}).empty()) << "posted, not sent";
    PumpWaitingMessages();
    const std::vector<MSG> commands = owner.only({WM_COMMAND});
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(301, 0));
    EXPECT_EQ(commands[0].lParam, 0);

    EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD, 10, 20, 0, owner), 302);
    PumpWaitingMessages();
    // The record is not cleared in between, so the one command still counted is the earlier 301.
    EXPECT_EQ(owner.only({WM_COMMAND}).size(), 1u) << "a returned choice is not posted too";
}

// What GetKeyState says while each message is handled.
class KeyStateWindow : public TWindow {
public:
    KeyStateWindow()
        : TWindow(nullptr)
    {
    }
    // One sample per message: the Shift, Control and Alt states, then the A key and the left mouse
    // button. The defaulted comparison lets whole lists of samples be compared.
    struct Seen {
        UINT message;
        bool shift, control, alt, key, left;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    TResult WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // GetKeyState sets the top bit while a key is down, which makes the result negative; the
        // low bit is the toggle state.
        const auto down = [](int key) { return GetKeyState(key) < 0; };
        // WM_SYSKEYUP is not sampled, so releasing A with Alt held adds no entry, and the expected
        // list ends with WM_SYSKEYDOWN.
        if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_LBUTTONDOWN ||
            message == WM_LBUTTONUP)
            seen.push_back({message, down(VK_SHIFT), down(VK_CONTROL), down(VK_MENU), down('A'), down(VK_LBUTTON)});
        return TWindow::WindowProc(message, wParam, lParam);
    }
    std::vector<Seen> seen;
};

TEST_F(InputTest, KeyStatesFollowTheInputTheWindowsGet)
{
    // Key states outlive a window, so leftovers from an earlier test could change both the samples
    // and the toggle bit checked at the end.
    resetKeyStates();
    KeyStateWindow window;
    ASSERT_TRUE(window.Create());
    window.ShowWindow(SW_SHOW);
    simulateKey(window, 'A', MK_CONTROL);
    simulateMouse(window, WM_LBUTTONDOWN, 5, 5, MK_SHIFT);
    // The left button is passed as held before its release, yet the sample taken during the
    // release must already show it up.
    simulateMouse(window, WM_LBUTTONUP, 5, 5, MK_SHIFT | MK_LBUTTON);
    simulateKey(window, VK_SHIFT, MK_SHIFT); // the key's own release still carries its flag
    simulateKey(window, 'A', INPUT_ALT);
    using S = KeyStateWindow::Seen;
    // A simulated key gives a press and a release. The first A press shows A and Control down; in
    // its release A is up while Control still holds. Nothing carries over into the mouse messages
    // that follow, where Shift is down instead.
    EXPECT_EQ(window.seen, (std::vector<S>{
                               {WM_KEYDOWN, false, true, false, true, false},
                               {WM_KEYUP, false, true, false, false, false},
                               {WM_LBUTTONDOWN, true, false, false, false, true},
                               {WM_LBUTTONUP, true, false, false, false, false},
                               {WM_KEYDOWN, true, false, false, false, false},
                               {WM_KEYUP, false, false, false, false, false},
                               {WM_SYSKEYDOWN, false, false, true, true, false},
                           }));
    // The low bit flips at each press. A is pressed with Control and again with Alt, so it goes
    // from 0 to 1 and back to 0.
    EXPECT_EQ(GetKeyState('A') & 1, 0) << "pressed twice: toggled back";
}

} // namespace
