// Grouping, ungrouping and the drawing order on the stage core.

#include "StageTestSupport.h"

#include "model/actors/EllipseActor.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/WaypointScript.h"
#include "stage/icons/GroupActorIcon.h"

namespace {

using StageArrangement = StageFixture;

// Collects getPosition's two results into one POINT, so that a test can compare a place in a
// single check. The place counts from the container the actor sits in: an actor at the origin of a
// group answers {0, 0} wherever the group lies.
POINT positionOf(Actor* actor)
{
    int x = 0, y = 0;
    actor->getPosition(x, y);
    return {x, y};
}

// Returns a copy of the child pointers, so the list compares directly with a std::vector literal
// and stays as it was when a later command reorders the container.
std::vector<Actor*> childrenOf(CompositeActor* container)
{
    return {container->children().begin(), container->children().end()};
}

// The actors the layer icon's children show, in their order.
std::vector<Actor*> iconOrder(IconGroup* group)
{
    std::vector<Actor*> actors;
    // Icons that show no actor, such as a plain handle, are passed over; what remains can be
    // compared one to one with the model's children.
    for (Icon* icon : *group->children())
        if (auto* actorIcon = dynamic_cast<ActorIcon*>(icon))
            actors.push_back(actorIcon->getActor());
    return actors;
}

// Adds two helpers to the stage fixture: select() replaces the whole selection by actors, and
// captions() reads back the message boxes the commands raised.
class Arranging : public StageArrangement {
protected:
    // Selects in the order given, which need not be the layer's order. Each actor needs its icon
    // on the stage already, because the selection holds icons and not actors. The clear comes
    // first since the following calls add to what is selected.
    void select(std::initializer_list<Actor*> actors)
    {
        core().selection().clear(nullptr);
        for (Actor* actor : actors)
            core().selection().select(iconOf(actor), true);
    }
    // Lists the captions since the last boxes.clear(), in the order shown, so a comparison checks
    // the number of boxes along with their text.
    std::vector<std::string> captions() const
    {
        std::vector<std::string> out;
        for (const MessageBoxCall& call : boxes.calls())
            out.push_back(call.utf8Caption());
        return out;
    }
};

TEST_F(Arranging, AGroupSpansItsActorsWhichKeepTheLayersOrderTheirWaypointsAndTheActionsAimedAtThem)
{
    RectangleActor* rectangle = place(10, 10, 100, 25);
    auto* ellipse = new EllipseActor(RGB(0, 0, 255), 50, 40, 100, 25);
    mainLayer()->appendChild(ellipse);
    RectangleActor* button = place(300, 200, 20, 20);
    auto* path = new WaypointScript(60, 70, 10, 10);
    path->setTarget(ellipse);
    path->setStartTime(1000);
    ellipse->addScript(6, path);
    auto* click = new ActionScript(ActionKinds::Hide, nullptr);
    click->setTarget(rectangle);
    button->addScript(0, click);
    manager.attachStage(scene(), nullptr);

    // The ellipse is named first although the rectangle comes first in the layer. A group filled
    // in selection order would fail the check of its children below.
    select({ellipse, rectangle});
    core().groupActors();
    EXPECT_TRUE(boxes.calls().empty());
    ASSERT_EQ(mainLayer()->children().size(), 2u);
    auto* group = dynamic_cast<GroupActor*>(mainLayer()->children().back());
    ASSERT_NE(group, nullptr) << "the group comes last";
    RECT bounds;
    group->getBounds(bounds, false);
    // The union of both actors: the rectangle covers 10..110 by 10..35 and the ellipse 50..150 by
    // 40..65, which gives 10, 10, 150, 65.
    EXPECT_EQ(bounds, (RECT{10, 10, 150, 65}));
    EXPECT_EQ(childrenOf(group), (std::vector<Actor*>{rectangle, ellipse}));
    // Inside the group places count from its corner at (10, 10), so the rectangle lands on (0, 0)
    // and the ellipse on (50 - 10, 40 - 10) = (40, 30).
    EXPECT_EQ(positionOf(rectangle), (POINT{0, 0}));
    EXPECT_EQ(positionOf(ellipse), (POINT{40, 30}));
    int x = 0, y = 0;
    // The waypoint shifts by the same offset as the ellipse it moves, from (60, 70) to (50, 60);
    // otherwise the path would lead somewhere else on the stage.
    path->getWaypointPosition(x, y);
    EXPECT_EQ((POINT{x, y}), (POINT{50, 60}));
    EXPECT_EQ(click->getTarget(), rectangle) << "the click action keeps its target";
    EXPECT_FALSE(ChangeManager::instance()->canUndo());
    ASSERT_NE(iconOf(group), nullptr);
    EXPECT_EQ(iconOrder(layerIcon()), (std::vector<Actor*>{button, group}));
    EXPECT_EQ(iconOf(rectangle) ? iconOf(rectangle)->getSlateCore() : nullptr, &core());

    // Its icon takes the group apart again, through the ungroup command.
    select({group});
    // The answer is set before the command runs, because a message box raised inside it is
    // answered at once.
    boxes.answer(IDYES);
    core().ungroupActor();
    // The parts return to the end of the layer, in the group's own order, and regain layer
    // coordinates: the ellipse goes from (40, 30) back to (50, 40).
    EXPECT_EQ(childrenOf(mainLayer()), (std::vector<Actor*>{button, rectangle, ellipse}));
    EXPECT_EQ(positionOf(ellipse), (POINT{50, 40}));
}

TEST_F(Arranging, RefusalsLeaveTheModelAndTheSelectionAlone)
{
    RectangleActor* a = place(10, 10);
    RectangleActor* b = place(80, 10);
    auto* group = new GroupActor();
    auto* part = new RectangleActor(0, 0, 0, 10, 10);
    group->appendChild(part);
    mainLayer()->appendChild(group);
    auto* second = new Layer();
    scene()->appendChild(second);
    auto* elsewhere = new RectangleActor(0, 5, 5, 10, 10);
    second->appendChild(elsewhere);
    manager.attachStage(scene(), nullptr);
    // A plain Icon rather than an ActorIcon, hung below the icon of an actor, plays the handle:
    // selecting it selects a piece of the actor and not the whole.
    auto* handle = new Icon(&core(), RECT{0, 0, 5, 5}, nullptr);
    iconOf(a)->addChild(handle, false, -1);

    // The select step is kept as a function and run inside the loop, since each case must start
    // from its own selection and not from the one the table was built with.
    struct Case {
        const char* name;
        std::function<void()> select;
        void (StageSlateCore::*command)();
        const char* caption;
    } cases[] = {
        {"group nothing", [&] { core().selection().clear(nullptr); }, &StageSlateCore::groupActors, "不能组合"},
        {"group a layer", [&] { core().selection().clear(nullptr); core().selection().select(layerIcon(), true); },
         &StageSlateCore::groupActors, "不能组合"},
        {"group a handle", [&] { select({b}); core().selection().select(handle, true); }, &StageSlateCore::groupActors,
         "选择整个演员"},
        {"group across layers", [&] { select({a, elsewhere}); }, &StageSlateCore::groupActors, "演员选择自不同的层"},
        {"ungroup a rectangle", [&] { select({a}); }, &StageSlateCore::ungroupActor, "选择的不是一个组合"},
        {"ungroup two", [&] { select({group, a}); }, &StageSlateCore::ungroupActor, "无效的选择对取消组合操作"},
        {"ungroup none", [&] { core().selection().clear(nullptr); }, &StageSlateCore::ungroupActor,
         "无效的选择对取消组合操作"},
    };
    // The cases share one stage without a rebuild between them. That works because a refusal
    // changes nothing, so a case that did alter the model would also upset those after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.select();
        // Taken after the selection is made and before the command. The later comparison is by
        // icon pointer, so it also notices icons that were replaced by new ones.
        const std::vector<Icon*> selected = core().selection().selected();
        boxes.clear();
        (core().*c.command)();
        EXPECT_EQ(captions(), std::vector<std::string>{c.caption});
        EXPECT_EQ(childrenOf(mainLayer()), (std::vector<Actor*>{a, b, group}));
        EXPECT_EQ(group->children().size(), 1u);
        EXPECT_EQ(core().selection().selected(), selected);
    }
}

TEST_F(Arranging, TheOrderCommandsMoveModelAndIconsInStep)
{
    RectangleActor* a = place(10, 10);
    RectangleActor* b = place(20, 10);
    RectangleActor* c = place(30, 10);
    using Order = std::vector<Actor*>;
    // The rows form a chain: each starts from the order the row before left. From a, b, c the
    // first gives b, c, a; the fourth moves a down to b, a, c; the fifth sends c to the front,
    // giving c, b, a. The last child is the top. Bringing the topmost actor to the top still
    // counts as a change, while a single step beyond either end does not.
    struct Case {
        void (StageSlateCore::*command)();
        Actor* selected;
        Order after;
        bool modified;
    } cases[] = {
        {&StageSlateCore::bringToTop, a, {b, c, a}, true},
        {&StageSlateCore::bringToTop, a, {b, c, a}, true},
        {&StageSlateCore::moveUpOne, a, {b, c, a}, false},
        {&StageSlateCore::moveDownOne, a, {b, a, c}, true},
        {&StageSlateCore::sendToBottom, c, {c, b, a}, true},
        {&StageSlateCore::moveDownOne, c, {c, b, a}, false},
        {&StageSlateCore::moveUpOne, c, {b, c, a}, true},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(n++);
        select({k.selected});
        // The flag and the history are reset for each row, so that what is read afterwards comes
        // from this command alone and not from an earlier row.
        setModified(false);
        ChangeManager::discardHistory();
        (core().*k.command)();
        EXPECT_EQ(childrenOf(mainLayer()), k.after);
        EXPECT_EQ(iconOrder(layerIcon()), k.after);
        EXPECT_EQ(isModified(), k.modified);
        EXPECT_FALSE(ChangeManager::instance()->canUndo());
    }

    // A handle stands for its actor; a layer does not move.
    auto* handle = new Icon(&core(), RECT{0, 0, 5, 5}, nullptr);
    iconOf(b)->addChild(handle, false, -1);
    core().selection().clear(nullptr);
    core().selection().select(handle, true);
    // The selected handle hangs below the icon of b, so b moves: b, c, a becomes c, a, b.
    core().bringToTop();
    EXPECT_EQ(childrenOf(mainLayer()), (Order{c, a, b}));
    core().selection().clear(nullptr);
    core().selection().select(layerIcon(), true);
    // Reset just before the command, so a flag still false afterwards shows that sending a layer
    // to the bottom was not taken as a change.
    setModified(false);
    core().sendToBottom();
    EXPECT_EQ(childrenOf(scene()).front(), mainLayer());
    EXPECT_FALSE(isModified());
}

} // namespace
