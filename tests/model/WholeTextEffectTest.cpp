/*
 * Checks how effects on a whole text turn into a copy of the text with timed scripts. The slide's
 * geometry is tested directly through rectFor, while the other effect tests apply an effect to a
 * phase over a time span and then read the copy's position, brightness and scene-start scripts.
 * Phase 0 is the arrival and phase 2 the leaving, for which the percentages count back from the
 * end of the span. The last test needs no stage and compares only the names that effects give for
 * their directions.
 */
#include "EffectTestSupport.h"

#include "model/effects/CompressEffect.h"
#include "model/effects/ExImplodeEffect.h"
#include "model/effects/FadeEffect.h"
#include "model/effects/FlyInEffect.h"
#include "model/effects/InertLetterEffects.h"
#include "model/effects/NoEffect.h"
#include "model/effects/RotateEffect.h"
#include "model/effects/SlideEffect.h"
#include "model/effects/SpinExpandEffect.h"
#include "model/effects/SplitSettings.h"
#include "model/effects/TypewriterEffect.h"
#include "model/effects/WaveEffect.h"
#include "model/scripts/RateCurveSettings.h"
#include "platform/text/Gb2312.h"

#include <gtest/gtest.h>

#include <functional>

// Found by argument-dependent lookup, so failures print rectangles.
static std::ostream& operator<<(std::ostream& out, const SlideEffect::Rect& r)
{
    // Prints the fields in the order of the initialisers in the tables below, so a failure can be
    // compared with its case directly.
    return out << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

namespace {

using Rect = SlideEffect::Rect;

// The scale makes the 80 by 20 text 160 by 30. Placement 0 puts it just left of the stage at x =
// -160 and keeps the text's own vertical centre: 50 + 10 - 15 = 45. Placement 2 centres it on the
// stage instead: (260 - 30) / 2 = 115. Placement 4 starts at the right edge, 500, and placement 17
// takes the point from setPoint.
TEST(SlideEffectTest, TheOffStageRectangleOfEachPlacement)
{
    ProductionManager manager; // the stage is 500 x 260
    manager.replaceProduction(manager.newProduction());
    const Rect own{100, 50, 80, 20};
    const struct {
        std::int32_t placement;
        int x, y;
    } cases[] = {
        {0, -160, 45}, {1, -160, -30}, {2, -160, 115}, {3, -160, 260}, {4, 500, 45},  {5, 500, -30},
        {6, 500, 115}, {7, 500, 260},  {8, 170, -30},  {9, 170, -30},  {10, 60, 260}, {11, 170, 260},
        {12, 170, 115}, {13, 60, 45},  {17, 7, 9},     {15, 100, 50},
    };
    SlideEffect slide(nullptr);
    slide.setScale(2.0f, 1.5f);
    slide.setPoint(7, 9);
    for (const auto& c : cases) {
        slide.setPlacement(c.placement);
        // Only the corner varies between cases, as the scaled size applies at the off-stage end;
        // at the other end the text has its own size again.
        const Rect off{c.x, c.y, 160, 30};
        // rectFor(0) is the start of the movement and rectFor(1) its end. Direction 0 runs from
        // the off-stage rectangle to the text's own, and direction 1 swaps the two.
        slide.setDirection(0);
        EXPECT_EQ(slide.rectFor(0, own), off) << c.placement;
        EXPECT_EQ(slide.rectFor(1, own), own) << c.placement;
        slide.setDirection(1);
        EXPECT_EQ(slide.rectFor(0, own), own) << c.placement;
        EXPECT_EQ(slide.rectFor(1, own), off) << c.placement;
    }

    // With the parabola a point slide keeps the own height at the low end of its arc.
    slide.setPlacement(17);
    // The scale goes back to 1, so the rectangles below differ in position only.
    slide.setScale(1.0f, 1.0f);
    slide.getVerticalCurve().curve = 11;
    slide.setDirection(0);
    // On arrival the two heights change places: the slide starts at the point's x of 7 but the own
    // y of 50, and ends at the own x of 100 but the point's y of 9. On leaving, each end keeps its
    // own pair.
    EXPECT_EQ(slide.rectFor(0, own), (Rect{7, 50, 80, 20}));
    EXPECT_EQ(slide.rectFor(1, own), (Rect{100, 9, 80, 20}));
    slide.setDirection(1);
    EXPECT_EQ(slide.rectFor(0, own), own);
    EXPECT_EQ(slide.rectFor(1, own), (Rect{7, 9, 80, 20}));
}

using WholeTextEffectTest = EffectFixture;

TEST_F(WholeTextEffectTest, ASlidePutsTheCopyAtItsStartAndMovesItAlongAWaypoint)
{
    // from is where the copy itself is placed, and to is the goal of the waypoint that moves it.
    struct Case {
        std::int32_t phase;
        std::function<void(SlideEffect&)> set;
        Rect from, to;
    };
    // Without a placement both ends are the text's own rectangle. Placement 0 moves the far end
    // left by the unscaled width, to -80; the arrival starts there and the leaving ends there.
    const Case cases[] = {
        {0, [](SlideEffect&) {}, {0, 0, 80, 20}, {0, 0, 80, 20}},
        {0, [](SlideEffect& s) { s.setPlacement(0); }, {-80, 0, 80, 20}, {0, 0, 80, 20}},
        {2, [](SlideEffect& s) { s.setPlacement(0); }, {0, 0, 80, 20}, {-80, 0, 80, 20}},
    };
    for (const Case& c : cases) {
        auto* slide = new SlideEffect(nullptr);
        c.set(*slide);
        // The span of 1000 to 3000 lasts 2000. On arrival 10 and 60 percent give 1000 + 200 = 1200
        // and 1000 + 1200 = 2200. On leaving they count back from 3000: 3000 - 1200 = 1800 and
        // 3000 - 200 = 2800.
        slide->setStartPercent(10);
        slide->setEndPercent(60);
        slide->getPrimaryCurve().curve = 3;
        slide->getVerticalCurve().curve = 5;
        applyOver(c.phase, slide, 1000, 3000);
        ASSERT_EQ(made(c.phase).size(), 1u);
        const Actor* copy = made(c.phase)[0];
        EXPECT_EQ(positionOf(copy), (POINT{c.from.x, c.from.y})) << c.phase;
        EXPECT_EQ(sizeOf(copy), (SIZE{c.from.width, c.from.height})) << c.phase;
        const auto paths = sceneStartScripts<WaypointScript>(copy);
        ASSERT_EQ(paths.size(), 1u);
        int x = 0, y = 0, w = 0, h = 0;
        paths[0]->getWaypointPosition(x, y);
        paths[0]->getWaypointSize(w, h);
        EXPECT_EQ((Rect{x, y, w, h}), c.to) << c.phase;
        const bool arrival = c.phase == 0;
        EXPECT_EQ(paths[0]->getStartTime(), arrival ? 1200 : 1800);
        EXPECT_EQ(paths[0]->getEndTime(), arrival ? 2200 : 2800);
        EXPECT_EQ(paths[0]->getCurve(), 3);
        EXPECT_EQ(paths[0]->getVerticalCurve(), 5);
        EXPECT_EQ(paths[0]->getTarget(), copy);
        // Takes the effect out of its phase again, since the next case may use the same phase.
        effects->setEffect(c.phase, nullptr);
    }
}

// An ordinary arrival starts the copy at 0 and animates it up to the text's brightness, be it
// 10000 or 6000, and a leaving goes from that brightness down to 0. As show and hide, the copy
// keeps its brightness, gets no animation and is switched at the time where the fade would begin:
// 1200 on arrival, 1800 on leaving.
TEST_F(WholeTextEffectTest, AFadeStartsFromItsStartValueOrShowsAndHides)
{
    const struct {
        std::int32_t phase;
        bool asShowHide;
        std::int16_t brightness;
        std::int16_t designBrightness;
        std::int32_t fadeTarget;      // -1: no animation
        std::int32_t showAt, hideAt; // -1: none from the fade
    } cases[] = {
        {0, false, 10000, 0, 10000, -1, -1},  {2, false, 10000, 10000, 0, -1, -1},
        {0, false, 6000, 0, 6000, -1, -1},    {0, true, 10000, 10000, -1, 1200, -1},
        {2, true, 10000, 10000, -1, -1, 1800}, {0, true, 0, 0, -1, 1200, -1},
    };
    for (const auto& c : cases) {
        // Set before the effect is applied, because the copy is judged against the brightness of
        // its source.
        text->setBrightness(c.brightness);
        auto* fade = new FadeEffect(nullptr, c.asShowHide);
        fade->setStartPercent(10);
        fade->setEndPercent(60);
        applyOver(c.phase, fade, 1000, 3000);
        ASSERT_EQ(made(c.phase).size(), 1u);
        const Actor* copy = made(c.phase)[0];
        EXPECT_EQ(copy->getBrightness(), c.designBrightness) << c.phase << c.asShowHide;
        const auto fades = sceneStartScripts<PropertyAnimation>(copy, PropertyKinds::Brightness);
        ASSERT_EQ(fades.size(), c.fadeTarget < 0 ? 0u : 1u);
        if (c.fadeTarget >= 0) {
            EXPECT_EQ(fades[0]->getTargetValue(), c.fadeTarget);
            EXPECT_EQ(fades[0]->getStartTime(), c.phase == 0 ? 1200 : 1800);
            EXPECT_EQ(fades[0]->getEndTime(), c.phase == 0 ? 2200 : 2800);
        }
        // The script's own show at its start (for a copy still visible) and hide at its end
        // come on top of the fade's.
        std::vector<std::int32_t> shows{1000}, hides{3000};
        // Times are listed in ascending order: the fade's show at 1200 comes after the script's
        // own at 1000, while its hide at 1800 comes before the one at 3000.
        if (c.showAt >= 0)
            shows = {1000, c.showAt};
        if (c.hideAt >= 0)
            hides = {c.hideAt, 3000};
        EXPECT_EQ(showHideTimes(copy, ActionKinds::Show), shows) << c.phase << c.asShowHide;
        EXPECT_EQ(showHideTimes(copy, ActionKinds::Hide), hides) << c.phase << c.asShowHide;
    }
}

// A text whose copy cannot be made.
class UncopiedText : public TextActor {
public:
    using TextActor::TextActor;
    // A null copy is the one thing that differs from a normal text, so the tests below see how
    // splitting and applying cope with it.
    Actor* clone() const override { return nullptr; }
};

TEST_F(WholeTextEffectTest, ASourceThatGivesNoCopyTakesNoEffect)
{
    UncopiedText source("AB", 0, 10, 20, 80, 20);
    TextActor earlier("earlier", 0, 0, 0, 10, 10);
    // The actor put into this list lives on the stack, so the list must not delete it.
    OwnedPtrVector<Actor> list(false);
    list.push_back(&earlier);
    SplitSettings::instance().split(list, &source, false);
    // The split also drops the entry that was there before, so an empty list means that no copy
    // was made, not that nothing happened.
    EXPECT_TRUE(list.empty());

    effects->setEffect(0, new FadeEffect(nullptr, false));
    const std::size_t before = effects->getLetters()->children().size();
    // Applied to the phase directly, so that this source is used instead of the fixture's text.
    // The number of letters must stay the same, and the source must get no scene-start script of
    // its own.
    phase(0)->applyEffect(&source);
    EXPECT_TRUE(made(0).empty());
    EXPECT_EQ(effects->getLetters()->children().size(), before);
    EXPECT_EQ(source.findScriptTable(TriggerEvents::SceneStart), nullptr);
}

// No percentages are set here, and the turn fills the whole span from 7000 to 9000. The angle is
// handed on with its sign, and the primary curve becomes the curve of the animation.
TEST_F(WholeTextEffectTest, ARotationTurnsTheCopyToItsAngle)
{
    auto* rotate = new RotateEffect(nullptr);
    rotate->setAngle(-90);
    rotate->getPrimaryCurve().curve = 6;
    applyOver(2, rotate, 7000, 9000);
    ASSERT_EQ(made(2).size(), 1u);
    const auto turns = sceneStartScripts<PropertyAnimation>(made(2)[0], PropertyKinds::Rotation);
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0]->getTargetValue(), -90);
    EXPECT_EQ(turns[0]->getStartTime(), 7000);
    EXPECT_EQ(turns[0]->getEndTime(), 9000);
    EXPECT_EQ(turns[0]->getCurve(), 6);
}

TEST_F(WholeTextEffectTest, RainbowAndWipeShowNothingDuringTheirPhase)
{
    for (ClassId id : {ClassIds::RainbowEffect, ClassIds::WipeEffect}) {
        // These effects are read back from a stream record instead of being constructed. The
        // record must hold the fields in the order in which they are read: a 32-bit number, then
        // an object reference, here null.
        RawRecord stored(id, [](ObjOutputStream& out) {
            out << std::int32_t(2);
            out.writeObject(nullptr);
        });
        // release gives up the unique_ptr's ownership, so the effect is passed on as a raw
        // pointer, like those made with new in the other tests.
        applyOver(0, readObjectStream<Effect>(writeObjectStream(&stored)).release(), 0, 2000);
        EXPECT_TRUE(made(0).empty()) << id;
        EXPECT_EQ(effects->getLetters()->children().size(), 2u) << id; // the view and leaving copies
    }
}

// Direction 0 gives the arrival name. Both 1 and 5 must give the leaving name, so a name may not
// depend on the direction being exactly 1. Some effects use the same name for both forms.
TEST(EffectNameTest, EveryEffectNamesItsArrivalAndLeavingForm)
{
    const auto stored = [](ClassId id) {
        RawRecord record(id, [](ObjOutputStream& out) {
            out << std::int32_t(2);
            out.writeObject(nullptr);
        });
        return readObjectStream<Effect>(writeObjectStream(&record));
    };
    const struct {
        // A factory rather than a finished object, since the effects take different constructor
        // arguments and two come from a stream. Those two capture stored by reference, so it must
        // outlive the table.
        std::function<std::unique_ptr<Effect>()> make;
        const char8_t* arrival;
        const char8_t* leaving;
    } cases[] = {
        {[] { return std::make_unique<NoEffect>(nullptr); }, u8"无效果", u8"无效果"},
        {[] { return std::make_unique<SlideEffect>(nullptr); }, u8"滑入", u8"滑出"},
        {[] { return std::make_unique<FadeEffect>(nullptr, false); }, u8"淡入", u8"淡出"},
        {[] { return std::make_unique<RotateEffect>(nullptr); }, u8"旋转", u8"旋转"},
        {[&] { return stored(ClassIds::RainbowEffect); }, u8"彩虹状", u8"彩虹状"},
        {[&] { return stored(ClassIds::WipeEffect); }, u8"擦除", u8"擦除"},
        {[] { return std::make_unique<SpinExpandEffect>(); }, u8"旋转/向内扩展", u8"旋转/向外扩展"},
        {[] { return std::make_unique<FlyInEffect>(); }, u8"飞入", u8"飞出"},
        {[] { return std::make_unique<CompressEffect>(); }, u8"压缩", u8"减压"},
        {[] { return std::make_unique<WaveEffect>(); }, u8"波形入", u8"波形出"},
        {[] { return std::make_unique<TypewriterEffect>(); }, u8"打字机", u8"打字机擦除"},
        {[] { return std::make_unique<ExImplodeEffect>(); }, u8"Implode", u8"Explode"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<Effect> effect = c.make();
        effect->setDirection(0);
        // The table holds UTF-8 literals, so they pass through gbText before they are compared
        // with the name.
        EXPECT_EQ(effect->name(), gbText(c.arrival));
        for (std::int32_t direction : {1, 5}) {
            effect->setDirection(direction);
            EXPECT_EQ(effect->name(), gbText(c.leaving)) << direction;
        }
    }
}

} // namespace
