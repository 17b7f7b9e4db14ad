/*
 * Writes effects and effect scripts to object streams, reads them back and checks both the bytes
 * and the repaired links between objects. Sound effects must survive a round trip byte for byte.
 * RawRecord and StoredActor write records that the ordinary classes would not, with missing,
 * foreign or repeated references. Reading must then rebuild owners and parents from the place an
 * object is found in, replace what is missing, and throw where no sensible text is left.
 */
#include "EffectTestSupport.h"

#include "model/effects/CompressEffect.h"
#include "model/effects/ExImplodeEffect.h"
#include "model/effects/FadeEffect.h"
#include "model/effects/FlyInEffect.h"
#include "model/effects/NoEffect.h"
#include "model/effects/RotateEffect.h"
#include "model/effects/SlideEffect.h"
#include "model/effects/SpinExpandEffect.h"
#include "model/effects/TimeRefs.h"
#include "model/effects/TypewriterEffect.h"
#include "model/effects/WaveEffect.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every sub-effect of a letter effect, with settings away from the defaults.
void vary(InOutEffect& effect, int seed)
{
    // The seed makes each sub-effect's settings differ, so two that were swapped in the stream
    // would show. With the seeds used here, 1 to 7, the start percentage stays below the end and
    // the period, at most 700, fits its 16 bits.
    effect.setDirection(seed % 3);
    effect.setStartPercent(seed);
    effect.setEndPercent(50 + seed);
    effect.getPrimaryCurve().curve = std::uint8_t(seed);
    effect.getPrimaryCurve().periodic = true;
    effect.getPrimaryCurve().period = std::int16_t(100 * seed);
    effect.getVerticalCurve().damped = true;
    effect.getVerticalCurve().phase = seed;
}

// The checks on single values name what was lost, while the second writing compared with the first
// also catches fields that no check looks at.
TEST(EffectStreamTest, EveryEffectRoundTripsWithItsSubEffects)
{
    struct Case {
        // Returns a new effect that the loop takes over.
        std::function<Effect*()> make;
        std::function<void(const Effect&)> check;
    };
    const Case cases[] = {
        {[] {
             auto* slide = new SlideEffect(nullptr);
             slide->setPlacement(12);
             slide->setPoint(-7, 9);
             slide->setScale(2.5f, 0.75f);
             vary(*slide, 3);
             return slide;
         },
         [](const Effect& e) {
             auto& slide = dynamic_cast<const SlideEffect&>(e);
             EXPECT_EQ(slide.getPlacement(), 12);
             EXPECT_EQ(slide.getPointX(), -7);
             EXPECT_EQ(slide.getWidthScale(), 2.5f);
             EXPECT_EQ(slide.getHeightScale(), 0.75f);
         }},
        {[] {
             auto* fade = new FadeEffect(nullptr, true);
             vary(*fade, 4);
             return fade;
         },
         [](const Effect& e) { EXPECT_TRUE(dynamic_cast<const FadeEffect&>(e).isShowHide()); }},
        {[] {
             auto* rotate = new RotateEffect(nullptr);
             rotate->setAngle(-45);
             return rotate;
         },
         [](const Effect& e) { EXPECT_EQ(const_cast<RotateEffect&>(dynamic_cast<const RotateEffect&>(e)).getAngle(), -45); }},
        {[] { return new NoEffect(nullptr); }, [](const Effect&) {}},
        {[] {
             auto* spin = new SpinExpandEffect();
             spin->letterPercent = 70;
             // Too large for a signed 16-bit number. The record keeps two bytes for it, so reading
             // them as signed would give 40000 - 65536 = -25536.
             spin->angle = 40000;
             vary(spin->slide(), 1);
             vary(spin->fade(), 2);
             spin->rotate().setAngle(90);
             return spin;
         },
         [](const Effect& e) {
             auto& spin = dynamic_cast<const SpinExpandEffect&>(e);
             EXPECT_EQ(spin.angle, 40000);
             EXPECT_EQ(spin.rotate().getAngle(), 90);
             // The parent must be the effect just read, not the one that was written.
             EXPECT_EQ(spin.fade().getParentEffect(), &spin);
         }},
        {[] {
             auto* fly = new FlyInEffect();
             // One third has no exact binary form, so the exact comparison below holds only if all
             // bits of the double are kept.
             fly->spacingFactor = 1.0 / 3.0;
             fly->overlapPercent = 10;
             fly->fadePercent = 90;
             vary(fly->fade(), 5);
             return fly;
         },
         [](const Effect& e) { EXPECT_EQ(dynamic_cast<const FlyInEffect&>(e).spacingFactor, 1.0 / 3.0); }},
        {[] {
             auto* compress = new CompressEffect();
             // The settings are away from the defaults, but the slide inside is left alone: the 17
             // checked below is what the effect gives its own slide.
             compress->spacing = -3;
             compress->alignment = 2;
             return compress;
         },
         [](const Effect& e) { EXPECT_EQ(dynamic_cast<const CompressEffect&>(e).slide().getPlacement(), 17); }},
        {[] {
             auto* wave = new WaveEffect();
             wave->waves = -4;
             vary(wave->slide(), 6);
             return wave;
         },
         [](const Effect& e) { EXPECT_EQ(dynamic_cast<const WaveEffect&>(e).waves, -4); }},
        {[] { return new TypewriterEffect(); },
         [](const Effect& e) {
             // The two fades differ only in this flag, so reading them in the wrong order would be
             // noticed.
             auto& typewriter = dynamic_cast<const TypewriterEffect&>(e);
             EXPECT_TRUE(typewriter.showFade().isShowHide());
             EXPECT_FALSE(typewriter.plainFade().isShowHide());
         }},
        {[] {
             auto* implode = new ExImplodeEffect();
             implode->radius = 240;
             // A negative percentage, which must not come back as a large positive one.
             implode->fadePercent = -1;
             vary(implode->slide(), 7);
             return implode;
         },
         [](const Effect& e) { EXPECT_EQ(dynamic_cast<const ExImplodeEffect&>(e).radius, 240); }},
    };
    for (const Case& c : cases) {
        // Owns the effect until the end of the round, also when reading throws.
        std::unique_ptr<Effect> effect(c.make());
        SCOPED_TRACE(effect->classId());
        const Bytes bytes = writeObjectStream(effect.get());
        auto read = readObjectStream<Effect>(bytes);
        EXPECT_EQ(read->classId(), effect->classId());
        c.check(*read);
        EXPECT_EQ(hexOf(writeObjectStream(read.get())), hexOf(bytes));
    }
}

TEST(EffectStreamTest, BodiesHoldCurvesInPlaceAndFactorsAsBitPatterns)
{
    SlideEffect slide(nullptr);
    // The class number follows the leading 01 in two bytes: 0C F2 is 3314. The curves have no such
    // head, as they are written straight into the body, nine bytes each, with 03 E8 for 1000. The
    // percentages are 0 and 64, which is 100. The last two groups are the scales, 1.0 as a float
    // being 3F 80 00 00.
    EXPECT_EQ(hexOf(objectRecordBytes(&slide)),
              "01 0C F2 "                                        // record of class 3314
              "00 00 00 02 00 "                                  // direction, no owner
              "00 00 03 E8 00 00 00 00 00 00 00 03 E8 00 00 00 00 00 " // two curves in place
              "00 00 00 00 00 00 00 64 00 "                      // percentages, no parent
              "00 00 00 0D 00 00 00 00 00 00 00 00 3F 80 00 00 3F 80 00 00");
    FlyInEffect fly;
    fly.spacingFactor = -2.0;
    const std::string flyBytes = hexOf(objectRecordBytes(&fly));
    // Each byte takes three characters in the text, so this compares the first 18 bytes. C0 and
    // seven zero bytes are the double -2.0, high byte first.
    EXPECT_EQ(flyBytes.substr(0, 3 * 18), "01 13 31 00 00 00 02 00 32 C0 00 00 00 00 00 00 00 05 ");
}

TEST(EffectStreamTest, ReadingMakesWhatAScriptHoldsItsOwnAndTopLevel)
{
    // An effect stored with another owner and a parent, sub-effects stored with owners of
    // their own, a missing sub-effect and a holder without its inner reference.
    auto* spin = new SpinExpandEffect();
    // A script that will not own the effect after reading. It exists just to be named as the
    // slide's owner in the stream.
    EffectScript other(nullptr, 1, new TimeRefHolder(0), new TimeRefHolder(0));
    // Built with the spin as its parent and then given a foreign owner, so its stored links
    // disagree with where it is found.
    auto* slide = new SlideEffect(spin);
    slide->setPoint(11, 12);
    slide->setOwner(&other);
    NoEffect notARotation(nullptr);
    // Follows the order the reader expects: direction, owner, letter percentage, angle, then
    // slide, fade and rotation. The fade is missing.
    RawRecord storedSpin(ClassIds::SpinExpandEffect, [&](ObjOutputStream& out) {
        out << std::int32_t(2);
        out.writeObject(nullptr);
        out << std::uint8_t(50) << std::int16_t(360);
        out.writeObject(slide);
        out.writeObject(nullptr);
        out.writeObject(&notARotation); // another class where a rotation belongs
    });
    // A holder that is there but refers to nothing, unlike the script's end time below, which has
    // no holder at all.
    RawRecord emptyHolder(ClassIds::TimeRefHolder, [](ObjOutputStream& out) { out.writeObject(nullptr); });
    RawRecord script(ClassIds::EffectScript, [&](ObjOutputStream& out) {
        out << std::int32_t(2);
        out.writeObject(nullptr);
        out.writeObject(&storedSpin);
        out.writeObject(&emptyHolder);
        out.writeObject(nullptr);
    });
    const Bytes bytes = writeObjectStream(&script);
    // The bytes are complete, so the originals can go before reading. Whatever the read script
    // holds must come from the stream.
    delete slide;
    delete spin;
    std::unique_ptr<EffectScript> read;
    ASSERT_NO_THROW(read = readFirst<EffectScript>(bytes));
    ASSERT_NE(read, nullptr);
    auto* readSpin = dynamic_cast<SpinExpandEffect*>(read->getEffect());
    ASSERT_NE(readSpin, nullptr);
    EXPECT_EQ(readSpin->getOwner(), read.get());
    EXPECT_EQ(readSpin->slide().getPointX(), 11);
    // The owner is the script the effect was found in, although the stream named another one.
    EXPECT_EQ(readSpin->slide().getOwner(), read.get());
    EXPECT_EQ(readSpin->fade().getParentEffect(), readSpin);
    // A new rotation stands in for the NoEffect, with the 360 that the spin's record also holds as
    // its angle.
    EXPECT_EQ(readSpin->rotate().getAngle(), 360);
    // Both the empty holder and the missing one read as time 0.
    EXPECT_EQ(read->getStartTime(), 0);
    EXPECT_EQ(read->getEndTime(), 0);
    // Setting and reading back shows that the repaired times are real holders that can still be
    // moved.
    read->setEndTime(700);
    EXPECT_EQ(read->getEndTime(), 700);
    read->setStartTime(300);
    EXPECT_EQ(read->getStartTime(), 300);

    // An effect of another class becomes a NoEffect.
    RawRecord holder(ClassIds::TimeRefHolder, [](ObjOutputStream& out) { out.writeObject(nullptr); });
    RawRecord stray(ClassIds::EffectScript, [&](ObjOutputStream& out) {
        out << std::int32_t(0);
        out.writeObject(nullptr);
        out.writeObject(&holder); // not an effect
        out.writeObject(nullptr);
        out.writeObject(nullptr);
    });
    // Assigning releases the script from the first half of the test.
    read = readFirst<EffectScript>(writeObjectStream(&stray));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getEffect()->classId(), ClassIds::NoEffect);
    EXPECT_EQ(read->getEffect()->getOwner(), read.get());
}

// A text-effect actor whose stored references the test chooses.
class StoredActor : public TextEffectActor {
public:
    using Refs = std::function<void(ObjOutputStream&, StoredActor&)>;
    StoredActor(TextActor* text, Refs refs)
        : TextEffectActor(text, 0, 0, 80, 20)
        , refs_(std::move(refs))
    {
    }
    // Calls the container's write and skips that of TextEffectActor, so the children are stored as
    // usual but the five references after them, three phases, text and letters, come from the
    // test.
    void write(ObjOutputStream& out) override
    {
        ContainerActor::write(out);
        refs_(out, *this);
    }

private:
    Refs refs_;
};

using StoredEffectActorTest = ScriptFixture;

TEST_F(StoredEffectActorTest, WhatTheActorReadsIsItsOwnOrRepaired)
{
    // The regular way to store the phases, shared by the cases that damage something else.
    const auto phases = [](ObjOutputStream& out, StoredActor& actor) {
        for (int phase = 0; phase < 3; ++phase)
            out.writeObject(actor.phaseScript(phase));
    };
    // Captured by reference, because each round builds a new actor after the case list already
    // exists.
    TextActor* elsewhere = nullptr;
    struct Case {
        const char* what;
        StoredActor::Refs refs;
        // True where reading must throw: without a text of its own the actor cannot be repaired.
        // Letters and phases can be made anew.
        bool damaged;
    };
    const Case cases[] = {
        {"no text",
         [&](ObjOutputStream& out, StoredActor& actor) {
             phases(out, actor);
             out.writeObject(nullptr);
             out.writeObject(actor.getLetters());
         },
         true},
        {"a text that is not a child",
         [&](ObjOutputStream& out, StoredActor& actor) {
             phases(out, actor);
             out.writeObject(elsewhere);
             out.writeObject(actor.getLetters());
         },
         true},
        {"a child of another class",
         [&](ObjOutputStream& out, StoredActor& actor) {
             phases(out, actor);
             out.writeObject(actor.children().back());
             out.writeObject(actor.getLetters());
         },
         true},
        {"no letters",
         [&](ObjOutputStream& out, StoredActor& actor) {
             phases(out, actor);
             out.writeObject(actor.getSourceText());
             out.writeObject(nullptr);
         },
         false},
        {"phases missing, repeated or foreign",
         [&](ObjOutputStream& out, StoredActor& actor) {
             // Phase 0 is missing, phase 1 holds the script of phase 2, and phase 2 holds it
             // again.
             out.writeObject(nullptr);
             out.writeObject(actor.phaseScript(2));
             out.writeObject(actor.phaseScript(2));
             out.writeObject(actor.getSourceText());
             out.writeObject(actor.getLetters());
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* inner = new TextActor("AB", 0, 0, 0, 80, 20);
        StoredActor stored(inner, c.refs);
        // Puts the other text one level deeper. It is in the same tree and stream, but not a
        // direct child of the actor.
        auto* group = new ContainerActor(0, 0, 0, 0);
        stored.appendChild(group);
        elsewhere = new TextActor("CD", 0, 0, 0, 10, 10);
        group->appendChild(elsewhere);
        stored.appendChild(new Actor(1, 1, 1, 1));
        stored.setEffect(2, new WaveEffect());
        stored.rebuild();
        const Bytes bytes = writeObjectStream(&stored);
        if (c.damaged) {
            EXPECT_THROW(readObjectStream<TextEffectActor>(bytes), LorpException);
            // Nothing was read, so the checks for repaired actors do not apply.
            continue;
        }
        std::unique_ptr<TextEffectActor> read;
        ASSERT_NO_THROW(read = readObjectStream<TextEffectActor>(bytes));
        ASSERT_NE(read->getLetters(), nullptr);
        ScriptTable* table = read->findScriptTable(TriggerEvents::SceneStart);
        for (int phase = 0; phase < 3; ++phase) {
            EffectScript* script = read->phaseScript(phase);
            ASSERT_NE(script, nullptr) << phase;
            // A phase script must aim at the actor read and also sit in a group of its scene start
            // table. One without the other would leave it out of the run or acting on something
            // else.
            EXPECT_EQ(script->getTarget(), read.get());
            EXPECT_NE(table->findGroupOf(script), nullptr);
        }
        // The script stored twice may serve one phase only, and the other needs its own.
        EXPECT_NE(read->phaseScript(1), read->phaseScript(2));
        // Makes the actor build its letters again, which shows that a letters container made
        // during reading is really in use.
        read->notifyChanged();
        EXPECT_FALSE(read->getLetters()->children().empty());
    }
}

TEST_F(StoredEffectActorTest, AnEffectAScriptHoldsIsReadAsTopLevel)
{
    auto* text = place(new TextActor("AB", 0, 0, 0, 80, 20));
    auto* effects = place(new TextEffectActor(text, 0, 0, 80, 20));
    auto* fly = new FlyInEffect();
    effects->setEffect(0, fly);
    auto* slide = new SlideEffect(nullptr);
    slide->setPlacement(0);
    effects->setEffect(1, slide);
    // Stored this way, the slide would wait for a letter effect to drive it and would do nothing
    // by itself in phase 1.
    slide->setParentEffect(fly); // stored as if a letter effect drove it
    auto read = roundTrip(effects);
    auto* readSlide = dynamic_cast<SlideEffect*>(read->getEffect(1));
    ASSERT_NE(readSlide, nullptr);
    // The script holds the slide directly, and that place outweighs the stored parent.
    EXPECT_TRUE(readSlide->isTopLevel());
    read->notifyChanged();
    EXPECT_EQ(positionOf(read->getSourceText()), (POINT{0, 0}));
    ASSERT_EQ(read->phaseScript(1)->actorList().size(), 1u);
    const auto paths = sceneStartScripts<WaypointScript>(read->phaseScript(1)->actorList()[0]);
    ASSERT_EQ(paths.size(), 1u); // the view phase slides its copy out
    int x = 0, y = 0;
    paths[0]->getWaypointPosition(x, y);
    // The text is 80 wide and starts at 0, so sliding out to the left ends at 0 - 80 = -80 with y
    // unchanged.
    EXPECT_EQ((POINT{x, y}), (POINT{-80, 0}));
}

} // namespace
