// The track list, the ruler and the clock of the sequencer pane: rows that scroll with
// their bars, the ruler's marks, clicks, drags and cursors, and the clock's digits.

#include "SequencerWindowSupport.h"

#include "platform/owl/Scroller.h"
#include "platform/win32/Cursor.h"
#include "platform/win32/SysColors.h"
#include "platform/window/InputSimulation.h"
#include "sequencer/core/TimelineScale.h"
#include "sequencer/window/TLedDigit.h"
#include "sequencer/window/TLedWindow.h"
#include "sequencer/window/TimeScale.h"

namespace {

constexpr COLORREF timelineBackground = RGB(180, 180, 200);
constexpr int row = TimelineScale::RowHeight;

class TrackList : public SequencerTest {
protected:
    // Nine tracks on one actor, each with a bar from 0 to 1000 ms: more than the pane shows.
    void SetUp() override
    {
        SequencerTest::SetUp();
        RectangleActor* actor = placeActor();
        for (std::uint8_t kind : kinds)
            animate(actor, 0, 1000, kind);
        target(actor);
        PumpWaitingMessages();
    }
    ScriptView* view() { return window->getScriptView(); }
    TScroller& scroller() { return *view()->Scroller; }
    // The view's pixel at the client point, whatever its own context's origin.
    COLORREF viewPixel(int x, int y)
    {
        view()->UpdateWindow();
        HDC dc = GetDC(view()->GetHandle());
        POINT old;
        // GetPixel takes logical coordinates, so the origin must be zero for x and y to mean
        // client pixels. A window with its own context keeps the setting after ReleaseDC, which is
        // why the old origin goes back.
        SetViewportOrgEx(dc, 0, 0, &old);
        const COLORREF colour = GetPixel(dc, x, y);
        SetViewportOrgEx(dc, old.x, old.y, nullptr);
        ReleaseDC(view()->GetHandle(), dc);
        return colour;
    }
    // The labels stand beside their bars and the view shows whole rows.
    void expectInStep(const char* after)
    {
        PumpWaitingMessages();
        EXPECT_EQ(scroller().YPos % row, 0) << after;
        EXPECT_EQ(window->getScriptList()->firstVisiblePixel(), int(scroller().YPos)) << after;
    }

    // Nine different values, since each property kind gets a row of its own; the tests take the
    // row count from this array's size.
    static constexpr std::uint8_t kinds[] = {1, 2, 3, 4, 5, 6, 21, 22, 34};
};

TEST_F(TrackList, LabelsAndBarsScrollTogetherByWholeRowsToTheLastRow)
{
    ASSERT_EQ(window->getScriptList()->rows().size(), std::size(kinds));
    const int shown = view()->GetClientRect().Height();
    ASSERT_LT(shown, int(std::size(kinds)) * row) << "the rows do not fit";
    const HWND bar = view()->GetHandle();

    simulateScrollBar(bar, SB_VERT, SB_LINEDOWN);
    EXPECT_EQ(scroller().YPos, row) << "an arrow moves a row";
    expectInStep("the arrow");
    simulateScrollBar(bar, SB_VERT, SB_TOP);
    simulateScrollBar(bar, SB_VERT, SB_PAGEDOWN);
    EXPECT_GT(scroller().YPos, row) << "a page is the whole rows shown";
    expectInStep("a page");
    // Seven pixels into a row is no resting place; the view has to settle on a multiple of the row
    // height.
    simulateScrollBar(bar, SB_VERT, SB_THUMBPOSITION, row + 7);
    expectInStep("the thumb");

    simulateScrollBar(bar, SB_VERT, SB_BOTTOM);
    expectInStep("the bottom");
    // The ninth row starts at 8 * row in the content; less the scroll position, that is its top in
    // client pixels.
    const int lastTop = (int(std::size(kinds)) - 1) * row - int(scroller().YPos);
    EXPECT_GE(lastTop, 0);
    EXPECT_LE(lastTop + row, shown) << "the last row is whole in view";
    EXPECT_NE(viewPixel(40, lastTop + row / 2), timelineBackground) << "its bar is drawn";
    EXPECT_EQ(viewPixel(40, lastTop + row + 8), timelineBackground) << "nothing below it but the bar's shadow";
}

TEST_F(TrackList, TheWheelScrollsTheTimelineVerticallyAndWithShiftSideways)
{
    scene()->setDuration(60000);
    PumpWaitingMessages();
    const HWND bar = view()->GetHandle();
    simulateWheel(bar, 100, 30, -120);
    EXPECT_EQ(scroller().YPos, row) << "a notch toward the user moves a row down";
    expectInStep("the wheel");
    // One notch is 120 units. Smaller turns are added up: the first 60 moves nothing, the second
    // completes the notch and moves one row.
    simulateWheel(bar, 100, 30, -60);
    EXPECT_EQ(scroller().YPos, row) << "half a notch waits for the other half";
    simulateWheel(bar, 100, 30, -60);
    EXPECT_EQ(scroller().YPos, 2 * row);
    simulateWheel(window->getScriptList()->GetHandle(), 20, 30, 120);
    EXPECT_EQ(scroller().YPos, row) << "the wheel over the labels scrolls the timeline";
    expectInStep("the wheel over the list");

    // 240 units are two notches, so two seconds or 160 pixels, which the ruler shows as an origin
    // of 2000 ms.
    simulateWheel(bar, 100, 30, -240, MK_SHIFT);
    EXPECT_EQ(scroller().XPos, 2 * TimelineScale::PixelsPerSecond) << "Shift: a second a notch sideways";
    EXPECT_EQ(scroller().YPos, row);
    EXPECT_EQ(window->getTimeScale()->getOrigin(), 2000) << "the ruler follows";
    simulateWheel(bar, 100, 30, 120, 0, true);
    EXPECT_EQ(scroller().XPos, TimelineScale::PixelsPerSecond) << "a sideways wheel";
}

TEST_F(TrackList, AShorterTrackListKeepsTheLabelsBesideTheirBars)
{
    simulateScrollBar(view()->GetHandle(), SB_VERT, SB_BOTTOM);
    ASSERT_GT(scroller().YPos, 0);
    // Down to two tracks: the range shrinks and takes the position back with it.
    Actor* other = placeActor(10, 10);
    animate(other, 0, 1000);
    animate(other, 0, 1000, PropertyKinds::Shadow);
    target(other);
    // Two rows fit in the pane, so no scroll range is left and the position must return to 0
    // together with the labels; labels keeping the old offset would no longer match the bars.
    expectInStep("the rebuild");
    EXPECT_EQ(scroller().YPos, 0);
}

TEST_F(TrackList, RowsShowTheirNameAndTheTargetsPreviewOrTheNoTargetIcon)
{
    ScriptList* list = window->getScriptList();
    ASSERT_EQ(list->rows()[0]->getTarget(), manager->getTargetContainer());
    scene()->setBackgroundColour(RGB(10, 200, 30));
    list->Invalidate(true);
    list->UpdateWindow();
    // Row 0 stands at y 3: its preview from x 62 to 148, y 4 to 21, on the scene's colour.
    EXPECT_EQ(pixelAt(list->GetHandle(), 147, 20), RGB(10, 200, 30));
    EXPECT_EQ(pixelAt(list->GetHandle(), 149, 10), GetSysColor(COLOR_BTNFACE)) << "right of the preview";
    EXPECT_EQ(pixelAt(list->GetHandle(), 61, 10), GetSysColor(COLOR_BTNFACE)) << "left of it";

    // A row whose group has no target: icon 1004 at (62, top + 1).
    list->clearRows();
    PropertyAnimation untargeted(PropertyKinds::Brightness);
    ScriptGroup loose(&untargeted);
    // addRow gets the address of a local group, so the rows are cleared again at the end, before
    // the group is destroyed.
    list->addRow(&loose);
    list->UpdateWindow();
    EXPECT_NE(pixelAt(list->GetHandle(), 62, 4), GetSysColor(COLOR_BTNFACE)) << "the icon's frame";
    EXPECT_NE(pixelAt(list->GetHandle(), 62, 4), RGB(10, 200, 30));
    list->clearRows();
}

// --- the ruler

class Ruler : public SequencerTest {
protected:
    void SetUp() override
    {
        SequencerTest::SetUp();
        scene()->setDuration(20000);
        PumpWaitingMessages();
        // Comes last so that the setup itself cannot count as a change when the click test checks
        // the flag.
        setModified(false);
    }
    TimeScale& ruler() { return *window->getTimeScale(); }
    HWND handle() { return ruler().GetHandle(); }
    COLORREF at(int x, int y)
    {
        ruler().UpdateWindow();
        return pixelAt(handle(), x, y);
    }
    HCURSOR resource(UINT id) { return LoadCursor(programInstance(), id); }
};

TEST_F(Ruler, MarksSecondsHalvesAndQuartersFromTheOrigin)
{
    // A line stands one pixel left of its time's own pixel. With 80 pixels a second, 2000 ms is
    // (2000 - 1100) * 0.08 = 72 from the origin and is drawn at 71.
    ruler().setOrigin(1100);
    const int bottom = ruler().GetClientRect().Height() - 1;
    constexpr COLORREF tick = RGB(128, 128, 128);
    // 1000 ms is at x -9, out of sight; 1250 at 11, 1500 at 31, 2000 at 71.
    EXPECT_EQ(at(71, 0), tick) << "a second's line runs the full height";
    EXPECT_EQ(at(71, bottom), tick);
    // bottom is the last pixel row, so bottom - 5 up to bottom makes 6 pixels and bottom - 6 must
    // still be background.
    EXPECT_EQ(at(31, bottom - 5), tick) << "a half second's tick is 6 pixels";
    EXPECT_EQ(at(31, bottom - 6), RGB(180, 180, 200));
    EXPECT_EQ(at(11, bottom - 3), tick) << "a quarter's is 4";
    EXPECT_EQ(at(11, bottom - 4), RGB(180, 180, 200));
    EXPECT_EQ(at(0, bottom), RGB(180, 180, 200)) << "the cut-off second at -9 shows nothing at 0";
}

TEST_F(Ruler, TheMarkerStandsAtTheCurrentTime)
{
    // 2000 ms also has a second's line, in the same column 159. The pixel must differ from both
    // the background and the line's grey, so the marker has to be drawn over the line.
    manager->setCurrentTime(2000);
    ruler().setOrigin(0);
    // Its left column at 2000 ms's pixel - 1 = 159, from y 1.
    EXPECT_NE(at(159, 2), RGB(180, 180, 200));
    EXPECT_NE(at(159, 2), RGB(128, 128, 128));
    EXPECT_EQ(at(157, 2), RGB(180, 180, 200));
}

TEST_F(Ruler, AClickSetsTheTimeAndADragFollowsWithinTheRuler)
{
    simulateMouse(handle(), WM_LBUTTONDOWN, 40, 5);
    EXPECT_EQ(manager->getCurrentTime(), 500);
    EXPECT_TRUE(ruler().isDragging());
    EXPECT_EQ(SequencerWindow::clock()->text(), "000.500") << "the clock shows it";

    const int right = ruler().GetClientRect().right;
    simulateMouse(handle(), WM_MOUSEMOVE, right + 60, 5, MK_LBUTTON);
    // The pointer is 60 pixels outside, but the requested time is that of the right edge. A
    // pixel's time counts from the left of the ruler, so the origin is added to it.
    EXPECT_EQ(manager->requested.back(), TimelineScale::toTime(right) + ruler().getOrigin()) << "stops at the edge";
    EXPECT_EQ(GetCursor(), resource(IDC_SLATE_MOVE));

    // An origin above 0 leaves room to go back. Five pixels stand for 62.5 ms, yet the two moves
    // together take off just 2 ms, so the origin moves by small steps rather than by the distance.
    ruler().setOrigin(500);
    simulateMouse(handle(), WM_MOUSEMOVE, -4, 5, MK_LBUTTON);
    simulateMouse(handle(), WM_MOUSEMOVE, -5, 5, MK_LBUTTON);
    EXPECT_EQ(ruler().getOrigin(), 498) << "left of the ruler the origin creeps back";
    simulateMouse(handle(), WM_LBUTTONUP, -5, 5);
    EXPECT_FALSE(ruler().isDragging());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(isModified());
}

TEST_F(Ruler, TheCursorChangesTwentyFiveMillisecondsEitherSideOfTheTime)
{
    manager->setCurrentTime(1000);
    ruler().setOrigin(0);
    // 80 is 1000 ms and a pixel is 12.5 ms. 78 and 82 are 975 and 1025, exactly 25 ms away and
    // still inside; 77 and 83 are 37.5 ms away and outside.
    const struct {
        int x; // toTime(x)
        UINT cursor;
    } cases[] = {{77, IDC_SLATE_LEFT_EDGE}, {78, IDC_SLATE_MOVE}, {82, IDC_SLATE_MOVE}, {83, IDC_SLATE_RIGHT_EDGE}};
    for (const auto& c : cases) {
        simulateMouse(handle(), WM_MOUSEMOVE, c.x, 5);
        EXPECT_EQ(GetCursor(), resource(c.cursor)) << c.x << " is " << TimelineScale::toTime(c.x) << " ms";
    }
}

// --- the clock

TEST_F(SequencerTest, TheClockShowsSecondsAndRepaintsOnlyTheDigitsThatChange)
{
    TLedWindow* clock = SequencerWindow::clock();
    // Three digits show the seconds: 1234 s loses its thousands and shows 234. A negative time
    // shows as zero.
    const struct {
        int ms;
        const char* shown;
    } times[] = {{12345, "012.345"}, {600000, "600.000"}, {-5, "000.000"}, {1234567, "234.567"}};
    for (const auto& t : times) {
        clock->setTime(t.ms);
        EXPECT_EQ(clock->text(), t.shown) << t.ms;
    }
    EXPECT_EQ(clock->GetClientRect().Width(), 83);
    EXPECT_EQ(clock->GetClientRect().Height(), 25);

    clock->setTime(12345);
    // Paints the first time completely, so that the update regions below come from the second
    // setTime alone. No messages may be pumped between that call and the loop, or the regions
    // would be empty.
    PumpWaitingMessages();
    clock->setTime(12395);
    // Digits are numbered from the right: 345 to 395 changes just the tens of milliseconds, which
    // is digit 1.
    for (int i = 0; i < 6; ++i) {
        TRect update;
        EXPECT_EQ(clock->digit(i)->GetUpdateRect(update), i == 1) << "digit " << i;
    }
    PumpWaitingMessages();
    // The tens digit, 9, at x 56: its middle bar (g) is lit, the 0 beside it shows it dim.
    const COLORREF nine = pixelAt(clock->digit(1)->GetHandle(), 6, 11);
    const COLORREF zero = pixelAt(clock->digit(5)->GetHandle(), 6, 11);
    EXPECT_GT(GetGValue(nine), 200);
    EXPECT_LT(GetGValue(zero), 100);
    EXPECT_GT(GetGValue(pixelAt(clock->separator()->GetHandle(), 1, 19)), 200) << "the point";
}

} // namespace
