// The core's page, grid, extent, observed subject and life.

#include "support/slate/SlateTestSupport.h"

#include "framework/observers/Modified.h"
#include "framework/observers/Subject.h"
#include "framework/observers/UpdateData.h"
#include "support/AnnouncementLog.h"

#include <gtest/gtest.h>

namespace {

// A core in an 800 by 600 fake window, without setupWindow, so a test that needs its effects calls
// it itself.
class SlateCore : public ::testing::Test {
protected:
    void SetUp() override { resetSlateGlobals(); }
    KrSlateCore core;
    FakeServices services{core, 800, 600};
};

TEST_F(SlateCore, SnapsEachCoordinateToTheNearestCellHalfWayTowardZero)
{
    // With a cell of 25, 37 is 12 from 25 and 13 from 50, so it goes down, and 38 goes up. With
    // 24, 12 and -12 lie exactly half way and both go to 0.
    const struct {
        LONG cell, in, out;
    } cases[] = {{25, 37, 25}, {25, 38, 50}, {25, -13, -25}, {25, -12, 0}, {25, 50, 50}, {24, 12, 0}, {24, -12, 0}, {24, 13, 24}};
    core.setSnap(true);
    for (const auto& c : cases) {
        core.setGridSize({c.cell, c.cell});
        POINT p{c.in, c.in};
        core.snapToGrid(p);
        EXPECT_EQ(p, (POINT{c.out, c.out})) << c.cell << ": " << c.in;
    }
    POINT p{37, 37};
    core.setSnap(false);
    core.snapToGrid(p);
    EXPECT_EQ(p, (POINT{37, 37}));
    core.setSnap(true);
    // A zero cell must leave the point alone, even with snapping on, as there is no cell to divide
    // by.
    core.setGridSize({0, 0});
    core.snapToGrid(p);
    EXPECT_EQ(p, (POINT{37, 37}));
}

TEST_F(SlateCore, PageHandlesAreTheEdgesNearAPointInTheBandRoundThePage)
{
    core.setPageSize(500, 260, true);
    // A point has to lie in the narrow band outside the page; (-6, 100) is already beyond it. Near
    // a corner two edges count: (-3, 10) is beside the left edge but close enough to the top to
    // take both bits.
    const struct {
        POINT p;
        std::int32_t bits;
    } cases[] = {
        {{-3, 10}, PageLeft | PageTop},   {{250, 262}, PageBottom},         {{-6, 100}, 0},
        {{250, 100}, 0},                  {{503, -2}, PageRight | PageTop}, {{-2, 259 + 3}, PageLeft | PageBottom},
        {{502, 262}, PageRight | PageBottom}, {{250, -4}, PageTop},         {{504, 130}, PageRight},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core.hitPageHandle(c.p), c.bits) << c.p.x << "," << c.p.y;
    // The icon covers (-3, 5), which would otherwise hit the page's left edge. A press there
    // belongs to the icon.
    core.addIcon(new TestIcon(&core, {-10, -10, 10, 10}), false);
    EXPECT_EQ(core.hitPageHandle({-3, 5}), 0); // on an icon
    KrSlateCore unpaged;
    EXPECT_EQ(unpaged.hitPageHandle({-3, 10}), 0);
}

// The smallest page side is 20: a rectangle of 5 by 5 at (50, 40) grows to the right and down to
// (70, 60). Moving to the origin keeps the size and also fits the scroller, which is why the fake
// window has one here.
TEST_F(SlateCore, PageRectanglesKeepTheMinimumSizeAndMoveToTheOriginWhenAsked)
{
    services.scroller = true;
    core.setPageSize(300, 10, true);
    EXPECT_EQ(core.pageRect(), (RECT{0, 0, 300, 20}));
    const struct {
        RECT in;
        bool atOrigin;
        RECT out;
        int scrollFits;
    } cases[] = {
        {{50, 40, 70, 100}, true, {0, 0, 20, 60}, 1},
        {{50, 40, 70, 100}, false, {50, 40, 70, 100}, 0},
        {{50, 40, 55, 45}, false, {50, 40, 70, 60}, 0},
    };
    for (const auto& c : cases) {
        services.scrollFits = 0;
        const int refreshes = services.invalidatedAll;
        // A copy, because setPageRect writes the adjusted rectangle back into its argument.
        RECT r = c.in;
        core.setPageRect(r, c.atOrigin);
        EXPECT_EQ(core.pageRect(), c.out);
        EXPECT_EQ(r, c.out); // adjusted in place
        EXPECT_EQ(services.scrollFits, c.scrollFits);
        EXPECT_GT(services.invalidatedAll, refreshes);
    }
    KrSlateCore other;
    FakeServices otherServices(other);
    other.setPageSize(300, 10, false);
    EXPECT_EQ(other.pageRect(), (RECT{0, 0, 300, 10})); // stored as given
}

// The page needs a margin of 20 on both sides, so 500 by 260 takes up 540 by 300. If that fits,
// the rest is split evenly; if not, the margin starts at the window's edge. An icon reaching to
// -50 adds 50 to the margin of 20, giving -70.
TEST_F(SlateCore, PageOriginCentresThePageInAWideWindowAndShowsTheMarginInANarrowOne)
{
    const struct {
        int windowWidth, windowHeight;
        RECT icon; // none when empty
        POINT origin;
    } cases[] = {
        {800, 600, {}, {-150, -170}},        // (800 - 540) / 2 + 20, (600 - 300) / 2 + 20
        {300, 200, {}, {-20, -20}},          // the margin at the window's edge
        {300, 200, {-50, 0, 10, 10}, {-70, -20}}, // icons left of the page widen the margin
    };
    for (const auto& c : cases) {
        KrSlateCore slate;
        FakeServices window(slate, c.windowWidth, c.windowHeight);
        slate.setPageSize(500, 260, true);
        // An empty rectangle has right equal to left and stands for a case without an icon.
        if (c.icon.right > c.icon.left)
            slate.addIcon(new TestIcon(&slate, c.icon), false);
        slate.setPageOrigin(window.dc());
        EXPECT_EQ(window.dc().GetWindowOrg(), c.origin) << c.windowWidth;
    }
}

TEST_F(SlateCore, ExtentCoversTheIconsFromTheOrigin)
{
    SIZE extent;
    core.getExtent(extent);
    EXPECT_EQ(extent, (SIZE{20, 20}));
    core.addIcon(new TestIcon(&core, {10, 10, 20, 20}), false);
    core.getExtent(extent);
    EXPECT_EQ(extent, (SIZE{40, 40}));
    // The icon reaches left of the origin, so the width is 100 + 30 = 130. The height is counted
    // from 0 and not from the icon's top at 5, so it is 60.
    core.addIcon(new TestIcon(&core, {-30, 5, 100, 60}), false);
    core.getExtent(extent);
    EXPECT_EQ(extent, (SIZE{130, 60}));
}

TEST_F(SlateCore, ResizingRefreshesThePageButNotWhenMinimisedAndKeepsTheModifiedFlag)
{
    core.setPageSize(100, 100, false);
    // Cleared after the page is set, so the last check concerns the resizing alone.
    setModified(false);
    const int before = services.invalidatedAll;
    // The codes are those of WM_SIZE: 1 is a minimised window, which has nothing to repaint, and 0
    // an ordinary resize.
    core.windowResized(1, {10, 10});
    EXPECT_EQ(services.invalidatedAll, before);
    core.windowResized(0, {10, 10});
    EXPECT_GT(services.invalidatedAll, before);
    EXPECT_FALSE(isModified());
}

// The grid is turned on first to show that setupWindow overrides it; whoever wants a grid has to
// ask for it afterwards.
TEST_F(SlateCore, SetupWindowShowsTheSelectionSetsTheTitleAndSwitchesTheGridOff)
{
    core.setTitle("slate");
    core.setGridSize({25, 25});
    core.setGridVisible(true);
    core.setupWindow();
    EXPECT_EQ(services.title, "slate");
    EXPECT_TRUE(core.isSelectionShown());
    EXPECT_FALSE(core.isGridOn());
    EXPECT_FALSE(core.isGridVisible());
}

// A core that observes a subject, as the stage and the scene manager do.
class ObservingCore : public KrSlateCore {
public:
    ObservingCore() { subjectLink_ = std::make_unique<SlateObserverRef>(this, nullptr); }
    // The counter belongs to the test and must be set before the core is destroyed, as the pointer
    // starts out null and is not checked.
    ~ObservingCore() override { ++*deletions; }
    void subjectUpdate(UpdateData* data) override
    {
        // Recorded before the base class acts, since the core is deleted along with its subject
        // and its members must not be touched after that.
        kinds.push_back(data->kind());
        KrSlateCore::subjectUpdate(data);
    }
    int* deletions = nullptr;
    std::vector<int> kinds;
};

// The core is made with new because it is deleted from within when its subject goes; the test must
// not delete it too. An ordinary change leaves it alive. The window outlives the core here, so it
// has to be told and drop its pointer.
TEST(SlateCoreLife, ACoreIsDeletedWithTheSubjectItObservesAndTellsItsWindow)
{
    int deletions = 0;
    auto* observing = new ObservingCore;
    observing->deletions = &deletions;
    FakeServices window(*observing);
    auto* subject = new Subject;
    observing->observeSubject(subject);
    subject->notifyChanged();
    EXPECT_EQ(observing->kinds, std::vector<int>{UpdateData::Changed});
    EXPECT_EQ(deletions, 0);
    delete subject;
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(window.detached, 1);
    EXPECT_EQ(window.core, nullptr);
}

TEST(SlateCoreLife, DestroyingACoreAnnouncesTheSelectionGoneAndKeepsTheModifiedFlag)
{
    setModified(false);
    auto core = std::make_unique<KrSlateCore>();
    FakeServices window(*core);
    core->addIcon(new TestIcon(core.get(), {0, 0, 10, 10}), true);
    // Attached after the icon is selected, so the log holds only what the destruction announces.
    // Gone must come first, with no change announced ahead of it for the icon still selected.
    AnnouncementLog log(&core->selection());
    core.reset();
    EXPECT_EQ(log.kinds.front(), UpdateData::Gone);
    EXPECT_FALSE(isModified());
}

} // namespace
