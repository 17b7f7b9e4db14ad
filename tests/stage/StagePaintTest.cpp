// The stage's two painting passes, the waypoint-outline modes, and the grid settings in
// "tavu.ini".

#include "StageTestSupport.h"

#include "platform/gdi/GdiPlus.h"
#include "platform/gdi/GdiPlusBrush.h"
#include "model/scripts/PropertyAnimation.h"
#include "model/scripts/ScriptTable.h"
#include "model/scripts/WaypointScript.h"
#include "platform/ini/PrivateProfile.h"
#include "support/MemoryStreams.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>

namespace {

// Paints a stage into the fake window's surface and reads pixels back to check what a paint draws,
// where and how much of it; grid settings go through a settings file in a temporary folder. The
// painting tests place actors or icons, set a time, position or outline mode, call paintContents
// and compare device pixels. Icons, tests and core share one device context, so an origin or
// colour left behind by one step is seen by the next. The partial repaint tests also rely on the
// rectangles the services collect as invalidated, which have to be used before a full paint clears
// them.
constexpr COLORREF contentsColour = RGB(0, 0, 255);
constexpr COLORREF outlineColour = RGB(255, 0, 0);

// Fills its actor's current rectangle in the anti-aliased pass and its top rows in the
// plain pass, and moves the context's window origin while it paints.
class TwoPassIcon : public ActorIcon {
public:
    TwoPassIcon(StageSlateCore* core, Actor* actor, TDC& dc)
        : ActorIcon(core, actor)
        , dc_(dc)
    {
    }
    void drawContents(Gdiplus::Graphics& graphics, int, int) override
    {
        // getOrigin and getSize give the actor's current rectangle during this pass, while draw
        // works from bounds_, its design place. For an actor designed at (20, 20) and now at (100,
        // 100), the blue lands at (100, 100) and the red at (20, 20).
        POINT origin;
        SIZE size;
        getOrigin(origin);
        getSize(size);
        Gdiplus::SolidBrush brush(Gdiplus::Color(255, 0, 0, 255));
        graphics.FillRectangle(&brush, INT(origin.x), INT(origin.y), INT(size.cx), INT(size.cy));
        // Leaves the shared context with a moved origin. Unless the core restores it before the
        // plain pass, draw records (33, 44) instead of the origin the paint began with.
        dc_.SetWindowOrg({33, 44});
        ++contents;
    }
    void draw(TDC& dc, const RECT*, int) override
    {
        originSeen = dc.GetWindowOrg();
        HBRUSH red = CreateSolidBrush(outlineColour);
        // The bottom edge of a filled rectangle is exclusive, so for the actor at (20, 20) this
        // colours rows 20 and 21. The pixel (30, 20) therefore tells whether the plain pass ran.
        dc.FillRect(RECT{bounds_.left, bounds_.top, bounds_.right, bounds_.top + 2}, red);
        DeleteObject(red);
        ++outlines;
    }
    int contents = 0;
    int outlines = 0;
    // Starts at a value no test sets as origin, so a plain pass that did not run cannot pass for
    // one that saw (0, 0).
    POINT originSeen{-1, -1};

private:
    // drawContents is handed a Graphics and no device context, so it needs this reference to reach
    // the context the core paints on.
    TDC& dc_;
};

class StagePaint : public StageFixture {
protected:
    // The actor is not put into the scene. Its icon goes straight to the core, so the main layer's
    // icon does not make a rectangle icon for it as well.
    StagePaint()
        : actor(0, 20, 20, 40, 30)
    {
        icon = new TwoPassIcon(&core(), &actor, services.dc());
        core().addIcon(icon, false);
    }
    // The area covers the whole window with an origin of (0, 0); a test that moves the window
    // origin has to pass its own area.
    void paint() { core().paintContents(services.dc(), false, RECT{0, 0, services.width, services.height}); }

    RectangleActor actor;
    TwoPassIcon* icon;
};

// Mode 0 draws outlines whether or not the stage plays, mode 1 leaves them out in both states, and
// mode 2 draws them while stopped. The contents are expected in all six cases.
TEST_F(StagePaint, ActorsDrawAtTheirCurrentStateAndOutlinesFollowTheOutlineMode)
{
    actor.setCurrentPosition(100, 100);
    struct Case {
        int mode;
        bool playing;
        bool outlines;
    } cases[] = {{0, false, true}, {0, true, true}, {1, false, false}, {1, true, false}, {2, false, true}, {2, true, false}};
    for (const Case& c : cases) {
        manager.setWaypointOutlineMode(c.mode);
        manager.setPlaying(c.playing);
        // The icon's counters run on through the loop, so a case is judged by the difference its
        // own paint makes.
        const int before = icon->outlines;
        paint();
        EXPECT_EQ(icon->outlines - before, c.outlines ? 1 : 0) << c.mode << " " << c.playing;
        // (120, 115) is the centre of the 40 by 30 rectangle at its current position: 100 + 20 and
        // 100 + 15.
        EXPECT_EQ(services.devicePixel(120, 115), contentsColour) << "at the current position";
        EXPECT_EQ(services.devicePixel(30, 20), c.outlines ? outlineColour : RGB(100, 100, 100)) << c.mode;
    }
    manager.setPlaying(false);
    // One anti-aliased pass for each of the six paints, including those whose outlines were left
    // out.
    EXPECT_EQ(icon->contents, 6);
}

TEST_F(StagePaint, APaintLeavesTheFlagClearAndTheContextsOriginsAsTheyWere)
{
    // Mode 0 makes sure the plain pass runs; without it originSeen would keep its starting value.
    manager.setWaypointOutlineMode(0);
    services.dc().SetViewportOrg({-5, -7});
    services.dc().SetWindowOrg({0, 0});
    paint();
    EXPECT_EQ(icon->originSeen, (POINT{0, 0})) << "the plain pass after the origins were put back";
    EXPECT_EQ(services.dc().GetViewportOrg(), (POINT{-5, -7}));
    EXPECT_FALSE(core().isDrawingCurrentState());
}

// With the window origin at (-50, -30), logical (100, 100) maps to device (100 + 50, 100 + 30) =
// (150, 130). GDI+ output has to shift by the same amount as plain GDI output.
TEST_F(StagePaint, TheAntiAliasedPassFollowsThePageOrigin)
{
    actor.setCurrentPosition(100, 100);
    services.dc().SetWindowOrg({-50, -30});
    // The area is in logical coordinates, so it moves with the origin and still covers the whole
    // window.
    core().paintContents(services.dc(), false, RECT{-50, -30, services.width - 50, services.height - 30});
    EXPECT_EQ(services.devicePixel(150 + 20, 130 + 15), contentsColour);
    // The centre the rectangle would have if the anti-aliased pass ignored the origin. The shifted
    // rectangle starts at (150, 130) and does not reach (120, 115).
    EXPECT_NE(services.devicePixel(100 + 20, 100 + 15), contentsColour);
}

class GridSettings : public StageFixture {
protected:
    // The base fixture has already built the core when this body runs, so a test has to call
    // loadSaveGridSettings(false) itself before values from the new folder count.
    GridSettings()
    {
        // A settings folder of the test's own.
        const char* old = std::getenv("XDG_CONFIG_HOME");
        // Copied into a string, because the pointer from getenv may no longer be valid after the
        // setenv that follows.
        saved = old ? old : "";
        setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
    }
    ~GridSettings() override { setenv("XDG_CONFIG_HOME", saved.c_str(), 1); }
    // Section and key are converted to GB2312 so that their bytes match those the core looks up.
    // The size key is Chinese, the two flag keys are plain ASCII.
    void write(const char8_t* key, const char* value)
    {
        WritePrivateProfileString(gbText(u8"网格").c_str(), gbText(key).c_str(), value, "tavu.ini");
    }

    TempDir folder;
    std::string saved;
};

// The first load finds no file in the fresh folder and yields a step of 10 with both flags on. A
// single stored size then sets both directions: 25 gives 25 by 25.
TEST_F(GridSettings, TheGridComesFromTheSettingsFileOrItsDefaults)
{
    core().loadSaveGridSettings(false);
    SIZE grid;
    core().getGridSize(grid);
    EXPECT_EQ(grid.cx, 10);
    EXPECT_EQ(grid.cy, 10);
    EXPECT_TRUE(core().isSnapOn());
    EXPECT_TRUE(core().isGridVisible());

    write(u8"大小", "25");
    write(u8"snap", "0");
    write(u8"visible", "0");
    core().loadSaveGridSettings(false);
    core().getGridSize(grid);
    EXPECT_EQ(grid.cx, 25);
    EXPECT_EQ(grid.cy, 25);
    EXPECT_FALSE(core().isSnapOn());
    EXPECT_FALSE(core().isGridVisible());

    write(u8"snap", "7");
    core().loadSaveGridSettings(false);
    EXPECT_TRUE(core().isSnapOn()) << "any non-zero value";
}

// A grid of 40 by 30 is stored as 40 alone. Since loading uses the one number for both directions,
// a differing vertical step does not survive a save and a load.
TEST_F(GridSettings, SavingWritesTheHorizontalStepAndTheTwoFlags)
{
    core().setGridSize(SIZE{40, 30});
    core().setSnap(false);
    core().setGridVisible(true);
    core().loadSaveGridSettings(true);
    const std::string& section = gbText(u8"网格");
    // The fallbacks 0, 9 and 9 differ from the expected 40, 0 and 1, so a key that was not written
    // fails the check.
    EXPECT_EQ(GetPrivateProfileInt(section.c_str(), gbText(u8"大小").c_str(), 0, "tavu.ini"), 40u);
    EXPECT_EQ(GetPrivateProfileInt(section.c_str(), "snap", 9, "tavu.ini"), 0u);
    EXPECT_EQ(GetPrivateProfileInt(section.c_str(), "visible", 9, "tavu.ini"), 1u);
}

} // namespace

class StandIn : public StageFixture {
protected:
    StandIn()
    {
        // Without the handles' frames over the outline.
        manager.setWaypointOutlineMode(1);
        RECT page{0, 0, 640, 480};
        core().setPageRect(page, true);
    }
    void paint() { core().paintContents(services.dc(), true, RECT{0, 0, services.width, services.height}); }
    // Whether the one-pixel outline of (x, y, w, h) is there in the colour, and the pixels
    // just inside and outside it are the background.
    void expectOutline(int x, int y, int w, int h, COLORREF ink, COLORREF back)
    {
        // Samples lie near the middle of the edges, away from the corners. For (101, 51, 40, 30)
        // they use x = 122 and y = 67, which gives the edge points (101, 67), (140, 67), (122, 51)
        // and (122, 80).
        const int midX = x + w / 2 + 1, midY = y + h / 2 + 1;
        const POINT edges[] = {{x, midY}, {x + w - 1, midY}, {midX, y}, {midX, y + h - 1}};
        for (const POINT& p : edges)
            EXPECT_EQ(services.devicePixel(p.x, p.y), ink) << p.x << "," << p.y;
        // Just inside and outside the left edge, just inside the top edge and just below the
        // bottom one; a line two pixels thick or shifted by one would colour one of them.
        const POINT clear[] = {{x + 1, midY}, {x - 1, midY}, {midX, y + 1}, {midX, y + h}};
        for (const POINT& p : clear)
            EXPECT_EQ(services.devicePixel(p.x, p.y), back) << p.x << "," << p.y;
    }
};

TEST_F(StandIn, AnActorWithoutItsOwnIconIsOutlinedAtItsCurrentRectangleInAColourThatShows)
{
    // The ink is black on the two light backgrounds and white on the two dark ones, the saturated
    // blue counting as dark.
    struct Case {
        COLORREF background;
        COLORREF ink;
    } cases[] = {{RGB(255, 255, 255), RGB(0, 0, 0)}, {RGB(0, 0, 0), RGB(255, 255, 255)}, {RGB(40, 60, 200), RGB(255, 255, 255)},
                 {RGB(250, 240, 120), RGB(0, 0, 0)}};
    RectangleActor* actor = placeWithPlainIcon(101, 51, 40, 30);
    for (const Case& c : cases) {
        scene()->setBackgroundColour(c.background);
        // The previous round left the actor at (203, 153) with size 60 by 20, so position and size
        // are both put back.
        actor->setCurrentPosition(101, 51);
        actor->setCurrentSize(40, 30);
        paint();
        expectOutline(101, 51, 40, 30, c.ink, c.background);
        // Where playback puts it, the outline follows; the design place is left bare.
        actor->setCurrentPosition(203, 153);
        actor->setCurrentSize(60, 20);
        paint();
        expectOutline(203, 153, 60, 20, c.ink, c.background);
        // (101, 67) was on the left edge of the outline at the design place, so a leftover from
        // the first paint would show here.
        EXPECT_EQ(services.devicePixel(101, 67), c.background);
    }
}

TEST_F(StandIn, TheOutlineFollowsAMoveAndItsUndo)
{
    scene()->setBackgroundColour(RGB(255, 255, 255));
    RectangleActor* actor = placeWithPlainIcon(101, 51, 40, 30);
    // The move goes through the icon, which records a change that can be undone: 101 + 100 and 51
    // + 60 give (201, 111).
    iconOf(actor)->geometryChanged(0, 100, 60);
    paint();
    expectOutline(201, 111, 40, 30, RGB(0, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(services.devicePixel(101, 67), RGB(255, 255, 255)) << "nothing left at the old place";
    ChangeManager::instance()->undo();
    paint();
    expectOutline(101, 51, 40, 30, RGB(0, 0, 0), RGB(255, 255, 255));
    // The left edge of the moved outline at its middle row, 111 + 15 + 1 = 127.
    EXPECT_EQ(services.devicePixel(201, 127), RGB(255, 255, 255));
}

// An icon that draws its actor itself and leaves its parts to the base.
class OwnDrawingIcon : public ActorIcon {
public:
    using ActorIcon::ActorIcon;
    // Forwards to the base and paints nothing of its own, yet the test expects no outline: having
    // the override is what counts, not what it draws.
    void drawContents(Gdiplus::Graphics& graphics, int flag, int value) override { ActorIcon::drawContents(graphics, flag, value); }
};

TEST_F(StandIn, IconsThatDrawTheirActorAndHiddenActorsGetNoOutline)
{
    scene()->setBackgroundColour(RGB(255, 255, 255));
    RectangleActor* hidden = placeWithPlainIcon(101, 51, 40, 30);
    hidden->setShown(false);
    // This actor stays outside the layer, so the icon added below is the one that shows it. Its
    // left edge would be seen at (301, 217) and its top edge at (321, 201).
    RectangleActor drawn(0, 301, 201, 40, 30);
    core().addIcon(new OwnDrawingIcon(&core(), &drawn), false);
    paint();
    EXPECT_EQ(services.devicePixel(101, 67), RGB(255, 255, 255)) << "a hidden actor";
    EXPECT_EQ(services.devicePixel(301, 217), RGB(255, 255, 255)) << "an icon of its own";
    EXPECT_EQ(services.devicePixel(321, 201), RGB(255, 255, 255)) << "an icon of its own";
}

namespace {

// Repaints of the area the stage invalidated, as a window's paint gets them.
class PartialRepaint : public StageFixture {
protected:
    PartialRepaint()
    {
        RECT page{0, 0, 640, 480};
        core().setPageRect(page, true);
        scene()->setBackgroundColour(RGB(255, 255, 255));
        manager.setWaypointOutlineMode(1);
    }
    // A shadowed rectangle carried far from its design place by a path, half faded and
    // turned on the way.
    RectangleActor* placeTravelling()
    {
        // The design place is (100, 50) and the path ends at (330, 230) at time 1000, so an area
        // computed from the design rectangle alone would miss where the actor is painted.
        RectangleActor* actor = place(100, 50, 60, 40);
        actor->setShadow(100);
        auto* path = new WaypointScript(330, 230, 60, 40);
        path->setStartTime(0);
        path->setEndTime(1000);
        path->setTarget(actor);
        actor->addScript(TriggerEvents::SceneStart, path);
        const std::pair<std::uint8_t, std::int16_t> animations[] = {{PropertyKinds::Brightness, 5000},
                                                                    {PropertyKinds::Rotation, 35}};
        for (auto [kind, value] : animations) {
            auto* animation = new PropertyAnimation(kind);
            animation->setTarget(actor);
            animation->setTargetValue(value);
            actor->addScript(TriggerEvents::SceneStart, animation);
        }
        return actor;
    }
    std::vector<COLORREF> paintAll()
    {
        // Earlier invalidations are dropped, so the next partial repaint sees those made after
        // this paint.
        services.invalidated.clear();
        services.invalidatedAll = 0;
        core().paintContents(services.dc(), true, RECT{0, 0, services.width, services.height});
        // Also kept as the picture the next partial repaint is laid over.
        return shown = services.screenPixels();
    }
    // What the window shows after a paint of the invalidated area (its bounding box, as a
    // paint's clip box is) over what it showed.
    std::vector<COLORREF> paintInvalidated()
    {
        // With the whole window invalidated the result is a full paint, so a comparison with
        // another full paint finds no difference.
        if (services.invalidatedAll)
            return paintAll();
        RECT area{0, 0, 0, 0};
        // An empty area takes the first rectangle as it is, so (0, 0) is not drawn into the box.
        // Later ones widen it: {10, 10, 20, 20} and {15, 5, 40, 12} give {10, 5, 40, 20}.
        for (const RECT& r : services.invalidated)
            area = area.right > area.left ? RECT{std::min(area.left, r.left), std::min(area.top, r.top), std::max(area.right, r.right),
                                                 std::max(area.bottom, r.bottom)}
                                          : r;
        services.invalidated.clear();
        std::vector<COLORREF> pixels = shown;
        // Nothing invalidated means the window keeps its old picture, and a change that forgot to
        // invalidate shows up as differing pixels.
        if (area.right <= area.left)
            return pixels;
        core().paintContents(services.dc(), true, area);
        // The window's clip: what lies outside the area stays as it was.
        const std::vector<COLORREF> painted = services.screenPixels();
        // Clamped to the surface, since an invalidated rectangle may reach beyond it and the index
        // y * width + x would then hit a wrong or missing pixel.
        for (int y = std::max<int>(area.top, 0); y < std::min<int>(area.bottom, services.height); ++y)
            for (int x = std::max<int>(area.left, 0); x < std::min<int>(area.right, services.width); ++x)
                pixels[std::size_t(y * services.width + x)] = painted[std::size_t(y * services.width + x)];
        return pixels;
    }

    std::vector<COLORREF> shown;
};

} // namespace

TEST_F(PartialRepaint, EachChangeRepaintedInItsAreaLeavesWhatAFullRepaintShows)
{
    RectangleActor* travelling = placeTravelling();
    RectangleActor* other = place(425, 275, 50, 50);
    // Time 1000 is the end of the path; the check below stops the test if the actor did not
    // travel, as the steps would then prove little.
    manager.setCurrentTime(1000);
    int x = 0, y = 0;
    travelling->getCurrentPositionRounded(x, y);
    ASSERT_EQ(x, 330) << "the actor is far from its design place";
    paintAll();
    // The steps run in order and build on one another. Undo takes back the latest change first, so
    // the travelling actor's move goes before the other's.
    struct Step {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        // Its area reaches the travelling actor's turned shadow, far from its design place.
        {"another actor moved under the travelling one", [&] { iconOf(other)->geometryChanged(0, 10, -5); }},
        {"the travelling actor moved", [&] { iconOf(travelling)->geometryChanged(0, 25, 15); }},
        {"its move undone", [] { ChangeManager::instance()->undo(); }},
        {"the other's move undone", [] { ChangeManager::instance()->undo(); }},
    };
    for (const Step& step : steps) {
        step.act();
        // The partial repaint has to come first: paintAll clears the invalidations and replaces
        // the picture it is laid over.
        const std::vector<COLORREF> partial = paintInvalidated();
        const std::vector<COLORREF> whole = paintAll();
        int differing = 0;
        for (std::size_t i = 0; i < whole.size(); ++i)
            differing += partial[i] != whole[i];
        EXPECT_EQ(differing, 0) << step.what;
    }
}

TEST_F(PartialRepaint, OnlyIconsThatReachTheAreaAreDrawn)
{
    placeTravelling();
    place(20, 400, 50, 50);
    manager.setCurrentTime(1000);
    const std::vector<COLORREF> whole = paintAll();
    // Black occurs neither in the background nor in the actors' fill, so a pixel still black after
    // a paint was not touched.
    auto blacken = [&] {
        HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
        services.dc().FillRect(RECT{0, 0, services.width, services.height}, black);
        DeleteObject(black);
    };
    // An area holding a corner of the lower rectangle alone: it is drawn whole (the
    // backing has no clip), the travelling actor not at all.
    blacken();
    // The rectangle covers 20 to 70 by 400 to 450 and shares just 20 to 30 by 400 to 410 with this
    // area. Pixel (60, 440) can be red only if the icon was drawn beyond the area.
    core().paintContents(services.dc(), true, RECT{0, 390, 30, 410});
    EXPECT_EQ(services.devicePixel(60, 440), RGB(255, 0, 0)) << "the reached rectangle, outside the area";
    EXPECT_EQ(services.devicePixel(360, 250), RGB(0, 0, 0)) << "the travelling actor";
    // The travelling actor's rightmost pixel (its shadow, turned with it, beyond the turned
    // box): a paint of that pixel alone draws it.
    POINT far{-1, -1};
    // Looks for the largest x that is not white; on a tie the upper row wins. The range starts at
    // x = 300, which leaves out the lower rectangle, and the box before turning is skipped.
    for (int y = 200; y < 480; ++y)
        for (int x = 300; x < 640; ++x) {
            const bool inBox = x >= 330 && x < 390 && y >= 230 && y < 270;
            if (!inBox && whole[std::size_t(y * services.width + x)] != RGB(255, 255, 255) && x > far.x)
                far = {x, y};
        }
    // A 60 by 40 box turned about its centre (360, 250) reaches at most half its diagonal, about
    // 36 pixels, to x = 396. A pixel beyond 420 therefore belongs to the shadow.
    ASSERT_GT(far.x, 420) << "the shadow reaches beyond the turned box";
    blacken();
    // Right and bottom are exclusive, so this area holds exactly one pixel. An icon whose reach
    // left out the turned shadow would be skipped here.
    core().paintContents(services.dc(), true, RECT{far.x, far.y, far.x + 1, far.y + 1});
    EXPECT_EQ(services.devicePixel(far.x, far.y), whole[std::size_t(far.y * services.width + far.x)]);
    EXPECT_NE(services.devicePixel(360, 250), RGB(0, 0, 0)) << "drawn whole";
}
