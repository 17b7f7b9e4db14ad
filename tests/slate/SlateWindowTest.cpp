// A slate core in a real window: messages, commands and enablers through the window's
// table, cursors, keys, double-buffered painting, scrolling, drags between slates and
// the window's destruction.

#include "SlateWindowSupport.h"

#include "framework/undo/Change.h"
#include "framework/undo/ChangeManager.h"
#include "platform/owl/CommandEnabler.h"
#include "platform/win32/Cursor.h"
#include "platform/window/InputSimulation.h"
#include "slate/core/DragData.h"
#include "slate/host/OwlWindowServices.h"
#include "slate/host/SlateCommands.h"

#include <string>
#include <vector>

namespace {

// The pixel checks tell these two apart: an icon paints blue in the tests that look at it, and the
// empty page around it is white.
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF blue = RGB(0, 0, 255);

// Records which of the core's commands ran.
class CommandCore : public HostedCore {
public:
    // Without scrolling, client and core coordinates are the same. The drag record test passes
    // true to get an offset between them.
    explicit CommandCore(bool scrollable = false)
        : HostedCore(scrollable)
    {
    }
    void cut() override { log.push_back("cut"); }
    void copy() override { log.push_back("copy"); }
    void paste() override { log.push_back("paste"); }
    void deleteSelection() override { log.push_back("delete"); }
    // push_back returns nothing, so the comma lets one return statement log the call and still
    // give the 0 that the int signature needs.
    int undo() override { return log.push_back("undo"), 0; }
    int redo() override { return log.push_back("redo"), 0; }
    void gridOptions() override { log.push_back("grid"); }
    void alignLeft() override { log.push_back("left"); }
    void alignCentre() override { log.push_back("centre"); }
    void alignRight() override { log.push_back("right"); }
    void bringToFront() override { log.push_back("front"); }
    void sendToBack() override { log.push_back("back"); }
    void dragCanAccept(DragData* record) override
    {
        // The point is copied at the moment of the call, because the tests reuse one record and
        // change its point between messages. The answer goes back to the sender through the record
        // itself.
        dragged.push_back(record->point);
        record->accepted = accepts;
    }
    void dragDrop(DragData* record) override { dropped.push_back(record->point); }

    // Refuses by default. The test that drags between two windows sets it so that the drop is
    // carried out; a drop message sent straight to the window arrives without it.
    bool accepts = false;
    std::vector<std::string> log;
    std::vector<POINT> dragged;
    std::vector<POINT> dropped;
};

// Records the context-menu commands that reach the window's operation.
class MenuSlate : public KrOwlSlate {
public:
    using KrOwlSlate::KrOwlSlate;
    // The base operation is not called, so an id in the menu range leaves nothing behind but its
    // entry in the list.
    void menuCommand(UINT id) override { menuCommands.push_back(id); }
    std::vector<UINT> menuCommands;
};

// A parent that counts the cursor questions its children pass up.
class CursorParent : public TWindow {
public:
    CursorParent()
        : TWindow(nullptr, "frame")
    {
    }
    // Counting happens ahead of the framework's own handling, and the result is passed through
    // unchanged, so the parent still behaves like a plain window.
    TResult WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETCURSOR)
            ++asked;
        return TWindow::WindowProc(message, wParam, lParam);
    }
    int asked = 0;
};

// An undo step that changes nothing.
class NoChange : public Change {
public:
    // It exists to give the change manager something to move between its undo and redo sides;
    // returning 0 without touching anything keeps the slate's state out of the picture.
    std::int32_t undo() override { return 0; }
    std::int32_t redo() override { return 0; }
};

// The zero high word and the null lParam make this look like a menu choice rather than a control's
// notification. The result matters to the callers: 0 means the window's table took the id, 1 that
// it went on past it.
TResult command(HWND window, UINT id) { return SendMessage(window, WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0); }

// The window writes its answer into the local state through the pointer in lParam. That works
// because SendMessage returns after the handler has finished; a posted message would find the
// local gone.
TCommandState enablerFor(HWND window, UINT id)
{
    TCommandState state(id);
    SendMessage(window, WM_COMMAND_ENABLE, 0, reinterpret_cast<LPARAM>(&state));
    return state;
}

TEST_F(SlateWindowTest, CommandsReachTheCoreAndMenuIdsOnlyTheirRange)
{
    CommandCore core;
    auto& slate = open<MenuSlate>(&core);
    const std::vector<std::pair<UINT, std::string>> commands = {
        {CM_EDITCUT, "cut"},     {CM_EDITCOPY, "copy"},       {CM_EDITPASTE, "paste"},   {CM_EDITDELETE, "delete"},
        {CM_EDITUNDO, "undo"},   {CM_EDITREDO, "redo"},       {CM_SENDTOBACK, "back"},   {CM_BRINGTOFRONT, "front"},
        {CM_GRIDOPTIONS, "grid"}, {CM_ALIGNLEFT, "left"},     {CM_ALIGNCENTRE, "centre"}, {CM_ALIGNRIGHT, "right"},
    };
    // The log is emptied before each id, so the comparison with a one-element list catches a
    // command that runs twice or also sets off another one.
    for (const auto& [id, name] : commands) {
        core.log.clear();
        EXPECT_EQ(command(slate, id), 0) << id;
        EXPECT_EQ(core.log, std::vector<std::string>{name}) << id;
    }
    // The menu range includes both of its ends: 23001 and 23100 are taken along with 23057 between
    // them, while 23000 and 23101 just outside give 1 and leave the list at three entries.
    for (UINT id : {23001u, 23057u, 23100u})
        EXPECT_EQ(command(slate, id), 0) << id;
    EXPECT_EQ(slate.menuCommands, (std::vector<UINT>{23001, 23057, 23100}));
    for (UINT id : {23000u, 23101u})
        EXPECT_EQ(command(slate, id), 1) << id << " goes on past the slate's table";
    EXPECT_EQ(slate.menuCommands.size(), 3u);
}

TEST_F(SlateWindowTest, EnablersDecideOnlyForTheEditingCommands)
{
    KrSlateCore core;
    auto& slate = open(&core);
    TestIcon* icon = add(core, {10, 10, 40, 40});
    // Nothing selected, nothing to undo: cut, copy and delete are left to the route.
    for (UINT id : {CM_EDITCUT, CM_EDITCOPY, CM_EDITDELETE})
        EXPECT_FALSE(enablerFor(slate, id).GetHandled()) << id;
    // Unlike cut, copy and delete, these three are answered even when there is nothing to do: the
    // enabler counts as handled and turns the item off.
    for (UINT id : {CM_EDITPASTE, CM_EDITUNDO, CM_EDITREDO}) {
        const TCommandState state = enablerFor(slate, id);
        EXPECT_TRUE(state.GetHandled() && !state.enabled) << id;
    }
    // For these ids the state stays unhandled, yet the window reports that a command handler
    // exists. The two answers have to be kept apart, or a working command would look like an
    // unknown one.
    for (UINT id : {UINT(CM_SENDTOBACK), UINT(CM_GRIDOPTIONS), UINT(CM_ALIGNLEFT), 23001u}) {
        const TCommandState state = enablerFor(slate, id);
        EXPECT_FALSE(state.GetHandled()) << id << " has no enabler row";
        EXPECT_TRUE(state.CommandHandlerSeen()) << id;
    }

    core.selection().select(icon, true);
    // The step goes into the shared manager rather than the core, and the core's undo finds it
    // there. Paste is missing from the loop below because nothing here puts data on the clipboard.
    ChangeManager::instance()->record(std::make_unique<NoChange>());
    for (UINT id : {CM_EDITCUT, CM_EDITCOPY, CM_EDITDELETE, CM_EDITUNDO}) {
        const TCommandState state = enablerFor(slate, id);
        EXPECT_TRUE(state.GetHandled() && state.enabled) << id;
    }
    // Running the command through the window moves the single step from the undo side to the redo
    // side, so the two enablers swap their answers.
    command(slate, CM_EDITUNDO);
    EXPECT_FALSE(enablerFor(slate, CM_EDITUNDO).enabled);
    const TCommandState redo = enablerFor(slate, CM_EDITREDO);
    EXPECT_TRUE(redo.GetHandled() && redo.enabled);
}

TEST_F(SlateWindowTest, WithoutItsCoreTheWindowIgnoresEverything)
{
    // Allocated by hand so that it can be deleted while the window is still open. The window must
    // then drop its pointer, which the null getCore() shows.
    auto* core = new CommandCore;
    auto& slate = open(core);
    add(*core, {10, 10, 40, 40});
    delete core;
    EXPECT_EQ(slate.getCore(), nullptr);
    for (UINT id : {CM_EDITCUT, CM_EDITPASTE, CM_EDITUNDO})
        EXPECT_FALSE(enablerFor(slate, id).GetHandled()) << id;
    // From here to the repaint there is nothing to compare: the test passes if commands, mouse,
    // key, resize and paint all return without reaching for the deleted core.
    command(slate, CM_EDITDELETE);
    command(slate, 23001);
    sendMouse(slate, WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
    sendMouse(slate, WM_LBUTTONUP, 20, 20);
    simulateKey(slate, VK_TAB, 0, "\t");
    slate.MoveWindow(0, 0, 200, 150, true);
    slate.UpdateWindow();
    EXPECT_EQ(slate.windowKind(), 0);
    EXPECT_FALSE(slate.addIcon(nullptr));
}

TEST_F(SlateWindowTest, TheCursorOverTheClientAreaIsTheCoresOwn)
{
    KrSlateCore core;
    auto* parent = new CursorParent;
    // The fixture's frame takes over the parent. Its size has to be set before Create(), which
    // makes the real window from these attributes.
    frame_.reset(parent);
    parent->Attr.W = 302;
    parent->Attr.H = 202;
    // No delete follows, since an OWL parent owns its child windows and destroys them with itself.
    auto* slate = new KrOwlSlate(parent, &core, "slate", 0, 0, 302, 202, false);
    ASSERT_TRUE(parent->Create());
    HCURSOR coreCursor = LoadCursor(programInstance(), IDC_SLATE_MOVE);
    // The cursor is put in place first, as the core would do it. The window has to answer TRUE and
    // leave it alone; if the question travelled on, the default handling could replace it with the
    // class cursor.
    SetCursor(coreCursor);
    EXPECT_EQ(SendMessage(*slate, WM_SETCURSOR, WPARAM(slate->GetHandle()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);
    EXPECT_EQ(GetCursor(), coreCursor);
    EXPECT_EQ(parent->asked, 0);
    // The low word of lParam says which part of the window the pointer is over. With HTBORDER in
    // place of HTCLIENT the same message takes the other path and reaches the parent once.
    SendMessage(*slate, WM_SETCURSOR, WPARAM(slate->GetHandle()), MAKELPARAM(HTBORDER, WM_MOUSEMOVE));
    EXPECT_EQ(parent->asked, 1) << "over the border the framework decides, parents first";
}

TEST_F(SlateWindowTest, AClickADragAndAResizeChangeTheIconsAndTheBackingImage)
{
    HostedCore core;
    auto& slate = open(&core);
    TestIcon* a = add(core, {10, 10, 40, 40});
    TestIcon* b = add(core, {100, 10, 130, 40});
    // Adding icons only marks areas for repainting. The queue has to run before pixels are read,
    // here and after the later changes.
    PumpWaitingMessages();
    EXPECT_EQ(clientPixel(slate, 20, 20), blue);
    EXPECT_EQ(clientPixel(slate, 60, 20), white);

    sendMouse(slate, WM_LBUTTONDOWN, 110, 20, MK_LBUTTON);
    sendMouse(slate, WM_LBUTTONUP, 110, 20);
    EXPECT_EQ(core.selection().selected(), std::vector<Icon*>{b});

    // The press at (20, 20) and the release at (60, 70) are 40 and 50 apart, so the icon's corner
    // goes from (10, 10) to (50, 60) with its size kept. The point between them must not be
    // counted twice.
    sendMouse(slate, WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
    sendMouse(slate, WM_MOUSEMOVE, 40, 40, MK_LBUTTON);
    sendMouse(slate, WM_MOUSEMOVE, 60, 70, MK_LBUTTON);
    sendMouse(slate, WM_LBUTTONUP, 60, 70);
    EXPECT_EQ(boundsOf(a), (RECT{50, 60, 80, 90}));
    PumpWaitingMessages();
    // (20, 20) lies in the old bounds and outside the new ones, while (65, 75) is the middle of
    // the new ones.
    EXPECT_EQ(clientPixel(slate, 20, 20), white) << "nothing left behind";
    EXPECT_EQ(clientPixel(slate, 65, 75), blue);
    // A capture left over after the release would keep sending mouse input to this window.
    EXPECT_EQ(GetCapture(), nullptr);

    // The bitmap follows the client size; a paint of the same size keeps it.
    const TBitmap* bitmap = slate.offscreenBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), 300);
    slate.Invalidate();
    slate.UpdateWindow();
    // Comparing the pointers, not the sizes, shows that a repaint reuses the same bitmap object.
    EXPECT_EQ(slate.offscreenBitmap(), bitmap);
    // The frame grows first so that the larger slate is not clipped by its parent. The border
    // takes 2 in both directions, which leaves a client area of 400 by 300 and therefore a bitmap
    // of that size.
    frame_->MoveWindow(0, 0, 402, 302);
    slate.MoveWindow(0, 0, 402, 302);
    PumpWaitingMessages();
    ASSERT_NE(slate.offscreenBitmap(), nullptr);
    EXPECT_EQ(slate.offscreenBitmap()->Width(), 400);
    EXPECT_EQ(slate.offscreenBitmap()->Height(), 300);
    EXPECT_EQ(clientPixel(slate, 350, 250), white);
    EXPECT_EQ(clientPixel(slate, 65, 75), blue);
}

TEST_F(SlateWindowTest, TabAndTheArrowsReachTheCore)
{
    KrSlateCore core;
    auto& slate = open(&core);
    TestIcon* a = add(core, {10, 10, 40, 40});
    TestIcon* b = add(core, {100, 10, 130, 40});
    core.selection().select(a, true);
    // Tab moves the selection from a to b, and the arrows then act on b alone: one unit down and
    // one to the right turn (100, 10) into (101, 11), while a stays where it was.
    simulateKey(slate, VK_TAB, 0, "\t");
    EXPECT_EQ(core.selection().selected(), std::vector<Icon*>{b});
    simulateKey(slate, VK_DOWN);
    simulateKey(slate, VK_RIGHT);
    EXPECT_EQ(boundsOf(b), (RECT{101, 11, 131, 41}));
    EXPECT_EQ(boundsOf(a), (RECT{10, 10, 40, 40}));
}

TEST_F(SlateWindowTest, DoubleBufferedAndDirectPaintingGiveTheSamePicture)
{
    // Scrolled, and not scrollable at all (the window's context then keeps no page origin).
    for (bool scrollable : {true, false}) {
        std::vector<std::vector<COLORREF>> pictures;
        for (bool doubleBuffered : {true, false}) {
            // A fresh core and window per picture keep scroll position and bitmap of one run out
            // of the next. The page of 500 by 400 is larger than the client area, which leaves
            // room to scroll.
            HostedCore core(scrollable, doubleBuffered);
            core.setPageSize(500, 400, true);
            core.setGridSize({25, 25});
            core.setGridVisible(true);
            auto& slate = open(&core);
            add(core, {30, 40, 90, 80});
            add(core, {420, 330, 480, 390});
            core.selection().select(core.icons()[1], true);
            // The same messages go to the core that does not scroll, where both ways of painting
            // must agree as well.
            SendMessage(slate, WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0));
            for (int i = 0; i < 37; ++i)
                SendMessage(slate, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0));
            slate.Invalidate();
            PumpWaitingMessages();
            std::vector<COLORREF> picture;
            // Every third pixel in both directions gives 67 rows of 100 colours, dense enough to
            // show a shifted grid line or selection frame without reading the whole window.
            for (int y = 0; y < 200; y += 3)
                for (int x = 0; x < 300; x += 3)
                    picture.push_back(clientPixel(slate, x, y));
            pictures.push_back(std::move(picture));
            EXPECT_EQ(slate.offscreenBitmap() != nullptr, doubleBuffered);
            // The window has to go before the core, which is a local of this pass and ends with
            // it.
            closeFrame();
        }
        EXPECT_EQ(pictures[0], pictures[1]) << scrollable;
    }
}

TEST_F(SlateWindowTest, ScrollRangesAndPagesFollowTheExtentAndTheUnits)
{
    struct Case {
        SIZE extent;
        int xUnit, yUnit;
        long xRange, yRange;
    };
    // Ranges are counted in scroll units and rounded up, so that a last partial unit can still be
    // reached: 1000 / 7 is 142.9 and gives 143, and 1001 / 10 gives 101.
    const Case cases[] = {
        {{0, 0}, 1, 1, 0, 0},
        {{1000, 500}, 1, 1, 1000, 500},
        {{1000, 500}, 7, 10, 143, 50},
        {{1001, 501}, 10, 10, 101, 51},
    };
    for (const Case& c : cases) {
        HostedCore core(true);
        core.extent = c.extent;
        auto& slate = open(&core);
        // Units are changed with the window already open, so the ranges below must have been
        // worked out again from the extent.
        core.setScrollUnits(c.xUnit, c.yUnit);
        TScroller* s = slate.Scroller;
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->XRange, c.xRange) << c.extent.cx;
        EXPECT_EQ(s->YRange, c.yRange) << c.extent.cy;
        // The total stays in the extent's own measure and is not divided by the unit.
        EXPECT_EQ(s->XTotalUnits, c.extent.cx);
        const TRect client = slate.GetClientRect();
        // A client width of 300 with a unit of 7, for example, gives 301 / 7 = 43 and a page of
        // 42. The lower limit of 1 keeps a page step from standing still when the unit is large.
        EXPECT_EQ(s->XPage, std::max(1L, long((client.Width() + 1) / c.xUnit - 1))) << c.extent.cx;
        EXPECT_EQ(s->YPage, std::max(1L, long((client.Height() + 1) / c.yUnit - 1))) << c.extent.cy;
        int min = -1, max = -1;
        slate.GetScrollRange(SB_HORZ, min, max);
        EXPECT_EQ(min, 0);
        // The bar counts from 0, so a range of 143 ends at 142; an empty range gives 0 instead of
        // -1.
        EXPECT_EQ(max, std::max(0L, c.xRange - 1));
        closeFrame();
    }
}

TEST_F(SlateWindowTest, ARangeBeyondTheBarsLimitStillScrollsToItsEnd)
{
    HostedCore core(true);
    auto& slate = open(&core);
    add(core, {10, 47950, 50, 48000}); // the extent: 48,000 units high
    TScroller* s = slate.Scroller;
    ASSERT_EQ(s->YRange, 48000);
    int min = 0, max = 0;
    slate.GetScrollRange(SB_VERT, min, max);
    // The bar stops at 32767 although the range is 48000, so positions have to be converted
    // between the two from here on.
    EXPECT_EQ(max, 32767);

    simulateScrollBar(slate, SB_VERT, SB_BOTTOM);
    PumpWaitingMessages();
    EXPECT_EQ(s->YPos, 48000 - s->YPage);
    const int height = slate.GetClientRect().Height();
    // At the end of the range the icon's bottom edge, 48000, meets the bottom of the client area.
    // Going up 25 lands in the middle of its 50 units of height.
    EXPECT_EQ(clientPixel(slate, 30, height - 25), blue) << "the last icon shows at the bottom";

    simulateScrollBar(slate, SB_VERT, SB_TOP);
    EXPECT_EQ(s->YPos, 0);
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    GetScrollInfo(slate, SB_VERT, &info);
    // A proportional thumb cannot reach nMax: it stops one page short. With a maximum of 32767 and
    // a page of 100, its last position would be 32668.
    const int lastThumb = info.nMax - int(info.nPage) + 1;
    simulateScrollBar(slate, SB_VERT, SB_THUMBPOSITION, lastThumb);
    EXPECT_EQ(s->YPos, 48000 - s->YPage) << "the thumb's last place is the range's end";
    // One thumb position stands for roughly 48000 / 32767, about 1.5 units, so the middle can be
    // met only to within rounding.
    simulateScrollBar(slate, SB_VERT, SB_THUMBPOSITION, lastThumb / 2);
    EXPECT_NEAR(double(s->YPos), (48000 - s->YPage) / 2.0, 2.0);
}

TEST_F(SlateWindowTest, CentringPutsTheMiddleOfTheExtentInTheMiddle)
{
    HostedCore core(true);
    core.extent = SIZE{1000, 800};
    auto& slate = open(&core);
    auto* services = slate.getServices();
    const TRect client = slate.GetClientRect();
    services->centreView();
    // Half of what does not fit lies on either side: a client width of 300 would give (1000 - 300)
    // / 2 = 350. With a unit of 7, further down, the same place is position 50, fractions being
    // dropped.
    EXPECT_EQ(slate.Scroller->XPos, (1000 - client.Width()) / 2);
    EXPECT_EQ(slate.Scroller->YPos, (800 - client.Height()) / 2);
    core.setScrollUnits(7, 9);
    services->centreView();
    EXPECT_EQ(slate.Scroller->XPos, (1000 - client.Width()) / 2 / 7);
    EXPECT_EQ(slate.Scroller->YPos, (800 - client.Height()) / 2 / 9);
    core.extent = SIZE{100, 80};
    // The extent is a plain field of the test core, so changing it tells the window nothing until
    // this call.
    core.updateScrolling();
    services->centreView();
    EXPECT_EQ(slate.Scroller->XPos, 0) << "an extent smaller than the window stays at the origin";
}

TEST_F(SlateWindowTest, ACoreThatDoesNotScrollHasNoScroller)
{
    HostedCore core(false, false);
    auto& slate = open(&core);
    EXPECT_EQ(slate.Scroller, nullptr);
    EXPECT_EQ(slate.Attr.Style & KrOwlSlate::ScrollStyle, 0u);
    auto* services = slate.getServices();
    EXPECT_FALSE(services->hasScroller());
    // These five calls must return quietly with no scroller behind them; the units below then show
    // that the out arguments are not written either.
    services->fitScrollRange();
    services->scrollTo({10, 10});
    services->setScrollRange(100, 100);
    services->setTotalUnits(100, 100);
    services->centreView();
    int x = -1, y = -1;
    services->getScrollUnits(x, y);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(slate.GetClientRect().Width(), 300) << "no room taken by bars";
}

TEST_F(SlateWindowTest, DragRecordsArriveInTheCoresCoordinates)
{
    CommandCore core(true);
    auto& slate = open(&core);
    core.extent = SIZE{1000, 1000};
    core.updateScrolling();
    // Positions of 5 and 7 differ, so an offset applied to the wrong axis would show in the
    // points.
    simulateScrollBar(slate, SB_HORZ, SB_THUMBPOSITION, 5);
    simulateScrollBar(slate, SB_VERT, SB_THUMBPOSITION, 7);
    PumpWaitingMessages(); // the paint moves the own context's origin
    TestIcon payload(&core, {0, 0, 10, 10});
    // Built directly and not through beginDrag(), so it is a valid object that does not belong to
    // the running drag.
    DragData stranger(&payload);
    DragData* record = core.beginDrag(&payload);
    for (std::int32_t kind : {DragData::Entered, DragData::Moving, DragData::Left}) {
        // While the drag enters or moves, the scroll position is added: (10 + 5, 20 + 7) is (15,
        // 27). For Left the point goes through as it is, and since the kind stays Left after the
        // loop, so does the (1, 2) of the drop.
        record->kind = kind;
        record->point = {10, 20};
        EXPECT_EQ(SendMessage(slate, dragCanAcceptMessage(), 0, LPARAM(record)), 0);
    }
    record->point = {1, 2};
    SendMessage(slate, dragDropMessage(), 0, LPARAM(record));
    EXPECT_EQ(core.dragged, (std::vector<POINT>{{15, 27}, {15, 27}, {10, 20}}));
    EXPECT_EQ(core.dropped, (std::vector<POINT>{{1, 2}})) << "a record that left keeps its point";

    SendMessage(slate, dragCanAcceptMessage(), 0, LPARAM(&stranger));
    EXPECT_EQ(core.dragged.size(), 3u) << "only the live record of this program is taken";
    core.endDrag();
}

TEST_F(SlateWindowTest, AnIconDraggedOutReachesTheSlateWindowUnderThePointer)
{
    KrSlateCore source;
    CommandCore target;
    target.accepts = true;
    // Both slates share one frame: the first covers x 0 to 302 and the second starts at 310, so
    // the 620 wide frame shows them side by side with a gap.
    frame_ = std::make_unique<TWindow>(nullptr, "frame");
    frame_->Attr.W = 620;
    frame_->Attr.H = 202;
    auto* from = new KrOwlSlate(frame_.get(), &source, "from", 0, 0, 302, 202, false);
    new KrOwlSlate(frame_.get(), &target, "to", 310, 0, 302, 202, false);
    ASSERT_TRUE(frame_->Create());
    frame_->ShowWindow(SW_SHOW);
    PumpWaitingMessages();
    add(source, {10, 10, 50, 50}, 0xF69 | IconDragsOut);
    // Client x of the source window over the target's client x 40: 310 + 40.
    sendMouse(*from, WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
    // A first short move inside the source starts the drag before the pointer leaves for the other
    // window.
    sendMouse(*from, WM_MOUSEMOVE, 25, 25, MK_LBUTTON);
    sendMouse(*from, WM_MOUSEMOVE, 350, 40, MK_LBUTTON);
    sendMouse(*from, WM_MOUSEMOVE, 360, 50, MK_LBUTTON);
    sendMouse(*from, WM_LBUTTONUP, 360, 50);
    // Two moves over the target and a release make three questions, the last two at the same
    // place, and one drop. Points are in the target's client coordinates: 360 - 310 = 50.
    EXPECT_EQ(target.dragged, (std::vector<POINT>{{40, 40}, {50, 50}, {50, 50}}));
    EXPECT_EQ(target.dropped, (std::vector<POINT>{{50, 50}}));
    // The drop is a message to the target and does not take the icon away from its source.
    EXPECT_EQ(source.icons().size(), 1u);
}

TEST_F(SlateWindowTest, DestructionFreesTheBitmapAndContextAndOnlyAnOwnedCore)
{
    for (bool owns : {true, false}) {
        bool deleted = false;
        auto* core = new HostedCore(false, true, &deleted);
        auto& slate = open(core, owns);
        add(*core, {10, 10, 40, 40});
        PumpWaitingMessages();
        ASSERT_NE(slate.offscreenBitmap(), nullptr);
        // The raw handles are read while the slate still exists, since closing the frame destroys
        // the objects that hold them.
        const HBITMAP bitmap = slate.offscreenBitmap()->GetHandle();
        const HDC memory = slate.memoryDC()->GetHDC();
        closeFrame();
        EXPECT_EQ(deleted, owns);
        // Deleting a handle that is gone fails. TRUE here would mean the window had leaked it and
        // the test had just freed it.
        EXPECT_EQ(DeleteObject(bitmap), FALSE) << "already freed";
        EXPECT_EQ(DeleteDC(memory), FALSE) << "already freed";
        // A core the window does not own outlives it, with its link to the window's services
        // cleared, and remains the test's to delete.
        if (!owns) {
            EXPECT_EQ(core->services(), nullptr);
            delete core;
        }
    }
    // The core went first: the window still frees what it holds.
    auto* core = new HostedCore(false, true);
    auto& slate = open(core);
    PumpWaitingMessages();
    const HBITMAP bitmap = slate.offscreenBitmap()->GetHandle();
    // The reverse order of the loop above: the window has lost its core but must still release the
    // bitmap when it closes.
    delete core;
    closeFrame();
    EXPECT_EQ(DeleteObject(bitmap), FALSE);
}

} // namespace
