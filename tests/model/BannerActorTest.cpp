/*
 * Builds banners for the effect codes 0 to 10 and checks the child actors and scene-start scripts
 * that rebuild() leaves behind. The expected pixels are worked out here from GDI measurements of
 * the same font, so a test does not read its answer from the banner under test. The usual path is
 * banner() to set the fields, changes to style or position, rebuild(), then letter(), pathOf() and
 * fadesOf() to read the result back. Tests with random places must seed the generator again just
 * before rebuild(). Later tests play the scene through the manager's clock, and the last group
 * sends banners through design and presentation streams.
 */
#include "EffectTestSupport.h"
#include "TreeTestSupport.h"

#include "framework/helpers/FontHelpers.h"
#include "model/actors/BannerActor.h"
#include "model/actors/RectangleActor.h"
#include "model/actors/TextActor.h"
#include "model/fonts/Fonts.h"
#include "model/scripts/ColourAnimation.h"
#include "model/scripts/WaypointScript.h"
#include "model/styles/TextAttributes.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

using treetest::readAt;
using treetest::writeActorFields;
using treetest::writeElementFields;

namespace {

// Expected centres, strips and off-stage places derive from these two values, and the fixture
// gives the same size to the production. A change here moves expectations and stage together.
constexpr int stageWidth = 640;
constexpr int stageHeight = 480;

// The measures a banner's build starts from, taken on their own: the pixel height, the
// text's extent and each byte's ABC widths in the pixel font.
struct Measures {
    // The widths are taken byte by byte, so this suits texts of single-byte characters; a two-byte
    // character would yield two entries for one letter.
    Measures(const std::string& text, int points)
    {
        // The style keeps its height in points while GDI measures in pixels, so the height is
        // converted before measuring: 48 points become 64 pixels and 9 points become 12.
        hpx = pointsToPixels(points);
        LOGFONT font = FontStyle(points).getFont();
        font.lfHeight = hpx;
        const SIZE extent = measureTextExtent(font, text, text.size());
        tw = extent.cx;
        th = extent.cy;
        const FontMeasure measure(font);
        for (char c : text) {
            ABC abc;
            // The cast to unsigned char comes first because a plain char may be negative, and
            // widening that directly to UINT would ask for a huge character code. First and last
            // code are equal, so one ABC is filled. EXPECT is used since gtest's fatal assertions
            // cannot stand in a constructor.
            EXPECT_TRUE(GetCharABCWidthsA(measure.dc(), UINT((unsigned char)c), UINT((unsigned char)c), &abc));
            widths.push_back(abc);
        }
    }
    int a(std::size_t i) const { return widths[i].abcA; }
    int b(std::size_t i) const { return int(widths[i].abcB); }
    int c(std::size_t i) const { return widths[i].abcC; }
    // The letters' places: A before every letter but the first, then B + C + extra.
    std::vector<int> places(int extra = 0, int factor = 1) const
    {
        // With A = 1, B = 10 and C = 2 for three letters, the defaults give 0, 13, 26. A factor of
        // 4 stretches B + C to 48 and gives 0, 49, 98, while an extra of 448 gives 0, 461, 922.
        // The first A is left out, so the first letter's ink starts at 0.
        std::vector<int> xs;
        int x = 0;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            if (i > 0)
                x += a(i);
            xs.push_back(x);
            x += factor * (b(i) + c(i)) + extra;
        }
        return xs;
    }

    int hpx = 0, tw = 0, th = 0;
    std::vector<ABC> widths;
};

// A script's start and end in milliseconds on the scene's clock. The defaulted comparison lets one
// EXPECT_EQ check both ends.
struct Span {
    std::int32_t start, end;
    bool operator==(const Span&) const = default;
};
Span spanOf(const Script* script) { return {script->getStartTime(), script->getEndTime()}; }

// Turns the two out-parameters into a POINT so that a test can compare both coordinates at once.
// The values are in the banner's coordinates, like the letters' own positions.
POINT waypointOf(const PathScript* path)
{
    int x = 0, y = 0;
    path->getWaypointPosition(x, y);
    return POINT{x, y};
}

SIZE waypointSizeOf(const PathScript* path)
{
    int width = 0, height = 0;
    path->getWaypointSize(width, height);
    return SIZE{width, height};
}

// For actors that must have exactly one path. Another count is reported as a failure, but the
// function still returns the first path, or null when there is none, so callers that go on to use
// it assert on null first or rely on the build having made one.
WaypointScript* pathOf(const Actor* actor)
{
    const auto paths = sceneStartScripts<WaypointScript>(actor);
    EXPECT_EQ(paths.size(), 1u);
    return paths.empty() ? nullptr : paths[0];
}

// Picks the brightness animations out of the scene-start scripts, leaving out rotations. Their
// order matters to callers: the cursor's blink is read as entry 0 and its switching off as entry
// 1.
std::vector<PropertyAnimation*> fadesOf(const Actor* actor)
{
    return sceneStartScripts<PropertyAnimation>(actor, PropertyKinds::Brightness);
}

class BannerTest : public ScriptFixture {
protected:
    BannerTest() { production()->setStageSize(stageWidth, stageHeight); }

    // Sets the fields but builds nothing, so children() stays empty until the test calls
    // rebuild(). That gap is where tests change font, colours or position, which the build then
    // takes into account.
    BannerActor* banner(const std::string& text, std::int8_t code, std::int32_t start, std::int32_t duration)
    {
        auto* made = place(new BannerActor(text));
        made->setEffectCode(code);
        made->setStartTime(start);
        made->setDuration(duration);
        return made;
    }
    static TextActor* letter(const BannerActor* banner, std::size_t index)
    {
        // An index past the end throws from at(), and a child that is no TextActor gives null. The
        // typewriter's child 0 is such a case, being the cursor, so its letters start at index 1.
        return dynamic_cast<TextActor*>(banner->children().at(index));
    }
};

TEST_F(BannerTest, NewBannersHaveTheirDefaults)
{
    // The local actor hides the fixture's banner() and stands in no scene, so these values come
    // from the constructor alone.
    BannerActor banner("banner");
    EXPECT_EQ(positionOf(&banner), (POINT{10, 10}));
    EXPECT_EQ(sizeOf(&banner), (SIZE{20, 20}));
    EXPECT_EQ(banner.getEffectCode(), BannerCodes::RotateScaleDown);
    EXPECT_EQ(banner.getStartTime(), 0);
    EXPECT_EQ(banner.getDuration(), 2500);
    EXPECT_TRUE(banner.children().empty());
    EXPECT_EQ(std::string(banner.fontStyle().getFont().lfFaceName), "Arial");
    EXPECT_EQ(banner.fontStyle().getFont().lfHeight, 48);
    EXPECT_EQ(banner.fontStyle().getColour(), COLORREF(0x00FF8080));
    EXPECT_EQ(banner.fontStyle().getRolloverColour(), COLORREF(0x00808080));
    std::string text;
    banner.description(text);
    EXPECT_EQ(text, gbText(u8"横幅：banner"));
    // The range goes one past the codes 0 to 10 at both ends, so unknown codes are also checked to
    // have no second colour.
    for (int code = -1; code <= 11; ++code)
        EXPECT_EQ(BannerActor::usesSecondColour(code), code == BannerCodes::Flying) << code;
}

TEST_F(BannerTest, WaveLettersSwingOneAfterAnother)
{
    // Both cases last 2500 ms, of which the last 1000 are kept out of the steps. The remaining
    // 1500 shared by 20 letters give 75 ms a step. Shared by 5 letters they would give 300, which
    // is capped at 100.
    const struct {
        std::string text;
        std::int32_t step, letterSpan;
    } cases[] = {
        {"abcdefghijklmnopqrst", 75, 1500}, // too short for 100 ms steps
        {"waves", 100, 2500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        BannerActor* wave = banner(c.text, BannerCodes::Wave, 300, 2500);
        wave->rebuild();
        const Measures m(c.text, 48);
        EXPECT_EQ(m.hpx, 64);
        // The whole word is centred from its text extent; the letters inside start at x 0,
        // relative to the banner.
        EXPECT_EQ(positionOf(wave), (POINT{(stageWidth - m.tw) / 2, (stageHeight - m.th) / 2}));
        ASSERT_EQ(wave->children().size(), c.text.size());
        const std::vector<int> xs = m.places();
        for (std::size_t i = 0; i < c.text.size(); ++i) {
            SCOPED_TRACE(i);
            const TextActor* l = letter(wave, i);
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->getText(), c.text.substr(i, 1));
            EXPECT_EQ(positionOf(l), (POINT{xs[i], 0}));
            EXPECT_EQ(sizeOf(l), (SIZE{m.b(i), 64}));
            EXPECT_EQ(l->getBrightness(), 0);
            EXPECT_EQ(l->getFont().lfHeight, 48);
            // For "waves" the first letter runs from 300 to 2800 and the fifth from 700 to 3200,
            // so later letters go on past the banner's own end at 2800. Swing and fade share this
            // span.
            const Span span{300 + std::int32_t(i) * c.step, 300 + std::int32_t(i) * c.step + c.letterSpan};
            const WaypointScript* swing = pathOf(l);
            ASSERT_NE(swing, nullptr);
            // The far point of the swing lies one letter height, 64 pixels, below the letter's own
            // line, with x unchanged. The movement is therefore purely vertical.
            EXPECT_EQ(waypointOf(swing), (POINT{xs[i], 64}));
            EXPECT_EQ(spanOf(swing), span);
            EXPECT_EQ(swing->getVerticalTimingByte(), 3);
            EXPECT_TRUE(swing->isPeriodic());
            EXPECT_EQ(swing->getPeriod(), 1000);
            ASSERT_EQ(fadesOf(l).size(), 1u);
            EXPECT_EQ(fadesOf(l)[0]->getTargetValue(), 10000);
            EXPECT_EQ(spanOf(fadesOf(l)[0]), span);
        }
    }
}

TEST_F(BannerTest, FlyingLettersDropIntoALineAndFlashTheSecondColour)
{
    BannerActor* flying = banner("Wxyz", BannerCodes::Flying, 1000, 2500);
    flying->fontStyle().setRolloverColour(0x000000FF);
    flying->rebuild();
    const Measures m("Wxyz", 48);
    // The letters start on a line where B + C counts four times, so they stand wide apart; the
    // last letter adds just its B because nothing follows it.
    const std::vector<int> spreadXs = m.places(0, 4);
    const int spread = spreadXs[3] + m.b(3);
    // At y -64 the banner stands one letter height above the stage, which keeps letters at y 0
    // inside it out of view until they drop.
    EXPECT_EQ(positionOf(flying), (POINT{(stageWidth - spread) / 2, -64}));
    ASSERT_EQ(flying->children().size(), 4u);
    const std::vector<int> compact = m.places();
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TextActor* l = letter(flying, i);
        EXPECT_EQ(positionOf(l), (POINT{spreadXs[i], 0}));
        EXPECT_EQ(l->getBrightness(), 10000);
        const WaypointScript* drop = pathOf(l);
        ASSERT_NE(drop, nullptr);
        // The x offset undoes the wide spread. Banner x (640 - spread) / 2 plus (spread - tw) / 2
        // comes to (640 - tw) / 2, the place of a centred word, apart from rounding in the two
        // halvings.
        EXPECT_EQ(waypointOf(drop), (POINT{(spread - m.tw) / 2 + compact[i], (stageHeight - m.th) / 2}));
        // half 1000, quarter 500, steps of at most 100.
        const std::int32_t t = 1000 + 100 * std::int32_t(i);
        EXPECT_EQ(spanOf(drop), (Span{t, t + 500}));
        EXPECT_EQ(drop->getTimingByte(), 1);
        EXPECT_EQ(drop->getVerticalTimingByte(), 1);
        const auto flashes = sceneStartScripts<ColourAnimation>(l);
        ASSERT_EQ(flashes.size(), 1u);
        EXPECT_EQ(flashes[0]->getTargetColour(), COLORREF(0x000000FF));
        EXPECT_EQ(flashes[0]->getTimingByte(), 4);
        // The flash begins 1000 ms after the drop has ended. The first letter drops from 1000 to
        // 1500 and flashes from 2500 to 3000; the fourth starts 300 ms later throughout.
        EXPECT_EQ(spanOf(flashes[0]), (Span{t + 1500, t + 2000}));
    }
}

TEST_F(BannerTest, TypewriterLettersAppearOnePerStepBehindABlinkingCursor)
{
    // The cursor bar is an eighth of the pixel height for the large font, 64 / 8 = 8. For 12
    // pixels an eighth would truncate to 1, and the small case pins the bar at 2.
    const struct {
        int points, hpx, bar;
    } cases[] = {{48, 64, 8}, {9, 12, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        BannerActor* typed = banner("abc", BannerCodes::Typewriter, 200, 3000);
        typed->fontStyle().font().lfHeight = c.points;
        typed->rebuild();
        const Measures m("abc", c.points);
        ASSERT_EQ(m.hpx, c.hpx);
        // A copy of the LOGFONT is changed to pixels here, so the banner's own style keeps its
        // points. The cursor is as wide as a "w" measured in that pixel font.
        LOGFONT pixelFont = typed->fontStyle().getFont();
        pixelFont.lfHeight = c.hpx;
        const int cw = measureTextExtent(pixelFont, "w", 1).cx;
        // Three letters and the cursor. The cursor comes first in the list, which is why letter i
        // is fetched at index i + 1 below.
        ASSERT_EQ(typed->children().size(), 4u);
        auto* cursor = dynamic_cast<RectangleActor*>(typed->children()[0]);
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(positionOf(cursor), (POINT{0, c.hpx - c.bar}));
        EXPECT_EQ(sizeOf(cursor), (SIZE{cw, c.bar}));
        EXPECT_EQ(cursor->getBrightness(), 0);
        const auto cursorFades = fadesOf(cursor);
        ASSERT_EQ(cursorFades.size(), 2u);
        // The blink ends one millisecond before the fade to 0 at 3200, so the two brightness
        // scripts never overlap and the cursor ends dark.
        EXPECT_EQ(spanOf(cursorFades[0]), (Span{200, 3199}));
        // Only the low seven bits are compared; the top bit of the timing byte is left out of this
        // check.
        EXPECT_EQ(cursorFades[0]->getTimingByte() & 0x7F, 7);
        EXPECT_TRUE(cursorFades[0]->isPeriodic());
        EXPECT_EQ(cursorFades[0]->getPeriod(), 1000);
        EXPECT_EQ(cursorFades[1]->getTargetValue(), 0);
        EXPECT_EQ(spanOf(cursorFades[1]), (Span{3200, 3200}));
        const auto jumps = sceneStartScripts<WaypointScript>(cursor);
        ASSERT_EQ(jumps.size(), 3u);
        const std::vector<int> xs = m.places();
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            // The 3000 ms are shared by three letters, giving starts at 200, 1200 and 2200. A
            // one-millisecond span makes the letter appear, and the cursor jump, practically at
            // once.
            const std::int32_t t = 200 + 1000 * std::int32_t(i);
            const TextActor* l = letter(typed, i + 1);
            EXPECT_EQ(positionOf(l), (POINT{xs[i], 0}));
            ASSERT_EQ(fadesOf(l).size(), 1u);
            EXPECT_EQ(spanOf(fadesOf(l)[0]), (Span{t, t + 1}));
            // The cursor jumps to the point just behind the letter that appears at the same
            // moment, its place plus B + C, and stays on the baseline bar's height.
            EXPECT_EQ(waypointOf(jumps[i]), (POINT{xs[i] + m.b(i) + m.c(i), c.hpx - c.bar}));
            EXPECT_EQ(waypointSizeOf(jumps[i]), (SIZE{cw, c.bar}));
            EXPECT_EQ(spanOf(jumps[i]), (Span{t, t + 1}));
        }
    }
}

TEST_F(BannerTest, ScaledLettersShrinkIntoPlaceOneStepApart)
{
    for (std::int8_t code : {BannerCodes::ScaleDown, BannerCodes::RotateScaleDown}) {
        SCOPED_TRACE(int(code));
        BannerActor* scaled = banner("Huge", code, 500, 2000);
        scaled->rebuild();
        const Measures m("Huge", 48);
        const std::vector<int> xs = m.places();
        const int spread = xs[3] + m.b(3);
        // Letters start at three times their size, so the banner is centred for a line of height 3
        // * th.
        EXPECT_EQ(positionOf(scaled), (POINT{(stageWidth - spread) / 2, (stageHeight - 3 * m.th) / 2}));
        ASSERT_EQ(scaled->children().size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const TextActor* l = letter(scaled, i);
            EXPECT_EQ(positionOf(l), (POINT{xs[i], 0}));
            EXPECT_EQ(sizeOf(l), (SIZE{3 * m.b(i), 3 * 64}));
            EXPECT_EQ(l->getBrightness(), 0);
            // half 1000, step 250.
            const Span span{500 + 250 * std::int32_t(i), 1500 + 250 * std::int32_t(i)};
            const WaypointScript* shrink = pathOf(l);
            ASSERT_NE(shrink, nullptr);
            // Moving down by th brings the small letters to the stage's middle. With th = 64 the
            // banner stands at y (480 - 192) / 2 = 144, and 144 + 64 = 208 equals (480 - 64) / 2.
            EXPECT_EQ(waypointOf(shrink), (POINT{m.b(0) + xs[i], m.th}));
            EXPECT_EQ(waypointSizeOf(shrink), (SIZE{m.b(i), 64}));
            EXPECT_EQ(spanOf(shrink), span);
            ASSERT_EQ(fadesOf(l).size(), 1u);
            EXPECT_EQ(fadesOf(l)[0]->getTimingByte(), 1);
            EXPECT_EQ(spanOf(fadesOf(l)[0]), span);
            const auto turns = sceneStartScripts<PropertyAnimation>(l, PropertyKinds::Rotation);
            // The two codes differ in this script alone as far as the checks here go: one full
            // turn over the letter's own span, or no rotation at all.
            ASSERT_EQ(turns.size(), code == BannerCodes::RotateScaleDown ? 1u : 0u);
            if (!turns.empty()) {
                EXPECT_EQ(turns[0]->getTargetValue(), 360);
                EXPECT_EQ(turns[0]->getTimingByte(), 6);
                EXPECT_EQ(spanOf(turns[0]), span);
            }
        }
    }
}

TEST_F(BannerTest, TickerTapeScrollsFromRightOfTheStageUntilItHasLeft)
{
    BannerActor* tape = banner("News of the day", BannerCodes::TickerTape, 100, 8000);
    // The x of 50 must be overwritten by the build, while the y of 70 must survive it. Two
    // different outcomes are thus visible in one position.
    tape->setPosition(50, 70, Actor::Store, false);
    tape->rebuild();
    EXPECT_EQ(positionOf(tape), (POINT{stageWidth + 5, 70}));
    ASSERT_EQ(tape->children().size(), 1u);
    const TextActor* text = letter(tape, 0);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getText(), "News of the day");
    EXPECT_EQ(positionOf(text), (POINT{0, 0}));
    // The width comes from the actor itself, not from Measures, and then serves to derive the end
    // of the scroll.
    const int width = sizeOf(text).cx;
    EXPECT_EQ(sizeOf(text).cy, 64);
    const WaypointScript* scroll = pathOf(text);
    ASSERT_NE(scroll, nullptr);
    // The end is relative to the banner at x 645. A text 100 pixels wide ends at -(650 + 120) =
    // -770, which is -125 on the stage, so its right edge has also passed the left border.
    EXPECT_EQ(waypointOf(scroll), (POINT{int(-(stageWidth + 10 + 1.2 * width)), 0}));
    EXPECT_EQ(waypointSizeOf(scroll), (SIZE{width, 64}));
    EXPECT_EQ(spanOf(scroll), (Span{100, 8100}));
}

TEST_F(BannerTest, CompressedLettersArePushedTogetherOntoTheStage)
{
    const std::string text = "abc";
    const Measures m(text, 48);
    // Seven letter heights, 7 * 64 = 448 pixels, are added between neighbouring letters at the
    // start of the three compress effects.
    const int gap = 7 * 64;
    const std::vector<int> spreadXs = m.places(gap);
    const int spread = spreadXs[2] + m.b(2);
    // Banner place and first letter's end belong together, as the end is relative to the banner.
    // For the left code 655 - 640 puts the first letter at x 15. For the middle code the banner
    // stands at -(256 + tw) / 2, and adding the gap of 448 gives 320 - tw / 2, a centred word.
    const struct {
        std::int8_t code;
        int bannerX, firstEnd;
    } cases[] = {
        {BannerCodes::CompressRight, -15 - 2 * gap - m.tw, stageWidth - m.tw + spread},
        {BannerCodes::CompressLeft, stageWidth + 15, -stageWidth},
        {BannerCodes::CompressMiddle, -((2 * gap + m.tw - stageWidth) / 2), gap},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.code));
        BannerActor* pushed = banner(text, c.code, 0, 4000);
        pushed->setPosition(0, 33, Actor::Store, false);
        pushed->rebuild();
        EXPECT_EQ(positionOf(pushed), (POINT{c.bannerX, 33}));
        ASSERT_EQ(pushed->children().size(), 3u);
        // The second letter ends right behind the first at normal spacing: the first's B + C and
        // then its own A, with the gap gone.
        const std::vector<int> ends = {c.firstEnd, c.firstEnd + m.a(1) + m.b(0) + m.c(0)};
        for (std::size_t i = 0; i < 2; ++i) {
            const TextActor* l = letter(pushed, i);
            EXPECT_EQ(positionOf(l), (POINT{spreadXs[i], 0}));
            const WaypointScript* path = pathOf(l);
            ASSERT_NE(path, nullptr);
            EXPECT_EQ(waypointOf(path), (POINT{ends[i], 0}));
            EXPECT_EQ(spanOf(path), (Span{0, 4000}));
        }
    }
}

TEST_F(BannerTest, ExplodingLettersFlyToRandomPointsOfTheirStripsAndFade)
{
    BannerActor* burst = banner("bang", BannerCodes::Explode, 0, 3000);
    // The same seed is set twice: once to record the eight numbers here, once so that rebuild()
    // draws the identical ones. The build must draw exactly x then y for one letter after another,
    // and no draw may come between the second seeding and rebuild().
    crtSrand(99);
    std::vector<int> r;
    for (int i = 0; i < 8; ++i)
        r.push_back(crtRand());
    crtSrand(99);
    burst->rebuild();
    const Measures m("bang", 48);
    const POINT at = positionOf(burst);
    EXPECT_EQ(at, (POINT{(stageWidth - m.tw) / 2, (stageHeight - m.th) / 2}));
    ASSERT_EQ(burst->children().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TextActor* l = letter(burst, std::size_t(i));
        EXPECT_EQ(l->getBrightness(), 10000);
        // The stage is cut into one strip more than there are letters, so strip 1 covers 128 to
        // 255. A draw is at most 32767, which keeps the offset below the strip's width.
        // Subtracting the banner's place turns stage pixels into the banner's coordinates.
        const int px = stageWidth * i / 5 + r[2 * i] * (stageWidth / 5) / 32768 - at.x;
        // Leaving 64 pixels off the height keeps a whole letter on the stage even for the largest
        // draw.
        const int py = r[2 * i + 1] * (stageHeight - 64) / 32768 - at.y;
        const WaypointScript* flight = pathOf(l);
        ASSERT_NE(flight, nullptr);
        EXPECT_EQ(waypointOf(flight), (POINT{px, py}));
        EXPECT_EQ(flight->getTimingByte(), 2);
        EXPECT_EQ(spanOf(flight), (Span{0, 3000}));
        ASSERT_EQ(fadesOf(l).size(), 1u);
        EXPECT_EQ(fadesOf(l)[0]->getTargetValue(), 0);
        EXPECT_EQ(spanOf(fadesOf(l)[0]), (Span{1500, 3000}));
    }
}

TEST_F(BannerTest, ImplodingLettersGatherAtTheEndPointAMovedWaypointKeeps)
{
    BannerActor* gather = banner("Join", BannerCodes::Implode, 0, 2000);
    crtSrand(7);
    std::vector<int> r;
    for (int i = 0; i < 8; ++i)
        r.push_back(crtRand());
    crtSrand(7);
    gather->rebuild();
    const Measures m("Join", 48);
    // The banner sits at the stage's origin, so letter positions are stage positions and need no
    // subtraction as in the exploding effect.
    EXPECT_EQ(positionOf(gather), (POINT{0, 0}));
    ASSERT_EQ(gather->children().size(), 4u);
    const std::vector<int> xs = m.places();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TextActor* l = letter(gather, std::size_t(i));
        // Here the stage is cut into as many strips as letters: strip 1 starts at 160 and is 160
        // pixels wide.
        const int x = stageWidth * i / 4 + r[2 * i] * (stageWidth / 4) / 32768;
        const int y = r[2 * i + 1] * (stageHeight - 64) / 32768;
        EXPECT_EQ(positionOf(l), (POINT{x, y}));
        EXPECT_EQ(l->getBrightness(), 0);
        ASSERT_EQ(fadesOf(l).size(), 1u);
        EXPECT_EQ(spanOf(fadesOf(l)[0]), (Span{0, 1000}));
        const WaypointScript* path = pathOf(l);
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(waypointOf(path), (POINT{(stageWidth - m.tw) / 2 + xs[i], (stageHeight - m.th) / 2}));
    }

    // The user moves the first letter's end; the next build gathers the letters there.
    pathOf(letter(gather, 0))->setWaypointPosition(40, 300, PathScript::Store);
    // The banner is moved as well, to show that this code puts it back to the origin even on a
    // later build, while the moved end point is kept.
    gather->setPosition(25, 25, Actor::Store, false);
    gather->rebuild();
    EXPECT_EQ(positionOf(gather), (POINT{0, 0}));
    ASSERT_EQ(gather->children().size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(waypointOf(pathOf(letter(gather, std::size_t(i)))), (POINT{40 + xs[i], 300})) << i;

    // Played, the letters stand at their end point when the effect is over.
    manager.applyViewSettings(scene());
    // The effect starts at 0 and lasts 2000 ms, so this is its last moment. The second letter must
    // then stand at the moved end plus its own offset and be fully bright.
    manager.setCurrentTime(2000);
    int x = 0, y = 0;
    letter(gather, 1)->getCurrentPositionRounded(x, y);
    EXPECT_EQ((POINT{x, y}), (POINT{40 + xs[1], 300}));
    EXPECT_EQ(letter(gather, 1)->getCurrentBrightness(), 10000);
}

// Only a first build places the banner (codes 0 and 6 place it every time); a build for
// another code than the last one's is a first build, and keeps no end point.
TEST_F(BannerTest, OnlyAFirstBuildPlacesTheBanner)
{
    for (std::int8_t code = 0; code <= 10; ++code) {
        SCOPED_TRACE(int(code));
        BannerActor* moved = banner("move", code, 0, 2500);
        moved->rebuild();
        const POINT first = positionOf(moved);
        // Odd offsets make the moved place differ from the first one in both coordinates, so a
        // rebuild that placed the banner again would show.
        moved->setPosition(first.x + 7, first.y + 9, Actor::Store, false);
        moved->rebuild();
        POINT expected{first.x + 7, first.y + 9};
        // The ticker tape resets x and leaves y as moved; the imploding banner resets both.
        if (code == BannerCodes::TickerTape)
            expected = POINT{stageWidth + 5, first.y + 9};
        if (code == BannerCodes::Implode)
            expected = POINT{0, 0};
        EXPECT_EQ(positionOf(moved), expected);
    }

    BannerActor* changed = banner("switch", BannerCodes::TickerTape, 0, 2500);
    changed->rebuild();
    // The text and banner stay the same and the code alone changes, so the centred place shows
    // that the build did not take over the ticker tape's x of 645.
    changed->setEffectCode(BannerCodes::Wave);
    changed->rebuild();
    const Measures m("switch", 48);
    EXPECT_EQ(positionOf(changed), (POINT{(stageWidth - m.tw) / 2, (stageHeight - m.th) / 2}));
    changed->setEffectCode(BannerCodes::TickerTape);
    changed->rebuild();
    changed->setEffectCode(BannerCodes::Implode);
    changed->rebuild();
    // The ticker tape's letter had a path too, but its end must not pass for one the user chose;
    // the imploding letters gather at the stage's middle instead.
    EXPECT_EQ(waypointOf(pathOf(letter(changed, 0))), (POINT{(stageWidth - m.tw) / 2, (stageHeight - m.th) / 2}));

    for (std::int8_t code : {std::int8_t(11), std::int8_t(-1)}) {
        BannerActor* none = banner("none", BannerCodes::Wave, 0, 2500);
        none->rebuild();
        // An unknown code still clears what the earlier build made: the wave's letters are gone
        // and nothing takes their place.
        none->setEffectCode(code);
        none->rebuild();
        EXPECT_TRUE(none->children().empty()) << int(code);
    }
}

TEST_F(BannerTest, LettersAreCharactersAndAnEmptyTextBuildsNoLetters)
{
    // The text has five bytes but three characters, as each Chinese one takes two bytes in GB2312.
    // Counting bytes would also shorten the step.
    BannerActor* mixed = banner(gbText(u8"横幅A"), BannerCodes::ScaleDown, 0, 2000);
    mixed->rebuild();
    ASSERT_EQ(mixed->children().size(), 3u);
    EXPECT_EQ(letter(mixed, 0)->getText(), gbText(u8"横"));
    EXPECT_EQ(letter(mixed, 1)->getText(), gbText(u8"幅"));
    // The step is 1000 / 3 = 333 after truncation, so the third letter starts at 2 * 333 = 666.
    // Over five bytes the step would be 200 and the start 400.
    EXPECT_EQ(letter(mixed, 2)->getText(), "A");
    // Steps count characters: half 1000 over three letters.
    EXPECT_EQ(pathOf(letter(mixed, 2))->getStartTime(), 666);

    for (std::int8_t code = 0; code <= 10; ++code) {
        BannerActor* empty = banner("", code, 0, 2500);
        empty->rebuild();
        std::size_t expected = 0;
        if (code == BannerCodes::TickerTape || code == BannerCodes::Typewriter)
            expected = 1; // the text actor, the cursor
        EXPECT_EQ(empty->children().size(), expected) << int(code);
    }
}

// Wave durations too short for the letters' last second start every letter together
// rather than wrapping round to a far later time.
TEST_F(BannerTest, AWaveShorterThanASecondStartsItsLettersTogether)
{
    // Taking the last second from 800 ms leaves -200, so there is no time to share and the step
    // stays 0.
    BannerActor* wave = banner("abc", BannerCodes::Wave, 100, 800);
    wave->rebuild();
    ASSERT_EQ(wave->children().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(spanOf(pathOf(letter(wave, i))), (Span{100, 1400})) << i;
}

// Played past its end, every code leaves its letters where their paths end and as bright
// as their last fade says.
TEST_F(BannerTest, PlayedBannersEndWhereTheirScriptsSay)
{
    crtSrand(3);
    for (std::int8_t code = 0; code <= 10; ++code) {
        SCOPED_TRACE(int(code));
        // The main layer is emptied before the next banner is made, so banners of earlier rounds
        // are no longer in it when the scene is played.
        production()->sceneAt(0)->getMainLayer()->children().clear();
        BannerActor* played = banner("Play", code, 0, 2000);
        played->rebuild();
        manager.applyViewSettings(scene());
        // Twice the duration, late enough for letters that end after the banner's own 2000 ms.
        manager.setCurrentTime(4000);
        for (const Actor* child : played->children()) {
            const auto paths = sceneStartScripts<WaypointScript>(child);
            // The wave's sine swing ends back at the letter's line.
            if (!paths.empty() && code != BannerCodes::Wave) {
                float x = 0, y = 0;
                child->getCurrentPosition(x, y);
                // The typewriter's cursor has one jump per letter, so the last path in the list
                // decides where it ends. Current positions are floats, hence the tolerance of one
                // pixel.
                const POINT end = waypointOf(paths.back());
                EXPECT_NEAR(x, end.x, 1.0);
                EXPECT_NEAR(y, end.y, 1.0);
            }
            const auto fades = fadesOf(child);
            if (!fades.empty())
                EXPECT_EQ(child->getCurrentBrightness(), fades.back()->getTargetValue());
        }
        // The clock goes back to the start so that the next code is built and played from 0.
        manager.setCurrentTime(0);
    }
}

// Times at the ends of their range, as a stream may hold them, build without overflow.
TEST_F(BannerTest, ExtremeTimesBuildEveryCode)
{
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
    // Start plus duration leaves the 32-bit range upwards in the first pair and downwards in the
    // second; the third is a plain negative duration. The check is that letters are still built,
    // not which times they get.
    for (const auto& [start, duration] : {std::pair{most - 5, most}, std::pair{least, least}, std::pair{0, -1}}) {
        for (std::int8_t code = 0; code <= 10; ++code) {
            BannerActor* extreme = banner("Edge", code, start, duration);
            extreme->rebuild();
            EXPECT_FALSE(extreme->children().empty()) << int(code) << " " << start << " " << duration;
        }
    }
}

class BannerStreamTest : public BannerTest {};

TEST_F(BannerStreamTest, DesignStreamsKeepTheFieldsAndPresentationsOnlyTheActors)
{
    BannerActor* original = banner(gbText(u8"旗帜 flag"), BannerCodes::Flying, 400, 3200);
    original->fontStyle().setColour(0x00112233);
    original->fontStyle().font().lfHeight = 20;
    original->rebuild();
    // The bytes are kept to compare with a second writing: if the banner read back writes the same
    // bytes, no field the stream holds was lost or altered.
    const Bytes design = writeObjectStream(original, DesignMagic);
    auto read = readObjectStream<BannerActor>(design);
    EXPECT_EQ(read->getText(), gbText(u8"旗帜 flag"));
    EXPECT_EQ(read->getEffectCode(), BannerCodes::Flying);
    EXPECT_EQ(read->getStartTime(), 400);
    EXPECT_EQ(read->getDuration(), 3200);
    EXPECT_EQ(read->fontStyle().getColour(), COLORREF(0x00112233));
    EXPECT_EQ(read->fontStyle().getFont().lfHeight, 20);
    EXPECT_EQ(read->children().size(), original->children().size());
    EXPECT_EQ(hexOf(writeObjectStream(read.get(), DesignMagic)), hexOf(design));

    // A read banner's children are the build of its code: rebuilding keeps its place.
    read->setPosition(3, 4, Actor::Store, false);
    // Had the read banner counted as never built, this rebuild would have centred it again and the
    // place 3, 4 would be lost.
    read->rebuild();
    EXPECT_EQ(positionOf(read.get()), (POINT{3, 4}));

    // The player gets the letters, not the banner's own fields.
    const Bytes presentation = writeObjectStream(original, PresentationMagic);
    const std::string text = gbText(u8"旗帜 flag");
    // Searches the raw bytes for the text as one unbroken run. Single letters may still occur in
    // the presentation, since the child actors carry them one by one.
    const auto holdsText = [&](const Bytes& bytes) {
        const Bytes wanted(text.begin(), text.end());
        return std::search(bytes.begin(), bytes.end(), wanted.begin(), wanted.end()) != bytes.end();
    };
    EXPECT_TRUE(holdsText(design));
    EXPECT_FALSE(holdsText(presentation));
    auto shown = readObjectStream<BannerActor>(presentation, PresentationMagic);
    EXPECT_EQ(shown->children().size(), original->children().size());
    // Fields the presentation leaves out fall back to the constructor's values: an empty text, and
    // a height of 48 instead of the 20 set above.
    EXPECT_EQ(shown->getText(), "");
    EXPECT_EQ(shown->fontStyle().getFont().lfHeight, 48);
}

// A banner record of the given version: one child, the fields, then the style.
RawRecord bannerRecord(int version, Pobject* style, std::int32_t duration = 4000)
{
    // The lambda copies its arguments because it writes after this function has returned. The
    // style itself is copied as a pointer, so it must outlive the record.
    return RawRecord(ClassIds::BannerActor, [=](ObjOutputStream& out) {
        writeElementFields(out, version);
        writeActorFields(out, version, 10, 10, 100, 60);
        // The child count is 0, so letters seen after reading come from rebuild().
        out << std::uint16_t(0);
        out << std::string("old") << std::uint8_t(BannerCodes::Implode) << std::int32_t(250);
        // Layouts before 83 have no duration at all; writing one would shift the style that
        // follows by four bytes.
        if (version >= 83)
            out << duration;
        out.writeObject(style);
    });
}

TEST_F(BannerStreamTest, OlderLayoutsAndMissingStylesReadSoundly)
{
    RawRecord style(ClassIds::FontStyle, [](ObjOutputStream& out) {
        out << std::uint32_t(0x000000FF) << std::uint32_t(0x00808080) << std::string("Arial") << std::uint8_t(0)
            << std::int32_t(30) << false;
    });
    // A valid record of the wrong class in the style's place. Reading must go on and keep the
    // default style.
    RawRecord notAStyle(ClassIds::HighlightAttribute, [](ObjOutputStream& out) { HighlightAttribute().write(out); });
    // Version 82 expects 6000, a value the record does not contain, so it comes from the reader.
    // The others expect the written 4000. A height of 30 shows the style was taken, 48 that the
    // default stayed.
    const struct {
        int version;
        Pobject* style;
        std::int32_t duration;
        int height;
    } cases[] = {
        {82, &style, 6000, 30},
        {83, &style, 4000, 30},
        {DesignFormatVersion, nullptr, 4000, 48},
        {DesignFormatVersion, &notAStyle, 4000, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        RawRecord record = bannerRecord(c.version, c.style);
        auto read = readAt<BannerActor>(std::int16_t(c.version), &record);
        EXPECT_EQ(read->getText(), "old");
        EXPECT_EQ(read->getEffectCode(), BannerCodes::Implode);
        EXPECT_EQ(read->getStartTime(), 250);
        EXPECT_EQ(read->getDuration(), c.duration);
        EXPECT_EQ(read->fontStyle().getFont().lfHeight, c.height);
        read->rebuild();
        EXPECT_EQ(read->children().size(), 3u);
    }
}

} // namespace
