// Scripted gestures through a fake window: selecting, bands, moves, resizes, the page,
// keys and cursors.

#include "support/slate/SlateTestSupport.h"

#include "framework/observers/Subject.h"
#include "framework/undo/Change.h"
#include "framework/undo/ChangeManager.h"
#include "platform/win32/Cursor.h"
#include "platform/win32/KeyState.h"
#include "slate/core/SlateGlobals.h"
#include "slate/icons/IconObserver.h"

#include <gtest/gtest.h>

namespace {

// Plays gestures on a core through a fake 400 by 300 window, then checks selection, bounds,
// cursors and pixels. The slate globals and the undo history outlive a test, so both are cleared
// before and after each one.
class Gestures : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSlateGlobals();
        ChangeManager::discardHistory();
        core.setupWindow();
    }
    void TearDown() override
    {
        resetSlateGlobals();
        ChangeManager::discardHistory();
    }
    // The false passed to addIcon leaves the new icon unselected, so a test starts with nothing
    // selected. Icons added later lie above earlier ones.
    TestIcon* add(RECT bounds, UINT caps = 0xF69)
    {
        auto* icon = new TestIcon(&core, bounds, caps);
        core.addIcon(icon, false);
        return icon;
    }
    std::vector<Icon*> selected() { return core.selection().selected(); }
    // The cursor is cleared first, so that one left by an earlier call can't pass for the answer.
    // The move carries no button or key flags.
    HCURSOR cursorAt(int x, int y)
    {
        SetCursor(nullptr);
        moveTo(core, x, y, 0);
        return GetCursor();
    }

    KrSlateCore core;
    // Built from core, so it must be declared after it; members are destroyed in reverse order, so
    // the window goes before the core.
    FakeServices services{core, 400, 300};
};

TEST_F(Gestures, ClicksSelectAndEmptyClicksClearUnlessShiftIsHeld)
{
    TestIcon* a = add({10, 10, 50, 50});
    click(core, 20, 20);
    EXPECT_EQ(selected(), std::vector<Icon*>{a});
    click(core, 200, 200, MK_SHIFT);
    EXPECT_EQ(selected(), std::vector<Icon*>{a});
    click(core, 200, 200);
    EXPECT_TRUE(selected().empty());
    EXPECT_FALSE(services.captured);
    EXPECT_TRUE(core.isSelectionShown());
}

// A Ctrl press on an unselected icon adds it at once, and the release of that press must not take
// it out again. On an icon already selected, the press changes nothing and the release removes it.
// Both halves are checked for that reason.
TEST_F(Gestures, CtrlClickAddsAtThePressAndRemovesAtTheRelease)
{
    TestIcon* a = add({10, 10, 50, 50});
    TestIcon* b = add({100, 10, 150, 50});
    click(core, 20, 20);
    press(core, 110, 20, MK_CONTROL);
    EXPECT_EQ(selected(), (std::vector<Icon*>{a, b}));
    release(core, 110, 20, MK_CONTROL);
    EXPECT_EQ(selected(), (std::vector<Icon*>{a, b}));
    press(core, 20, 20, MK_CONTROL);
    EXPECT_EQ(selected(), (std::vector<Icon*>{a, b}));
    release(core, 20, 20, MK_CONTROL);
    EXPECT_EQ(selected(), std::vector<Icon*>{b});
}

TEST_F(Gestures, AltClicksWalkDownThroughOverlappingIconsAndWrapToTheTop)
{
    TestIcon* bottom = add({0, 0, 100, 100});
    TestIcon* middle = add({10, 10, 100, 100});
    TestIcon* top = add({20, 20, 100, 100});
    click(core, 50, 50);
    EXPECT_EQ(selected(), std::vector<Icon*>{top});
    // The key flags of a Win32 mouse message have no bit for Alt, so it is set as key state
    // instead. The point (50, 50) lies in all three icons, and each click goes one icon below the
    // one selected before.
    setKeyState(VK_MENU, true);
    for (Icon* expected : {static_cast<Icon*>(middle), static_cast<Icon*>(bottom), static_cast<Icon*>(top)}) {
        click(core, 50, 50);
        EXPECT_EQ(selected(), std::vector<Icon*>{expected});
    }
}

TEST_F(Gestures, RubberBandsSelectWhatLiesWhollyInsideAndLeaveTheScreenAsItWas)
{
    TestIcon* inside = add({20, 20, 40, 40});
    add({90, 20, 150, 40}); // half inside
    const std::vector<COLORREF> before = services.screenPixels();
    press(core, 10, 10);
    moveTo(core, 60, 60);
    EXPECT_NE(services.screenPixels(), before); // the band is shown
    moveTo(core, 120, 60);
    EXPECT_TRUE(services.captured);
    // The band runs from (10, 10) to (120, 60). It holds the icon at 20..40 whole but cuts the one
    // at 90..150, so the second stays unselected.
    release(core, 120, 60);
    EXPECT_EQ(services.screenPixels(), before);
    EXPECT_EQ(selected(), std::vector<Icon*>{inside});
    EXPECT_EQ(core.currentIcon(), inside);

    // Neither band encloses an icon, so the size of the band alone decides: with Shift held, one
    // of 4 by 5 pixels clears the selection and one of 20 by 20 keeps it. The click before each
    // drag selects the first icon again.
    const struct {
        POINT to;
        bool keeps;
    } shiftBands[] = {{{204, 205}, false}, {{220, 220}, true}};
    for (const auto& c : shiftBands) {
        click(core, 25, 25);
        dragFromTo(core, {200, 200}, c.to, MK_SHIFT);
        EXPECT_EQ(selected().size(), c.keeps ? 1u : 0u) << c.to.x;
        EXPECT_EQ(services.screenPixels(), before);
    }
}

// A model object with a position, and an icon that commits its moves to it as undoable
// changes.
class Box : public Subject {
public:
    POINT at{0, 0};
    int commits = 0;
};

// Holds the offset of a move that has already been made: recording it must not shift the box
// again. The box is not owned, and only undo and redo follow the pointer, so the history may be
// discarded after the box has gone.
class BoxMove : public Change {
public:
    BoxMove(Box* box, POINT by)
        : box_(box)
        , by_(by)
    {
    }
    ClassId classId() const override { return ClassIds::Change; }
    std::int32_t undo() override { return shift(-1); }
    std::int32_t redo() override { return shift(1); }

private:
    // Undo and redo differ only in sign: with an offset of (30, 20), undo takes (30, 20) back to
    // (0, 0).
    std::int32_t shift(int sign)
    {
        box_->at = {box_->at.x + sign * by_.x, box_->at.y + sign * by_.y};
        return 0;
    }
    Box* box_;
    POINT by_;
};

class BoxIcon : public IconObserver {
public:
    BoxIcon(KrSlateCore* core, Box* box, RECT bounds)
        : IconObserver(core, box, bounds, nullptr)
        , box_(box)
    {
    }
    void geometryChanged(int handle, int dx, int dy) override
    {
        // Handle 0 means that the icon moved as a whole; dragging one of its handles commits
        // nothing to the box.
        if (handle != 0)
            return;
        ++box_->commits;
        box_->at = {box_->at.x + dx, box_->at.y + dy};
        // The box is moved first and the change recorded afterwards, since the change assumes that
        // its offset is already applied.
        ChangeManager::instance()->record(std::make_unique<BoxMove>(box_, POINT{dx, dy}));
    }

private:
    Box* box_;
};

// Two of the three icons show the same box, so committing per icon would move it twice, to (60,
// 40). The drag by (30, 20) has to reach each box once, and a single undo has to bring both boxes
// back and leave nothing more to undo.
TEST_F(Gestures, AMoveIsOneUndoStepThatCommitsEverySubjectOnce)
{
    Box shared, single;
    auto* first = new BoxIcon(&core, &shared, {10, 10, 30, 30});
    auto* second = new BoxIcon(&core, &shared, {40, 10, 60, 30});
    auto* third = new BoxIcon(&core, &single, {70, 10, 90, 30});
    for (Icon* icon : {static_cast<Icon*>(first), static_cast<Icon*>(second), static_cast<Icon*>(third)})
        core.addIcon(icon, false);
    core.selectAll();
    const std::vector<COLORREF> before = services.screenPixels();
    dragFromTo(core, {20, 20}, {50, 40});
    EXPECT_EQ(services.screenPixels(), before); // the drag frames were erased
    EXPECT_EQ(shared.commits, 1);
    EXPECT_EQ(single.commits, 1);
    EXPECT_EQ(shared.at, (POINT{30, 20}));
    EXPECT_EQ(single.at, (POINT{30, 20}));
    EXPECT_EQ(boundsOf(first), (RECT{40, 30, 60, 50}));
    EXPECT_EQ(boundsOf(second), (RECT{40, 10, 60, 30})); // its subject was committed by the first
    EXPECT_EQ(boundsOf(third), (RECT{100, 30, 120, 50}));
    EXPECT_TRUE(core.canUndo());
    core.undo();
    EXPECT_EQ(shared.at, (POINT{0, 0}));
    EXPECT_EQ(single.at, (POINT{0, 0}));
    EXPECT_FALSE(core.canUndo());
    EXPECT_TRUE(core.canRedo());
}

TEST_F(Gestures, KeepInsideStopsAMovedSelectionAtTheEdgesOfItsRange)
{
    // Only the offset is cut short, never the size: the icon stays 50 by 50 in all cases. Each
    // case gets a slate of its own, so each drag starts from the same bounds.
    const struct {
        POINT to;
        RECT expected;
    } cases[] = {
        {{0, 30}, {0, 10, 50, 60}},           // by (-30, 0): stops at x = 0
        {{30 + 25000, 30}, {19950, 10, 20000, 60}}, // its right edge stops at 20000
        {{60, 60}, {40, 40, 90, 90}},         // inside the range: as dragged
    };
    core.setKeepInside(true);
    for (const auto& c : cases) {
        KrSlateCore slate;
        FakeServices window(slate, 400, 300);
        slate.setKeepInside(true);
        auto* icon = new TestIcon(&slate, {10, 10, 60, 60});
        slate.addIcon(icon, true);
        dragFromTo(slate, {30, 30}, c.to);
        EXPECT_EQ(boundsOf(icon), c.expected) << c.to.x;
    }
}

TEST_F(Gestures, DraggingACornerHandleResizesWithTheAspectKept)
{
    TestIcon* icon = add({100, 100, 200, 150});
    click(core, 150, 120);
    // The press lands 3 pixels outside the icon's corner, where the handle lies. The drag is by
    // (30, 5): the width grows from 100 to 130, and the 2 to 1 shape then gives a height of 65, so
    // the bottom is 165 and not 155.
    dragFromTo(core, {203, 153}, {233, 158});
    EXPECT_EQ(boundsOf(icon), (RECT{100, 100, 230, 165}));
    EXPECT_EQ(activeHandle, 0) << "the handle is let go with the button";
    // An unselected icon is moved from anywhere, its handles count only once selected.
    TestIcon* other = add({300, 100, 350, 150});
    dragFromTo(core, {348, 148}, {358, 158});
    EXPECT_EQ(boundsOf(other), (RECT{310, 110, 360, 160}));
    EXPECT_EQ(activeHandle, 0);
}

TEST_F(Gestures, TheCursorShowsWhatAPressWouldDo)
{
    core.setPageSize(500, 260, true);
    TDC& dc = services.dc();
    core.setPageOrigin(dc); // 400 x 300: the margin at the window's edge, origin (-20, -20)
    TestIcon* both = add({100, 100, 200, 150});
    TestIcon* across = add({300, 200, 400, 220}, 0x0109);
    core.selection().select(both, true);
    core.selection().select(across, true);
    // Turns a logical point into a device point under the origin (-20, -20), so (95, 95) is sent
    // to the window as (115, 115).
    auto device = [](LONG x, LONG y) { return POINT{x + 20, y + 20}; };
    // LoadCursor gives the same shared handle each time for the same id, so cursors can be
    // compared by handle.
    auto system = [](UINT id) { return LoadCursor(nullptr, id); };
    auto resource = [](UINT id) { return LoadCursor(programInstance(), id); };
    // The points lie on the handles and insides of the two selected icons, on empty ground, and on
    // the edges and corners of the page. The second icon has other caps and shows cursors of its
    // own at its left and right ends.
    const struct {
        POINT logical;
        HCURSOR cursor;
    } cases[] = {
        {{95, 95}, system(IDC_SIZENWSE)},   {{205, 95}, system(IDC_SIZENESW)}, {{150, 95}, system(IDC_SIZENS)},
        {{95, 125}, system(IDC_SIZEWE)},    {{150, 125}, resource(30003)},     {{302, 210}, resource(30000)},
        {{398, 210}, resource(30001)},      {{350, 210}, resource(30003)},   {{250, 50}, system(IDC_ARROW)},
        {{-3, -3}, system(IDC_SIZENWSE)},   {{-3, 130}, system(IDC_SIZEWE)},   {{250, 263}, system(IDC_SIZENS)},
        {{503, 263}, system(IDC_SIZENWSE)},
    };
    for (const auto& c : cases) {
        const POINT d = device(c.logical.x, c.logical.y);
        EXPECT_EQ(cursorAt(d.x, d.y), c.cursor) << c.logical.x << "," << c.logical.y;
    }
    // The same empty point gave the arrow in the table above; in pan mode it shows the cursor
    // otherwise seen inside a selected icon.
    core.setPanMode(1);
    const POINT empty = device(250, 50);
    EXPECT_EQ(cursorAt(empty.x, empty.y), resource(30003));
}

TEST_F(Gestures, DraggingThePageCornerResizesThePageAtTheOrigin)
{
    KrSlateCore slate;
    FakeServices window(slate, 800, 600);
    slate.setupWindow();
    slate.setPageSize(500, 260, true);
    slate.setPageOrigin(window.dc()); // centred: logical (0, 0) is device (150, 170)
    const std::vector<COLORREF> before = window.screenPixels();
    // The corner goes to where the pointer is let go, here logical (400, 300). Adding the drag's
    // offset of (-102, 38) to the old size would give 398 by 298 instead, as the press is 2 pixels
    // off the corner.
    dragFromTo(slate, {150 + 502, 170 + 262}, {150 + 400, 170 + 300});
    EXPECT_EQ(slate.pageRect(), (RECT{0, 0, 400, 300}));
    EXPECT_EQ(window.screenPixels(), before);
}

TEST_F(Gestures, TabSelectsTheNextIconAndArrowKeysMoveByTheGrid)
{
    TestIcon* a = add({10, 10, 20, 20});
    TestIcon* b = add({30, 10, 40, 20});
    // With nothing selected Tab has no icon to start from and selects none. From b it goes to a,
    // and from a to b, so it wraps round.
    core.keyPressed(VK_TAB, 1, 0);
    EXPECT_TRUE(selected().empty());
    core.selection().select(b, true);
    core.keyPressed(VK_TAB, 1, 0);
    EXPECT_EQ(selected(), std::vector<Icon*>{a});
    core.keyPressed(VK_TAB, 1, 0);
    EXPECT_EQ(selected(), std::vector<Icon*>{b});

    // An arrow key moves the selected icon by one grid cell, or by one pixel when the grid is
    // zero. The moves add up, so the bounds are read again before each key.
    const struct {
        SIZE grid;
        UINT key;
        POINT by;
    } cases[] = {
        {{25, 25}, VK_RIGHT, {25, 0}}, {{25, 25}, VK_UP, {0, -25}}, {{0, 0}, VK_LEFT, {-1, 0}}, {{0, 0}, VK_DOWN, {0, 1}},
    };
    for (const auto& c : cases) {
        core.setGridSize(c.grid);
        const RECT was = boundsOf(b);
        core.keyDown(c.key, 1, 0);
        EXPECT_EQ(boundsOf(b), (RECT{was.left + c.by.x, was.top + c.by.y, was.right + c.by.x, was.bottom + c.by.y})) << c.key;
    }
    const RECT was = boundsOf(b);
    // The characters '%' to '(' have the codes 0x25 to 0x28, the same numbers as VK_LEFT to
    // VK_DOWN. Character input must therefore not be handled as key codes.
    for (UINT character = '%'; character <= '('; ++character)
        core.keyPressed(character, 1, 0); // characters are no arrow keys
    EXPECT_EQ(boundsOf(b), was);
}

TEST_F(Gestures, ACoveredIconIsRaisedWhenClickedIfTheSlateAsksForIt)
{
    TestIcon* under = add({0, 0, 50, 50});
    TestIcon* over = add({25, 25, 75, 75});
    // The point (10, 10) is on the lower icon alone, which the other overlaps from (25, 25). The
    // list runs from bottom to top, so raising an icon moves it to the end.
    click(core, 10, 10);
    EXPECT_EQ(core.icons().raw(), (std::vector<Icon*>{under, over}));
    core.setRaiseCoveredOnClick(true);
    click(core, 200, 200);
    click(core, 10, 10);
    EXPECT_EQ(core.icons().raw(), (std::vector<Icon*>{over, under}));
}

} // namespace
