// The container icons: ungrouping, the layer's plane, bounds and order, new actors
// arriving on a layer, and the menu and group icons.

#include "StageTestSupport.h"

#include <algorithm>

#include "model/actors/BannerActor.h"
#include "model/actors/MenuActor.h"
#include "model/actors/MenuActorItem.h"
#include "stage/icons/GroupActorIcon.h"

namespace {

using ContainerIcons = StageFixture;

// The part coordinates are relative to the group, whose own place is set last. A part given as
// {20, 10} in a group at (100, 50) therefore belongs at (120, 60) on the layer.
GroupActor* groupOf(Layer* layer, int x, int y, std::initializer_list<POINT> parts)
{
    auto* group = new GroupActor();
    for (const POINT& p : parts)
        group->appendChild(new RectangleActor(0, p.x, p.y, 10, 10));
    layer->appendChild(group);
    group->setPosition(x, y, Actor::Store, false);
    return group;
}

// The group stands between two plain rectangles, so the final order shows whether its parts take
// over its slot in the layer or are merely appended.
TEST_F(ContainerIcons, UngroupingPutsThePartsAtTheGroupsPlaceOnTheStageWithoutAnUndoStep)
{
    RectangleActor* before = place(0, 0);
    GroupActor* group = groupOf(mainLayer(), 100, 50, {{0, 0}, {20, 10}});
    RectangleActor* after = place(300, 0);
    // The parts are fetched now because the group is not read again after it has been ungrouped;
    // from then on only these pointers and the layer lead to them.
    Actor* first = group->children()[0];
    Actor* second = group->children()[1];
    // Whatever the setup recorded is dropped here, so the canUndo check at the end speaks for the
    // ungrouping alone.
    ChangeManager::discardHistory();

    // The answer has to be set before the command, since the box opens and closes inside
    // onCommand.
    boxes.answer(IDNO);
    EXPECT_EQ(iconOf(group)->onCommand(&core(), 23021), IconUnchanged);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].utf8Caption(), "取消组合操作");
    EXPECT_EQ(boxes.calls()[0].type, 0x42024u);
    // Answering No leaves the two rectangles and the intact group.
    EXPECT_EQ(mainLayer()->children().size(), 3u);

    boxes.answer(IDYES);
    // The command answers that the icon is gone, so the icon that ran it must not be used
    // afterwards. The checks below look up new ones with iconOf.
    EXPECT_EQ(iconOf(group)->onCommand(&core(), 23021), IconDeletedItself);
    const std::vector<Actor*> order(mainLayer()->children().begin(), mainLayer()->children().end());
    // The parts sit where the group was, at index 1, and keep their order among themselves.
    EXPECT_EQ(order, (std::vector<Actor*>{before, first, second, after}));
    int x = 0, y = 0;
    first->getPosition(x, y);
    EXPECT_EQ((POINT{x, y}), (POINT{100, 50}));
    second->getPosition(x, y);
    // The second part's own (20, 10) is added to the group's (100, 50).
    EXPECT_EQ((POINT{x, y}), (POINT{120, 60}));
    EXPECT_EQ(first->getParent(), mainLayer());
    EXPECT_FALSE(ChangeManager::instance()->canUndo());
    ASSERT_NE(iconOf(first), nullptr) << "the stage was rebuilt";
    EXPECT_TRUE(iconOf(first)->isSelectable());
    // Two rectangles and two former parts make four icons; the group's icon no longer counts.
    EXPECT_EQ(layerIcon()->children()->size(), 4u);
}

TEST_F(ContainerIcons, AGroupOutsideItsParentIsNotUngrouped)
{
    GroupActor* group = groupOf(mainLayer(), 10, 10, {{0, 0}});
    // The icon is taken while the group is still in the layer. It outlives the release below and
    // is then asked to ungroup a group that its parent no longer lists.
    ContainerActorIcon* icon = dynamic_cast<ContainerActorIcon*>(iconOf(group));
    ASSERT_NE(icon, nullptr);
    // The group is the layer's only child, hence index 0. Releasing takes it out of the list
    // without destroying it, as the later checks still read it.
    mainLayer()->children().release(0);
    boxes.answer(IDYES);
    EXPECT_EQ(icon->onCommand(&core(), 23021), IconUnchanged);
    // Only the last box is examined, because the failure message is what the command ends with,
    // whatever was asked before.
    EXPECT_EQ(boxes.calls().back().utf8Text(), "演员找不到");
    EXPECT_EQ(group->children().size(), 1u);
    // The group goes back into the layer, so the tree is whole again when the fixture is torn
    // down.
    mainLayer()->children().push_back(group);
}

TEST_F(ContainerIcons, ALayerIsAPlaneWithoutMenuThatCannotBeDragged)
{
    LayerIcon* layer = layerIcon();
    ASSERT_NE(layer, nullptr);
    RECT bounds;
    layer->getBounds(bounds);
    // A layer without children has an all-zero rectangle.
    EXPECT_EQ(bounds, (RECT{0, 0, 0, 0}));
    place(10, 20, 30, 30);
    place(100, 5, 10, 10);
    layer->getBounds(bounds);
    // The bounds are the union of both actors: (10, 20) to (40, 50) and (100, 5) to (110, 15) give
    // left 10, top 5, right 110 and bottom 50.
    EXPECT_EQ(bounds, (RECT{10, 5, 110, 50}));
    EXPECT_EQ(layer->buildContextMenu(CreatePopupMenu()), 0);
    // The mask joins four capabilities, and a result of zero means the layer's icon has none of
    // them.
    EXPECT_EQ(layer->getCapabilities() & (IconHasHandles | IconMovesHorizontally | IconMovesVertically | IconDoubleClicks), 0u);
    EXPECT_EQ(core().iconAt(POINT{500, 500}), nullptr) << "empty stage is no layer";
}

TEST_F(ContainerIcons, LayersSortByTheirPlaceAndTheCommonLayersByTheirRole)
{
    auto* top = new Layer();
    scene()->appendChild(top);
    EXPECT_EQ(findActorIcon(mainLayer())->getSortKey(), 0);
    // For a layer inside a scene the key is its index among the scene's children: the main layer
    // is 0 and the one appended after it is 1.
    EXPECT_EQ(findActorIcon(top)->getSortKey(), 1);

    Production* production = manager.getProduction();
    Layer* background = production->getCommonBackgroundLayer();
    Layer* foreground = production->getCommonForegroundLayer();
    ASSERT_NE(background, nullptr);
    ASSERT_NE(foreground, nullptr);
    Layer loose;
    struct Case {
        Layer* layer;
        int key;
    } cases[] = {{background, 0}, {foreground, 2}, {&loose, 1}};
    for (const Case& c : cases) {
        // The parent is taken away for the moment so that the key cannot come from an index and
        // has to come from the layer's role: 0 behind, 2 in front, 1 for a layer that is neither.
        // It is restored at the end of each round, since the common layers belong to the
        // production's tree.
        CompositeActor* parent = c.layer->getParent();
        c.layer->setParent(nullptr);
        LayerIcon icon(&core(), c.layer);
        EXPECT_EQ(icon.getSortKey(), c.key);
        c.layer->setParent(parent);
    }
}

TEST_F(ContainerIcons, AnActorAddedToALayerArrivesSelectedAtItsPlace)
{
    RectangleActor* a = place(10, 10);
    auto* b = new RectangleActor(0, 50, 10, 10, 10);
    // The actor is inserted in front of the existing one, so the icon list must follow the model's
    // order and not the order of arrival.
    mainLayer()->insertChild(b, 0);
    LayerIcon* layer = layerIcon();
    ASSERT_EQ(layer->children()->size(), 2u);
    EXPECT_EQ(dynamic_cast<ActorIcon*>((*layer->children())[0])->getActor(), b);
    EXPECT_EQ(core().selection().singleSelection(), iconOf(b));
    (void)a;
}

TEST_F(ContainerIcons, MenusAndBannersReopenTheirWizardsAndOnlyBannersOfferClickActions)
{
    auto* menu = new MenuActor(false);
    mainLayer()->appendChild(menu);
    ActorIcon* icon = iconOf(menu);
    ASSERT_NE(icon, nullptr);
    HMENU popup = CreatePopupMenu();
    icon->buildContextMenu(popup);
    EXPECT_EQ(GetMenuItemID(popup, 0), 23001u);
    EXPECT_EQ(GetMenuItemID(popup, 1), 23021u);
    // GetMenuItemID reports -1 for an entry that opens a submenu, so this loop covers plain
    // entries and the count after it covers the total.
    for (int i = 0; i < GetMenuItemCount(popup); ++i)
        EXPECT_NE(GetMenuItemID(popup, i), 23022u);
    EXPECT_EQ(GetMenuItemCount(popup), 12) << "the actor items (with the first waypoint) without the click submenu";
    DestroyMenu(popup);

    // The count is kept to show that a wizard run without a prepared answer leaves the menu's
    // parts alone.
    const std::size_t parts = menu->children().size();
    // After this the old icon pointer is no longer used: the command reports its icon deleted even
    // when the menu itself has not changed.
    EXPECT_EQ(icon->onCommand(&core(), 23001), IconDeletedItself) << "whatever the wizard's end";
    EXPECT_EQ(menu->children().size(), parts);
    EXPECT_EQ(mainLayer()->children().size(), 1u);
    ASSERT_FALSE(dialogs.runs().empty());
    EXPECT_EQ(dialogs.runs().back().resourceId, 14) << "the menu wizard";
    // The same command opens a different wizard depending on the constructor's flag: dialog 14 for
    // false, dialog 33 for true.
    auto* button = new MenuActor(true);
    mainLayer()->appendChild(button);
    EXPECT_EQ(iconOf(button)->onCommand(&core(), 23001), IconDeletedItself);
    EXPECT_EQ(dialogs.runs().back().resourceId, 33) << "the button wizard";

    auto* banner = new BannerActor("abc");
    mainLayer()->appendChild(banner);
    ActorIcon* bannerIcon = iconOf(banner);
    ASSERT_NE(bannerIcon, nullptr);
    popup = CreatePopupMenu();
    bannerIcon->buildContextMenu(popup);
    EXPECT_EQ(GetMenuItemID(popup, 0), 23001u);
    EXPECT_EQ(GetMenuItemID(popup, 1), 23021u);
    EXPECT_EQ(GetMenuItemCount(popup), 11) << "the actor items with the click submenu";
    DestroyMenu(popup);
    // The script runs inside the wizard that the next command opens, so it must be registered
    // first. It replaces the text "abc" with "Hi".
    dialogs.answer([](DialogTester& t) {
        t.setText(101, "Hi");
        t.press(IDOK);
    });
    EXPECT_EQ(bannerIcon->onCommand(&core(), 23001), IconDeletedItself);
    ASSERT_FALSE(dialogs.runs().empty());
    EXPECT_EQ(dialogs.runs().back().resourceId, 17) << "the banner wizard";
    EXPECT_EQ(banner->getText(), "Hi");
    EXPECT_FALSE(banner->children().empty()) << "its letters built";
    EXPECT_NE(iconOf(banner), nullptr) << "the stage rebuilt, the banner looked up again";
}

TEST_F(ContainerIcons, AMenuWizardCancelledAfterADeleteShowsTheMenuWithoutTheItemAndCountsAsModified)
{
    auto* menu = new MenuActor(false);
    mainLayer()->appendChild(menu);
    menu->rebuild();
    ActorIcon* icon = iconOf(menu);
    // Counts the menu's parts that have an icon on the stage. It reads the menu anew at each call,
    // so the same lambda serves before and after the wizard.
    const auto shownParts = [&] {
        return std::count_if(menu->children().begin(), menu->children().end(), [&](Actor* part) { return iconOf(part) != nullptr; });
    };
    ASSERT_EQ(shownParts(), 6);
    // The flag is cleared after the setup, so a set flag at the end can only stem from the wizard.
    setModified(false);
    // The second list entry is deleted before Cancel is pressed. Cancel does not bring it back:
    // five items remain, and "purchase" is now at index 1.
    dialogs.answer([](DialogTester& t) {
        t.select(102, 1);
        t.press(106);
        t.press(IDCANCEL);
    });
    EXPECT_EQ(icon->onCommand(&core(), 23001), IconDeletedItself) << "the stage was rebuilt under the wizard";
    ASSERT_EQ(menu->items().size(), 5u);
    EXPECT_EQ(menu->items()[1]->getLabel(), "purchase");
    ASSERT_NE(iconOf(menu), nullptr);
    EXPECT_EQ(menu->children().size(), 5u);
    EXPECT_EQ(shownParts(), 5) << "the stage shows the items the menu holds";
    EXPECT_TRUE(isModified());
}

TEST_F(ContainerIcons, PreviewsShowAGroupsLabelOverItsNameAndALayersIcon)
{
    GroupActor* group = groupOf(mainLayer(), 0, 0, {{0, 0}});
    group->setName("g");
    TDC& dc = services.dc();
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    const RECT row{0, 0, 200, 40};
    // The row is painted white first, so any other colour found later counts as ink from the
    // preview.
    dc.FillRect(row, white);
    DeleteObject(white);
    iconOf(group)->drawPreview(dc, row);
    // Counts the pixels that are not white in the rows from top up to, but not including, bottom.
    // The 40-pixel row is tested in halves, label above and name below.
    auto inked = [&](int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 200; ++x)
                count += services.devicePixel(x, y) != RGB(255, 255, 255);
        return count;
    };
    EXPECT_GT(inked(0, 20), 0) << "the label";
    EXPECT_GT(inked(20, 40), 0) << "the name";

    // The first brush has been deleted, so a new one is created. Assigning it within the call
    // keeps the handle for DeleteObject.
    dc.FillRect(row, white = CreateSolidBrush(RGB(255, 255, 255)));
    DeleteObject(white);
    // The row starts at y 5, so an icon drawn 3 higher begins at y 2, and 9 to the right at x 9.
    // The sample lies 16 further in both directions, and (5, 20) lies left of the icon.
    layerIcon()->drawPreview(dc, RECT{0, 5, 200, 40});
    EXPECT_EQ(services.devicePixel(9 + 16, 2 + 16), RGB(0x9C, 0xC3, 0xE6)) << "the layer's icon, 9 right and 3 up";
    EXPECT_EQ(services.devicePixel(5, 20), RGB(255, 255, 255));
}

} // namespace
