/*
 * Checks how composites own, place, fit, remove, copy and stream their children. Actors are made
 * with new and handed to a group or layer; removeChild() gives them back to the test, which then
 * wraps them in a unique_ptr, while deleteChild() destroys them. Removal is tested inside a whole
 * production, because scripts elsewhere in it may target the removed actor and the user is asked
 * before they are detached. An AnnouncementLog records what subjects report on the way. The last
 * tests write records by hand to check old layouts and damaged child lists.
 */
#include "TreeTestSupport.h"

#include "model/scripts/ActionScript.h"
#include "model/scripts/ScriptTable.h"
#include "model/scripts/WaypointScript.h"
#include "model/tree/ContainerActor.h"
#include "model/tree/GroupActor.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace treetest;

namespace {

std::vector<std::string> childNames(const CompositeActor& composite)
{
    std::vector<std::string> names;
    for (Actor* child : composite.children())
        names.push_back(child->getName());
    return names;
}

// The caller owns the result until it is appended to a composite. The default size of 20 x 20 goes
// into the expected bounds of the fitting tests.
Actor* namedActor(const char* name, int x = 0, int y = 0, int width = 20, int height = 20)
{
    auto* actor = new Actor(x, y, width, height);
    actor->setName(name);
    return actor;
}

RECT boundsOf(Actor& actor)
{
    RECT r;
    actor.getBounds(r, false);
    return r;
}

// A manager holding a production of one scene; actors go into its main layer.
struct StagedProduction : ManagerFixture {
    // The new production is handed to the manager first and then fetched back, along with its
    // first scene. The three pointers are borrowed and hold only while the manager keeps this
    // production.
    StagedProduction()
    {
        manager.replaceProduction(manager.newProduction());
        production = manager.getProduction();
        scene = production->sceneAt(0);
        layer = scene->getMainLayer();
    }
    Production* production;
    Scene* scene;
    Layer* layer;
};

} // namespace

TEST(CompositeActorTest, InsertChildPlacesByIndexAndAppendsPastTheEnd)
{
    struct Case {
        int index;
        std::vector<std::string> order;
    };
    // The actor goes into the list b, c. Index -1 becomes the largest unsigned value in the cast
    // below, so it counts as past the end and appends just as 99 does.
    const Case cases[] = {{0, {"a", "b", "c"}}, {1, {"b", "a", "c"}}, {99, {"b", "c", "a"}}, {-1, {"b", "c", "a"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Layer layer;
        layer.appendChild(namedActor("b"));
        layer.appendChild(namedActor("c"));
        // The log starts after b and c are in, so a's insertion must be its only entry.
        AnnouncementLog recorder(&layer);
        Actor* a = namedActor("a");
        layer.insertChild(a, unsigned(c.index));
        EXPECT_EQ(childNames(layer), c.order);
        EXPECT_EQ(a->getParent(), &layer);
        EXPECT_EQ(recorder.kinds, std::vector<int>{UpdateData::Added});
        EXPECT_EQ(recorder.subjects, std::vector<Subject*>{a});
    }
}

TEST(CompositeActorTest, LockAndShownPassToChildren)
{
    GroupActor group;
    group.setLocked(true);
    Actor* first = namedActor("first");
    // The lock reaches children in two ways: the first is locked on entering a locked group, the
    // second when the group is locked around it.
    group.appendChild(first);
    EXPECT_TRUE(first->isLocked());
    group.setLocked(false);
    Actor* second = namedActor("second");
    group.appendChild(second);
    group.setLocked(true);
    EXPECT_TRUE(second->isLocked());

    AnnouncementLog recorder(&group);
    group.setShown(false);
    EXPECT_FALSE(first->isShown());
    EXPECT_FALSE(second->isShown());
    // One call to hide the group with its two children leaves exactly two entries in the group's
    // log.
    EXPECT_EQ(recorder.kinds, (std::vector<int>{UpdateData::Changed, UpdateData::Changed}));
}

TEST(CompositeActorTest, FittingFollowsTheChildrenAndKeepsTheirRelativePlaces)
{
    struct Case {
        int childX, childY;
        RECT fitted;
    };
    // The group stands at 100, 100 with size 50 x 50 when it is fitted.
    const Case cases[] = {{0, 0, {100, 100, 120, 120}}, {10, 10, {110, 110, 130, 130}}};
    // In the second case the child covers 10 to 30 in the group, so the group at 100 is fitted to
    // 110 to 130 and shrinks from 50 to 20. The child still answers its stored 10, 10.
    for (const Case& c : cases) {
        GroupActor group;
        group.appendChild(namedActor("child", c.childX, c.childY));
        group.setPosition(100, 100, Actor::Store, false);
        group.setSize(50, 50, Actor::Store);
        EXPECT_TRUE(group.fitToChildren());
        EXPECT_EQ(boundsOf(group), c.fitted);
        int x, y;
        group.children()[0]->getPosition(x, y);
        EXPECT_EQ((POINT{x, y}), (POINT{c.childX, c.childY}));
        // The current position must follow the stored one at once, without the clock being moved.
        float cx, cy;
        group.getCurrentPosition(cx, cy);
        EXPECT_EQ(cx, float(c.fitted.left));
        // With the child at 0, 0 the first fit has left nothing to adjust, so a second one reports
        // false.
        if (c.childX == 0) {
            EXPECT_FALSE(group.fitToChildren());
        }
    }

    GroupActor empty;
    empty.fitToChildren();
    EXPECT_EQ(boundsOf(empty), (RECT{0, 0, 0, 0}));
}

TEST(CompositeActorTest, BatchOfInsertionsFitsOnceAtTheClosingCall)
{
    GroupActor group;
    // While the depth is above 0, insertions leave the bounds alone, so the group still has its
    // initial 32000 x 32000 after three of them.
    group.beginUpdate(true);
    group.appendChild(namedActor("a", 10, 10));
    group.appendChild(namedActor("b", 40, 0));
    group.appendChild(namedActor("c", 0, 30));
    EXPECT_EQ(boundsOf(group), (RECT{0, 0, 32000, 32000}));
    group.beginUpdate(false);
    // The union of the three children: b reaches furthest right at 40 + 20 = 60 and c furthest
    // down at 30 + 20 = 50.
    EXPECT_EQ(boundsOf(group), (RECT{0, 0, 60, 50}));

    // Unbalanced closing calls wait for depth 0 again.
    group.beginUpdate(false);
    // The extra closing call takes the depth to -1 and this opening call brings it back to 0. A
    // depth held at 0 would end at 1 here.
    group.beginUpdate(true);
    EXPECT_EQ(group.getUpdateDepth(), 0);

    // A layer does not shrink around its children, even outside a batch.
    Layer layer;
    layer.appendChild(namedActor("d", 10, 10));
    EXPECT_EQ(boundsOf(layer), (RECT{0, 0, 32000, 32000}));
}

TEST(CompositeActorTest, RemoveChildAsksBeforeDetachingScripts)
{
    StagedProduction staged;
    auto* group = new GroupActor();
    staged.layer->appendChild(group);
    // The open batch keeps the group from fitting itself to the target, so the places 5, 5 and
    // 100, 100 stay as given for the sum checked after the removal.
    group->beginUpdate(true);
    Actor* target = namedActor("target", 5, 5);
    group->appendChild(target);
    group->setPosition(100, 100, Actor::Store, false);
    Actor* trigger = namedActor("trigger");
    staged.layer->appendChild(trigger);
    auto* action = new ActionScript(ActionKinds::Hide, target);
    trigger->addScript(TriggerEvents::MouseClick, action);
    // A recorded move gives the undo history an entry. It must survive a cancelled removal and be
    // gone after a confirmed one.
    trigger->setPosition(1, 1, Actor::Record, false);

    {
        MessageBoxRecorder boxes;
        boxes.answer(IDCANCEL);
        // On cancel nothing may have changed yet: parent, the action's target and the undo history
        // are checked, so the question has to come before any detaching.
        EXPECT_FALSE(group->removeChild(target, true));
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].utf8Text(),
                  utf8Text(u8"一个或多个动作使用该演员。\n这些动作将从该演员上被分离。\n继续吗？"));
        EXPECT_EQ(boxes.calls()[0].utf8Caption(), utf8Text(u8"删除演员"));
        EXPECT_EQ(boxes.calls()[0].type, UINT(MB_OKCANCEL | MB_ICONQUESTION | MB_TASKMODAL));
        EXPECT_EQ(target->getParent(), group);
        EXPECT_EQ(action->getTarget(), target);
        EXPECT_TRUE(ChangeManager::instance()->canUndo());
    }
    {
        MessageBoxRecorder boxes;
        boxes.answer(IDOK);
        AnnouncementLog recorder(group);
        EXPECT_TRUE(group->removeChild(target, true));
        // After a successful removal the composite no longer owns the child, so the test takes it
        // over. The action lives on in the trigger's table with a null target.
        std::unique_ptr<Actor> removed(target);
        EXPECT_EQ(boxes.calls().size(), 1u);
        EXPECT_TRUE(group->children().empty());
        EXPECT_EQ(target->getParent(), nullptr);
        EXPECT_EQ(action->getTarget(), nullptr);
        EXPECT_FALSE(ChangeManager::instance()->canUndo());
        int x, y;
        target->getPosition(x, y);
        // On leaving the group the position is turned into the group's surroundings: 100 + 5 =
        // 105, so the actor does not jump.
        EXPECT_EQ((POINT{x, y}), (POINT{105, 105}));
        EXPECT_EQ(recorder.kinds.front(), UpdateData::Removed);
        EXPECT_EQ(recorder.subjects.front(), target);
    }
    {
        MessageBoxRecorder boxes;
        // The trigger's own action does not count as a use of the trigger, and its target was
        // detached above.
        std::unique_ptr<Actor> removed(trigger);
        EXPECT_TRUE(staged.layer->removeChild(trigger, true));
        EXPECT_TRUE(boxes.calls().empty()); // nothing refers to it
    }
}

// Where the action that uses the removed group stands decides whether it counts: every
// table of the production but the group's own, and nothing outside the production.
TEST(CompositeActorTest, RemoveChildFindsTheScriptsOfTheProductionThatUseTheActor)
{
    // The function puts an action aimed at the removed group somewhere and returns it. Objects
    // outside the staged production go into the vector so that they stay alive for the check.
    // Asked and detached are separate because one case asks and still leaves the target.
    struct Case {
        const char* where;
        std::function<ActionScript*(StagedProduction&, GroupActor*, std::vector<std::unique_ptr<Subject>>&)> place;
        bool asked;
        bool detached;
    };
    auto actionOn = [](Actor* target) { return new ActionScript(ActionKinds::Show, target); };
    auto onActor = [&](Actor* holder, GroupActor* removed) {
        ActionScript* action = actionOn(removed);
        holder->addScript(TriggerEvents::MouseClick, action);
        return action;
    };
    const Case cases[] = {
        {"its own table",
         [&](StagedProduction&, GroupActor* removed, auto&) { return onActor(removed, removed); }, false, false},
        {"another actor of the scene",
         [&](StagedProduction& s, GroupActor* removed, auto&) {
             s.layer->appendChild(namedActor("button"));
             return onActor(s.layer->children().back(), removed);
         },
         true, true},
        {"a child of the removed group",
         [&](StagedProduction&, GroupActor* removed, auto&) {
             removed->appendChild(namedActor("child"));
             return onActor(removed->children().back(), removed);
         },
         true, true},
        {"the production",
         [&](StagedProduction& s, GroupActor* removed, auto&) { return onActor(s.production, removed); }, true,
         true},
        {"a common layer no scene includes",
         [&](StagedProduction& s, GroupActor* removed, auto&) {
             s.production->getCommonForegroundLayer()->appendChild(namedActor("common"));
             return onActor(s.production->getCommonForegroundLayer()->children().back(), removed);
         },
         true, true},
        {"the scene's end action",
         [&](StagedProduction& s, GroupActor* removed, auto&) {
             // The scene holds this action directly, not in a script table. It makes the question
             // appear, yet its target is still the group afterwards.
             ActionScript* action = actionOn(removed);
             s.scene->setEndAction(action);
             return action;
         },
         true, false},
        {"an actor outside any tree",
         [&](StagedProduction&, GroupActor* removed, auto& keep) {
             keep.push_back(std::unique_ptr<Subject>(namedActor("loose")));
             return onActor(static_cast<Actor*>(keep.back().get()), removed);
         },
         false, false},
        {"a scene of another production",
         [&](StagedProduction&, GroupActor* removed, auto& keep) {
             // A second, complete production with its own scene: the search must stay within the
             // production the group belongs to.
             auto* other = new Production();
             keep.push_back(std::unique_ptr<Subject>(other));
             other->insertScene(new Scene(other), -1);
             other->sceneAt(0)->getMainLayer()->appendChild(namedActor("elsewhere"));
             return onActor(other->sceneAt(0)->getMainLayer()->children().back(), removed);
         },
         false, false},
        {"no table",
         [&](StagedProduction&, GroupActor* removed, auto& keep) {
             keep.push_back(std::unique_ptr<Subject>(actionOn(removed)));
             return static_cast<ActionScript*>(keep.back().get());
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Locals go in reverse order, so this vector outlives the staged production and the
        // removed group, and its actions can still be read at the end of the round.
        std::vector<std::unique_ptr<Subject>> keep;
        StagedProduction staged;
        auto* removed = new GroupActor();
        staged.layer->appendChild(removed);
        ActionScript* action = c.place(staged, removed, keep);
        MessageBoxRecorder boxes;
        boxes.answer(IDOK);
        // The assertion must come before the unique_ptr takes the group. If the removal failed,
        // the layer would still own it and it would be destroyed twice.
        ASSERT_TRUE(staged.layer->removeChild(removed, true));
        std::unique_ptr<Actor> owned(removed);
        EXPECT_EQ(boxes.calls().size(), c.asked ? 1u : 0u);
        // In two cases the action sits in the removed group's own table or in its child's, so it
        // can be read only because the group is still alive here.
        EXPECT_EQ(action->getTarget(), c.detached ? nullptr : removed);
    }
}

TEST(CompositeActorTest, DeleteChildDestroysTheChildAndItsScripts)
{
    StagedProduction staged;
    Actor* doomed = namedActor("doomed");
    staged.layer->appendChild(doomed);
    auto* path = new WaypointScript(1, 1, 2, 2);
    // The script targets the very actor whose table holds it, so destruction has to cope with a
    // script pointing back at its owner.
    path->setTarget(doomed);
    doomed->addScript(TriggerEvents::SceneStart, path);
    AnnouncementLog recorder(doomed);
    staged.layer->deleteChild(doomed);
    EXPECT_TRUE(staged.layer->children().empty());
    ASSERT_FALSE(recorder.kinds.empty());
    // The log watches the doomed actor itself. It is told first that the actor goes and then lets
    // go of it, so no dangling pointer stays in the log.
    EXPECT_EQ(recorder.kinds.front(), UpdateData::Gone);
    EXPECT_EQ(recorder.getSubject(), nullptr);
}

TEST(CompositeActorTest, ContainsAnswersTheIndexOfTheChildThatHoldsTheElement)
{
    Layer layer;
    layer.appendChild(namedActor("before"));
    auto* group = new GroupActor();
    layer.appendChild(group);
    Actor* inner = namedActor("inner");
    group->appendChild(inner);
    int index = -1;
    // The element lies two levels down, and the answer is the index of the layer's direct child
    // that holds it, here the group at 1.
    EXPECT_TRUE(layer.contains(inner, &index));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(layer.contains(&layer, &index));
    // A composite contains itself and answers 0, the same index as for something in its first
    // child, so the index alone does not tell the two apart.
    EXPECT_EQ(index, 0);
    Actor outside(0, 0, 1, 1);
    EXPECT_FALSE(layer.contains(&outside, &index));
}

TEST(CompositeActorTest, KindsAcceptedByCompositesAndLayers)
{
    GroupActor group;
    Layer layer;
    struct Case {
        bool timed;
        int kind;
        bool group, layer;
    };
    // In these cases the layer accepts a subset of what the group does: 55 and 60 pass for both,
    // 58 for neither, and the rest for the group alone.
    const Case cases[] = {
        {true, 3, true, false}, {false, 110, true, false}, {false, 55, true, true},
        {false, 60, true, true}, {false, 101, true, false}, {false, 58, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(group.acceptsActionKind(c.timed, c.kind), c.group);
        EXPECT_EQ(layer.acceptsActionKind(c.timed, c.kind), c.layer);
    }
}

TEST(CompositeActorTest, GroupCopyClonesTheChildrenThatCanBeCopied)
{
    GroupActor group;
    group.setName("g");
    auto* inner = new GroupActor();
    inner->appendChild(namedActor("plain")); // a plain actor makes no copy of itself
    // The nested group has a child that cannot be copied. Its copy must still be made, just
    // without that child, instead of failing as a whole.
    group.appendChild(inner);
    std::unique_ptr<Actor> copy(group.clone());
    auto* copied = dynamic_cast<GroupActor*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->getName(), "g");
    ASSERT_EQ(copied->children().size(), 1u);
    auto* copiedInner = dynamic_cast<GroupActor*>(copied->children()[0]);
    ASSERT_NE(copiedInner, nullptr);
    // The copy must be deep: a new inner group whose parent is the copy, not the original.
    EXPECT_NE(copiedInner, inner);
    EXPECT_EQ(copiedInner->getParent(), copied);
    EXPECT_TRUE(copiedInner->children().empty());
    // A layer makes no copy of itself and answers null, so there is nothing to free here.
    EXPECT_EQ(Layer().clone(), nullptr);
}

TEST(CompositeActorTest, DesignRoundTripRebuildsChildrenAndParents)
{
    GroupActor group;
    group.setName("g");
    group.appendChild(namedActor("a", 1, 2));
    auto* inner = new ContainerActor(0, 0, 1, 1);
    // The container joins the group before it gets its own child, which gives the stream two
    // levels. Parents are checked on both, since the reader has to set them again.
    group.appendChild(inner);
    inner->appendChild(namedActor("b", 3, 4));
    auto copy = roundTrip(&group);
    EXPECT_EQ(copy->getName(), "g");
    ASSERT_EQ(copy->children().size(), 2u);
    EXPECT_EQ(copy->children()[0]->getName(), "a");
    EXPECT_EQ(copy->children()[0]->getParent(), copy.get());
    auto* copiedInner = dynamic_cast<ContainerActor*>(copy->children()[1]);
    ASSERT_NE(copiedInner, nullptr);
    EXPECT_EQ(copiedInner->children()[0]->getParent(), copiedInner);
    EXPECT_EQ(boundsOf(*copy), boundsOf(group));
}

TEST(CompositeActorTest, PresentationLayoutIsTheActorThenTheChildren)
{
    Layer layer;
    // Numbers stand high byte first: 0x1BCC is 7116, 0x2710 is 10000 and 0x7D00 is 32000. The
    // bytes are spelled out because a change of order or width would pass a mere round trip.
    Bytes bytes = objectRecordBytes(&layer, PresentationMagic);
    // Record of class 7116; no tables; visible, brightness 10000, 0, 0, 32000 x 32000, jitter,
    // shadow, rotation; no children.
    EXPECT_EQ(hexOf(bytes), hexOf(bytesOf({0x01, 0x1B, 0xCC, 0x00, 0x00, 0x01, 0x27, 0x10, 0x00, 0x00, 0x00, 0x00,
                                           0x7D, 0x00, 0x7D, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})));
}

TEST(CompositeActorTest, Version63GroupKeepsItsNameAfterTheChildren)
{
    RawRecord child(ClassIds::Actor, [](ObjOutputStream& out) {
        writeElementFields(out, 63);
        writeActorFields(out, 63, 1, 1, 5, 5);
    });
    // Capturing by reference works here because the child record lives in the same function until
    // the reading is done.
    RawRecord group(ClassIds::GroupActor, [&](ObjOutputStream& out) {
        writeElementFields(out, 63);
        writeActorFields(out, 63, 0, 0, 10, 10);
        out << std::uint16_t(1);
        out.writeObject(&child);
        // In this layout the name follows the children. A reader that took it earlier would
        // misread the child count and all after it.
        out << gbText(u8"旧组合");
    });
    auto read = readAt<GroupActor>(63, &group);
    EXPECT_EQ(read->getName(), gbText(u8"旧组合"));
    ASSERT_EQ(read->children().size(), 1u);
    EXPECT_EQ(read->children()[0]->getParent(), read.get());
}

TEST(CompositeActorTest, ChildListOfAnotherClassIsADamagedStream)
{
    // A well-formed record, but of a class that is no actor. The child count of 1 is right too, so
    // the class alone must cause the exception.
    RawRecord table(ClassIds::ScriptTable, [](ObjOutputStream& out) { out << std::uint16_t(0); });
    RawRecord layer(ClassIds::Layer, [&](ObjOutputStream& out) {
        writeElementFields(out, DesignFormatVersion);
        writeActorFields(out, DesignFormatVersion, 0, 0, 10, 10);
        out << std::uint16_t(1);
        out.writeObject(&table);
    });
    EXPECT_THROW(readAt<Layer>(DesignFormatVersion, &layer), LorpException);
}

TEST(CompositeActorTest, ChildThatAlreadyHasAParentIsADamagedStream)
{
    // Two scenes, the first including the common foreground layer, the second listing
    // that layer as an ordinary child of its main layer.
    auto production = std::make_unique<Production>();
    auto* first = new Scene(production.get());
    auto* second = new Scene(production.get());
    production->insertScene(first, -1);
    production->insertScene(second, -1);
    first->setUseForegroundLayer(true);
    Layer* common = production->getCommonForegroundLayer();
    // Pushing straight into the list bypasses appendChild(), so the common layer turns up as an
    // ordinary child although the first scene includes it as well.
    second->getMainLayer()->children().push_back(common);
    const Bytes bytes = writeObjectStream(production.get());
    // The extra entry is taken out once the bytes are written; otherwise the layer would still
    // hang in two places when the production is destroyed.
    second->getMainLayer()->children().remove(common);
    EXPECT_THROW(readObjectStream<Production>(bytes), LorpException);
}
