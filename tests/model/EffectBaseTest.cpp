/*
 * Checks the parts that effects share: how a direction is found, how percentages cut a piece out
 * of a time span, how start and end times hang on each other, and how a text is split into copies.
 * Directions and spans are tested on effects directly, with the owner's phase used where the mode
 * asks for it. Time references form chains, so setting one may move the one below it or just
 * change its own offset.
 */
#include "EffectTestSupport.h"

#include "model/effects/FlyInEffect.h"
#include "model/effects/NoEffect.h"
#include "model/effects/SplitSettings.h"
#include "model/effects/TimeRefs.h"
#include "model/actors/RectangleActor.h"

#include <gtest/gtest.h>

namespace {

using EffectBaseTest = EffectFixture;

// Mode 2 gives 0 in phase 0 and 1 in phases 1 and 2. Another mode is returned as it is, even 7.
TEST_F(EffectBaseTest, DirectionTwoAsksTheOwnersPhaseAndAnyOtherModeWins)
{
    const struct {
        int phase;
        std::int32_t mode;
        std::int32_t direction;
    } cases[] = {
        {0, 2, 0}, {1, 2, 1}, {2, 2, 1}, {0, 1, 1}, {2, 0, 0}, {1, 7, 7},
    };
    for (const auto& c : cases) {
        Effect* effect = effects->getEffect(c.phase);
        effect->setDirection(c.mode);
        EXPECT_EQ(effect->getDirection(), c.direction) << c.phase << " " << c.mode;
    }
    // Without an owner there is no phase to ask, and the direction is 0.
    NoEffect alone(nullptr);
    EXPECT_EQ(alone.getDirection(), 0);

    // A sub-effect asks its letter effect's script.
    auto* fly = new FlyInEffect();
    // The actor takes the effect over, so the test does not delete it.
    effects->setEffect(2, fly);
    EXPECT_EQ(fly->slide().getOwner(), phase(2));
    EXPECT_EQ(fly->slide().getDirection(), 1);
}

// For direction 1 the offsets are the span less the opposite offset. With 0 to 5 percent of 999,
// the forward offsets are 0 and 49, as 49.95 is cut off, and mirrored they are 999 - 49 = 950 and
// 999 - 0 = 999. A negative span works alike: 10 to 50 percent of -1000 gives -100 and -500,
// mirrored -500 and -900.
TEST_F(EffectBaseTest, TheLeavingFormMirrorsTheSubSpan)
{
    const struct {
        std::int32_t startPercent, endPercent, direction, span, startOffset, endOffset;
    } cases[] = {
        {0, 100, 0, 1000, 0, 1000},     {0, 100, 1, 1000, 0, 1000}, {0, 5, 0, 999, 0, 49},
        {0, 5, 1, 999, 950, 999},       {20, 70, 0, 0, 0, 0},       {20, 70, 1, 0, 0, 0},
        {10, 50, 0, -1000, -100, -500}, {10, 50, 1, -1000, -500, -900},
    };
    NoEffect effect(nullptr);
    for (const auto& c : cases) {
        effect.setStartPercent(c.startPercent);
        effect.setEndPercent(c.endPercent);
        effect.setDirection(c.direction);
        EXPECT_EQ(effect.startOffset(c.span), c.startOffset) << c.direction << " " << c.span;
        EXPECT_EQ(effect.endOffset(c.span), c.endOffset) << c.direction << " " << c.span;
    }
}

TEST(TimeRefTest, OffsetsFollowOrDragTheirBase)
{
    TimeRefHolder base(1000);
    TimeRefHolder unlocked(&base, 500, false);
    // The last argument decides what setTime does: a locked offset stays and moves its base, an
    // unlocked one changes and leaves its base alone unless the time falls before it.
    TimeRefHolder locked(&unlocked, 0, true);
    EXPECT_EQ(locked.getTime(), 1500);

    unlocked.setTime(1800); // after its base: the offset follows
    EXPECT_EQ(base.getTime(), 1000);
    EXPECT_EQ(unlocked.getTime(), 1800);
    unlocked.setTime(800); // 200 before its base: the base goes along, the offset is 0
    EXPECT_EQ(base.getTime(), 800);
    EXPECT_EQ(static_cast<OffsetTimeRef*>(unlocked.getInner())->getOffset(), 0);
    locked.setTime(1300); // the base moves, the offset stays
    // The locked holder hands 1300 down to the unlocked one, which is after its own base at 800
    // and so takes up the difference as an offset of 500.
    EXPECT_EQ(unlocked.getTime(), 1300);
    EXPECT_EQ(static_cast<OffsetTimeRef*>(locked.getInner())->getOffset(), 0);
    EXPECT_EQ(base.getTime(), 800);
}

TEST(TimeRefTest, AHolderThatGoesLeavesItsOffsetsTheirTimes)
{
    // On the heap, so that it can go while the two holders built on it still live.
    auto base = std::make_unique<TimeRefHolder>(1000);
    TimeRefHolder unlocked(base.get(), 500, false);
    TimeRefHolder locked(&unlocked, 100, true);
    base.reset();
    EXPECT_EQ(unlocked.getTime(), 1500);
    EXPECT_EQ(locked.getTime(), 1600);
    locked.setTime(2000);
    // The locked offset of 100 still holds: 2000 - 100 = 1900.
    EXPECT_EQ(unlocked.getTime(), 1900);
    // Earlier than the vanished base's 1000, but there is nothing left to drag along.
    unlocked.setTime(700);
    EXPECT_EQ(unlocked.getTime(), 700);
}

// An effect script whose start and end are offsets from each other: only a stored
// script can hold such a circle, and reading it must not hang.
TEST(TimeRefTest, ACircleOfStoredOffsetsEnds)
{
    // Each record has to name a holder that is built later, so the lambdas capture these pointers
    // by reference. They are filled in before anything is written.
    RawRecord* startHolder = nullptr;
    RawRecord* endHolder = nullptr;
    RawRecord fromEnd(ClassIds::OffsetTimeRef, [&](ObjOutputStream& out) {
        out << std::int32_t(100) << false;
        out.writeObject(endHolder);
    });
    RawRecord fromStart(ClassIds::OffsetTimeRef, [&](ObjOutputStream& out) {
        out << std::int32_t(200) << true;
        out.writeObject(startHolder);
    });
    RawRecord start(ClassIds::TimeRefHolder, [&](ObjOutputStream& out) { out.writeObject(&fromEnd); });
    RawRecord end(ClassIds::TimeRefHolder, [&](ObjOutputStream& out) { out.writeObject(&fromStart); });
    startHolder = &start;
    endHolder = &end;
    RawRecord script(ClassIds::EffectScript, [&](ObjOutputStream& out) {
        out << std::int32_t(0);
        out.writeObject(nullptr);
        out.writeObject(nullptr);
        out.writeObject(&start);
        out.writeObject(&end);
    });
    auto read = readObjectStream<EffectScript>(writeObjectStream(&script));
    // The results are not compared, since a circle has no proper time. What counts is that the
    // getters and setters return.
    read->getStartTime();
    read->getEndTime();
    read->setStartTime(50);
    read->setEndTime(900);
    EXPECT_EQ(read->getKind(), 127);
}

TEST(SplitSettingsTest, AWholeTextSplitIsOneCopyAndTheListsEntriesAreLeftAlone)
{
    TextActor source("text", 0x00FF0000, 5, 6, 70, 20);
    TextActor earlier("earlier", 0, 0, 0, 10, 10);
    // The list does not own its entries. Both actors live on the stack, so a split that deleted
    // old entries would crash here.
    OwnedPtrVector<Actor> list(false);
    list.push_back(&earlier);
    SplitSettings::instance().split(list, &source, false);
    ASSERT_EQ(list.size(), 1u);
    auto* copy = dynamic_cast<TextActor*>(list[0]);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &source);
    EXPECT_EQ(copy->getText(), "text");
    EXPECT_EQ(positionOf(copy), (POINT{5, 6}));
    // The split made this copy and the list will not delete it.
    delete copy;

    // Only text actors split by letter.
    RectangleActor shape(0x00FF00, 0, 0, 10, 10);
    list.push_back(&earlier);
    // Asking for letters from a shape empties the list and adds nothing. The old entries are
    // dropped without being deleted.
    SplitSettings::instance().split(list, &shape, true);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(earlier.getText(), "earlier");
}

} // namespace
