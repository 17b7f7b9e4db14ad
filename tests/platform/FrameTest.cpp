/*
 * Builds real frames, menus and splitters and checks their geometry, command routing and lifetime.
 * Layout tests set Attr before Create(), then move or show the window and compare rectangles
 * relative to the outer window. Menu tests register resources first, assign them to a frame under
 * an application object, and open a popup before reading its items, because opening is what asks
 * the enablers. Tests that close a main window leave a pending quit behind and clear it before
 * they end.
 */
#include "WindowTestSupport.h"

#include "platform/ini/PrivateProfile.h"
#include "platform/owl/Application.h"
#include "platform/owl/FrameWindow.h"
#include "platform/owl/PaneSplitter.h"
#include "platform/owl/RecentFiles.h"
#include "platform/text/Gb2312.h"
#include "platform/window/FramePeer.h"
#include "platform/window/Resources.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPointer>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

// Both rectangles are in screen coordinates, so the result is measured from the other window's
// outer top left corner.
TRect relativeTo(const TWindow& window, const TWindow& origin)
{
    const TRect r = window.GetWindowRect();
    const TRect o = origin.GetWindowRect();
    return r.OffsetBy(-o.left, -o.top);
}

using FrameTest = WindowTest;

TEST_F(FrameTest, MaximisedFramesFillTheWorkArea)
{
    const TRect work(0, 0, GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN));
    // The show command has the last word over the style: a frame created with WS_MAXIMIZE is not
    // zoomed when shown minimised or hidden. A minimised frame still counts as visible.
    struct Case {
        DWORD style;
        int show;
        bool zoomed;
        bool visible;
    } cases[] = {
        {WS_MAXIMIZE, SW_SHOWNORMAL, true, true},
        {0, SW_SHOWMAXIMIZED, true, true},
        {WS_MAXIMIZE, SW_SHOWMINNOACTIVE, false, true},
        {WS_MAXIMIZE, SW_HIDE, false, false},
        {0, SW_SHOWNORMAL, false, true},
    };
    for (const Case& c : cases) {
        TFrameWindow frame(nullptr, "frame", new TWindow(nullptr));
        // Added to the default style, and before Create(), which builds the window from Attr.
        frame.Attr.Style |= c.style;
        ASSERT_TRUE(frame.Create());
        frame.ShowWindow(c.show);
        EXPECT_EQ(frame.IsZoomed(), c.zoomed) << c.show;
        EXPECT_EQ(frame.IsWindowVisible(), c.visible) << c.show;
        if (c.zoomed) {
            EXPECT_EQ(frame.GetWindowRect().Size(), work.Size());
            EXPECT_EQ(frame.GetClientWindow()->GetWindowRect().Width(), work.Width());
        }
    }
}

TEST_F(FrameTest, DecorationsTakeTheirSidesAndTheClientTheRest)
{
    auto* client = new TWindow(nullptr);
    TDecoratedFrame frame(nullptr, "frame", client);
    frame.Attr.X = frame.Attr.Y = 0;
    frame.Attr.W = 600;
    frame.Attr.H = 400;
    auto* top = new TWindow(nullptr);
    // A decoration at the top or bottom needs only its height, since its width follows the frame.
    // Of the 400 pixels, 30 go to the top and 20 to the bottom, which leaves the client 350.
    top->Attr.H = 30;
    auto* bottom = new TWindow(nullptr);
    bottom->Attr.H = 20;
    frame.Insert(*top, TDecoratedFrame::Top);
    ASSERT_TRUE(frame.Create());
    frame.Insert(*bottom, TDecoratedFrame::Bottom); // after creation too
    frame.ShowWindow(SW_SHOWNORMAL);
    PumpWaitingMessages();
    EXPECT_EQ(relativeTo(*top, frame), TRect(0, 0, 600, 30));
    EXPECT_EQ(relativeTo(*client, frame), TRect(0, 30, 600, 380));
    EXPECT_EQ(relativeTo(*bottom, frame), TRect(0, 380, 600, 400));
    EXPECT_EQ(client->GetClientRect(), TRect(0, 0, 600, 350));
}

class Pane : public RecordingWindow {
public:
    using RecordingWindow::RecordingWindow;
    // Called when the menu opens, so the text and the enabled state follow canUndo as it is at
    // that moment.
    void CeUndo(TCommandEnabler& ce)
    {
        ce.Enable(canUndo);
        ce.SetText(canUndo ? "&Undo move\tCtrl+Z" : "&Undo\tCtrl+Z");
    }
    bool CanClose() override { return mayClose; }
    bool canUndo = true;
    bool mayClose = true;
    DECLARE_RESPONSE_TABLE(Pane);
};

DEFINE_RESPONSE_TABLE1(Pane, TWindow)
EV_COMMAND_ENABLE(24321, CeUndo),
END_RESPONSE_TABLE;

class MenuApp : public TApplication, public TRecentFiles {
public:
    MenuApp()
        : TApplication("menus")
        , TRecentFiles("frame-test.ini", 4)
    {
    }
    void CmNew() { ++news; }
    // The message carries the command id of the chosen entry, and GetMenuText turns it back into
    // the stored path.
    TResult EvMruFile(WPARAM id, LPARAM)
    {
        chosen = GetMenuText(int(id));
        return 0;
    }
    int news = 0;
    std::string chosen;
    DECLARE_RESPONSE_TABLE(MenuApp);
};

DEFINE_RESPONSE_TABLE2(MenuApp, TApplication, TRecentFiles)
EV_COMMAND(24331, CmNew), EV_REGISTERED("MRUFILEMESSAGE", EvMruFile),
END_RESPONSE_TABLE;

// Built once and shared by the menu tests. Pane handles the enabling of 24321 and MenuApp handles
// 24331, while 24322 is left without a handler so that a test can see it disabled.
const MenuTemplate& testMenu()
{
    static const MenuTemplate menu = [] {
        MenuTemplate m{
            {0, "&File", MF_POPUP, {{24331, "&New\tCtrl+N"}, {0, "", MF_SEPARATOR}, {24310, "E&xit"}}},
            {0, "&Edit", MF_POPUP, {{24321, "&Undo\tCtrl+Z"}, {24322, "Cu&t"}, {11842, "&Visible"}}},
        };
        return m;
    }();
    return menu;
}

class MenuFrame : public TDecoratedFrame {
public:
    MenuFrame(TWindow* client)
        : TDecoratedFrame(nullptr, "menus", client, true)
    {
    }
    void EvEnterMenuLoop(bool) { loops.push_back("enter"); }
    void EvExitMenuLoop(bool) { loops.push_back("exit"); }
    std::vector<std::string> loops;
    DECLARE_RESPONSE_TABLE(MenuFrame);
};

DEFINE_RESPONSE_TABLE1(MenuFrame, TDecoratedFrame)
EV_WM_ENTERMENULOOP, EV_WM_EXITMENULOOP,
END_RESPONSE_TABLE;

TEST_F(FrameTest, MenusComeFromTheResourceAndAskTheEnablersWhenTheyOpen)
{
    // Entries saved by an earlier run would make the first check for recent files fail, so the
    // profile is removed before the application object exists.
    std::filesystem::remove(profilePath("frame-test.ini"));
    registerMenuResource(7200, testMenu());
    registerStringResource(24331, "Create a design");
    MenuApp app;
    auto* pane = new Pane;
    auto* frame = new MenuFrame(pane);
    app.SetMainWindow(frame);
    EXPECT_FALSE(frame->AssignMenu(7299));
    EXPECT_TRUE(frame->AssignMenu(7200));
    ASSERT_TRUE(frame->Create());
    // The undo enabler belongs to the pane, so the pane gets the focus before the menu looks for
    // handlers.
    SetFocus(*pane);

    ASSERT_TRUE(frame->UpdateMenuPopup("&Edit"));
    EXPECT_EQ(frame->loops, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_TRUE(frame->IsMenuItemEnabled(24321));
    EXPECT_EQ(frame->GetMenuItemText(24321), "&Undo move\tCtrl+Z");
    EXPECT_FALSE(frame->IsMenuItemEnabled(24322)) << "no handler anywhere";
    pane->canUndo = false;
    // The changed canUndo shows in the menu after it is opened again.
    frame->UpdateMenuPopup("&Edit");
    EXPECT_FALSE(frame->IsMenuItemEnabled(24321));
    EXPECT_FALSE(frame->ChooseMenuItem(24322));

    EXPECT_FALSE(frame->IsMenuItemChecked(11842));
    EXPECT_TRUE(frame->CheckMenuItem(11842, MF_CHECKED));
    EXPECT_TRUE(frame->IsMenuItemChecked(11842));

    frame->UpdateMenuPopup("&File");
    EXPECT_TRUE(frame->ChooseMenuItem(24331));
    EXPECT_EQ(app.news, 1);
    frame->menuHover(24331);
    EXPECT_EQ(frame->GetHintText(), "Create a design");

    // The recent files go above the exit command; choosing one tells the application.
    EXPECT_FALSE(frame->HasMenuItem(TRecentFiles::FirstCommandId));
    app.SaveMenuChoice("/designs/b.tvd");
    // The newest entry comes first: a.tvd takes FirstCommandId and moves b.tvd to the id after it,
    // which is the one chosen below.
    app.SaveMenuChoice("/designs/a.tvd");
    frame->UpdateMenuPopup("&File");
    EXPECT_TRUE(frame->HasMenuItem(TRecentFiles::FirstCommandId + 1));
    EXPECT_TRUE(frame->ChooseMenuItem(TRecentFiles::FirstCommandId + 1));
    EXPECT_EQ(app.chosen, "/designs/b.tvd");
}

TEST_F(FrameTest, ClosingTheMainWindowAsksTheApplicationAndItsChildren)
{
    TApplication app("close");
    auto* pane = new Pane;
    auto* frame = new TFrameWindow(nullptr, "close", pane);
    app.SetMainWindow(frame);
    ASSERT_TRUE(frame->Create());
    // The frame asks its client before it closes, so one refusal keeps the window and leaves no
    // quit pending.
    pane->mayClose = false;
    frame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(frame->IsWindow());
    EXPECT_FALSE(quitPending());
    pane->mayClose = true;
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(CM_EXIT, 0), 0);
    EXPECT_FALSE(frame->IsWindow());
    EXPECT_TRUE(quitPending()) << "the end of the main window ends the message loop";
    // The pending quit outlives this test's windows and would end a message loop run later.
    clearQuit();
}

TEST_F(FrameTest, AMenuCommandThatClosesTheFrameLeavesItsMenuUntilTheMenuIsDone)
{
    registerMenuResource(7200, testMenu());
    MenuApp app;
    auto* frame = new MenuFrame(new Pane);
    app.SetMainWindow(frame);
    ASSERT_TRUE(frame->AssignMenu(7200));
    ASSERT_TRUE(frame->Create());
    // A QPointer turns null when its object is deleted, so the test can watch the menu's lifetime
    // without owning it.
    QPointer<QMenu> file = static_cast<FramePeer*>(frame->Peer())->popup("&File");
    ASSERT_FALSE(file.isNull());
    // Inside the menu's own handler the frame goes; the menu still runs its code after.
    EXPECT_TRUE(frame->ChooseMenuItem(CM_EXIT));
    EXPECT_FALSE(frame->IsWindow());
    EXPECT_FALSE(file.isNull()) << "deleted under the menu's handler";
    // Deferred deletions wait for their event to be delivered. Sending it here shows that the menu
    // was scheduled for deletion when the frame closed and is not simply kept.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(file.isNull());
    clearQuit();
}

// The studio's arrangement: a pane across the top with a quarter of the height, below it
// one pane with 23 % of the width beside the last.
class ThreePanes : public TPaneSplitter {
public:
    // The 3 is the width of the splitter bar; share() and the expected rectangles below rely on
    // the same number.
    ThreePanes()
        : TPaneSplitter(nullptr, nullptr, 3)
    {
        Attr.Style = WS_OVERLAPPEDWINDOW;
        Attr.X = Attr.Y = 0;
        Attr.W = 1000;
        Attr.H = 800;
    }
    void SetupWindow() override
    {
        TPaneSplitter::SetupWindow();
        top = new TWindow(nullptr);
        left = new TWindow(nullptr, "left");
        right = new TWindow(nullptr, "right");
        // The first pane goes in without a split. Each later call divides an existing pane, and
        // the fraction is the share that this pane keeps: top gets 0.25 of the height, then left
        // gets 0.23 of the row below.
        SplitPane(top, nullptr, psNone);
        SplitPane(top, left, psHorizontal, 0.25f);
        SplitPane(left, right, psVertical, 0.23f);
    }
    TWindow* top = nullptr;
    TWindow* left = nullptr;
    TWindow* right = nullptr;
};

// The bar is taken off before the fraction applies, and the result is rounded to the nearest
// pixel: for 800 and 0.25, 797 * 0.25 = 199.25 gives 199.
int share(int extent, float fraction) { return int(std::floor(double(extent - 3) * double(fraction) + 0.5)); }

TEST_F(FrameTest, SplitPanesKeepTheirSharesAsTheSplitterResizes)
{
    ThreePanes splitter;
    ASSERT_TRUE(splitter.Create());
    EXPECT_EQ(splitter.PaneCount(), 3);
    // At a width of 1000 the left pane gets 229 pixels and at 2000 it gets 459, so the share is
    // worked out from the fraction and not from the old pixels. The row below the top pane starts
    // at 199 + 3 = 202.
    for (int width : {1000, 2000}) {
        splitter.MoveWindow(0, 0, width, 800);
        const int topHeight = share(800, 0.25f);
        const int leftWidth = share(width, 0.23f);
        EXPECT_EQ(relativeTo(*splitter.top, splitter), TRect(0, 0, width, topHeight));
        EXPECT_EQ(relativeTo(*splitter.left, splitter), TRect(0, topHeight + 3, leftWidth, 800));
        EXPECT_EQ(relativeTo(*splitter.right, splitter), TRect(leftWidth + 3, topHeight + 3, width, 800));
        EXPECT_EQ(splitter.right->GetClientRect().Size(), TSize(width - leftWidth - 3, 800 - topHeight - 3));
    }
    EXPECT_TRUE(splitter.RemovePane(splitter.right));
    EXPECT_EQ(relativeTo(*splitter.left, splitter).Width(), 2000) << "the sibling takes the room";
    EXPECT_EQ(splitter.PaneCount(), 2);
    // The member still holds the old address after this, so it must not be used again.
    delete splitter.top; // a pane deleted by its owner leaves the splitter too
    EXPECT_EQ(splitter.PaneCount(), 1);
    EXPECT_EQ(relativeTo(*splitter.left, splitter), TRect(0, 0, 2000, 800));
}

TEST_F(FrameTest, RemovingAPaneWhoseSiblingIsSplitKeepsTheSiblingsSplit)
{
    ThreePanes splitter;
    ASSERT_TRUE(splitter.Create());
    splitter.MoveWindow(0, 0, 1000, 800);
    splitter.ShowWindow(SW_SHOW);
    PumpWaitingMessages();
    // The sibling of top is the split that holds left and right. It moves up as a whole and keeps
    // its fraction, so after the resize left is 459 wide and right starts at 462, both over the
    // full height.
    EXPECT_TRUE(splitter.RemovePane(splitter.top));
    PumpWaitingMessages();
    EXPECT_EQ(splitter.PaneCount(), 2);
    splitter.MoveWindow(0, 0, 2000, 600);
    const int leftWidth = share(2000, 0.23f);
    EXPECT_EQ(relativeTo(*splitter.left, splitter), TRect(0, 0, leftWidth, 600));
    EXPECT_EQ(relativeTo(*splitter.right, splitter), TRect(leftWidth + 3, 0, 2000, 600));
}

} // namespace
