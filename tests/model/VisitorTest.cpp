/*
 * Builds small designs in memory, walks the design visitors over them and checks what was found,
 * reported or moved. The fixture installs a new production in a manager and keeps pointers to it
 * and to its first scene; the helpers hang actors, groups and waypoint scripts in the tree at raw
 * stage positions. A test then usually hands a visitor to accept on the production, an actor or a
 * script table and reads the result from the visitor or the tree. Where a walk must leave no undo
 * step, the history is discarded just before it, so that building the tree does not count.
 */
#include "framework/undo/ChangeManager.h"
#include "model/actors/MultiLineTextActor.h"
#include "model/actors/TextActor.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/PathScript.h"
#include "model/scripts/ScriptTable.h"
#include "model/scripts/WaypointScript.h"
#include "model/tree/Actor.h"
#include "model/tree/GroupActor.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "model/visitors/LinkCollector.h"
#include "model/visitors/LinkRepairVisitor.h"
#include "model/visitors/LocatingVisitor.h"
#include "model/visitors/MoveOffsetVisitor.h"
#include "model/visitors/OldFileFixVisitor.h"
#include "model/visitors/ScriptQueryVisitor.h"
#include "platform/text/Gb2312.h"

#include <gtest/gtest.h>

namespace {

// Googletest builds a new fixture object for each test, so a tree changed by one test does not
// reach the next. The undo history is reached through static calls and is not part of the fixture,
// which is why the tests that judge it discard it themselves.
class VisitorTest : public ::testing::Test {
protected:
    VisitorTest()
    {
        // The production is installed first and then read back from the manager, so the pointers
        // kept here refer to the tree the manager really holds.
        manager.replaceProduction(manager.newProduction());
        production = manager.getProduction();
        scene = production->sceneAt(0);
        scene->setTitle(gbText(u8"开始"));
    }

    // The position is set once more after appendChild because inserting into a group fits that
    // group; the last call must leave exactly x and y stored.
    Actor* addActor(CompositeActor* parent, const char8_t* name, int x, int y)
    {
        auto* actor = new Actor(x, y, 30, 40);
        actor->setName(gbText(name));
        parent->appendChild(actor);
        // Stage positions as older files kept them: no fitting, no undo record.
        actor->setPosition(x, y, 3, false);
        return actor;
    }

    // A group whose first child stands at the given stage position; the group is placed
    // after the child, since inserting a child fits the group around it.
    GroupActor* addGroup(CompositeActor* parent, int x, int y, Actor** child = nullptr, int childX = 0, int childY = 0)
    {
        // childX and childY are stage coordinates, not offsets from the group: a group at 100, 100
        // with a child at 120, 130 keeps just these numbers until a visitor makes them relative.
        auto* group = new GroupActor();
        parent->appendChild(group);
        Actor* first = addActor(group, u8"子", childX, childY);
        group->setPosition(x, y, 3, false);
        if (child)
            *child = first;
        return group;
    }

    // The start time follows the number of script tables the holder has before this script is
    // added, not the number of its scripts: 1000 with no table, 2000 with one. Target and holder
    // may differ, which lets a scene hold a waypoint that moves an actor.
    WaypointScript* addWaypoint(Actor* target, DesignElement* holder, int x, int y, int width = 10, int height = 10)
    {
        auto* path = new WaypointScript(std::int16_t(x), std::int16_t(y), std::int16_t(width), std::int16_t(height));
        path->setTarget(target);
        path->setStartTime(1000 * std::int32_t(holder->scriptTables().size() + 1));
        holder->addScript(6, path);
        return path;
    }

    static POINT positionOf(Actor* actor)
    {
        int x = 0, y = 0;
        actor->getPosition(x, y);
        return POINT{x, y};
    }

    // Takes the base class, so it serves plain paths and waypoint scripts alike.
    static POINT waypointOf(PathScript* path)
    {
        int x = 0, y = 0;
        path->getWaypointPosition(x, y);
        return POINT{x, y};
    }

    // The two pointers below only borrow from this manager and must be fetched again if a test
    // replaces the production.
    ProductionManager manager;
    Production* production = nullptr;
    Scene* scene = nullptr;
};

// Lets an expected report use an object's own description, so that the wording of descriptions is
// not fixed here.
std::string describe(Subject* subject)
{
    std::string text;
    subject->description(text);
    return text;
}

// Two actions lack a target. The check must keep the first one it meets, 110 on the first actor,
// although 111 follows on a later actor.
TEST_F(VisitorTest, UntargetedActionCheckStopsAtTheActionAndNamesItsPlace)
{
    Actor* first = addActor(scene->getMainLayer(), u8"甲", 10, 20);
    auto* untargeted = new ActionScript(110, nullptr);
    first->addScript(6, untargeted);
    Actor* later = addActor(scene->getMainLayer(), u8"乙", 0, 0);
    later->addScript(6, new ActionScript(111, nullptr));

    UntargetedActionCheck check;
    production->accept(check);
    EXPECT_FALSE(check.nothingFound());
    EXPECT_EQ(check.getFound(), untargeted);
    // After the title the report leads down to the action: scene, layer, actor, action, then the
    // advice. The layer's name is a literal, while the other three come from describe.
    const std::string expected = gbText(u8"未指派的演员：\n\n") + gbText(u8"在") + describe(scene) + "\n" + gbText(u8"在层：主层\n")
        + gbText(u8"在演员：") + describe(first) + "\n" + gbText(u8"动作：") + describe(untargeted)
        + gbText(u8"\n尚未被指派到目标演员。\n\n请指定一个目标演员到该脚本或从设计中移除脚本。\n要指派一个目标演员则在定序器窗口中右击动作并选择“触发”。之后点击“修改目标”按键以指定一个不是一组的目标演员。对动作。");
    EXPECT_EQ(check.report(), expected);
}

// The title stands in the report even without a finding, so callers must ask nothingFound and
// cannot rely on an empty report.
TEST_F(VisitorTest, ChecksOverADesignWithoutFindingsReportOnlyTheirTitle)
{
    addActor(scene->getMainLayer(), u8"甲", 0, 0)->addScript(6, new ActionScript(110, nullptr));
    UntargetedActionCheck untargeted;
    Production empty;
    empty.accept(untargeted);
    EXPECT_TRUE(untargeted.nothingFound());
    EXPECT_EQ(untargeted.report(), gbText(u8"未指派的演员：\n\n"));

    GroupActionCheck disabled(false);
    production->accept(disabled);
    EXPECT_TRUE(disabled.nothingFound());
}

TEST_F(VisitorTest, GroupActionCheckFindsAnActionOnAGroup)
{
    GroupActor* group = addGroup(scene->getMainLayer(), 0, 0);
    addActor(group, u8"甲", 0, 0);
    auto* onGroup = new ActionScript(110, group);
    group->addScript(6, onGroup);
    // The group is holder and target at once; this makes sure that adding the script left the
    // target in place before the check is judged by it.
    ASSERT_EQ(onGroup->getTarget(), group);

    GroupActionCheck check(true);
    production->accept(check);
    ASSERT_EQ(check.getFound(), onGroup);
    const std::string report = check.report();
    const std::string head = gbText(u8"在单个编辑中动作不能被应用到组合：\n\n");
    // With a start position of 0, rfind can match only at index 0, so this holds only if the
    // report begins with the title.
    EXPECT_EQ(report.rfind(head, 0), 0u);
    EXPECT_NE(report.find(gbText(u8"\n应用到一个演员组合。这不允许单个编辑。\n\n请移除动作或指派另外的目标演员。\n")), std::string::npos);
}

// The steps up from the actor are group, main layer and scene, which makes 3. The scene is the
// zero point, so the production above it does not count.
TEST_F(VisitorTest, DepthCountsTheParentsUpToTheScene)
{
    GroupActor* group = addGroup(scene->getMainLayer(), 0, 0);
    Actor* actor = addActor(group, u8"甲", 0, 0);
    DesignVisitor visitor;
    EXPECT_EQ(visitor.depthOf(actor), 3);
    EXPECT_EQ(visitor.depthOf(scene), 0);
}

TEST_F(VisitorTest, ScriptQueryUnitesTheWaypointsOfItsTriggersTable)
{
    Actor* actor = addActor(scene->getMainLayer(), u8"甲", 0, 0);
    addWaypoint(actor, actor, 10, 10, 20, 20);
    addWaypoint(actor, actor, 50, 0, 10, 10);
    ScriptTable* table = actor->findScriptTable(6);
    ASSERT_NE(table, nullptr);

    // The boxes span 10 to 30 both ways, and 50 to 60 across by 0 to 10 down. Their union takes
    // the smallest left and top and the largest right and bottom: 10, 0, 60, 30.
    ScriptQueryVisitor sceneStart(6);
    table->accept(sceneStart);
    const RECT& bounds = sceneStart.getBounds();
    EXPECT_EQ(bounds.left, 10);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.right, 60);
    EXPECT_EQ(bounds.bottom, 30);

    ScriptQueryVisitor click(0);
    table->accept(click);
    // The table belongs to trigger 6, so a query for trigger 0 collects nothing. The four sides
    // combined with OR give 0 only if each of them is 0.
    EXPECT_EQ(click.getBounds().left | click.getBounds().top | click.getBounds().right | click.getBounds().bottom, 0);
}

// A WaypointScript is also a PathScript, yet a search compares the exact typeid: asking for one
// class must not return an object of the other, and a class that is absent yields no finding.
TEST_F(VisitorTest, ElementSearchWantsTheExactClass)
{
    Actor* actor = addActor(scene->getMainLayer(), u8"甲", 0, 0);
    auto* path = new PathScript(1, 1, 1, 1);
    path->setTarget(actor);
    actor->addScript(6, path);
    WaypointScript* waypoint = addWaypoint(actor, actor, 2, 2);

    ElementSearchVisitor findWaypoint(typeid(WaypointScript));
    actor->accept(findWaypoint);
    EXPECT_EQ(findWaypoint.getFound(), waypoint);
    ElementSearchVisitor findPath(typeid(PathScript));
    actor->accept(findPath);
    EXPECT_EQ(findPath.getFound(), path);
    ElementSearchVisitor findAction(typeid(ActionScript));
    actor->accept(findAction);
    EXPECT_TRUE(findAction.nothingFound());
}

TEST_F(VisitorTest, MoveOffsetMovesWaypointsWithoutUndoSteps)
{
    Actor* actor = addActor(scene->getMainLayer(), u8"甲", 0, 0);
    WaypointScript* waypoint = addWaypoint(actor, actor, 10, 20);
    // Building the tree may have recorded steps; from here on canUndo speaks for the visitor
    // alone. The waypoint goes from 10, 20 to 10 + 5 = 15 and 20 - 7 = 13.
    ChangeManager::discardHistory();
    MoveOffsetVisitor move(5, -7);
    actor->accept(move);
    EXPECT_EQ(waypointOf(waypoint).x, 15);
    EXPECT_EQ(waypointOf(waypoint).y, 13);
    EXPECT_FALSE(ChangeManager::instance()->canUndo());
}

// The action's text becomes the address and the actor's name the link text. Both are escaped: an
// unescaped quote would end the href attribute early, and a raw angle bracket in the name would be
// read as markup.
TEST_F(VisitorTest, LinkCollectorEscapesAddressAndText)
{
    Actor* home = addActor(scene->getMainLayer(), u8"Home", 0, 0);
    auto* address = new ActionScript(21, nullptr);
    address->setText("index.htm");
    home->addScript(0, address);
    Actor* tricky = addActor(scene->getMainLayer(), u8"<b>\"R&D\"</b>", 0, 0);
    auto* framed = new ActionScript(22, nullptr);
    framed->setText("a.htm?x=1&y=\"2\"");
    tricky->addScript(0, framed);
    // This action has no text set and must add no line, so three actions give two links.
    home->addScript(0, new ActionScript(1, nullptr));

    LinkCollector links;
    production->accept(links);
    ASSERT_EQ(links.getLines().size(), 2u);
    EXPECT_EQ(links.getLines()[0], "<a href=\"index.htm\">Home</a>");
    EXPECT_EQ(links.getLines()[1], "<a href=\"a.htm?x=1&amp;y=&quot;2&quot;\">&lt;b&gt;&quot;R&amp;D&quot;&lt;/b&gt;</a>");
}

// A text actor links with its text even when it has a name, and a multi-line one with its first
// line only, line break included. Without lines the placeholder mltaBlank stands in, so the link
// still has something to show.
TEST_F(VisitorTest, LinkTextOfTextTriggersIsTheirText)
{
    auto* text = new TextActor("Home", 0, 0, 0, 50, 20);
    text->setName("name of the text");
    auto* multi = new MultiLineTextActor(0, 0, 30, 100, 40);
    multi->lines() = {"First <line>\r\n", "second"};
    auto* blank = new MultiLineTextActor(0, 0, 80, 100, 40);
    blank->lines().clear();
    // The element type is spelled out because it cannot be deduced from a braced list of different
    // pointer types.
    for (Actor* trigger : std::initializer_list<Actor*>{text, multi, blank}) {
        scene->getMainLayer()->appendChild(trigger);
        auto* address = new ActionScript(21, nullptr);
        address->setText("index.htm");
        trigger->addScript(0, address);
    }

    LinkCollector links;
    production->accept(links);
    EXPECT_EQ(links.getLines(), (std::vector<std::string>{"<a href=\"index.htm\">Home</a>",
                                                          "<a href=\"index.htm\">First &lt;line&gt;\r\n</a>",
                                                          "<a href=\"index.htm\">mltaBlank</a>"}));
}

TEST_F(VisitorTest, LinkRepairPointsNavigationAtTheProduction)
{
    Actor* actor = addActor(scene->getMainLayer(), u8"甲", 0, 0);
    auto* next = new ActionScript(2, nullptr);
    auto* show = new ActionScript(110, nullptr);
    actor->addScript(0, next);
    actor->addScript(0, show);
    // Cleared after the action was added, so the target is null at the walk whatever adding did to
    // it. The repair then fills action 2 but must leave 110 untargeted.
    next->setTarget(nullptr);

    LinkRepairVisitor repair;
    production->accept(repair);
    EXPECT_EQ(next->getTarget(), production);
    EXPECT_EQ(show->getTarget(), nullptr);
}

// Stage positions turn into offsets from the enclosing group: the child at 120, 130 in the group
// at 100, 100 ends at 20, 30, and its waypoint at 200, 200 ends at 100, 100. The groups themselves
// stand directly in a layer and keep their positions.
TEST_F(VisitorTest, OldFileFixMakesPositionsRelativeOnceAndRecordsNothing)
{
    auto* second = new Scene(production);
    production->insertScene(second, -1);
    scene->setUseBackgroundLayer(true);
    scene->setUseForegroundLayer(true);
    second->setUseBackgroundLayer(true);
    second->setUseForegroundLayer(true);
    auto* third = new Scene(production);
    production->insertScene(third, -1);

    Actor* inGroup = nullptr;
    GroupActor* group = addGroup(scene->getMainLayer(), 100, 100, &inGroup, 120, 130);
    WaypointScript* groupWaypoint = addWaypoint(inGroup, inGroup, 200, 200);

    // Two scenes use the common layers, but the shift may happen once only: 30 - 10 gives 20, and
    // a second subtraction would give 10.
    Actor* inCommon = nullptr;
    GroupActor* commonGroup = addGroup(production->getCommonBackgroundLayer(), 10, 10, &inCommon, 30, 30);
    WaypointScript* commonWaypoint = addWaypoint(inCommon, inCommon, 40, 40);

    Actor* inLater = nullptr;
    addGroup(third->getMainLayer(), 50, 60, &inLater, 70, 80);
    // Held by the scene itself, walked right after a common layer met for the second time.
    WaypointScript* sceneWaypoint = addWaypoint(inLater, third, 150, 160);

    ChangeManager::discardHistory();
    // One visitor object makes both walks, with startSecondPass between them; the results below
    // are those after the second walk.
    OldFileFixVisitor fix;
    production->accept(fix);
    fix.startSecondPass();
    production->accept(fix);

    EXPECT_EQ(positionOf(group).x, 100);
    EXPECT_EQ(positionOf(group).y, 100);
    EXPECT_EQ(positionOf(inGroup).x, 20);
    EXPECT_EQ(positionOf(inGroup).y, 30);
    EXPECT_EQ(waypointOf(groupWaypoint).x, 100);
    EXPECT_EQ(waypointOf(groupWaypoint).y, 100);
    EXPECT_EQ(positionOf(commonGroup).x, 10);
    EXPECT_EQ(positionOf(inCommon).x, 20);
    EXPECT_EQ(positionOf(inCommon).y, 20);
    EXPECT_EQ(waypointOf(commonWaypoint).x, 30);
    EXPECT_EQ(waypointOf(commonWaypoint).y, 30);
    EXPECT_EQ(positionOf(inLater).x, 20);
    EXPECT_EQ(positionOf(inLater).y, 20);
    EXPECT_EQ(waypointOf(sceneWaypoint).x, 100);
    EXPECT_EQ(waypointOf(sceneWaypoint).y, 100);
    EXPECT_FALSE(ChangeManager::instance()->canUndo());
}

} // namespace
