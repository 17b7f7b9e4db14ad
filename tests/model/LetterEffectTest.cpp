/*
 * Checks the effects that split a text into one actor per letter and animate the letters. Two
 * tests first compare the splitter's letters with widths measured through GDI. The others use
 * applyOver to set a phase's times, hand it an effect and rebuild, then read places, waypoints,
 * shows, hides and animations from the letters made. Phase 0 serves for arrivals and phase 2 for
 * departures. Positions are relative to the effect actor, so the text's middle is at x = 40.
 */
#include "EffectTestSupport.h"

#include "framework/helpers/FontHelpers.h"
#include "framework/helpers/GeometryHelpers.h"
#include "model/effects/CompressEffect.h"
#include "model/effects/ExImplodeEffect.h"
#include "model/effects/FlyInEffect.h"
#include "model/effects/SpinExpandEffect.h"
#include "model/effects/SplitSettings.h"
#include "model/effects/TypewriterEffect.h"
#include "model/effects/WaveEffect.h"
#include "model/scripts/RateCurveSettings.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The scene-start waypoint of a letter: where it goes and when.
struct Leg {
    int x, y, width, height;
    std::int32_t start, end;
};

// Gives the letter's first waypoint. ASSERT needs a function that returns nothing, so this one
// records a failure with EXPECT and answers a zeroed leg when there is no waypoint.
Leg legOf(const Actor* letter)
{
    const auto paths = sceneStartScripts<WaypointScript>(letter);
    EXPECT_EQ(paths.size(), 1u);
    if (paths.empty())
        return {};
    Leg leg{};
    paths[0]->getWaypointPosition(leg.x, leg.y);
    paths[0]->getWaypointSize(leg.width, leg.height);
    leg.start = paths[0]->getStartTime();
    leg.end = paths[0]->getEndTime();
    return leg;
}

// Gives the first animation of the kind, or null with a failure recorded, so callers check for
// null before reading it.
const PropertyAnimation* onlyAnimation(const Actor* letter, int kind)
{
    const auto found = sceneStartScripts<PropertyAnimation>(letter, kind);
    EXPECT_EQ(found.size(), 1u) << kind;
    return found.empty() ? nullptr : found[0];
}

TEST(CharacterSplitterTest, OneLetterPerCharacterWhereTheTextDrawsIt)
{
    // Bytes, a GB2312 pair, and a lead byte that ends the text alone.
    const std::string content = "Ab" + gbText(u8"中文") + " \xB0";
    const std::vector<std::string> characters = {"A", "b", gbText(u8"中"), gbText(u8"文"), " ", "\xB0"};
    TextActor source(content, 0x00204080, 30, 40, 200, 24);
    LOGFONT font = source.getFont();
    // The letters keep this height of 12, though their widths are those of a font 24 high, the
    // height of the text's box.
    font.lfHeight = 12;
    font.lfItalic = 1;
    source.setFont(font);
    source.setBrightness(4000);

    OwnedPtrVector<Actor> letters(true);
    SplitSettings::instance().split(letters, &source, true);
    ASSERT_EQ(letters.size(), characters.size());

    LOGFONT measuring = font;
    measuring.lfHeight = 24;
    FontMeasure measure(measuring);
    int x = 30;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string& character = characters[i];
        // A pair is one code with the lead byte on top: 0xD6 0xD0 gives 0xD6D0. The casts to
        // unsigned char stop a byte above 0x7F from being sign-extended.
        const UINT code = character.size() == 2 ? UINT((unsigned char)character[0]) << 8 | (unsigned char)character[1]
                                                : UINT((unsigned char)character[0]);
        ABC abc;
        ASSERT_TRUE(GetCharABCWidthsA(measure.dc(), code, code, &abc));
        // A letter's box covers only its B width. The first letter ignores its A and so starts at
        // exactly 30; later ones are moved by theirs. With A = 1, B = 7 and C = -1 throughout, the
        // second would start at 30 + 7 - 1 + 1 = 37.
        if (i > 0)
            x += abc.abcA;
        auto* letter = dynamic_cast<TextActor*>(letters[i]);
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(letter->getText(), character);
        EXPECT_EQ(positionOf(letter), (POINT{x, 40}));
        EXPECT_EQ(sizeOf(letter), (SIZE{LONG(abc.abcB), 24}));
        EXPECT_EQ(letter->getFont().lfHeight, 12);
        EXPECT_EQ(letter->getFont().lfItalic, 1);
        EXPECT_EQ(letter->getCurrentFont().lfItalic, 1);
        EXPECT_EQ(letter->getColour(), 0x00204080u);
        EXPECT_EQ(letter->getBrightness(), 4000);
        x += int(abc.abcB) + abc.abcC;
    }
}

// A splitter whose font gives no ABC widths for some characters.
class SplitterWithoutWidths : public CharacterSplitter {
public:
    explicit SplitterWithoutWidths(std::vector<UINT> refused)
        : refused_(std::move(refused))
    {
    }

protected:
    // The splitter asks for widths through this method, so a refused code takes the fallback while
    // the rest of the split runs as usual. A refused code answers false before the base class is
    // asked.
    bool characterWidths(HDC dc, UINT code, ABC& widths) const override
    {
        return std::find(refused_.begin(), refused_.end(), code) == refused_.end() &&
               CharacterSplitter::characterWidths(dc, code, widths);
    }

private:
    std::vector<UINT> refused_;
};

TEST(CharacterSplitterTest, ACharacterWithoutWidthsTakesItsExtentAsItsWidth)
{
    // A blank answers B = 1, so its extent as B tells the fallback apart; the pair shows
    // that both of its bytes are measured.
    const std::string chinese = gbText(u8"中");
    const std::vector<std::string> characters = {"A", " ", chinese, "b"};
    TextActor source("A " + chinese + "b", 0, 30, 40, 200, 24);
    const UINT pair = UINT((unsigned char)chinese[0]) << 8 | (unsigned char)chinese[1];
    const SplitterWithoutWidths splitter({UINT(' '), pair});
    OwnedPtrVector<Actor> letters(true);
    splitter.split(letters, source);
    ASSERT_EQ(letters.size(), characters.size());

    LOGFONT measuring = source.getFont();
    measuring.lfHeight = 24;
    FontMeasure measure(measuring);
    int x = 30;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string& character = characters[i];
        ABC abc;
        if (i == 1 || i == 2) {
            SIZE extent{};
            ASSERT_TRUE(GetTextExtentPoint32A(measure.dc(), character.data(), int(character.size()), &extent));
            abc.abcB = UINT(extent.cx);
            if (i == 1) {
                ASSERT_GT(abc.abcB, 1u);
            }
        } else {
            ASSERT_TRUE(GetCharABCWidthsA(measure.dc(), UINT((unsigned char)character[0]), UINT((unsigned char)character[0]), &abc));
        }
        if (i > 0)
            x += abc.abcA;
        EXPECT_EQ(static_cast<TextActor*>(letters[i])->getText(), character);
        EXPECT_EQ(positionOf(letters[i]), (POINT{x, 40}));
        EXPECT_EQ(sizeOf(letters[i]), (SIZE{LONG(abc.abcB), 24}));
        x += int(abc.abcB) + abc.abcC;
    }
}

// Gives each test five letters unless it sets another text; the counts and time steps expected
// below depend on that number.
class LetterEffectTest : public EffectFixture {
protected:
    LetterEffectTest()
        : EffectFixture("ABCDE")
    {
    }
};

TEST_F(LetterEffectTest, TypewriterLettersAppearOneAfterAnotherAndVanishFromTheLast)
{
    auto* arrival = new TypewriterEffect();
    applyOver(0, arrival, 1000, 3000);
    auto* leaving = new TypewriterEffect();
    applyOver(2, leaving, 7000, 9000);
    ASSERT_EQ(made(0).size(), 5u);
    ASSERT_EQ(made(2).size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Five letters give steps of 20 percent, 400 ms of the 2000: letter 3 is shown at 2200 on
        // arrival and hidden at 7800 on leaving.
        const auto at = std::int32_t(20 * i * 2000 / 100);
        // Hidden until typed; the script's hide ends the phase.
        EXPECT_FALSE(made(0)[i]->isVisible());
        EXPECT_EQ(showHideTimes(made(0)[i], ActionKinds::Show), std::vector<std::int32_t>{1000 + at});
        EXPECT_EQ(showHideTimes(made(0)[i], ActionKinds::Hide), std::vector<std::int32_t>{3000});
        // Shown from the phase's start; the first letter goes last, at the end.
        EXPECT_EQ(showHideTimes(made(2)[i], ActionKinds::Show), std::vector<std::int32_t>{7000});
        // A leaving letter is hidden twice, at its own turn and at the phase's end. For letter 0
        // both would fall on 9000, and the second stands at 9001.
        const std::vector<std::int32_t> hides = i == 0 ? std::vector<std::int32_t>{9000, 9001}
                                                      : std::vector<std::int32_t>{9000 - at, 9000};
        EXPECT_EQ(showHideTimes(made(2)[i], ActionKinds::Hide), hides);
    }
}

TEST_F(LetterEffectTest, TypewriterStepsAreWholePercents)
{
    // The step is 100 / count in whole numbers. Three letters give 33, so the last is shown at 660
    // and not 667. With 101 letters the step is 0, and even the last is shown at the start.
    for (const auto& [content, step] : {std::pair{std::string("ABC"), 33}, {std::string(101, 'x'), 0}}) {
        text->setText(content);
        applyOver(0, new TypewriterEffect(), 0, 1000);
        ASSERT_EQ(made(0).size(), content.size());
        for (std::size_t i : {std::size_t(1), content.size() - 1})
            EXPECT_EQ(showHideTimes(made(0)[i], ActionKinds::Show),
                      std::vector<std::int32_t>{std::int32_t(step * i * 1000 / 100)})
                << content.size();
    }
}

TEST_F(LetterEffectTest, FlyInLettersStartOneStepApartFromARowAboveTheText)
{
    text->setText("ABCD");
    for (std::int32_t number : {0, 2}) {
        auto* fly = new FlyInEffect();
        fly->spacingFactor = 1.5;
        applyOver(number, fly, 1000, 3000);
        ASSERT_EQ(made(number).size(), 4u);
        // gap 30 (20 x 1.5); the row is centred on the text's middle, 40.
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const Actor* letter = made(number)[i];
            const Leg leg = legOf(letter);
            // Four letters have three gaps, 90 in all, so the row begins 45 left of the middle:
            // -5, 25, 55, 85.
            const int rowX = 40 - 45 + 30 * i;
            const POINT placed = positionOf(letter);
            if (number == 0) {
                EXPECT_EQ(placed, (POINT{rowX, -60}));
            } else {
                EXPECT_EQ((POINT{leg.x, leg.y}), (POINT{rowX, -60}));
            }
            // Each letter flies for half the phase, 1000 ms, and the starts share the other half:
            // 1000 / 4 = 250. The last one flies from 1750 to 2750.
            EXPECT_EQ(leg.start, 1000 + 250 * i);
            EXPECT_EQ(leg.end, 2000 + 250 * i);
            const auto paths = sceneStartScripts<WaypointScript>(letter);
            const int curve = number == 0 ? 1 : 2;
            EXPECT_EQ(paths[0]->getCurve(), curve);
            EXPECT_EQ(paths[0]->getVerticalCurve(), curve);
            const PropertyAnimation* fade = onlyAnimation(letter, PropertyKinds::Brightness);
            ASSERT_NE(fade, nullptr);
            // The fade takes the first 100 ms of an arrival or the last 100 ms of a departure. It
            // is the same for all letters and does not follow their staggered starts.
            EXPECT_EQ(fade->getStartTime(), number == 0 ? 1000 : 2900);
            EXPECT_EQ(fade->getEndTime(), number == 0 ? 1100 : 3000);
        }
    }
}

TEST_F(LetterEffectTest, WaveLettersRiseByTheirHeightOnAPeriodicCosine)
{
    // A letter's span is the phase less a quarter: 2000 - 500 = 1500, or 2 - 0 = 2 in whole
    // numbers. The period is that span divided by the waves, where zero or fewer count as one. It
    // is kept from 1 to 32767: 45000 becomes 32767, 2 / 3 = 0 becomes 1, and 1500 / 200 gives 7.
    const struct {
        std::int16_t waves;
        std::int32_t span, letterSpan, period;
    } cases[] = {
        {3, 2000, 1500, 500},   {0, 2000, 1500, 1500}, {-2, 2000, 1500, 1500},
        {1, 60000, 45000, 32767}, {200, 2000, 1500, 7}, {3, 2, 2, 1},
    };
    for (const auto& c : cases) {
        auto* wave = new WaveEffect();
        wave->waves = c.waves;
        applyOver(0, wave, 1000, 1000 + c.span);
        ASSERT_EQ(made(0).size(), 5u);
        const std::int32_t step = c.span / 4 / 5;
        for (int i : {0, 4}) {
            const Actor* letter = made(0)[i];
            const POINT at = positionOf(letter);
            const Leg leg = legOf(letter);
            EXPECT_EQ((POINT{leg.x, leg.y}), (POINT{at.x, at.y - 20})) << c.waves;
            EXPECT_EQ(leg.start, 1000 + step * i) << c.waves;
            EXPECT_EQ(leg.end, 1000 + step * i + c.letterSpan) << c.waves;
            const auto paths = sceneStartScripts<WaypointScript>(letter);
            RateCurveSettings vertical;
            paths[0]->loadVerticalCurveSettings(vertical);
            EXPECT_EQ(vertical.curve, 4);
            EXPECT_TRUE(vertical.periodic);
            EXPECT_EQ(vertical.period, c.period) << c.waves << " " << c.span;
        }
    }
}

TEST_F(LetterEffectTest, SpinAndExpandStaggersLettersThatShrinkIntoPlace)
{
    text->setText("ABCDEFGHIJ");
    auto* spin = new SpinExpandEffect();
    spin->angle = 720;
    applyOver(0, spin, 1000, 2000);
    ASSERT_EQ(made(0).size(), 10u);
    for (int i : {0, 9}) {
        SCOPED_TRACE(i);
        const Actor* letter = made(0)[i];
        const Leg leg = legOf(letter);
        // Each letter takes half of the 1000 ms, and the starts share the other half: 500 / 10 =
        // 50. The last runs from 1450 to 1950.
        EXPECT_EQ(leg.start, 1000 + 50 * i);
        EXPECT_EQ(leg.end, 1500 + 50 * i);
        // Twice the letter's size about its centre at the start, its own place at the end.
        const POINT from = positionOf(letter);
        EXPECT_EQ(sizeOf(letter), (SIZE{2 * leg.width, 2 * leg.height}));
        // The difference is negative and the division truncates towards zero: a width of 9 moves
        // the letter by -4, not -5.
        EXPECT_EQ(from.x, leg.x + (leg.width - 2 * leg.width) / 2);
        EXPECT_EQ(from.y, leg.y + (leg.height - 2 * leg.height) / 2);
        const PropertyAnimation* fade = onlyAnimation(letter, PropertyKinds::Brightness);
        ASSERT_NE(fade, nullptr);
        EXPECT_EQ(fade->getStartTime(), 1000 + 50 * i);
        EXPECT_EQ(fade->getEndTime(), 1250 + 50 * i);
        const PropertyAnimation* turn = onlyAnimation(letter, PropertyKinds::Rotation);
        ASSERT_NE(turn, nullptr);
        EXPECT_EQ(turn->getTargetValue(), 720);
        EXPECT_EQ(turn->getEndTime(), 1500 + 50 * i);
    }
}

TEST_F(LetterEffectTest, ImplodeLettersArcFromAHalfEllipseAboveTheText)
{
    // The expected distances replay the effect's random draws. Seeding twice with 42 gives the
    // same sequence, which matches only if the effect draws once per letter in this order. With
    // draws below 32768 a distance lies from 50 to 99.
    crtSrand(42);
    std::vector<int> distances;
    for (int i = 0; i < 5; ++i)
        distances.push_back(50 + crtRand() * 50 / 32768);
    crtSrand(42);
    applyOver(0, new ExImplodeEffect(), 1000, 3000);
    ASSERT_EQ(made(0).size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Actor* letter = made(0)[i];
        const Leg leg = legOf(letter); // the letter's own place, lifted to the point's height
        // The letters stand at 30, 60, 90, 120 and 150 degrees. For letter 0 at a distance of 50,
        // dx is -64.95 rounded to -65 and dy is -25, so it starts to the left of its own place;
        // letter 4 starts to the right.
        const double theta = 30.0 * (i + 1) * 0.017453292519943295;
        const int dx = roundToInt(std::cos(theta) * distances[i] * -1.5);
        const int dy = roundToInt(std::sin(theta) * distances[i] * -1.0);
        const POINT from = positionOf(letter);
        EXPECT_EQ(from, (POINT{leg.x + dx, 0}));
        EXPECT_EQ(leg.y, dy);
        if (i == 2)
            EXPECT_EQ(from.x, leg.x);
        EXPECT_EQ(sceneStartScripts<WaypointScript>(letter)[0]->getVerticalCurve(), 11);
        EXPECT_EQ((std::pair{leg.start, leg.end}), (std::pair{1000, 3000}));
        const PropertyAnimation* fade = onlyAnimation(letter, PropertyKinds::Brightness);
        ASSERT_NE(fade, nullptr);
        EXPECT_EQ(fade->getEndTime(), 1400);
    }
}

TEST_F(LetterEffectTest, CompressRowsAreAlignedOnTheText)
{
    // Neighbours start 140 apart. Alignment 1 puts the middle letter at 0, with the row from -280
    // to 280; alignment 2 ends the row at -140 and alignment 0 begins it at 140.
    const struct {
        std::uint8_t alignment;
        int firstX;
    } cases[] = {{1, -2 * 140}, {2, -5 * 140}, {0, 140}};
    for (const auto& c : cases) {
        auto* compress = new CompressEffect();
        compress->alignment = c.alignment;
        applyOver(0, compress, 1000, 3000);
        ASSERT_EQ(made(0).size(), 5u);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(positionOf(made(0)[i]), (POINT{c.firstX + 140 * i, 0})) << int(c.alignment);
            const Leg leg = legOf(made(0)[i]);
            EXPECT_EQ((std::pair{leg.start, leg.end}), (std::pair{1000, 3000}));
        }
    }
}

TEST_F(LetterEffectTest, AnEmptyTextMakesNoLetters)
{
    text->setText("");
    // A step such as 100 / count would divide by zero here, so an effect must cope with having no
    // letters. The list's type is spelled out because pointers to different classes give no common
    // type to deduce.
    for (Effect* effect : std::initializer_list<Effect*>{new SpinExpandEffect(), new FlyInEffect(), new CompressEffect(),
                                                         new WaveEffect(), new TypewriterEffect(), new ExImplodeEffect()}) {
        applyOver(0, effect, 0, 1000);
        EXPECT_TRUE(made(0).empty()) << effect->name();
    }
}

} // namespace
