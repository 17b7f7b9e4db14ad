// The actors' handles: their menus, clicks, drags and boxes with undo, adding and
// deleting waypoints, their selection kinds and their plain-pass drawing.

#include "StageMenuSupport.h"
#include "StageTestSupport.h"

#include "dialogs/UserInputDlg.h"
#include "model/actors/BannerActor.h"
#include "model/scripts/ScriptGroup.h"
#include "model/scripts/ScriptTable.h"
#include "model/scripts/WaypointScript.h"
#include "slate/core/SlateGlobals.h"
#include "stage/icons/PathWaypointIcon.h"
#include "stage/icons/StartPointIcon.h"

namespace {

// Both addWaypoint and pathsOf use this event, so the paths the tests add are the ones they read
// back, and the stage has handles for them.
constexpr std::uint8_t shown = TriggerEvents::SceneStart;

class Handles : public StageFixture {
protected:
    Handles()
    {
        // The page and its colour are fixed here, so the tests that read pixels do not depend on
        // the defaults.
        RECT page{0, 0, 640, 480};
        core().setPageRect(page, true);
        scene()->setBackgroundColour(RGB(255, 255, 255));
    }
    // A path script of the actor on the shown event, from start to end.
    WaypointScript* addWaypoint(Actor* actor, int x, int y, std::int32_t start, std::int32_t end)
    {
        // The waypoint's size of 40 by 30 equals that of most actors in these tests. Times and
        // target are set before addScript, so the script is complete when the stage makes its
        // handle; the tests find that handle without a rebuild.
        auto* script = new WaypointScript(std::int16_t(x), std::int16_t(y), 40, 30);
        script->setStartTime(start);
        script->setEndTime(end);
        script->setTarget(actor);
        actor->addScript(shown, script);
        return script;
    }
    // The start point is the first child of the actor's icon. The result is null if that child is
    // of another kind.
    StartPointIcon* startOf(Actor* actor) { return dynamic_cast<StartPointIcon*>((*iconOf(actor)->children())[0]); }
    // Gathers the waypoint handles in the order of the icon's children, passing over the start
    // point. The pointers hold only until the stage is rebuilt or the handle is deleted, so the
    // tests ask again after such steps.
    std::vector<PathWaypointIcon*> waypointsOf(Actor* actor)
    {
        std::vector<PathWaypointIcon*> found;
        for (Icon* child : *iconOf(actor)->children())
            if (auto* handle = dynamic_cast<PathWaypointIcon*>(child))
                found.push_back(handle);
        return found;
    }
    // Reads the model and not the stage: it walks the event's table, its groups and their scripts,
    // and keeps the path scripts in that order. An actor without a table for the event gives an
    // empty list.
    std::vector<PathScript*> pathsOf(Actor* actor)
    {
        std::vector<PathScript*> paths;
        if (ScriptTable* table = actor->findScriptTable(shown))
            for (ScriptGroup* group : table->groups())
                for (Script* script : group->scripts())
                    if (auto* path = dynamic_cast<PathScript*>(script))
                        paths.push_back(path);
        return paths;
    }
    POINT positionOf(PathScript* script)
    {
        int x = 0, y = 0;
        script->getWaypointPosition(x, y);
        return {x, y};
    }
    POINT positionOf(Actor* actor)
    {
        int x = 0, y = 0;
        actor->getPosition(x, y);
        return {x, y};
    }
    void answerTwo(const char* first, const char* second)
    {
        // The two texts are captured as pointers and read only when the dialog opens, so the
        // arguments must live until then; string literals do. It has to be called before the
        // command that opens the dialog.
        dialogs.answer([=](DialogTester& t) {
            t.setText(UserInputDlg::FirstId, first);
            t.setText(UserInputDlg::SecondId, second);
            t.press(IDOK);
        });
    }
};

TEST_F(Handles, EachHandleOffersItsItemsBeforeItsActorsMenu)
{
    RectangleActor* actor = place(100, 50, 40, 30);
    addWaypoint(actor, 200, 100, 0, 1000);
    auto* group = new GroupActor();
    group->appendChild(new RectangleActor(0, 0, 0, 10, 10));
    mainLayer()->appendChild(group);
    auto* banner = new BannerActor("abc");
    mainLayer()->appendChild(banner);
    // Keeps the first n entries, because the actor's own menu follows the handle's. A menu that is
    // too short is padded with empty strings and so fails the comparison instead of reading past
    // the end.
    auto head = [](std::vector<std::string> items, std::size_t n) {
        items.resize(n);
        return items;
    };
    // The waypoint's list differs from the start point's by the delete entry. The group's start
    // point offers a position but neither size nor rounding.
    struct Case {
        const char* what;
        std::vector<std::string> items;
        std::vector<std::string> expected;
    } cases[] = {
        {"start point", head(menuOf(startOf(actor)), 6), {"添加路点", "-", "方位...", "大小...", "-", "圆角..."}},
        {"waypoint", head(menuOf(waypointsOf(actor)[0]), 7), {"添加路点", "删除路点...", "-", "方位...", "大小...", "-", "圆角..."}},
        {"container start point", head(menuOf(startOf(group)), 4), {"添加路点", "-", "方位...", "-"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.items, c.expected) << c.what;
    // Banners and plain actors are checked by counting one label, so the rest of their menus may
    // change without touching this test.
    const std::vector<std::string> bannerItems = menuOf(iconOf(banner));
    EXPECT_EQ(std::count(bannerItems.begin(), bannerItems.end(), "添加路点"), 0) << "a banner's own menu never adds one";
    const std::vector<std::string> plainItems = menuOf(iconOf(place(400, 300, 20, 20)));
    EXPECT_EQ(std::count(plainItems.begin(), plainItems.end(), "添加路点"), 1) << "an actor with only its start point does";
    const std::vector<std::string> actorItems = menuOf(iconOf(actor));
    EXPECT_EQ(std::count(actorItems.begin(), actorItems.end(), "添加路点"), 0) << "an actor with a waypoint adds none itself";
}

TEST_F(Handles, TheFirstWaypointFillsTheTimeBeforeTheFirstPath)
{
    RectangleActor* actor = place(100, 50, 40, 30);
    // The command is sent to the actor's icon and not to the start point, and has the same effect.
    EXPECT_EQ(iconOf(actor)->onCommand(&core(), HandleCommands::AddWaypoint), IconChanged) << "through the start point";
    ASSERT_EQ(pathsOf(actor).size(), 1u);
    PathScript* first = pathsOf(actor)[0];
    // Without any path the new one gets the time from 0 to 1000.
    EXPECT_EQ(first->getStartTime(), 0);
    EXPECT_EQ(first->getEndTime(), 1000);
    // The new waypoint lies 30 right of and 30 below the actor at (100, 50), and takes over the
    // actor's size.
    EXPECT_EQ(positionOf(first), (POINT{130, 80}));
    int w = 0, h = 0;
    first->getWaypointSize(w, h);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    ASSERT_EQ(waypointsOf(actor).size(), 1u);
    EXPECT_TRUE(waypointsOf(actor)[0]->isSelected()) << "the new handle arrives selected";
    EXPECT_EQ(first->getWaypointIndex(), 1);

    // A path starting at 0 leaves no time before it, so nothing is added and a box says so. One
    // starting at 400 leaves room, and the new path runs from 0 to 400.
    struct Case {
        std::int32_t firstStart;
        int result;
        std::int32_t end; // of the new script, 0 for none
    } cases[] = {{0, IconUnchanged, 0}, {400, IconChanged, 400}};
    for (const Case& c : cases) {
        RectangleActor* other = place(300, 50, 40, 30);
        addWaypoint(other, 400, 100, c.firstStart, c.firstStart + 500);
        // The calls pile up over the whole test, so the number before the command is needed to see
        // that it opened exactly one box.
        const std::size_t boxCount = boxes.calls().size();
        EXPECT_EQ(startOf(other)->onCommand(&core(), HandleCommands::AddWaypoint), c.result) << c.firstStart;
        EXPECT_EQ(pathsOf(other).size(), c.end ? 2u : 1u) << c.firstStart;
        if (!c.end) {
            ASSERT_EQ(boxes.calls().size(), boxCount + 1);
            EXPECT_EQ(boxes.calls().back().utf8Caption(), "不能创建路点");
        } else {
            // The new path is the first in the list, ahead of the one that was there.
            EXPECT_EQ(pathsOf(other)[0]->getStartTime(), 0);
            EXPECT_EQ(pathsOf(other)[0]->getEndTime(), c.end);
        }
    }
}

TEST_F(Handles, AWaypointAfterAnotherTakesTheTimeUpToTheNextScript)
{
    // The three cases are no next path, which gives 1000 (3000 to 4000); a next path starting
    // right at the end, which leaves no time and is refused; and a gap of 500, which is filled
    // exactly. A newEnd of 0 marks the refusal.
    struct Case {
        std::int32_t end;  // of the waypoint asked
        std::int32_t next; // start of the next one, 0 for none
        std::int32_t newStart, newEnd;
    } cases[] = {{3000, 0, 3000, 4000}, {2000, 2000, 0, 0}, {2000, 2500, 2000, 2500}};
    for (const Case& c : cases) {
        RectangleActor* actor = place(100, 50, 40, 30);
        // The start is set 500 before the end, so that only the end matters to the result.
        WaypointScript* asked = addWaypoint(actor, 200, 100, c.end - 500, c.end);
        if (c.next)
            addWaypoint(actor, 300, 100, c.next, c.next + 500);
        const std::size_t before = pathsOf(actor).size();
        PathWaypointIcon* handle = waypointsOf(actor)[0];
        // A waypoint's handle answers IconChanged even when it refuses, unlike the start point,
        // which answers IconUnchanged. The number of paths therefore decides below whether one was
        // added.
        EXPECT_EQ(handle->onCommand(&core(), HandleCommands::AddWaypoint), IconChanged) << "also when refused";
        if (!c.newEnd) {
            EXPECT_EQ(pathsOf(actor).size(), before) << c.end;
            EXPECT_EQ(boxes.calls().back().utf8Caption(), "不能创建路点");
            continue;
        }
        ASSERT_EQ(pathsOf(actor).size(), before + 1) << c.end;
        // The new path must follow the one asked directly, so that in the last case it stands
        // between the two existing ones.
        PathScript* added = dynamic_cast<PathScript*>(asked->getNext());
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->getStartTime(), c.newStart);
        EXPECT_EQ(added->getEndTime(), c.newEnd);
        // The offset is again 30 in both directions, this time from the waypoint asked at (200,
        // 100) and not from the actor.
        EXPECT_EQ(positionOf(added), (POINT{230, 130}));
        EXPECT_EQ(manager.getTargetContainer(), actor);
    }
}

TEST_F(Handles, DragsOfHandlesUndoInOneStep)
{
    RectangleActor* actor = place(100, 50, 40, 30);
    WaypointScript* path = addWaypoint(actor, 300, 200, 0, 1000);
    core().selection().clear(nullptr);
    // The drag starts inside the waypoint's box, which begins at (300, 200), and moves by (20,
    // 10). Only the difference counts, so the waypoint ends at (320, 210).
    dragFromTo(core(), {310, 210}, {330, 220});
    EXPECT_EQ(positionOf(path), (POINT{320, 210}));
    EXPECT_EQ(positionOf(actor), (POINT{100, 50}));
    core().undo();
    EXPECT_EQ(positionOf(path), (POINT{300, 200}));

    // A resize by the bottom-right handle records position and size as one step.
    PathWaypointIcon* handle = waypointsOf(actor)[0];
    // The global says which handle is being pulled, which makes moveBy resize instead of move. It
    // is reset at once, or the later drags would be taken for resizes as well.
    activeHandle = 5;
    handle->moveBy(services.dc(), 10, 6, true, false);
    activeHandle = 0;
    // The size in the script must agree with the box the handle shows after the resize.
    const RECT reshaped = boundsOf(handle);
    int w = 0, h = 0;
    path->getWaypointSize(w, h);
    EXPECT_EQ(w, reshaped.right - reshaped.left);
    EXPECT_EQ(h, reshaped.bottom - reshaped.top);
    EXPECT_NE(h, 30);
    core().undo();
    path->getWaypointSize(w, h);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    EXPECT_EQ(positionOf(path), (POINT{300, 200}));
    // The drag above was already undone, so an empty history shows that the resize had left a
    // single step and not one for the position and another for the size.
    EXPECT_FALSE(ChangeManager::instance()->canUndo());

    // The start point moves the actor alone; "方位..." takes the waypoints along.
    dragFromTo(core(), {110, 60}, {120, 80});
    EXPECT_EQ(positionOf(actor), (POINT{110, 70}));
    EXPECT_EQ(positionOf(path), (POINT{300, 200})) << "the waypoints stay";
    core().undo();
    EXPECT_EQ(positionOf(actor), (POINT{100, 50}));
    answerTwo("150", "60");
    EXPECT_EQ(startOf(actor)->onCommand(&core(), HandleCommands::Position), IconChanged);
    EXPECT_EQ(positionOf(actor), (POINT{150, 60}));
    // The dialog moves the actor by (50, 10), from (100, 50) to (150, 60), and the waypoint is
    // moved by the same amount.
    EXPECT_EQ(positionOf(path), (POINT{350, 210}));
    // One undo takes back both the actor's move and the waypoint's.
    core().undo();
    EXPECT_EQ(positionOf(path), (POINT{300, 200}));
    EXPECT_EQ(positionOf(actor), (POINT{100, 50}));

    answerTwo("70", "20");
    // On a waypoint's handle the size dialog changes the script's size.
    waypointsOf(actor)[0]->onCommand(&core(), HandleCommands::Size);
    path->getWaypointSize(w, h);
    EXPECT_EQ(w, 70);
    EXPECT_EQ(h, 20);
}

TEST_F(Handles, AWaypointDeletedByItsOwnHandleIsGoneAndCancelKeepsIt)
{
    RectangleActor* actor = place(100, 50, 40, 30);
    addWaypoint(actor, 300, 200, 0, 1000);
    PathWaypointIcon* handle = waypointsOf(actor)[0];
    boxes.answer(IDNO);
    EXPECT_EQ(handle->onCommand(&core(), HandleCommands::DeleteWaypoint), IconUnchanged);
    EXPECT_EQ(pathsOf(actor).size(), 1u);
    ASSERT_FALSE(boxes.calls().empty());
    EXPECT_EQ(boxes.calls().back().utf8Caption(), "删除路径");
    // Only the beginning of the text is compared: rfind with position 0 yields 0 when the text
    // starts with these words.
    EXPECT_EQ(boxes.calls().back().utf8Text().rfind("删除路径：", 0), 0u) << boxes.calls().back().utf8Text();

    // This time the deletion comes through the stage's selection and not through the handle's
    // command. The handle vanishes while it is selected, so the selection must end up empty and
    // not keep a pointer to it.
    core().selection().select(handle, true);
    boxes.answer(IDYES);
    core().deleteSelection();
    EXPECT_TRUE(pathsOf(actor).empty());
    EXPECT_TRUE(waypointsOf(actor).empty());
    EXPECT_EQ(core().selection().count(), 0u);

    // The start point passes the stage's delete to its actor.
    core().selection().select(startOf(actor), true);
    // The actor's question is answered with OK, where the waypoint's was answered with Yes.
    boxes.answer(IDOK);
    core().deleteSelection();
    EXPECT_EQ(boxTexts().back(), "删除该演员？");
    EXPECT_TRUE(mainLayer()->children().empty());
}

TEST_F(Handles, ShiftClicksTakeTheActorsIconAndHandlesMakeTheActorTheTarget)
{
    RectangleActor* a = place(100, 50, 40, 30);
    RectangleActor* b = place(300, 50, 40, 30);
    click(core(), 110, 60);
    // A plain click on the actor takes its start point, yet the actor itself becomes the target
    // container.
    EXPECT_EQ(core().firstSelectedIcon(), startOf(a));
    EXPECT_EQ(manager.getTargetContainer(), a);
    click(core(), 110, 60, MK_SHIFT);
    EXPECT_EQ(core().firstSelectedIcon(), iconOf(a));
    // The actor's icon replaces the start point in the selection; a count of 2 would mean that
    // both were still selected.
    EXPECT_EQ(core().selection().count(), 1u);
    // With Control added, the second actor joins the first instead of replacing it, and again as a
    // whole icon and not as its start point.
    click(core(), 310, 60, MK_SHIFT | MK_CONTROL);
    EXPECT_EQ(core().selection().count(), 2u);
    EXPECT_TRUE(iconOf(b)->isSelected());
    EXPECT_FALSE(startOf(b)->isSelected());
}

TEST_F(Handles, AnActorTakenWholeIsDraggedByAnyOfItsHandlesWithItsPathInOneStep)
{
    RectangleActor* actor = place(100, 50, 40, 30);
    WaypointScript* path = addWaypoint(actor, 300, 200, 0, 1000);
    // The first grip lies in the start point's box and the second in the waypoint's. Either must
    // move actor and path together by (10, -5).
    for (POINT grip : {POINT{110, 60}, POINT{310, 210}}) {
        core().selection().clear(nullptr);
        click(core(), grip.x, grip.y, MK_SHIFT);
        ASSERT_TRUE(iconOf(actor)->isSelected());
        dragFromTo(core(), grip, {grip.x + 10, grip.y - 5});
        EXPECT_EQ(positionOf(actor), (POINT{110, 45})) << grip.x;
        EXPECT_EQ(positionOf(path), (POINT{310, 195})) << grip.x;
        EXPECT_TRUE(iconOf(actor)->isSelected()) << "still the whole actor";
        // A single undo has to restore both positions, and it also gives the second round the same
        // starting point as the first.
        core().undo();
        EXPECT_EQ(positionOf(actor), (POINT{100, 50})) << grip.x;
        EXPECT_EQ(positionOf(path), (POINT{300, 200})) << grip.x;
    }
}

TEST_F(Handles, HandleSelectionsAreFoundAgainAfterARebuild)
{
    RectangleActor* actor = place(100, 50, 40, 30);
    WaypointScript* path = addWaypoint(actor, 300, 200, 0, 1000);
    for (int kind : {SelectionStartPoint, SelectionWaypoint}) {
        core().selection().clear(nullptr);
        // The cast gives both branches of the conditional the common type Icon*, which the two
        // handle classes do not offer by themselves.
        core().selection().select(kind == SelectionStartPoint ? static_cast<Icon*>(startOf(actor)) : waypointsOf(actor)[0], true);
        int seen = 0;
        DesignElement* element = nullptr;
        Script* script = nullptr;
        core().getSelectionKind(seen, element, script);
        EXPECT_EQ(seen, kind);
        EXPECT_EQ(element, actor);
        // A start point has no script of its own, so null is expected there; a waypoint is
        // identified by its path.
        EXPECT_EQ(script, kind == SelectionWaypoint ? path : nullptr);
        // The rebuild replaces the icons, so the old handles cannot be used to find the selection
        // again. It is found by kind, actor and script, which belong to the model and stay.
        core().rebuildFromCurrentScene();
        core().restoreSelection(seen, actor, script);
        core().getSelectionKind(seen, element, script);
        EXPECT_EQ(seen, kind) << "restored";
        EXPECT_EQ(script, kind == SelectionWaypoint ? path : nullptr);
    }
}

TEST_F(Handles, FramesAndNumbersShowInTheOutlinePassOnlyInALayer)
{
    RectangleActor* actor = place(100, 50, 40, 30);
    addWaypoint(actor, 300, 200, 0, 1000);
    auto* group = new GroupActor();
    group->appendChild(new RectangleActor(0, 10, 10, 40, 30));
    group->setPosition(100, 300, Actor::Store, false);
    group->setSize(100, 100, Actor::Store);
    mainLayer()->appendChild(group);
    core().selection().clear(nullptr);
    // Mode 0 shows the outlines and mode 1, set at the end, hides them.
    manager.setWaypointOutlineMode(0);
    core().paintContents(services.dc(), true, RECT{0, 0, services.width, services.height});
    // The sample is on the left edge of the actor's box, at half its height: 50 + 15. The
    // waypoint's and the group's frames are sampled in the same way, at 200 + 15 and 300 + 50.
    EXPECT_EQ(services.devicePixel(100, 65), RGB(192, 192, 192)) << "the start point's frame";
    EXPECT_EQ(services.devicePixel(300, 215), RGB(192, 192, 192)) << "the waypoint's frame";
    EXPECT_EQ(services.devicePixel(100, 350), RGB(192, 192, 192)) << "the group's own frame";
    EXPECT_NE(services.devicePixel(110, 325), RGB(192, 192, 192)) << "no frame for a part inside a group";
    bool dotted = false;
    // Follows the line between the centres of the two boxes, (120, 65) and (320, 215), which falls
    // 150 over 200 pixels; at x 220 it is at y 140. The flag is set by any sampled pixel that is
    // not red.
    for (int x = 125; x < 315; ++x)
        dotted = dotted || services.devicePixel(x, 65 + (x - 120) * 150 / 200) != RGB(255, 0, 0);
    EXPECT_TRUE(dotted);
    manager.setWaypointOutlineMode(1);
    core().paintContents(services.dc(), true, RECT{0, 0, services.width, services.height});
    EXPECT_NE(services.devicePixel(300, 215), RGB(192, 192, 192)) << "hidden outlines";
}

TEST_F(Handles, TheRotationOriginIsMarkedWhileTheActorOrItsStartPointIsSelected)
{
    RectangleActor* actor = place(100, 100, 40, 30);
    // A value of 500 places the origin halfway along a side: 100 + 20 and 100 + 15 give (120,
    // 115).
    actor->setOriginX(500);
    actor->setOriginY(500);
    manager.setWaypointOutlineMode(0);
    // Paints the stage again at each call, so the answer reflects the selection at that moment and
    // not an earlier picture.
    auto ringAt = [&]() {
        core().paintContents(services.dc(), true, RECT{0, 0, services.width, services.height});
        // The mark's ring passes 4 pixels left of the origin (120, 115).
        return services.devicePixel(116, 115) == RGB(0xD0, 0x20, 0x20);
    };
    core().selection().clear(nullptr);
    EXPECT_FALSE(ringAt());
    core().selection().select(startOf(actor), true);
    EXPECT_TRUE(ringAt());
    // The start point is deselected first, so the mark seen next is due to the actor's own icon.
    core().selection().clear(nullptr);
    core().selection().select(iconOf(actor), true);
    EXPECT_TRUE(ringAt());
}

} // namespace
