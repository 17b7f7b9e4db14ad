/*
 * Pins down how a DesignElement is stored and how it manages its name, flags and scripts, with
 * Actor used where a script needs a target. Some streams are spelled out byte by byte or as
 * hand-built records, so a changed layout shows up even when writer and reader still agree with
 * each other. roundTrip and readAt give back a new object, which is then compared through its
 * getters. Scripts are reached through tables found by trigger code, and the later cases follow
 * them through adding, collecting, resetting and removal.
 */
#include "TreeTestSupport.h"

#include "framework/properties/PropertyDescriptor.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/ScriptGroup.h"
#include "model/scripts/ScriptTable.h"
#include "model/tree/Actor.h"
#include "model/tree/DesignElement.h"
#include "platform/text/Gb2312.h"

#include <gtest/gtest.h>

using namespace treetest;

namespace {

// Sums over the tables, so the result says nothing about which trigger holds a script; callers
// check the table order and codes separately.
int scriptCount(const DesignElement& element)
{
    int count = 0;
    for (ScriptTable* table : element.scriptTables())
        count += table->scriptCount();
    return count;
}

// The length goes in a single byte and counts bytes, not characters, so a name must stay under 256
// bytes. The default name has three characters of two bytes each in GB2312 and therefore starts
// with 0x06.
Bytes nameBytes(const std::string& name)
{
    Bytes bytes{std::uint8_t(name.size())};
    bytes.insert(bytes.end(), name.begin(), name.end());
    return bytes;
}

} // namespace

TEST(DesignElementTest, NewElementWritesDefaultNameNoTablesShownAndUnlocked)
{
    DesignElement element;
    Bytes expected = bytesOf({0x01, 0x04, 0x6A}); // record tag and class id 1130
    const Bytes name = nameBytes(gbText(u8"无标题"));
    expected.insert(expected.end(), name.begin(), name.end());
    // Two bytes of table count (0), then the shown flag (1) and the locked flag (0). The flags are
    // the opposite of what the next test stores, so the two together cover both values.
    const Bytes rest = bytesOf({0x00, 0x00, 0x01, 0x00});
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(hexOf(objectRecordBytes(&element)), hexOf(expected));
}

TEST(DesignElementTest, DesignRoundTripKeepsNameFlagsAndTables)
{
    // Both flags are set against their defaults; otherwise a reader that skipped them would still
    // pass.
    Actor actor(0, 0, 10, 10);
    actor.setName(gbText(u8"演员"));
    actor.setShown(false);
    actor.setLocked(true);
    auto action = std::make_unique<ActionScript>(ActionKinds::Show, &actor);
    action->setStartTime(300);
    // release() empties the unique_ptr, so the action may only be reached through the actor from
    // here on.
    actor.addScript(TriggerEvents::MouseClick, action.release());

    auto copy = roundTrip(&actor);
    EXPECT_EQ(copy->getName(), gbText(u8"演员"));
    EXPECT_FALSE(copy->isShown());
    EXPECT_TRUE(copy->isLocked());
    ASSERT_EQ(copy->scriptTables().size(), 1u);
    ScriptTable* table = copy->scriptTables()[0];
    EXPECT_EQ(table->getCode(), TriggerEvents::MouseClick);
    Script* script = copy->firstScript(TriggerEvents::MouseClick);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->getStartTime(), 300);
    // The action was aimed at the actor that holds it. After reading, that reference has to lead
    // to the new object, not back to the original, which is still alive here.
    EXPECT_EQ(script->getTriggerActor(), copy.get());
    EXPECT_EQ(script->getTarget(), copy.get());
}

TEST(DesignElementTest, PresentationFormHoldsOnlyTheTables)
{
    DesignElement element;
    element.setName("named");
    element.setShown(false);
    element.setLocked(true);
    // Only the record tag, the class id and a zero table count remain. Name and flags are missing
    // from the bytes, which is why the values read back below are the defaults and not the ones
    // set above.
    EXPECT_EQ(hexOf(objectRecordBytes(&element, PresentationMagic)), hexOf(bytesOf({0x01, 0x04, 0x6A, 0x00, 0x00})));

    auto read = roundTrip(&element, PresentationMagic);
    EXPECT_EQ(read->getName(), gbText(u8"无标题"));
    EXPECT_TRUE(read->isShown());
    EXPECT_FALSE(read->isLocked());
}

TEST(DesignElementTest, TableWithoutGroupsIsLeftOut)
{
    Actor actor(0, 0, 10, 10);
    // The script is added first so that a table exists at all; clearing it then separates an empty
    // table from a missing one.
    actor.addScript(TriggerEvents::SceneStart, new ActionScript(ActionKinds::Hide, &actor));
    // Emptying the table keeps it in the element but not in the stream.
    ScriptTable* table = actor.findScriptTable(TriggerEvents::SceneStart);
    table->clear();
    ASSERT_EQ(actor.scriptTables().size(), 1u);
    auto copy = roundTrip(&actor);
    EXPECT_TRUE(copy->scriptTables().empty());
}

TEST(DesignElementTest, OlderLayoutsReadWithTheirDefaults)
{
    // Version 30: no name, no tables, no flags.
    RawRecord v30(ClassIds::DesignElement, [](ObjOutputStream&) {});
    auto oldest = readAt<DesignElement>(30, &v30);
    EXPECT_EQ(oldest->getName(), gbText(u8"无标题"));
    EXPECT_TRUE(oldest->scriptTables().empty());
    EXPECT_TRUE(oldest->isShown());

    // Version 40: tables without code bytes, each followed by one script of the table.
    RawRecord oldTable(ClassIds::ScriptTable, [](ObjOutputStream& out) { out << std::uint8_t(TriggerEvents::MouseEnter); });
    // An action of version 40: kinds were one lower then (109 is show).
    RawRecord oldAction(ClassIds::ActionScript, [](ObjOutputStream& out) { out << std::uint8_t(109); });
    RawRecord v40(ClassIds::Actor, [&](ObjOutputStream& out) {
        out << std::uint16_t(1);
        out.writeObject(&oldTable);
        out.writeObject(&oldAction);
        writeActorFields(out, 40, 1, 2, 3, 4);
    });
    auto withScript = readAt<Actor>(40, &v40);
    EXPECT_EQ(withScript->getName(), gbText(u8"无标题"));
    // The stored count of 1 covers a pair of records here, the table and the script after it, so
    // one table holding one script is expected.
    ASSERT_EQ(withScript->scriptTables().size(), 1u);
    EXPECT_EQ(withScript->scriptTables()[0]->getCode(), TriggerEvents::MouseEnter);
    Script* script = withScript->firstScript(TriggerEvents::MouseEnter);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->getKind(), ActionKinds::Show);
    // The stored action consists of its kind byte alone. Target and trigger actor therefore cannot
    // come from the stream and must be filled in with the actor being read.
    EXPECT_EQ(script->getTarget(), withScript.get());
    EXPECT_EQ(script->getTriggerActor(), withScript.get());

    // Version 86: a name, no flags.
    RawRecord v86(ClassIds::DesignElement, [](ObjOutputStream& out) { out << std::string("old") << std::uint16_t(0); });
    // 86 is the last version before the flags: the name and a zero table count end the record, and
    // a reader that expected two more bytes would run past it.
    auto beforeFlags = readAt<DesignElement>(86, &v86);
    EXPECT_EQ(beforeFlags->getName(), "old");
    EXPECT_TRUE(beforeFlags->isShown());
    EXPECT_FALSE(beforeFlags->isLocked());
}

TEST(DesignElementTest, StoredTableEntryOfAnotherClassIsSkipped)
{
    RawRecord stray(ClassIds::NullRecord, [](ObjOutputStream&) {});
    RawRecord element(ClassIds::DesignElement, [&](ObjOutputStream& out) {
        // The count of 2 covers two pairs of trigger code and object: code 6 with a record that is
        // no table, and code 0 with a null. Both must be consumed for the reader to reach the two
        // flags behind them, yet neither may leave a table.
        out << std::string("e") << std::uint16_t(2) << std::uint8_t(6);
        out.writeObject(&stray);
        out << std::uint8_t(0);
        out.writeObject(nullptr);
        out << true << false;
    });
    auto read = readAt<DesignElement>(DesignFormatVersion, &element);
    EXPECT_TRUE(read->scriptTables().empty());
    EXPECT_EQ(read->getName(), "e");
}

TEST(DesignElementTest, StateChangesAnnounceTheirKinds)
{
    DesignElement element;
    AnnouncementLog recorder(&element);
    element.setShown(false);
    element.setShown(true);
    element.setLocked(true);
    element.setLocked(false);
    element.setName("n");
    DesignElement other;
    other.copyNameFrom(element);
    // In call order: hiding and showing both give 2, locking gives 5, unlocking 6 and renaming 2.
    // The log listens to the first element only, so the name copied into the other one adds
    // nothing.
    EXPECT_EQ(recorder.kinds, (std::vector<int>{2, 2, 5, 6, 2}));
    EXPECT_EQ(other.getName(), "n");
}

TEST(DesignElementTest, CopyHasTheNameButNoScripts)
{
    Actor actor(0, 0, 10, 10);
    actor.setName("orig");
    actor.setLocked(true);
    actor.addScript(TriggerEvents::SceneStart, new ActionScript(ActionKinds::Hide, &actor));
    Actor copy(actor);
    EXPECT_EQ(copy.getName(), "orig");
    EXPECT_TRUE(copy.scriptTables().empty());
    // The lock is not copied although the original is locked, so a copy can be edited at once.
    EXPECT_FALSE(copy.isLocked());
}

TEST(DesignElementTest, AddScriptCreatesOneTablePerTriggerAfterTheOthers)
{
    Actor actor(0, 0, 10, 10);
    actor.addScript(TriggerEvents::SceneStart, new ActionScript(ActionKinds::Hide, &actor));
    actor.addScript(TriggerEvents::MouseClick, new ActionScript(ActionKinds::Show, &actor));
    auto later = std::make_unique<ActionScript>(ActionKinds::Show, &actor);
    later->setStartTime(500);
    actor.addScript(TriggerEvents::MouseClick, later.release());
    ASSERT_EQ(actor.scriptTables().size(), 2u);
    EXPECT_EQ(actor.scriptTables()[0]->getCode(), TriggerEvents::SceneStart);
    EXPECT_EQ(actor.scriptTables()[1]->getCode(), TriggerEvents::MouseClick);
    // Three scripts share two tables: one for the scene start and two for the click. Removing the
    // scene start table below takes its script along and leaves two.
    EXPECT_EQ(scriptCount(actor), 3);

    actor.removeScriptTable(TriggerEvents::SceneStart);
    EXPECT_EQ(actor.findScriptTable(TriggerEvents::SceneStart), nullptr);
    EXPECT_EQ(actor.firstScript(TriggerEvents::SceneStart), nullptr);
    EXPECT_EQ(scriptCount(actor), 2);
}

TEST(DesignElementTest, CollectingTwiceRegistersEachScriptOnce)
{
    Actor trigger(0, 0, 10, 10);
    Actor target(0, 0, 10, 10);
    auto* action = new ActionScript(ActionKinds::Hide, &target);
    trigger.addScript(TriggerEvents::SceneStart, action);
    // Collecting looks in the trigger's table but registers each script with the script's target.
    // The repeated call must not add a second entry, and the call for a trigger without a table
    // must do nothing.
    trigger.collectActiveScripts(TriggerEvents::SceneStart);
    trigger.collectActiveScripts(TriggerEvents::SceneStart);
    trigger.collectActiveScripts(TriggerEvents::MouseClick);
    ASSERT_EQ(target.activeScripts().size(), 1u);
    EXPECT_EQ(target.activeScripts()[0], action);
    EXPECT_TRUE(trigger.activeScripts().empty());

    target.resetScripts();
    EXPECT_TRUE(target.activeScripts().empty());
}

TEST(DesignElementTest, ShowHideActionTargetsActorsOnly)
{
    Actor actor(0, 0, 10, 10);
    // The second argument selects the kind: false makes a hide action, true a show action.
    actor.makeShowHideAction(250, false, TriggerEvents::MouseUp);
    Script* script = actor.firstScript(TriggerEvents::MouseUp);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->getKind(), ActionKinds::Hide);
    EXPECT_EQ(script->getStartTime(), 250);
    EXPECT_EQ(script->getTarget(), &actor);

    DesignElement element;
    element.makeShowHideAction(0, true, TriggerEvents::SceneStart);
    ASSERT_NE(element.firstScript(TriggerEvents::SceneStart), nullptr);
    // A plain DesignElement is no Actor, so the action is still created and stored, but its target
    // stays null.
    EXPECT_EQ(element.firstScript(TriggerEvents::SceneStart)->getTarget(), nullptr);
}

TEST(DesignElementTest, NamePropertyIsAppendedAndAppliedThroughGroups)
{
    DesignElement element;
    PropertyList list;
    element.appendProperties(list);
    ASSERT_EQ(list.size(), 1u);
    // A property is identified by class id and number together, not by its position or its
    // displayed name.
    auto* name = propertyFor<StringProperty>(*list[0], ClassIds::DesignElement, 1);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getName(), gbText(u8"名称"));
    EXPECT_EQ(name->getValue(), gbText(u8"无标题"));

    PropertyList edited;
    auto* group = appendProperty<PropertyGroup>(edited, std::string("g"));
    auto renamed = std::make_unique<StringProperty>("n", "d", ClassIds::DesignElement, 1, "renamed", false);
    group->addChild(std::move(renamed));
    // This one has the same number, 1, but another class id. It stands after the group, so if the
    // class id were not compared its value could replace the one from the group.
    appendProperty<StringProperty>(edited, "n", "d", ClassIds::Actor, 1, "ignored", false);
    element.applyProperties(edited);
    EXPECT_EQ(element.getName(), "renamed");
}
