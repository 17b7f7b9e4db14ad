/*
 * Checks a list of elements: which list counts as current, what counts as contained in it, and how
 * it is written to a stream. The tests build small element trees by hand and ask the list about
 * them. The last two cover the geometry changes, which fail on a subject that is a script table,
 * and the update records, which hand back the object they were made with.
 */
#include "TreeTestSupport.h"

#include "model/scripts/ScriptTable.h"
#include "model/tree/DesignUpdates.h"
#include "model/tree/ElementList.h"
#include "model/tree/GeometryChanges.h"
#include "model/tree/GroupActor.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"

#include <gtest/gtest.h>

using namespace treetest;

TEST(ElementListTest, LatestListIsCurrentUntilAnyListGoes)
{
    auto first = std::make_unique<ElementList>();
    EXPECT_EQ(ElementList::current(), first.get());
    auto second = std::make_unique<ElementList>();
    EXPECT_EQ(ElementList::current(), second.get());
    // Destroying the older list, which is no longer current, still clears the current pointer; it
    // does not stay on second.
    first.reset();
    EXPECT_EQ(ElementList::current(), nullptr);
}

TEST(ElementListTest, ContainsWhatIsInsideListedElements)
{
    Layer layer;
    auto* group = new GroupActor();
    layer.appendChild(group);
    auto* inner = new Actor(0, 0, 1, 1);
    group->appendChild(inner);
    auto* nested = new GroupActor();
    group->appendChild(nested);
    auto* deepest = new Actor(0, 0, 1, 1);
    nested->appendChild(deepest);
    auto* beside = new Actor(0, 0, 1, 1);
    layer.appendChild(beside);
    ElementList list;
    // Only the group is listed. Its child and grandchild count as contained, but its parent layer
    // and its sibling do not.
    list.add(group);
    EXPECT_EQ(list.count(), 1);
    EXPECT_TRUE(list.contains(group));
    EXPECT_TRUE(list.contains(inner));
    EXPECT_TRUE(list.contains(deepest));
    EXPECT_FALSE(list.contains(&layer));
    EXPECT_FALSE(list.contains(beside));
    // Added after the list was asked.
    list.add(beside);
    EXPECT_TRUE(list.contains(beside));
}

TEST(ElementListTest, WritingReferencesItselfAndTheElements)
{
    Actor actor(0, 0, 1, 1);
    ElementList list;
    list.add(&actor);
    const Bytes bytes = objectRecordBytes(&list, SelectionMagic);
    // Class 2832, a back reference to itself (object 0), one element.
    ASSERT_GT(bytes.size(), 13u);
    // 0x0B10 is 2832, high byte first. The size is asserted before this, since the ten-byte slice
    // would run past a shorter record.
    EXPECT_EQ(hexOf(Bytes(bytes.begin(), bytes.begin() + 10)),
              hexOf(bytesOf({0x01, 0x0B, 0x10, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01})));
}

TEST(ElementListTest, ChangesOfOtherSubjectsAnswerFailure)
{
    ScriptTable table(6);
    EXPECT_EQ(SizeChange(&table, 1, 1).undo(), -1);
    EXPECT_EQ(PositionChange(&table, 1, 1).redo(), -1);
    Actor actor(0, 0, 10, 10);
    SizeChange change(&actor, 5, -5);
    // undo() takes the deltas away from the present size: 10 - 5 = 5 and 10 - (-5) = 15.
    EXPECT_EQ(change.undo(), 0);
    int width, height;
    actor.getSize(width, height);
    EXPECT_EQ((POINT{width, height}), (POINT{5, 15}));
}

TEST(ElementListTest, UpdateRecordsCarryTheirSubject)
{
    Production production;
    Scene scene(&production);
    TargetContainerUpdate target(&scene);
    StageAttachedUpdate attached(&scene);
    ProductionReplacedUpdate replaced(nullptr);
    EXPECT_EQ(target.carried(), &scene);
    EXPECT_EQ(target.subject(), static_cast<Subject*>(&scene));
    EXPECT_EQ(attached.carried(), &scene);
    EXPECT_EQ(replaced.carried(), nullptr);
    EXPECT_EQ(replaced.subject(), nullptr);
    for (const UpdateData* data : {static_cast<UpdateData*>(&target), static_cast<UpdateData*>(&attached)})
        EXPECT_EQ(data->kind(), UpdateData::Changed);
}
