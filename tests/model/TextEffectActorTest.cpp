/*
 * Checks text effects: an actor that takes in a text actor and plays it through three phases,
 * arrival, view and leaving, by means of generated copies. Each phase has a script that owns an
 * effect. A rebuild asks the effects for new actors, which are kept in a separate letters
 * container and not among the actor's children. Pointers to generated actors therefore have to be
 * fetched after a rebuild. The later tests drive the same machinery through menu command ids, and
 * cover removal, copying and the placement used in a presentation.
 */
#include "EffectTestSupport.h"

#include "framework/properties/PropertyDescriptor.h"
#include "framework/undo/ChangeManager.h"
#include "model/effects/CompressEffect.h"
#include "model/effects/EffectCommands.h"
#include "model/effects/ExImplodeEffect.h"
#include "model/effects/FadeEffect.h"
#include "model/effects/FlyInEffect.h"
#include "model/effects/NoEffect.h"
#include "model/effects/SlideEffect.h"
#include "model/effects/SpinExpandEffect.h"
#include "model/effects/TimeRefs.h"
#include "model/effects/TypewriterEffect.h"
#include "model/effects/WaveEffect.h"
#include "model/visitors/DesignVisitor.h"
#include "model/tree/ElementList.h"
#include "platform/text/Gb2312.h"
#include "support/AnnouncementLog.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Reads all three phase scripts without a null test, so it may only be called while none of them
// has been deleted.
std::vector<std::pair<std::int32_t, std::int32_t>> phaseTimes(const TextEffectActor* effects)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> times;
    for (int phase = 0; phase < 3; ++phase)
        times.emplace_back(effects->phaseScript(phase)->getStartTime(), effects->phaseScript(phase)->getEndTime());
    return times;
}

using TextEffectActorTest = ScriptFixture;

TEST_F(TextEffectActorTest, ThePhasesShareTheScenesTimeAsOneChain)
{
    // Each phase gets a third of the scene, with the remainder dropped: 599999 / 3 is 199999, so
    // the chain ends at 599997. From 600000 upwards the scene's length is not used, and the phases
    // share 10000, which gives 3333 each.
    const struct {
        std::int32_t duration;
        std::vector<std::pair<std::int32_t, std::int32_t>> times;
    } cases[] = {
        {9000, {{0, 3000}, {3000, 6000}, {6000, 9000}}},
        {0x7FFFFFFF, {{0, 3333}, {3333, 6666}, {6666, 9999}}},
        {600000, {{0, 3333}, {3333, 6666}, {6666, 9999}}},
        {599999, {{0, 199999}, {199999, 399998}, {399998, 599997}}},
    };
    for (const auto& c : cases) {
        // The duration is set before the actor is made, because construction is when the phase
        // times are worked out.
        scene()->setDuration(c.duration);
        auto* text = place(new TextActor("AB", 0, 100, 50, 80, 20));
        auto* effects = place(new TextEffectActor(text, 100, 50, 80, 20));
        EXPECT_EQ(phaseTimes(effects), c.times) << c.duration;
    }

    scene()->setDuration(9000);
    auto* effects = place(new TextEffectActor(place(new TextActor("AB", 0, 0, 0, 80, 20)), 0, 0, 80, 20));
    // Moving the middle start stretches the arrival to 4000 so that no gap opens. The later phases
    // keep their length of 3000 and move along, even past the scene's end at 9000.
    effects->phaseScript(1)->setStartTime(4000);
    EXPECT_EQ(phaseTimes(effects), (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 4000}, {4000, 7000}, {7000, 10000}}));
    effects->phaseScript(0)->setEndTime(1000); // a shorter arrival moves what follows
    EXPECT_EQ(phaseTimes(effects), (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 1000}, {1000, 4000}, {4000, 7000}}));
    // The view now runs from 1000 to 1500, and the leaving follows directly.
    effects->phaseScript(1)->setDuration(500);
    EXPECT_EQ(effects->phaseScript(2)->getStartTime(), 1500);
}

TEST_F(TextEffectActorTest, TheTextMovesInAtTheOriginWithoutAnUndoStep)
{
    auto* text = place(new TextActor("AB", 0, 100, 50, 80, 20));
    // Clears what placing the text may have recorded, so that canUndo below speaks only of the
    // effect actor.
    ChangeManager::discardHistory();
    auto* effects = place(new TextEffectActor(text, 100, 50, 80, 20));
    EXPECT_FALSE(ChangeManager::instance()->canUndo());
    EXPECT_EQ(text->getParent(), effects);
    ASSERT_EQ(effects->children().size(), 1u);
    // The text sits at the origin of its new parent, which stands at the text's former position,
    // so the text stays where it was in the scene.
    EXPECT_EQ(positionOf(text), (POINT{0, 0}));
    EXPECT_EQ(positionOf(effects), (POINT{100, 50}));
    EXPECT_EQ(sizeOf(effects), (SIZE{80, 20}));
    const CompositeActor* letters = effects->getLetters();
    // The letters container has no parent and is not shown. It is reached only through getLetters,
    // which is why the actor has just one child.
    EXPECT_EQ(letters->getParent(), nullptr);
    EXPECT_FALSE(letters->isShown());
    EXPECT_EQ(sizeOf(letters), (SIZE{32000, 32000}));
    for (int phase = 0; phase < 3; ++phase) {
        EffectScript* script = effects->phaseScript(phase);
        EXPECT_EQ(script->getTarget(), effects);
        EXPECT_EQ(script->getPhase(), phase);
        std::string description;
        script->description(description);
        EXPECT_EQ(description, gbText(u8"无效果"));
    }
    // A phase outside 0 to 2 is answered with null.
    EXPECT_EQ(effects->getEffect(3), nullptr);
    EXPECT_TRUE(effects->hasOnlyNoEffects());
}

TEST_F(TextEffectActorTest, EveryAnnouncedChangeRebuildsButReadingKeepsWhatWasStored)
{
    auto* effects = place(new TextEffectActor(place(new TextActor("AB", 0, 0, 0, 80, 20)), 0, 0, 80, 20));
    effects->setEffect(0, new FlyInEffect());
    // The generated actors are looked at only after an explicit rebuild, as setEffect is not
    // relied on to produce them.
    effects->rebuild();
    ASSERT_EQ(effects->getLetters()->children().size(), 4u); // two letters, the view and leaving copies
    Actor* old = effects->getLetters()->children()[0];
    // The log listens to one generated letter. If a rebuild deletes that letter, it announces
    // Gone, which is how the test notices the rebuild.
    AnnouncementLog log(old);

    effects->appendChild(new Actor(0, 0, 1, 1)); // announces an addition: no rebuild
    EXPECT_TRUE(log.kinds.empty());
    // This rebuild deletes the letter behind old, so the pointer must not be used from here on and
    // child 0 is fetched anew.
    effects->setPosition(30, 40, Actor::Record, false);
    EXPECT_EQ(log.kinds, std::vector<int>{UpdateData::Gone});
    ASSERT_EQ(effects->getLetters()->children().size(), 4u);
    // The name serves as a mark: a newly generated letter would have the default name, so finding
    // "stored" after reading proves that the letters came from the stream.
    effects->getLetters()->children()[0]->setName("stored");

    auto read = roundTrip(effects);
    ASSERT_EQ(read->getLetters()->children().size(), 4u);
    EXPECT_EQ(read->getLetters()->children()[0]->getName(), "stored");
    ASSERT_EQ(read->getLetters()->children()[0]->getParent(), read->getLetters());
    EXPECT_EQ(sceneStartScripts<WaypointScript>(read->getLetters()->children()[0]).size(), 1u);
    EXPECT_EQ(read->getEffect(0)->classId(), ClassIds::FlyInEffect);
    // These links are pointers between objects, so reading has to set them up to the new copies
    // and not merely restore values.
    EXPECT_EQ(read->getEffect(0)->getOwner(), read->phaseScript(0));
    EXPECT_EQ(read->phaseScript(0)->getTarget(), read.get());
    // An announced change does rebuild the copy, and the mark gives way to the default name.
    read->notifyChanged();
    EXPECT_EQ(read->getLetters()->children()[0]->getName(), gbText(u8"无标题"));
}

TEST_F(TextEffectActorTest, PlayingTheSceneDrivesTheGeneratedActors)
{
    scene()->setDuration(9000);
    auto* effects = place(new TextEffectActor(place(new TextActor("AB", 0, 0, 0, 80, 20)), 0, 0, 80, 20));
    effects->setEffect(0, new FadeEffect(nullptr, false));
    effects->rebuild();
    // Taken after the rebuild, since that call replaces the actors the lists point to.
    const Actor* arriving = effects->phaseScript(0)->actorList()[0];
    const Actor* viewed = effects->phaseScript(1)->actorList()[0];
    manager.applyViewSettings(scene());
    // With phases of 3000 each, 1500 is halfway through the arrival, and a fade up to 10000 has
    // reached 5000. At 4500 the view is running, so only its copy is visible.
    manager.setCurrentTime(1500);
    EXPECT_TRUE(arriving->isCurrentVisible());
    EXPECT_EQ(arriving->getCurrentBrightness(), 5000);
    EXPECT_FALSE(viewed->isCurrentVisible());
    manager.setCurrentTime(4500);
    EXPECT_FALSE(arriving->isCurrentVisible());
    EXPECT_TRUE(viewed->isCurrentVisible());
}

// Records the elements a walk meets.
class ElementRecorder : public DesignVisitor {
public:
    // Stores borrowed pointers, which the test compares by identity and never follows.
    void visitElement(DesignElement* element) override { met.push_back(element); }
    std::vector<DesignElement*> met;
};

TEST_F(TextEffectActorTest, WalksRelinkingAndDeletingReachTheGeneratedActors)
{
    auto* effects = place(new TextEffectActor(place(new TextActor("AB", 0, 0, 0, 80, 20)), 0, 0, 80, 20));
    effects->setEffect(0, new TypewriterEffect());
    effects->rebuild();
    // Two letters, and the copies of the view and the leaving.
    const auto& generated = effects->getLetters()->children();
    ASSERT_EQ(generated.size(), 4u);

    ElementRecorder walk;
    // The letters are not children of the actor, so the walk finds them only if accept passes into
    // the container too.
    effects->accept(walk);
    for (Actor* actor : generated)
        EXPECT_NE(std::find(walk.met.begin(), walk.met.end(), actor), walk.met.end());

    // Relinking mends the chain of a generated actor's scripts.
    const auto shows = sceneStartScripts<ActionScript>(generated[0], ActionKinds::Show);
    ASSERT_FALSE(shows.empty());
    const auto& chain = shows[0]->group()->scripts();
    ASSERT_GE(chain.size(), 2u);
    // The first link is broken on purpose. Calling relinkScripts on the effect actor has to reach
    // the letters' own script groups to restore it.
    chain[0]->setNext(nullptr);
    effects->relinkScripts();
    EXPECT_EQ(chain[0]->getNext(), chain[1]);

    effects->deleteScripts();
    for (Actor* actor : generated)
        EXPECT_EQ(actor->findScriptTable(TriggerEvents::SceneStart), nullptr);
}

class EffectCommandTest : public ScriptFixture {
protected:
    TextActor* newText() { return place(new TextActor("AB", 0x00204080, 100, 50, 80, 20)); }
};

TEST_F(EffectCommandTest, EachEffectCommandGivesItsPhaseItsEffect)
{
    // The last column counts the actors made for the chosen phase: two where the effect treats A
    // and B separately, one where it moves the text as a whole. Ids 23031 to 23038 set the
    // arrival, phase 0, and 23041 to 23048 the same effects for the leaving, phase 2.
    const struct {
        int id;
        std::int32_t phase;
        ClassId effect;
        std::size_t made;
    } cases[] = {
        {23031, 0, ClassIds::SlideEffect, 1},      {23032, 0, ClassIds::SpinExpandEffect, 2},
        {23033, 0, ClassIds::WaveEffect, 2},       {23034, 0, ClassIds::FlyInEffect, 2},
        {23035, 0, ClassIds::CompressEffect, 2},   {23036, 0, ClassIds::ExImplodeEffect, 2},
        {23037, 0, ClassIds::TypewriterEffect, 2}, {23038, 0, ClassIds::NoEffect, 1},
        {23041, 2, ClassIds::SlideEffect, 1},      {23042, 2, ClassIds::SpinExpandEffect, 2},
        {23043, 2, ClassIds::WaveEffect, 2},       {23044, 2, ClassIds::FlyInEffect, 2},
        {23045, 2, ClassIds::CompressEffect, 2},   {23046, 2, ClassIds::ExImplodeEffect, 2},
        {23047, 2, ClassIds::TypewriterEffect, 2}, {23048, 2, ClassIds::NoEffect, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        TextActor* text = newText();
        // The flag starts with the opposite of the expected answer, here and in the second call,
        // so that a call that left it untouched would fail.
        bool made = false;
        TextEffectActor* effects = chooseEffect(c.id, text, made);
        ASSERT_NE(effects, nullptr);
        EXPECT_TRUE(made);
        // chooseEffect moves the text into the new actor but leaves placing that actor in the
        // scene to the caller.
        place(effects);
        EXPECT_EQ(effects->getSourceText(), text);
        for (std::int32_t phase = 0; phase < 3; ++phase) {
            const ClassId expected = phase == c.phase ? c.effect : ClassIds::NoEffect;
            EXPECT_EQ(effects->getEffect(phase)->classId(), expected) << phase;
            EXPECT_EQ(effects->getEffect(phase)->getOwner(), effects->phaseScript(phase));
        }
        if (c.effect == ClassIds::SlideEffect)
            EXPECT_EQ(static_cast<SlideEffect*>(effects->getEffect(c.phase))->getPlacement(), 0);
        const auto& letters = effects->phaseScript(c.phase)->actorList();
        ASSERT_EQ(letters.size(), c.made);
        const std::int32_t end = effects->phaseScript(c.phase)->getEndTime();
        for (Actor* letter : letters) {
            EXPECT_EQ(letter->getParent(), effects->getLetters());
            const auto hides = showHideTimes(letter, ActionKinds::Hide);
            ASSERT_FALSE(hides.empty());
            // The last hide may come at the phase's end or one unit after it. With an end of 3000,
            // both 3000 and 3001 pass.
            EXPECT_EQ(hides.back() - (hides.back() > end ? 1 : 0), end);
        }
        // The other two phases have no effect and make one copy of the text each: 2 + 2 = 4 for a
        // letter effect, 1 + 2 = 3 for a slide.
        EXPECT_EQ(effects->getLetters()->children().size(), c.made + 2);

        // Choosing again keeps the actor.
        made = true;
        EXPECT_EQ(chooseEffect(c.id, effects, made), effects);
        EXPECT_FALSE(made);
    }

    // Properties and removal choose nothing; the table ends at the leaving remove.
    for (int id : {23039, 23040, 23049, 23050, 23030, 23051}) {
        bool made = true;
        EXPECT_EQ(chooseEffect(id, newText(), made), nullptr) << id;
        EXPECT_FALSE(made);
    }
    // One step outside either end of the command range, the lookup gives null.
    EXPECT_EQ(findEffectCommand(23030), nullptr);
    EXPECT_EQ(findEffectCommand(23051), nullptr);
}

TEST_F(EffectCommandTest, RemovingTheLastEffectGivesTheTextBack)
{
    TextActor* text = newText();
    bool made = false;
    TextEffectActor* effects = place(chooseEffect(23035, text, made));
    // Called on an existing effect actor, this adds the leaving effect beside the arrival. Two
    // effects are needed so that the first removal is not the last.
    chooseEffect(23046, effects, made);
    // The actor is moved so that the text, when handed back, has to take this position and not its
    // original 100, 50.
    effects->setPosition(150, 60, Actor::Store, false);
    EXPECT_EQ(removeEffect(23039, effects), nullptr);
    EXPECT_EQ(effects->getEffect(0)->classId(), ClassIds::CompressEffect);

    // The arrival goes; its letters with it.
    EXPECT_EQ(removeEffect(23040, effects), nullptr);
    EXPECT_EQ(effects->getEffect(0)->classId(), ClassIds::NoEffect);
    EXPECT_EQ(effects->phaseScript(0)->actorList().size(), 1u);
    // One copy for the arrival, one for the view and two letters for the leaving. Paths left over
    // from the removed arrival would start before the third phase, which the loop rules out.
    EXPECT_EQ(effects->getLetters()->children().size(), 4u);
    for (Actor* letter : effects->getLetters()->children())
        for (WaypointScript* path : sceneStartScripts<WaypointScript>(letter))
            EXPECT_GE(path->getStartTime(), effects->phaseScript(2)->getStartTime());

    // With no effect left the text itself is returned, without a parent. The effect actor is
    // emptied: no source text, no children and no phase scripts, though its script table stays
    // with nothing in it.
    EXPECT_EQ(removeEffect(23050, effects), text);
    EXPECT_EQ(text->getParent(), nullptr);
    EXPECT_EQ(positionOf(text), (POINT{150, 60}));
    EXPECT_EQ(effects->getSourceText(), nullptr);
    EXPECT_TRUE(effects->children().empty());
    for (int phase = 0; phase < 3; ++phase)
        EXPECT_EQ(effects->phaseScript(phase), nullptr);
    EXPECT_EQ(effects->findScriptTable(TriggerEvents::SceneStart)->scriptCount(), 0);
    // The stage puts the text back in the actor's place.
    scene()->getMainLayer()->deleteChild(effects);
    // The returned text belongs to no parent, so placing it gives it back to the scene. The
    // emptied actor is deleted separately.
    place(text);
    EXPECT_EQ(removeEffect(23050, nullptr), nullptr);
}

TEST_F(EffectCommandTest, ThePropertyPagesAndTheDescriptionAreTheTexts)
{
    TextActor* text = newText();
    bool made = false;
    TextEffectActor* effects = place(chooseEffect(23037, text, made));
    PropertyList list(true);
    effects->appendProperties(list);
    PropertyList expected(true);
    text->appendProperties(expected);
    ASSERT_EQ(list.size(), expected.size());
    // The descriptor is addressed to the TextActor class. The effect actor passes it on to its
    // text, so the same page works for both.
    StringProperty edit("", "", ClassIds::TextActor, 1, "ABCD", false);
    effects->applyProperty(edit);
    EXPECT_EQ(text->getText(), "ABCD");
    effects->notifyChanged(); // the dialog announces the change
    // One letter for each character of the new text, which shows that the announced change rebuilt
    // the phase.
    EXPECT_EQ(effects->phaseScript(0)->actorList().size(), 4u);

    std::string own, inner, description;
    // The qualified call bypasses virtual dispatch and yields only the part of the description
    // that the Actor base writes.
    static_cast<Actor*>(effects)->Actor::description(own);
    text->description(inner);
    effects->description(description);
    EXPECT_EQ(description, gbText(u8"效果：") + own + gbText(u8"，效果应用到：") + inner);
}

TEST_F(EffectCommandTest, APhaseScriptDeletedThroughItsTableLeavesTheOthersTheirTimes)
{
    TextActor* text = newText();
    bool made = false;
    TextEffectActor* effects = place(chooseEffect(23034, text, made));
    // Taken before the deletion, while all three scripts still exist for phaseTimes to read.
    const auto before = phaseTimes(effects);
    EffectScript* arrival = effects->phaseScript(0);
    // The script is deleted behind the actor's back, through the table. The actor must then forget
    // its pointer, or phaseScript(0) would lead to a deleted object.
    ASSERT_TRUE(effects->findScriptTable(TriggerEvents::SceneStart)->deleteScript(arrival));
    EXPECT_EQ(effects->phaseScript(0), nullptr);
    EXPECT_EQ(effects->getEffect(0), nullptr);
    EXPECT_EQ(effects->phaseScript(1)->getStartTime(), before[1].first);
    effects->phaseScript(1)->setStartTime(500);
    // Without a predecessor the view still moves as a block and keeps its length: 3000 to 6000
    // would become 500 to 3500.
    EXPECT_EQ(effects->phaseScript(1)->getEndTime(), 500 + before[1].second - before[1].first);
    // The arrival's two letters are gone, and the single copies for the view and the leaving
    // remain.
    EXPECT_EQ(effects->getLetters()->children().size(), 2u);
    EXPECT_EQ(removeEffect(23050, effects), text);
    place(text);
}

TEST_F(EffectCommandTest, ACopiedSelectionKeepsTheTargetsOfTheLettersScripts)
{
    bool made = false;
    TextEffectActor* effects = place(chooseEffect(23034, newText(), made));
    Bytes copy;
    {
        // The element list exists only while the selection is being written and is gone before the
        // bytes are read.
        ElementList list;
        list.add(effects);
        copy = writeObjectStream(effects, SelectionMagic);
    }
    auto pasted = readObjectStream<TextEffectActor>(copy, SelectionMagic);
    ASSERT_EQ(pasted->getLetters()->children().size(), 4u);
    for (Actor* letter : pasted->getLetters()->children()) {
        const auto scripts = sceneStartScripts<TargetedScript>(letter);
        ASSERT_FALSE(scripts.empty());
        for (TargetedScript* script : scripts)
            EXPECT_EQ(script->getTarget(), letter);
    }
}

TEST_F(EffectCommandTest, APresentationPlacesTheLettersWhereTheActorStands)
{
    bool made = false;
    TextEffectActor* effects = place(chooseEffect(23031, newText(), made));
    // The layer is moved off the origin so that its position counts too: 5 + 100 = 105 and 7 + 50
    // = 57 is where the actor stands in the scene.
    scene()->getMainLayer()->setPosition(5, 7, Actor::Store, false);
    const Actor* copy = effects->phaseScript(0)->actorList()[0];
    // In the design, the slide's copy starts one text width, 80, to the left of the actor, in the
    // actor's own coordinates.
    ASSERT_EQ(positionOf(copy), (POINT{-80, 0}));
    auto shown = readObjectStream<TextEffectActor>(writeObjectStream(effects, PresentationMagic), PresentationMagic);
    // Writing the presentation must leave the design as it was, with the letters container still
    // without a parent.
    EXPECT_EQ(effects->getLetters()->getParent(), nullptr);
    ASSERT_EQ(shown->getLetters()->children().size(), 3u);
    const Actor* placed = shown->getLetters()->children()[0];
    // The presentation stores scene coordinates: -80 + 105 = 25 across and 57 down. The path's
    // waypoint is shifted in the same way and ends at 105, 57, where the text stands; shifting
    // only one of the two would bend the slide.
    EXPECT_EQ(positionOf(placed), (POINT{-80 + 105, 57}));
    const auto paths = sceneStartScripts<WaypointScript>(placed);
    ASSERT_EQ(paths.size(), 1u);
    int x = 0, y = 0;
    paths[0]->getWaypointPosition(x, y);
    EXPECT_EQ((POINT{x, y}), (POINT{105, 57}));
    EXPECT_EQ(positionOf(shown->getSourceText()), (POINT{105, 57}));
}

} // namespace
