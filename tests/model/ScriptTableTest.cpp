/*
 * Builds script tables, groups and scripts on two actors of a staged scene, then checks grouping,
 * ordering, announcements, lifetime and storage. Most cases go through an actor's addScript, which
 * finds the table of a trigger event; the table picks a group by timing, kind and target, and the
 * group keeps its scripts in start order, linked by previous and next pointers. Staging the scene
 * with applyViewSettings makes scripts active on their targets, which the deletion cases need
 * before they destroy anything. The storage cases write records by hand, so they can hold repeats
 * and foreign objects, and read them back.
 */
#include "support/AnnouncementLog.h"
#include "ScriptTestSupport.h"

#include "framework/observers/IObserver.h"
#include "framework/observers/UpdateData.h"
#include "framework/streams/LorpException.h"
#include "framework/undo/ChangeManager.h"
#include "model/NullRecord.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/PropertyAnimation.h"
#include "model/scripts/ScriptGroup.h"
#include "model/scripts/ScriptTable.h"
#include "model/scripts/WaypointScript.h"
#include "model/tree/Actor.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

#include <algorithm>
#include <vector>

namespace {

// Returns a bare pointer: the caller owns the animation until addScript or insertSorted hands it
// on. Two calls with the same target yield scripts that fall into one group, since both the kind
// and the target agree.
PropertyAnimation* brightness(Actor* target, std::int32_t start, std::int32_t end)
{
    auto* animation = new PropertyAnimation(PropertyKinds::Brightness);
    animation->setTarget(target);
    animation->setStartTime(start);
    animation->setEndTime(end);
    return animation;
}

// The member initialisers run after the ScriptFixture constructor, so the production and its
// staged scene exist by the time place appends the two actors to the main layer. Having two actors
// lets a case separate the element holding a table from the element a script targets.
class ScriptTableTest : public ScriptFixture {
protected:
    Actor* actor = place(new Actor(10, 10, 50, 50));
    Actor* other = place(new Actor(100, 10, 50, 50));
};

// Runs ScriptGroup::matches over pairs of a group and a candidate script, described by timed flag,
// kind and target. All three count: an untimed group accepts certain neighbouring kinds, while a
// timed one wants the very same kind.
TEST_F(ScriptTableTest, GroupingRule)
{
    struct Case {
        const char* name;
        bool groupTimed;
        int groupKind;
        bool timed;
        int kind;
        bool sameTarget;
        bool matches;
    };
    // Kinds 110 and 111 appear twice on purpose: untimed they share a group, timed they do not.
    // The rows 54 with 55 and 55 with 60 mark one boundary from both sides.
    const Case cases[] = {
        {"scene links share", false, 2, false, 4, true, true},
        {"going back is a scene link", false, 1, false, 5, true, true},
        {"scene link and sounds differ", false, 4, false, 11, true, false},
        {"addresses share", false, 21, false, 22, true, true},
        {"show and hide share", false, 110, false, 111, true, true},
        {"frames share", false, 52, false, 54, true, true},
        {"frames and animation control differ", false, 54, false, 55, true, false},
        {"animation control and movies share", false, 55, false, 60, true, true},
        {"texts do not share", false, 31, false, 32, true, false},
        {"timed and untimed differ", false, 3, true, 3, true, false},
        {"animations of one kind share", true, 3, true, 3, true, true},
        {"animations of two kinds differ", true, 3, true, 5, true, false},
        {"timed kinds never widen", true, 110, true, 111, true, false},
        {"another target differs", true, 3, true, 3, false, false},
    };
    for (const Case& c : cases) {
        // Declared ahead of the group so that it is destroyed after it. The constructor of
        // ScriptGroup takes timing and kind from the maker but does not add it to the group, so
        // the maker still has to be freed here.
        std::unique_ptr<TargetedScript> maker;
        if (c.groupTimed) {
            auto* animation = new PropertyAnimation(std::uint8_t(c.groupKind));
            maker.reset(animation);
        } else {
            maker = std::make_unique<ActionScript>(std::uint8_t(c.groupKind), nullptr);
        }
        ScriptGroup group(maker.get());
        group.setTarget(actor);
        EXPECT_EQ(group.matches(c.timed, c.kind, c.sameTarget ? actor : other), c.matches) << c.name;
    }
}

// Equal starts are resolved by moving the newcomer: b finds 1000 taken and gets 1001, c finds 1000
// and 1001 taken and gets 1002. The end moves by the same amount, so b runs 1001 to 2001 and keeps
// its length of 1000.
TEST_F(ScriptTableTest, AddScriptMakesStartTimesUniqueAndChainsTheGroup)
{
    PropertyAnimation* a = brightness(actor, 1000, 2000);
    PropertyAnimation* b = brightness(actor, 1000, 2000);
    PropertyAnimation* c = brightness(actor, 1000, 2000);
    PropertyAnimation* early = brightness(actor, 500, 600);
    for (Script* script : {(Script*)a, (Script*)b, (Script*)c, (Script*)early})
        actor->addScript(TriggerEvents::SceneStart, script);

    ScriptTable* table = actor->findScriptTable(TriggerEvents::SceneStart);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->groups().size(), 1u);
    EXPECT_EQ(b->getStartTime(), 1001);
    EXPECT_EQ(b->getEndTime(), 2001);
    EXPECT_EQ(c->getStartTime(), 1002);
    EXPECT_EQ(c->getEndTime(), 2002);

    // The script starting at 500 was added last yet comes first, so the order follows start times
    // and not the order of adding.
    const std::vector<Script*> expected = {early, a, b, c};
    const auto& scripts = table->groups()[0]->scripts();
    ASSERT_EQ(std::vector<Script*>(scripts.begin(), scripts.end()), expected);
    // The links must agree with the vector: the first script has no previous, the last has no
    // next, and inner ones point at their direct neighbours.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i]->getPrevious(), i ? expected[i - 1] : nullptr) << i;
        EXPECT_EQ(expected[i]->getNext(), i + 1 < expected.size() ? expected[i + 1] : nullptr) << i;
        EXPECT_EQ(expected[i]->getTriggerActor(), actor);
    }
}

// A start time moved since the group was sorted: the next script still finds its
// place in start order, and a start held by the moved script is still taken.
TEST_F(ScriptTableTest, AddingSortsTheGroupAgainOnceAStartTimeMoved)
{
    // The new action is unowned until addScript takes it. It targets the fixture's actor, which
    // keeps all five scripts of this case in one group.
    auto show = [&](std::int32_t start) {
        auto* action = new ActionScript(ActionKinds::Show, actor);
        action->setStartTime(start);
        return action;
    };
    ActionScript *a = show(100), *b = show(200), *c = show(300);
    for (Script* script : {(Script*)a, (Script*)b, (Script*)c})
        actor->addScript(TriggerEvents::SceneStart, script);
    a->setStartTime(400); // the first of its group: nothing holds it back
    // By now the stored order 100, 200, 300 has become 400, 200, 300. Sorted again it reads 200,
    // 300, 400, so 250 lands between b and c. The start of 400 is already held by the moved
    // script, which pushes e to 401, directly behind it.
    ActionScript *d = show(250), *e = show(400);
    actor->addScript(TriggerEvents::SceneStart, d);
    actor->addScript(TriggerEvents::SceneStart, e);
    EXPECT_EQ(e->getStartTime(), 401);

    const ScriptGroup* group = actor->findScriptTable(TriggerEvents::SceneStart)->groups()[0];
    const std::vector<Script*> expected = {b, d, c, a, e};
    EXPECT_EQ(std::vector<Script*>(group->scripts().begin(), group->scripts().end()), expected);
    EXPECT_EQ(d->getPrevious(), b);
    EXPECT_EQ(d->getNext(), c);
    EXPECT_EQ(e->getPrevious(), a);
    EXPECT_EQ(a->getNext(), e);
}

// Waypoints are numbered in start order, also after an insertion in the middle, after a
// start time moved, and in a group that another kind of path step sorted again.
TEST_F(ScriptTableTest, WaypointsAreNumberedInStartOrder)
{
    // Sets the target before adding, because the target decides the group, and the waypoint
    // numbers asserted below run within a group.
    auto waypoint = [](Actor* target, std::int32_t start) {
        auto* w = new WaypointScript(0, 0, 10, 10);
        w->setTarget(target);
        w->setStartTime(start);
        w->setEndTime(start + 100);
        return w;
    };
    WaypointScript* first = waypoint(actor, 0);
    WaypointScript* third = waypoint(actor, 2000);
    WaypointScript* second = waypoint(actor, 1000);
    // The waypoint starting at 1000 goes in last, between two that are already numbered, so the
    // one at 2000 has to change from 2 to 3.
    for (WaypointScript* w : {first, third, second})
        actor->addScript(TriggerEvents::SceneStart, w);
    EXPECT_EQ((std::vector<int>{first->getWaypointIndex(), second->getWaypointIndex(), third->getWaypointIndex()}),
              (std::vector<int>{1, 2, 3}));

    // Moves the earliest waypoint behind the others. Adding one at 2500 then gives the order 1000,
    // 2000, 2500, 3000, so the moved waypoint ends up with number 4.
    first->setStartTime(3000);
    WaypointScript* added = waypoint(actor, 2500);
    actor->addScript(TriggerEvents::SceneStart, added);
    EXPECT_EQ((std::vector<int>{second->getWaypointIndex(), third->getWaypointIndex(), added->getWaypointIndex(),
                                first->getWaypointIndex()}),
              (std::vector<int>{1, 2, 3, 4}));

    // A plain path animation sorts the group without numbering it; the next waypoint
    // of the table, in another group, numbers every group again.
    second->setStartTime(4000);
    // It joins the waypoints' group and starts before them at 500, but takes no number itself: the
    // waypoint at 2000 is still expected to be number 1 afterwards.
    auto* plain = new PropertyAnimation(PropertyKinds::Path);
    plain->setTarget(actor);
    plain->setStartTime(500);
    plain->setEndTime(600);
    actor->addScript(TriggerEvents::SceneStart, plain);
    // The other target puts this waypoint in a second group, so numbering just the group that
    // received the script would leave the first one stale. The expected order there is 2000, 2500,
    // 3000, 4000.
    actor->addScript(TriggerEvents::SceneStart, waypoint(other, 0));
    EXPECT_EQ((std::vector<int>{third->getWaypointIndex(), added->getWaypointIndex(), first->getWaypointIndex(),
                                second->getWaypointIndex()}),
              (std::vector<int>{1, 2, 3, 4}));
}

// Held by another element's table: taking it again would delete it twice.
TEST_F(ScriptTableTest, ScriptOfAnotherTableIsRefused)
{
    PropertyAnimation* a = brightness(actor, 0, 100);
    actor->addScript(TriggerEvents::SceneStart, a);
    // Created after the legitimate add, so the one expected call can only come from the refused
    // one.
    MessageBoxRecorder rec;
    other->addScript(TriggerEvents::SceneStart, a);
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0].utf8Caption(), utf8Text(u8"重复的脚本被阻止。"));
    // The refused add still leaves the second actor with a table for the event, but an empty one.
    // The first actor must go on being reported as the holder.
    EXPECT_EQ(other->findScriptTable(TriggerEvents::SceneStart)->scriptCount(), 0);
    EXPECT_EQ(actor->findScriptTableOf(a), actor->findScriptTable(TriggerEvents::SceneStart));
}

// Within a group a start time is held behind the end of the previous script. The first ends at
// 3000, so asking for 1000 yields 3001, one past that end.
TEST_F(ScriptTableTest, SetStartTimeNeverStartsBeforeThePreviousEnds)
{
    PropertyAnimation* first = brightness(actor, 0, 3000);
    PropertyAnimation* second = brightness(actor, 5000, 6000);
    actor->addScript(TriggerEvents::SceneStart, first);
    actor->addScript(TriggerEvents::SceneStart, second);
    second->setStartTime(1000);
    EXPECT_EQ(second->getStartTime(), 3001);
}

// The check for a repeat has to cover the whole table and come before anything is changed on the
// script, because the script added is the very one already held.
TEST_F(ScriptTableTest, DuplicateIsRefusedWithItsMessage)
{
    PropertyAnimation* a = brightness(actor, 1000, 2000);
    actor->addScript(TriggerEvents::SceneStart, a);
    ScriptTable* table = actor->findScriptTable(TriggerEvents::SceneStart);

    MessageBoxRecorder rec;
    table->addScript(a, actor, true);
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0].utf8Caption(), utf8Text(u8"重复的脚本被阻止。"));
    // rfind with position 0 that returns 0 is a test for a prefix; the remainder of the message is
    // left unchecked.
    EXPECT_EQ(rec.calls()[0].utf8Text().rfind(utf8Text(u8"记录你做的比这个更优的并联系 Norvale 软件"), 0), 0u);
    EXPECT_EQ(table->scriptCount(), 1);
    // Had the start been made unique first, the script would have collided with itself and moved
    // to 1001.
    EXPECT_EQ(a->getStartTime(), 1000);

    // Held under another group since its kind changed: still refused, never held twice.
    a->setTarget(other);
    // With its target changed, the script no longer matches the group that holds it. A search
    // limited to the matching group would miss it and hold it twice.
    table->addScript(a, actor, true);
    EXPECT_EQ(rec.calls().size(), 2u);
    EXPECT_EQ(table->scriptCount(), 1);
}

// The first script has the actor as both target and trigger and must be announced once, not twice.
// The second has no target, so the announcement goes to the scene whose table took it.
TEST_F(ScriptTableTest, AddingAnnouncesToTheTargetOrTheTrigger)
{
    AnnouncementLog toActor(actor);
    AnnouncementLog toScene(scene());
    PropertyAnimation* a = brightness(actor, 0, 100);
    actor->addScript(TriggerEvents::SceneStart, a);
    auto* untargeted = new ActionScript(ActionKinds::Show, nullptr);
    scene()->addScript(TriggerEvents::SceneStart, untargeted);
    EXPECT_EQ(toActor.kinds, std::vector<int>{UpdateData::Added});
    EXPECT_EQ(toActor.subjects, std::vector<Subject*>{a});
    // For the scene just the last announcement is compared, which leaves room for others that
    // reach it earlier.
    ASSERT_FALSE(toScene.kinds.empty());
    EXPECT_EQ(toScene.kinds.back(), UpdateData::Added);
    EXPECT_EQ(toScene.subjects.back(), untargeted);
}

// The scene takes the script's end if that is later: 10000 with an end of 15000 becomes 15000, and
// with 8000 it stays 10000. NeverEnds has to be kept as it is and not be compared as an ordinary
// length.
TEST_F(ScriptTableTest, AddingLengthensTheStagedSceneButNeverShortensIt)
{
    struct Case {
        std::int32_t duration;
        std::int32_t scriptEnd;
        std::int32_t expected;
    };
    const Case cases[] = {
        {10000, 15000, 15000},
        {10000, 8000, 10000},
        {TimedContainer::NeverEnds, 700000, TimedContainer::NeverEnds},
        {700000, 650000, 700000},
    };
    for (const Case& c : cases) {
        scene()->setDuration(c.duration);
        actor->addScript(TriggerEvents::SceneStart, brightness(actor, c.scriptEnd - 10, c.scriptEnd));
        EXPECT_EQ(scene()->getDuration(false), c.expected) << c.duration << " " << c.scriptEnd;
        // Clears the table so the next case starts without a script whose times could shift the
        // new one.
        actor->removeScriptTable(TriggerEvents::SceneStart);
    }
}

TEST_F(ScriptTableTest, DeletingTheOnlyScriptRemovesItsGroupAndLeavesTheActiveScripts)
{
    PropertyAnimation* a = brightness(actor, 0, 1000);
    actor->addScript(TriggerEvents::SceneStart, a);
    ScriptTable* table = actor->findScriptTable(TriggerEvents::SceneStart);
    // Staging puts the script into its target's active list. Without this step the later check
    // that it has left the list would prove nothing.
    manager.applyViewSettings(scene());
    ASSERT_TRUE(actor->hasActiveScript(a));

    // Records a change so that there is something to undo; deleting the script is then expected to
    // empty the undo history.
    actor->setPosition(20, 20, Actor::Record, false);
    ASSERT_TRUE(ChangeManager::instance()->canUndo());
    AnnouncementLog scriptLog(a);
    AnnouncementLog actorLog(actor);
    // From here on the pointer is dangling. The checks below may pass it as an address to look up,
    // but neither they nor the code they call may read through it.
    EXPECT_TRUE(table->deleteScript(a));
    EXPECT_TRUE(table->groups().empty());
    EXPECT_FALSE(actor->hasActiveScript(a));
    EXPECT_EQ(actorLog.kinds.front(), UpdateData::Removed);
    EXPECT_EQ(scriptLog.kinds.front(), UpdateData::Gone);
    EXPECT_EQ(manager.getTargetContainer(), actor);
    EXPECT_FALSE(ChangeManager::instance()->canUndo());
    EXPECT_FALSE(table->deleteScript(a));
    manager.setCurrentTime(500); // advancing must not touch the deleted script
}

// The table belongs to one actor and the script targets the other, so destroying the script has to
// reach into the active list of an element that does not own the table.
TEST_F(ScriptTableTest, EveryWayOfDestroyingAScriptLeavesTheActiveScripts)
{
    struct Case {
        const char* name;
        std::function<void(ScriptTable*, ScriptGroup*, Script*)> destroy;
    };
    // The last entry does nothing because the loop removes the table anyway, and that removal is
    // the way of destroying it tests.
    const Case cases[] = {
        {"table clear", [](ScriptTable* table, ScriptGroup*, Script*) { table->clear(); }},
        {"group removal", [](ScriptTable* table, ScriptGroup* group, Script*) { table->removeGroup(group); }},
        {"group delete", [](ScriptTable*, ScriptGroup* group, Script* s) { group->deleteScript(s); }},
        {"table removal", [](ScriptTable*, ScriptGroup*, Script*) {}},
    };
    for (const Case& c : cases) {
        PropertyAnimation* a = brightness(other, 0, 1000);
        actor->addScript(TriggerEvents::SceneStart, a);
        ScriptTable* table = actor->findScriptTable(TriggerEvents::SceneStart);
        manager.applyViewSettings(scene());
        ASSERT_TRUE(other->hasActiveScript(a)) << c.name;
        AnnouncementLog log(a);
        c.destroy(table, table->findGroupOf(a), a);
        actor->removeScriptTable(TriggerEvents::SceneStart);
        EXPECT_FALSE(other->hasActiveScript(a)) << c.name;
        EXPECT_EQ(log.kinds.front(), UpdateData::Gone) << c.name;
        // Advancing the scene past the start would run a script still listed as active, so a
        // leftover entry shows up as access to freed memory under the sanitizers.
        scene()->advanceTo(500);
    }
}

// Target and script point at each other, so whichever goes first must remove itself from the
// other. The case runs without the fixture, as neither a scene nor a table takes part.
TEST(ScriptLifetime, ScriptAndTargetMayGoInEitherOrder)
{
    // The target first: the script forgets it and finishes without touching it.
    auto* target = new Actor(0, 0, 10, 10);
    auto script = std::make_unique<PropertyAnimation>(PropertyKinds::Brightness);
    script->setTarget(target);
    target->addActiveScript(script.get());
    target->destroy();
    EXPECT_EQ(script->getTarget(), nullptr);
    EXPECT_FALSE(script->advance(500));

    // The script first: the target no longer lists it.
    auto kept = std::make_unique<Actor>(0, 0, 10, 10);
    auto* gone = new PropertyAnimation(PropertyKinds::Brightness);
    gone->setTarget(kept.get());
    kept->addActiveScript(gone);
    gone->destroy();
    EXPECT_TRUE(kept->activeScripts().empty());

    // Retargeting leaves the old target's list too.
    auto first = std::make_unique<Actor>(0, 0, 10, 10);
    script->setTarget(first.get());
    first->addActiveScript(script.get());
    // The script ends up targeting an actor declared after it. Locals go in reverse order, so at
    // the end of the test the target is once more destroyed before its script.
    script->setTarget(kept.get());
    EXPECT_TRUE(first->activeScripts().empty());
}

// Detaching closes the gap: numbers 2 and 3 become 1 and 2, and the new first waypoint loses its
// previous link.
TEST_F(ScriptTableTest, DetachedPathsRenumberTheirWaypoints)
{
    auto* w1 = new WaypointScript(0, 0, 10, 10);
    auto* w2 = new WaypointScript(50, 0, 10, 10);
    auto* w3 = new WaypointScript(90, 0, 10, 10);
    int start = 0;
    for (WaypointScript* w : {w1, w2, w3}) {
        w->setTarget(actor);
        w->setStartTime(start);
        w->setEndTime(start + 500);
        start += 1000;
        actor->addScript(TriggerEvents::SceneStart, w);
    }
    EXPECT_EQ(w3->getWaypointIndex(), 3);
    ScriptTable* table = actor->findScriptTable(TriggerEvents::SceneStart);
    // detachScript hands ownership back, unlike deleteScript, so the result needs an owner. Asking
    // again for a script that has left the table returns null.
    std::unique_ptr<Script> detached(table->detachScript(w1));
    EXPECT_EQ(detached.get(), w1);
    EXPECT_EQ(w2->getWaypointIndex(), 1);
    EXPECT_EQ(w3->getWaypointIndex(), 2);
    EXPECT_EQ(w2->getPrevious(), nullptr);
    EXPECT_EQ(table->detachScript(w1), nullptr);
}

// The name follows the kind that made the group, not the set of kinds it accepts: 2 and 5 may
// share a group, yet a group made from 5 has no description. An unknown timed kind is named with
// its number, as for 42.
TEST_F(ScriptTableTest, GroupNames)
{
    struct Case {
        bool timed;
        int kind;
        const char8_t* name;
    };
    const Case cases[] = {
        {false, 2, u8"布景链接"}, {false, 5, u8"无描述！"}, {false, 22, u8"转到地址"},
        {false, 63, u8"声音"},    {false, 111, u8"显示/隐藏"}, {true, 3, u8"亮度"},
        {true, 1, u8"Path"},      {true, 42, u8"未知属性 42"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Script> maker;
        if (c.timed)
            maker = std::make_unique<PropertyAnimation>(std::uint8_t(c.kind));
        else
            maker = std::make_unique<ActionScript>(std::uint8_t(c.kind), nullptr);
        ScriptGroup group(maker.get());
        std::string name;
        group.name(name);
        // The group delivers its name in GB2312, so it is converted to UTF-8 before the
        // comparison.
        EXPECT_EQ(utf8FromGb2312(name), utf8Text(c.name)) << c.kind;
    }
}

// With the last argument true the call clears matching targets instead of reporting the script,
// hence the null result. The group's own target must be cleared along with the script's, since
// matching compares against the group's.
TEST_F(ScriptTableTest, FindScriptTargetingClearsTargetsWhenAsked)
{
    PropertyAnimation* a = brightness(other, 0, 1000);
    actor->addScript(TriggerEvents::SceneStart, a);
    ScriptTable* table = actor->findScriptTable(TriggerEvents::SceneStart);
    EXPECT_EQ(table->findScriptTargeting(other, false, false), a);
    EXPECT_EQ(table->findScriptTargeting(other, false, true), nullptr);
    EXPECT_EQ(a->getTarget(), nullptr);
    EXPECT_EQ(table->groups()[0]->getTarget(), nullptr);
}

TEST_F(ScriptTableTest, ReadingATableLeavesTheStagedSceneAlone)
{
    // The staged scene belongs to the production that a file being opened replaces.
    auto stored = std::make_unique<ActionScript>(ActionKinds::Show, nullptr);
    stored->setStartTime(20000);
    // Writes the stored form of a table by hand: a 16-bit count followed by the scripts. The start
    // of 20000 lies beyond the scene's 10000, so a read that lengthened the scene as adding does
    // would be noticed.
    RawRecord table(ClassIds::ScriptTable, [&](ObjOutputStream& out) {
        out << std::uint16_t(1);
        out.writeObject(stored.get());
    });
    const Bytes bytes = writeObjectStream(&table);
    scene()->setDuration(10000);
    const std::unique_ptr<ScriptTable> read = readObjectStream<ScriptTable>(bytes);
    EXPECT_EQ(read->scriptCount(), 1);
    EXPECT_EQ(scene()->getDuration(false), 10000);
}

TEST_F(ScriptTableTest, StoredTableSkipsInvalidEntriesWithOneWarningForTheRead)
{
    auto first = std::make_unique<ActionScript>(ActionKinds::Show, nullptr);
    first->setStartTime(100);
    auto second = std::make_unique<ActionScript>(ActionKinds::Hide, nullptr);
    second->setStartTime(200);
    NullRecord foreign;
    // Five entries are announced and three are unusable: the null, the object that is no script
    // and the repeat. They are counted into one message naming 3, and two scripts remain.
    RawRecord stored(ClassIds::ScriptTable, [&](ObjOutputStream& out) {
        out << std::uint16_t(5);
        out.writeObject(first.get());
        out.writeObject(nullptr);
        out.writeObject(&foreign);
        out.writeObject(second.get());
        out.writeObject(first.get()); // held already
    });
    const Bytes bytes = writeObjectStream(&stored);

    MessageBoxRecorder rec;
    std::unique_ptr<ScriptTable> table = readObjectStream<ScriptTable>(bytes);
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0].utf8Caption(), utf8Text(u8"警告"));
    EXPECT_EQ(rec.calls()[0].utf8Text().rfind(utf8Text(u8"在文件中检测到 3 个无效的脚本，错误已被纠正。"), 0), 0u);
    EXPECT_EQ(table->scriptCount(), 2);

    // Written back: the count of scripts, then the scripts in group order.
    const std::unique_ptr<ScriptTable> again = roundTrip(table.get());
    EXPECT_EQ(again->scriptCount(), 2);
}

// When a repeat is the sole problem, the duplicate message appears; in the case above, a repeat
// among other invalid entries is counted into the general warning.
TEST_F(ScriptTableTest, StoredTableNamingOneScriptTwiceKeepsItOnce)
{
    auto action = std::make_unique<ActionScript>(ActionKinds::Show, nullptr);
    RawRecord stored(ClassIds::ScriptTable, [&](ObjOutputStream& out) {
        out << std::uint16_t(2);
        out.writeObject(action.get());
        out.writeObject(action.get());
    });
    MessageBoxRecorder rec;
    std::unique_ptr<ScriptTable> table = readObjectStream<ScriptTable>(writeObjectStream(&stored));
    EXPECT_EQ(table->scriptCount(), 1);
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0].utf8Caption(), utf8Text(u8"重复的脚本被阻止。"));
}

TEST_F(ScriptTableTest, AGroupHoldingAScriptTwiceKeepsOneWithOneMessage)
{
    // A group of two and one beyond the few that are compared in place.
    for (const std::size_t held : {std::size_t(2), std::size_t(21)}) {
        SCOPED_TRACE(held);
        PropertyAnimation* first = brightness(actor, 0, 50);
        ScriptGroup group(first);
        group.insertSorted(first);
        for (std::size_t i = 1; i < held; ++i)
            group.insertSorted(brightness(actor, std::int32_t(i) * 100, std::int32_t(i) * 100 + 50));
        // For 2 scripts this picks index 1, for 21 index 10. insertSorted does not refuse a script
        // already held, which is how the group gets its repeat.
        Script* twice = group.scripts()[held / 2];
        group.insertSorted(twice);
        MessageBoxRecorder rec;
        EXPECT_TRUE(group.repairDuplicates());
        EXPECT_EQ(rec.calls().size(), 1u);
        EXPECT_EQ(group.scripts().size(), held);
        EXPECT_EQ(std::count(group.scripts().begin(), group.scripts().end(), twice), 1);
        // A second pass finds nothing, returns false and shows no further message, so the repair
        // may be run repeatedly.
        EXPECT_FALSE(group.repairDuplicates());
        EXPECT_EQ(rec.calls().size(), 1u);
    }
}

TEST_F(ScriptTableTest, StoredGroupRenumbersOldAudioAndRefusesDuplicates)
{
    // An action of a version-85 file: start time, no target, kind 62, its flag.
    RawRecord action(ClassIds::ActionScript, [](ObjOutputStream& out) {
        out << std::int32_t(0);
        out.writeObject(nullptr);
        out << std::uint8_t(62) << std::uint8_t(5);
    });
    // The stored group is a timed flag, a kind, a 16-bit count, the scripts and then the target.
    // Writing the same record twice makes both entries refer to one object.
    RawRecord stored(ClassIds::ScriptGroup, [&](ObjOutputStream& out) {
        out << false << std::uint8_t(62) << std::uint16_t(2);
        out.writeObject(&action);
        out.writeObject(&action);
        out.writeObject(nullptr);
    });
    MessageBoxRecorder rec;
    // Reading as version 85 turns kind 62 into 63 on the group and on its script alike. If just
    // one of them changed, the script would sit in a group of a different kind.
    std::unique_ptr<ScriptGroup> group = readObjectStream<ScriptGroup>(streamAtVersion(&stored, 85));
    EXPECT_EQ(group->getKind(), 63);
    ASSERT_EQ(group->scripts().size(), 1u);
    EXPECT_EQ(group->scripts()[0]->getKind(), 63);
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0].utf8Caption(), utf8Text(u8"加载脚本群时检测到重复的脚本。"));
}

// Reading sorts by start but, unlike addScript, leaves equal starts alone: 100, 50, 100 becomes
// 50, 100, 100 and not 50, 100, 101. The sort must be stable, so Show stays ahead of Hide.
TEST_F(ScriptTableTest, StoredGroupKeepsEqualStartTimesInStreamOrder)
{
    auto action = [](std::uint8_t kind, std::int32_t start) {
        auto made = std::make_unique<ActionScript>(kind, nullptr);
        made->setStartTime(start);
        return made;
    };
    const auto later = action(ActionKinds::Show, 100), earlier = action(ActionKinds::Show, 50),
               alsoLater = action(ActionKinds::Hide, 100);
    RawRecord stored(ClassIds::ScriptGroup, [&](ObjOutputStream& out) {
        out << false << std::uint8_t(ActionKinds::Show) << std::uint16_t(3);
        for (ActionScript* script : {later.get(), earlier.get(), alsoLater.get()})
            out.writeObject(script);
        out.writeObject(nullptr);
    });
    std::unique_ptr<ScriptGroup> group = readObjectStream<ScriptGroup>(writeObjectStream(&stored));
    // Reading creates new objects, so start and kind are compared instead of pointers.
    std::vector<std::pair<int, int>> read;
    for (const Script* script : group->scripts())
        read.emplace_back(script->getStartTime(), script->getKind());
    EXPECT_EQ(read, (std::vector<std::pair<int, int>>{{50, 110}, {100, 110}, {100, 111}}));
}

} // namespace

namespace {

// Whatever the point where a stream breaks off, the partly read scripts, tables and
// actors go in some order without touching each other (run under the sanitizers).
TEST_F(ScriptTableTest, TruncatedStreamsFreeScriptsAndTargetsInAnyOrder)
{
    // Sets up references that cross between the actors: one actor's table holds a script targeting
    // the other, next to scripts that target their own element. A cut can therefore fall between a
    // script and its target, whichever is read first.
    auto* path = new WaypointScript(40, 40, 10, 10);
    path->setTarget(other);
    path->setEndTime(900);
    actor->addScript(TriggerEvents::SceneStart, path);
    actor->addScript(TriggerEvents::SceneStart, brightness(actor, 0, 500));
    auto* show = new ActionScript(ActionKinds::Show, other);
    other->addScript(TriggerEvents::MouseClick, show);
    manager.applyViewSettings(scene());
    const Bytes bytes = writeObjectStream(scene()->getMainLayer());

    int failures = 0;
    // Tries each proper prefix, from no bytes to all but the last. The result of a read that does
    // not throw is dropped at once, which exercises the destructors as well.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        MessageBoxRecorder quiet;
        try {
            readObjectStream<Layer>(Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)));
        } catch (const LorpException&) {
            ++failures;
        }
    }
    // Not every cut is required to throw; the count just proves that the loop reached broken
    // streams. The complete stream must then still yield both actors.
    EXPECT_GT(failures, 0);
    auto whole = readObjectStream<Layer>(bytes);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->children().size(), 2u);
}

} // namespace
