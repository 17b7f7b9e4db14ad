/*
 * Checks that an actor keeps two sets of values apart: the design fields, which are edited, undone
 * and streamed, and the current fields, which scripts change during playback and resetScripts()
 * sets again. The streaming tests write an actor out and read it back, or build records by hand
 * for older layouts, and then compare fields. The editing tests share one ChangeManager, so they
 * empty its history before recording and again at the end. The playback tests depend on the order
 * resetScripts(), collectActiveScripts(), advanceTo(), because advancing works on the list of
 * collected scripts.
 */
#include "TreeTestSupport.h"

#include "framework/properties/PropertyDescriptor.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/PropertyAnimation.h"
#include "model/scripts/ScriptGroup.h"
#include "model/scripts/ScriptTable.h"
#include "model/scripts/WaypointScript.h"
#include "model/tree/Actor.h"
#include "model/tree/GeometryChanges.h"
#include "model/tree/GroupActor.h"
#include "model/tree/Layer.h"
#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/Random.h"

#include <gtest/gtest.h>

using namespace treetest;

namespace {

// The defaulted comparison lets one EXPECT_EQ check position and size together. Width and height
// are extents, not right and bottom edges as in the RECT used by the bounds test.
struct Rect {
    int x, y, width, height;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Reads the edited values, which playback must leave alone. Comparing it with currentRect() shows
// which of the two states a call has changed.
Rect designRect(const Actor& actor)
{
    Rect r{};
    actor.getPosition(r.x, r.y);
    actor.getSize(r.width, r.height);
    return r;
}

// Goes through getCurrentPosition(), so the result includes the jitter shake while the manager is
// playing. The casts cut toward zero, so 7.9 gives 7 and -2.5 gives -2, and a match with whole
// numbers can hide a fraction.
Rect currentRect(const Actor& actor)
{
    float x, y, w, h;
    actor.getCurrentPosition(x, y);
    actor.getCurrentSize(w, h);
    return Rect{int(x), int(y), int(w), int(h)};
}

// Values must fit in 16 bits, because the casts would cut larger ones. The script is handed to the
// actor through addScript() and not deleted by the tests themselves, so the returned pointer must
// not be used once the actor or its scripts are gone.
WaypointScript* addWaypoint(Actor& actor, int x, int y, int width, int height, int start = 0, int end = 1000)
{
    auto* path = new WaypointScript(std::int16_t(x), std::int16_t(y), std::int16_t(width), std::int16_t(height));
    path->setStartTime(start);
    path->setEndTime(end);
    path->setTarget(&actor);
    actor.addScript(TriggerEvents::SceneStart, path);
    return path;
}

} // namespace

// Brightness runs up to 10000 and the origin is in thousandths of the size, so 500 is the middle.
// A plain actor has no copy of its own to offer: clone() returns null.
TEST(ActorTest, NewActorStartsInItsDesignState)
{
    Actor actor(10, 20, 30, 40);
    EXPECT_EQ(currentRect(actor), (Rect{10, 20, 30, 40}));
    EXPECT_EQ(actor.getBrightness(), 10000);
    EXPECT_EQ(actor.getCurrentBrightness(), 10000);
    EXPECT_TRUE(actor.isVisible());
    EXPECT_TRUE(actor.isCurrentVisible());
    EXPECT_EQ(actor.getOriginX(), 500);
    EXPECT_EQ(actor.getOriginY(), 500);
    EXPECT_TRUE(actor.isOriginCentred());
    EXPECT_EQ(actor.getParent(), nullptr);
    EXPECT_EQ(actor.findScene(), nullptr);
    EXPECT_EQ(actor.clone(), nullptr);
}

// Each field gets a value other than its default, so one that is skipped in the stream shows up as
// a mismatch. Negative position and rotation also prove that the sign survives the 16-bit fields.
TEST(ActorTest, DesignRoundTripKeepsEveryDesignField)
{
    Actor actor(-5, 7, 120, 45);
    actor.setBrightness(4000);
    actor.setJitter(12);
    actor.setShadow(30);
    actor.setRotation(-90);
    actor.setOriginX(0);
    actor.setOriginY(1000);
    actor.setVisible(false);
    auto copy = roundTrip(&actor);
    EXPECT_EQ(designRect(*copy), (Rect{-5, 7, 120, 45}));
    EXPECT_EQ(copy->getBrightness(), 4000);
    EXPECT_EQ(copy->getJitter(), 12);
    EXPECT_EQ(copy->getShadow(), 30);
    EXPECT_EQ(copy->getRotation(), -90);
    EXPECT_EQ(copy->getOriginX(), 0);
    EXPECT_EQ(copy->getOriginY(), 1000);
    EXPECT_FALSE(copy->isVisible());
    // The current state waits for the next reset.
    copy->resetScripts();
    EXPECT_EQ(currentRect(*copy), (Rect{-5, 7, 120, 45}));
    EXPECT_FALSE(copy->isCurrentVisible());
}

// The presentation layout has no parent to add later, so the group's offset is folded into the
// actor: 5 + 100 = 105 is 0x0069 and 5 + 200 = 205 is 0x00CD, high byte first. The record ends
// with the rotation, 45 or 0x002D, and no origin follows.
TEST(ActorTest, PresentationWritesAbsolutePositionAndNoOrigin)
{
    Layer layer;
    auto* group = new GroupActor();
    layer.appendChild(group);
    group->beginUpdate(true);
    auto* actor = new Actor(5, 5, 30, 20);
    group->appendChild(actor);
    group->setPosition(100, 200, Actor::Store, false);
    actor->setRotation(45);
    // Element part (no tables), visible, brightness, x + 100, y + 200, size, jitter, shadow, rotation.
    EXPECT_EQ(hexOf(objectRecordBytes(actor, PresentationMagic)),
              hexOf(bytesOf({0x01, 0x04, 0x4C, 0x00, 0x00, 0x01, 0x27, 0x10, 0x00, 0x69, 0x00, 0xCD, 0x00, 0x1E,
                             0x00, 0x14, 0x00, 0x00, 0x00, 0x2D})));
}

// One writer builds all six layouts, adding or dropping fields by version. The versions sit on
// both sides of the layout changes, so moving a threshold in the reader shifts the following
// fields and breaks the comparison.
TEST(ActorTest, OlderLayoutsReadWithTheirDefaults)
{
    struct Case {
        int version;
        bool visible;
        int shadow;
        int rotation;
        int originX;
    };
    // Each layout writes visible false, shadow 7, rotation 33 and origin 250 where it has them.
    const Case cases[] = {
        {34, true, 0, 0, 500},    // 32-bit rectangle, no shadow
        {49, true, 7, 0, 500},    // 32-bit rectangle with shadow
        {50, true, 7, 0, 500},    // 16-bit rectangle
        {80, true, 7, 33, 500},   // rotation
        {84, false, 7, 33, 500},  // visible flag
        {105, false, 7, 33, 250}, // origin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // The order of the writes is the layout itself: visibility comes before the rectangle, and
        // brightness comes first in the five values, ahead of x, y, width and height.
        RawRecord record(ClassIds::Actor, [&](ObjOutputStream& out) {
            writeElementFields(out, c.version);
            if (c.version >= 84)
                out << false;
            if (c.version >= 50)
                out << std::int16_t(300) << std::int16_t(1) << std::int16_t(2) << std::int16_t(3) << std::int16_t(4);
            else
                out << std::int32_t(0x10000 + 300) << std::int32_t(1) << std::int32_t(2) << std::int32_t(3)
                    << std::int32_t(4);
            out << std::uint8_t(9);
            if (c.version >= 35)
                out << std::uint8_t(7);
            if (c.version >= 80)
                out << std::int16_t(33);
            if (c.version >= 105)
                out << std::int16_t(250) << std::int16_t(250);
            // Layouts before 50 end with two script lists, written here as two zero counts.
            if (c.version < 50)
                out << std::uint16_t(0) << std::uint16_t(0);
        });
        auto actor = readAt<Actor>(std::int16_t(c.version), &record);
        EXPECT_EQ(designRect(*actor), (Rect{1, 2, 3, 4}));
        EXPECT_EQ(actor->getBrightness(), 300); // a 32-bit value is cut to 16 bits
        EXPECT_EQ(actor->getJitter(), 9);
        EXPECT_EQ(actor->isVisible(), c.visible);
        EXPECT_EQ(actor->getShadow(), c.shadow);
        EXPECT_EQ(actor->getRotation(), c.rotation);
        EXPECT_EQ(actor->getOriginX(), c.originX);
    }
}

// Old records hold two counted script lists instead of a table. The first has one script, the
// second has a count of two of which one is null, and the resulting table holds two scripts, so
// the null entry is dropped.
TEST(ActorTest, Version49ScriptListsJoinTheSceneStartTable)
{
    RawRecord hide(ClassIds::ActionScript, [](ObjOutputStream& out) { out << std::uint8_t(110); }); // 111 then
    RawRecord show(ClassIds::ActionScript, [](ObjOutputStream& out) { out << std::uint8_t(109); });
    RawRecord record(ClassIds::Actor, [&](ObjOutputStream& out) {
        out << std::uint16_t(0);
        out << std::int32_t(10000) << std::int32_t(0) << std::int32_t(0) << std::int32_t(8) << std::int32_t(8);
        out << std::uint8_t(0) << std::uint8_t(0);
        out << std::uint16_t(1);
        out.writeObject(&hide);
        out << std::uint16_t(2);
        out.writeObject(&show);
        out.writeObject(nullptr);
    });
    auto actor = readAt<Actor>(49, &record);
    ScriptTable* table = actor->findScriptTable(TriggerEvents::SceneStart);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->scriptCount(), 2);
    Script* first = actor->firstScript(TriggerEvents::SceneStart);
    ASSERT_NE(first, nullptr);
    // The record names no target, so the reader has to make the owning actor the target of the
    // scripts it moves.
    EXPECT_EQ(first->getTarget(), actor.get());
}

// Design and current properties share ids but not storage: a current rotation of 270 leaves the
// design rotation at 0. Visibility is reduced to 0 or 1, so -3 reads back as 1.
TEST(ActorTest, PropertyIdsReachTheirFields)
{
    Actor actor(0, 0, 10, 10);
    actor.setProperty(ActorProperties::Shadow, 0x1234);   // cut to the low byte
    actor.setProperty(ActorProperties::Visibility, -3);   // any non-zero value shows
    actor.setCurrentProperty(ActorProperties::Rotation, 270);
    actor.setCurrentProperty(ActorProperties::Visibility, 0);
    EXPECT_EQ(actor.getProperty(ActorProperties::Shadow), 0x34);
    EXPECT_EQ(actor.getProperty(ActorProperties::Visibility), 1);
    EXPECT_EQ(actor.getCurrentProperty(ActorProperties::Rotation), 270);
    EXPECT_EQ(actor.getRotation(), 0);
    EXPECT_EQ(actor.getCurrentProperty(ActorProperties::Visibility), 0);
    // Id 6 reads as 5000 in both states, and writing 1 to it through either setter does not change
    // the design value.
    EXPECT_EQ(actor.getProperty(6), 5000);
    EXPECT_EQ(actor.getCurrentProperty(6), 5000);
    actor.setProperty(6, 1);
    actor.setCurrentProperty(6, 1);
    EXPECT_EQ(actor.getProperty(6), 5000);
}

// The amplitude is a percentage of the current height: 10 % of 49 is 4.9, cut to 4. The offsets
// then run from -4 to 3, so the upper end is one short of the amplitude.
TEST(ActorTest, JitterShakesOnlyWhilePlaying)
{
    ManagerFixture fixture;
    Actor actor(100, 100, 10, 49);
    actor.setJitter(10);
    actor.resetScripts();
    // A fixed seed makes the 400 samples the same on each run, so the exact minimum and maximum
    // can be tested without chance failures.
    crtSrand(7);
    // The limits start the wrong way round, beyond any expected offset, so the first sample
    // replaces both.
    int minimum = 100, maximum = -100;
    fixture.manager.setPlaying(true);
    for (int i = 0; i < 400; ++i) {
        float x, y;
        actor.getCurrentPosition(x, y);
        minimum = std::min({minimum, int(x) - 100, int(y) - 100});
        maximum = std::max({maximum, int(x) - 100, int(y) - 100});
    }
    EXPECT_EQ(minimum, -4);
    EXPECT_EQ(maximum, 3);

    actor.setCurrentSize(10, 9); // amplitude 0.9 cuts to 0
    float x, y;
    actor.getCurrentPosition(x, y);
    EXPECT_EQ(x, 100.0f);
    fixture.manager.setPlaying(false);
    // Restores the height that shook before, so the still position can come only from playing
    // being off and not from a zero amplitude.
    actor.setCurrentSize(10, 49);
    actor.getCurrentPosition(x, y);
    EXPECT_EQ(x, 100.0f);
    EXPECT_EQ(y, 100.0f);
}

// With the origin at 500, a size of 101 by 51 gives 50.5 and 25.5, which become 51 and 26. The
// flag picks the size: true uses the design size, false the current one, where 10 * 1000 / 1000
// and 20 * 500 / 1000 both give 10.
TEST(ActorTest, OriginOffsetRoundsHalvesUp)
{
    Actor actor(0, 0, 101, 51);
    POINT offset;
    actor.getOriginOffset(offset, true);
    EXPECT_EQ(offset, (POINT{51, 26}));
    actor.setCurrentSize(10, 20);
    actor.setOriginX(1000);
    actor.getOriginOffset(offset, false);
    EXPECT_EQ(offset, (POINT{10, 10}));
}

// Record and Store take the numbers as new values, while Undo subtracts them and Redo adds them:
// from x = 10, a value of 5 gives 5 for Undo and 15 for Redo. An unknown mode such as 7 changes
// nothing.
TEST(ActorTest, SetPositionAndSizeModesWithUndoAndRedo)
{
    struct Case {
        int mode;
        int x, y;           // given to setPosition and then to setSize
        Rect afterPosition;
        Rect afterSize;
        bool recorded;
    };
    const Case cases[] = {
        {Actor::Record, 50, 60, {50, 60, 30, 40}, {50, 60, 50, 60}, true},
        {Actor::Undo, 5, 6, {5, 14, 30, 40}, {5, 14, 25, 34}, false},
        {Actor::Redo, 5, 6, {15, 26, 30, 40}, {15, 26, 35, 46}, false},
        {Actor::Store, 50, 60, {50, 60, 30, 40}, {50, 60, 50, 60}, false},
        {7, 50, 60, {10, 20, 30, 40}, {10, 20, 30, 40}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The history is shared, so steps left by the Record case would make canUndo() true for
        // the modes that record nothing.
        ChangeManager::discardHistory();
        Actor actor(10, 20, 30, 40);
        AnnouncementLog recorder(&actor);
        actor.setPosition(c.x, c.y, c.mode, false);
        EXPECT_EQ(designRect(actor), c.afterPosition);
        actor.setSize(c.x, c.y, c.mode);
        EXPECT_EQ(designRect(actor), c.afterSize);
        // Both calls announce a change in each mode, even in mode 7, where no value moved.
        EXPECT_EQ(recorder.kinds, (std::vector<int>{UpdateData::Changed, UpdateData::Changed}));
        EXPECT_EQ(ChangeManager::instance()->canUndo(), c.recorded);
        if (!c.recorded)
            continue;
        std::string text;
        ChangeManager::instance()->undoDescription(text);
        // Undo runs backwards, so the size step, made last, is described first and the position
        // step second.
        EXPECT_EQ(text, gbText(u8"大小"));
        EXPECT_EQ(ChangeManager::instance()->undo(), 0);
        ChangeManager::instance()->undoDescription(text);
        EXPECT_EQ(text, gbText(u8"位置"));
        EXPECT_EQ(ChangeManager::instance()->undo(), 0);
        EXPECT_EQ(designRect(actor), (Rect{10, 20, 30, 40}));
        EXPECT_EQ(ChangeManager::instance()->redo(), 0);
        EXPECT_EQ(ChangeManager::instance()->redo(), 0);
        EXPECT_EQ(designRect(actor), c.afterSize);
        EXPECT_FALSE(ChangeManager::instance()->canRedo());
    }
    ChangeManager::discardHistory();
}

// The path moves by the same distance as the actor: from (10, 20) to (50, 60) is +40 in both
// directions, taking the waypoint from (200, 100) to (240, 140).
TEST(ActorTest, UndoingAMoveWithWaypointsPutsThePathBack)
{
    ChangeManager::discardHistory();
    Actor actor(10, 20, 30, 40);
    WaypointScript* path = addWaypoint(actor, 200, 100, 30, 40);
    actor.setPosition(50, 60, Actor::Record, true);
    int x, y;
    path->getWaypointPosition(x, y);
    EXPECT_EQ((POINT{x, y}), (POINT{240, 140}));

    // One step for the actor and its path.
    ASSERT_EQ(ChangeManager::instance()->undo(), 0);
    EXPECT_FALSE(ChangeManager::instance()->canUndo());
    path->getWaypointPosition(x, y);
    EXPECT_EQ((POINT{x, y}), (POINT{200, 100}));
    EXPECT_EQ(designRect(actor), (Rect{10, 20, 30, 40}));

    ASSERT_EQ(ChangeManager::instance()->redo(), 0);
    path->getWaypointPosition(x, y);
    EXPECT_EQ((POINT{x, y}), (POINT{240, 140}));
    EXPECT_EQ(designRect(actor), (Rect{50, 60, 30, 40}));

    // Stored moves take the path along without a record.
    ChangeManager::discardHistory();
    actor.setPosition(0, 0, Actor::Store, true);
    path->getWaypointPosition(x, y);
    // The actor goes from (50, 60) to (0, 0), so the waypoint moves by -50 and -60, from (240,
    // 140) to (190, 80).
    EXPECT_EQ((POINT{x, y}), (POINT{190, 80}));
    EXPECT_FALSE(ChangeManager::instance()->canUndo());
    ChangeManager::discardHistory();
}

// Recorded steps can outlive the script they changed. Three ways of deleting the path are tried,
// and in each the undo must report -1 and leave the actor where it is.
TEST(ActorTest, UndoOfAMoveWhosePathWasDeletedFailsSafely)
{
    struct Case {
        const char* name;
        std::function<void(Actor&, WaypointScript*)> remove;
    };
    const Case cases[] = {
        {"removeScriptTable", [](Actor& actor, WaypointScript*) { actor.removeScriptTable(TriggerEvents::SceneStart); }},
        {"deleteScripts", [](Actor& actor, WaypointScript*) { actor.deleteScripts(); }},
        {"ScriptGroup::deleteScript",
         [](Actor& actor, WaypointScript* path) {
             actor.findScriptTable(TriggerEvents::SceneStart)->findGroupOf(path)->deleteScript(path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangeManager::discardHistory();
        Actor actor(10, 20, 30, 40);
        WaypointScript* path = addWaypoint(actor, 200, 100, 30, 40);
        // Puts a separate step under the combined one, so the test can also see that an older step
        // for the deleted path fails on its own.
        path->setWaypointPosition(210, 110, PathScript::Record);
        actor.setPosition(50, 60, Actor::Record, true);
        c.remove(actor, path);

        // The step with the path's move fails before it reaches the actor's move.
        EXPECT_EQ(ChangeManager::instance()->undo(), -1);
        EXPECT_EQ(designRect(actor), (Rect{50, 60, 30, 40}));
        // A failed step still changes sides in the history: redo finds it again and fails, and the
        // next undo meets the same step once more before the older one is reached.
        EXPECT_EQ(ChangeManager::instance()->redo(), -1);
        EXPECT_EQ(ChangeManager::instance()->undo(), -1);
        // The lone waypoint move before it.
        EXPECT_EQ(ChangeManager::instance()->undo(), -1);
        EXPECT_FALSE(ChangeManager::instance()->canUndo());
    }
    ChangeManager::discardHistory();
}

// Runs a rotation and a path together for 1000 time units. Halfway, the values must lie between
// start and end; at 1000 they must match the targets exactly and both scripts must leave the
// active list.
TEST(ActorTest, PlaybackChangesOnlyTheCurrentState)
{
    ManagerFixture fixture;
    Actor actor(10, 20, 30, 40);
    actor.setRotation(15);
    auto* spin = new PropertyAnimation(PropertyKinds::Rotation);
    spin->setTargetValue(90);
    spin->setTarget(&actor);
    actor.addScript(TriggerEvents::SceneStart, spin);
    addWaypoint(actor, 110, 120, 60, 80, 0, 1000);

    actor.resetScripts();
    actor.collectActiveScripts(TriggerEvents::SceneStart);
    ASSERT_EQ(actor.activeScripts().size(), 2u);
    actor.advanceTo(500);
    EXPECT_GT(actor.getCurrentRotation(), 0);
    EXPECT_LT(actor.getCurrentRotation(), 90);
    EXPECT_NE(currentRect(actor), (Rect{10, 20, 30, 40}));
    actor.advanceTo(1000);
    EXPECT_EQ(actor.getCurrentRotation(), 90);
    EXPECT_EQ(currentRect(actor), (Rect{110, 120, 60, 80}));
    EXPECT_TRUE(actor.activeScripts().empty()); // both finished

    EXPECT_EQ(designRect(actor), (Rect{10, 20, 30, 40}));
    EXPECT_EQ(actor.getRotation(), 15);
    actor.resetScripts();
    // The reset puts the current rotation at 0, not at the design value of 15, whereas position
    // and size return to their design values.
    EXPECT_EQ(actor.getCurrentRotation(), 0);
    EXPECT_EQ(currentRect(actor), (Rect{10, 20, 30, 40}));
}

// Both scripts are due at 100, but the reset, which starts first, clears the active list while it
// is being walked. The loop must stop there: going on would use a list that has changed, and the
// hide action would make the actor invisible.
TEST(ActorTest, ResetActionOnItsOwnTargetStopsTheRound)
{
    Actor actor(0, 0, 10, 10);
    actor.addScript(TriggerEvents::SceneStart, new ActionScript(ActionKinds::Reset, &actor));
    auto* hide = new ActionScript(ActionKinds::Hide, &actor);
    hide->setStartTime(1);
    actor.addScript(TriggerEvents::SceneStart, hide);
    actor.resetScripts();
    actor.collectActiveScripts(TriggerEvents::SceneStart);
    ASSERT_EQ(actor.activeScripts().size(), 2u);
    actor.advanceTo(100); // the reset empties the list it runs from
    EXPECT_TRUE(actor.activeScripts().empty());
    EXPECT_TRUE(actor.isCurrentVisible());
}

// The actor covers (10, 10) to (30, 30) and the waypoint (50, 0) to (60, 10), so the joined bounds
// are (10, 0) to (60, 30). Without a path, asking for waypoints gives the plain rectangle.
TEST(ActorTest, BoundsWithWaypointsJoinTheSceneStartPath)
{
    Actor actor(10, 10, 20, 20);
    RECT bounds;
    actor.getBounds(bounds, true);
    EXPECT_EQ(bounds, (RECT{10, 10, 30, 30}));
    addWaypoint(actor, 50, 0, 10, 10);
    actor.getBounds(bounds, true);
    EXPECT_EQ(bounds, (RECT{10, 0, 60, 30}));
    actor.getBounds(bounds, false);
    EXPECT_EQ(bounds, (RECT{10, 10, 30, 30}));
    EXPECT_EQ(actor.findPathScript(TriggerEvents::SceneStart)->getKind(), PropertyKinds::Path);
    EXPECT_EQ(actor.findPathScript(TriggerEvents::MouseClick), nullptr);
}

// The description reads the current state, where 7.9 and -2.5 are cut to 7 and -2, while the
// property list writes the design fields and records the change for undo.
TEST(ActorTest, DescriptionAndPropertiesUseTheCurrentAndDesignFields)
{
    Actor actor(1, 2, 3, 4);
    actor.setName("a");
    actor.setCurrentPosition(7.9f, -2.5f);
    std::string text;
    actor.description(text);
    EXPECT_EQ(text, "'a' x: 7 y: -2 w: 3 h: 4");

    ChangeManager::discardHistory();
    PropertyList list;
    actor.appendProperties(list);
    ASSERT_EQ(list.size(), 6u);
    // Entries 1 to 5 are x, y, width, height and rotation in that order, so index * 10 gives each
    // its own value and a swapped pair would be noticed.
    for (int index = 1; index <= 5; ++index) {
        auto* numeric = propertyFor<NumericProperty>(*list[std::size_t(index)], ClassIds::Actor, index);
        ASSERT_NE(numeric, nullptr);
        numeric->setValue(index * 10);
    }
    EXPECT_EQ(list[5]->getName(), gbText(u8"旋转"));
    actor.applyProperties(list);
    EXPECT_EQ(designRect(actor), (Rect{10, 20, 30, 40}));
    EXPECT_EQ(actor.getRotation(), 50);
    EXPECT_TRUE(ChangeManager::instance()->canUndo());
    ChangeManager::discardHistory();
}
