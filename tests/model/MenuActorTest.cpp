/*
 * Tests menus from their items to the actors built from them, and through the stream forms.
 * rebuild turns each item into a group of child actors with scripts, and keeps one description box
 * beside the menu in its parent, so a menu has to be placed before a rebuild can give it a box.
 * Changes to items, layout or attributes show in the children after the next rebuild. The stream
 * tests cover designs, selections, presentations and hand-built records of older versions, where
 * the box was a child of the menu itself.
 */
#include "ScriptTestSupport.h"
#include "TreeTestSupport.h"

#include "model/actors/MenuActor.h"
#include "model/actors/MenuActorItem.h"
#include "model/actors/MultiLineTextActor.h"
#include "model/actors/TextActor.h"
#include "model/fonts/Fonts.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/ColourAnimation.h"
#include "model/scripts/PropertyAnimation.h"
#include "model/scripts/ScriptGroup.h"
#include "model/scripts/ScriptTable.h"
#include "model/styles/TextAttributes.h"
#include "model/tree/ElementList.h"
#include "model/tree/GroupActor.h"
#include "model/visitors/LinkCollector.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

using treetest::readAt;
using treetest::rectOf;
using treetest::scriptsOf;
using treetest::writeActorFields;
using treetest::writeElementFields;

namespace {

using Lines = std::vector<std::string>;
using Rect = std::vector<int>;

// Picks the scripts of one trigger that aim at the given element and keeps their order, which
// callers rely on when they index the result.
std::vector<Script*> scriptsAimedAt(const DesignElement& element, std::uint8_t trigger, const DesignElement* target)
{
    std::vector<Script*> aimed;
    for (Script* script : scriptsOf(element, trigger))
        if (script->getTarget() == target)
            aimed.push_back(script);
    return aimed;
}

// Children stand in the order of the items, so the index of an item is also that of its group. An
// index past the end throws, and a child that is no group gives null.
GroupActor* groupOf(const MenuActor& menu, std::size_t index)
{
    return dynamic_cast<GroupActor*>(menu.children().at(index));
}

// The address is held as the action's text; there is no target until a rebuild aims its copy.
ActionScript* addressAction(std::uint8_t kind, const std::string& address)
{
    auto* action = new ActionScript(kind, nullptr);
    action->setText(address);
    return action;
}

class MenuTest : public ScriptFixture {
protected:
    Layer* layer() { return scene()->getMainLayer(); }

    // Placing comes before rebuilding, because the description box is added to the menu's parent.
    MenuActor* placedMenu(bool button = false)
    {
        auto* menu = place(new MenuActor(button));
        menu->rebuild();
        return menu;
    }
};

TEST_F(MenuTest, NewMenusAndButtonsCarryTheirSampleItemsAndLook)
{
    // This menu is neither placed nor rebuilt: the sample items and the look come from the
    // constructor alone.
    MenuActor menu(false);
    std::vector<std::string> labels;
    for (const MenuActorItem* item : menu.items()) {
        labels.push_back(item->getLabel());
        EXPECT_EQ(item->getLines().size(), 1u);
        EXPECT_EQ(item->getMenu(), &menu);
    }
    EXPECT_EQ(labels, (Lines{"home", "products", "purchase", "support", "company", "contact us"}));
    EXPECT_EQ(menu.items()[1]->getLines(), Lines{"Come and see our huge range of products"});
    ASSERT_NE(menu.getMarker(), nullptr);
    EXPECT_EQ(menu.getMarker()->getMarkerShape(), 1);
    // A COLORREF holds blue, green and red from the high byte down, so 0x000080FF is red 255,
    // green 128 and blue 0.
    EXPECT_EQ(menu.getMarker()->getColour(), COLORREF(0x000080FF));
    EXPECT_EQ(menu.labelStyle().getFont().lfHeight, 12);
    EXPECT_EQ(menu.labelStyle().getFont().lfWeight, FW_BOLD);
    EXPECT_EQ(menu.labelStyle().getColour(), COLORREF(0x00FF8080));
    EXPECT_EQ(menu.menuColour(), COLORREF(0x00FFFFFF));
    EXPECT_TRUE(menu.showsDescription());
    // The list points at the menu's own attribute objects and has a fixed order. A button has no
    // marker, so its list below has three entries and no null one.
    const std::vector<const TextAttribute*> order{menu.getHighlight(), menu.getMarker(), &menu.labelStyle(),
                                                  menu.getBorder()};
    EXPECT_EQ(std::vector<const TextAttribute*>(menu.attributes().begin(), menu.attributes().end()), order);

    MenuActor* button = placedMenu(true);
    ASSERT_EQ(button->items().size(), 1u);
    EXPECT_EQ(button->items()[0]->getLabel(), "List products");
    EXPECT_EQ(button->items()[0]->getLines(), Lines{"Go to products page"});
    EXPECT_EQ(button->getMarker(), nullptr);
    EXPECT_TRUE(button->isButton());
    EXPECT_EQ(button->attributes().size(), 3u);
    // A button gets no box even after a rebuild, which leaves it as the single child of the layer.
    EXPECT_EQ(button->getDescriptionBox(), nullptr);
    EXPECT_EQ(layer()->children().size(), 1u);
    ASSERT_EQ(button->children().size(), 1u);
    EXPECT_EQ(groupOf(*button, 0)->getName(), "List products");
}

TEST_F(MenuTest, ItemsStandInRowsOrColumns)
{
    struct Case {
        std::int32_t layout;
        std::uint8_t edges; // 0: no border
        int borderWidth;
    };
    for (const Case& c : {Case{MenuLayouts::Vertical, 0, 0}, Case{MenuLayouts::Vertical, BorderEdges::All, 2},
                          Case{MenuLayouts::Vertical, BorderEdges::Left, 3}, Case{MenuLayouts::Horizontal, 0, 0},
                          Case{MenuLayouts::Horizontal, BorderEdges::Right | BorderEdges::Top, 3},
                          Case{MenuLayouts::Button, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << ", edges " << int(c.edges));
        auto* menu = place(new MenuActor(false));
        menu->items().clear();
        for (const char* label : {"one", "second item", "3"})
            menu->items().push_back(new MenuActorItem(menu, label));
        menu->setLayout(c.layout);
        // Without a box the layer holds nothing but the menu, and the whole case is undone by
        // deleting the menu at the end.
        menu->setShowDescription(false);
        if (c.edges) {
            menu->getBorder()->setEdges(c.edges);
            menu->getBorder()->setWidth(c.borderWidth);
        } else {
            menu->setBorder(nullptr);
        }
        // The groups are made here, so every setting above has to be in place first.
        menu->rebuild();
        ASSERT_EQ(menu->children().size(), 3u);
        // The menu's rows and columns are a border apart where its edges lie across them.
        const int down = (c.edges & (BorderEdges::Top | BorderEdges::Bottom)) ? c.borderWidth : 0;
        // Left or right edges spread columns, top or bottom edges spread rows. In the vertical
        // layout a width of 2 on every edge puts the rows at 0, 20 and 40, while a left edge of
        // width 3 leaves them at 0, 18 and 36.
        const int across = (c.edges & (BorderEdges::Left | BorderEdges::Right)) ? c.borderWidth : 0;
        // The space on both sides of the label is one value for the whole menu, so columns differ
        // in width by their labels alone.
        const int before = menu->maxItemSpace(ItemParts::Before);
        const int after = menu->maxItemSpace(ItemParts::After);
        int x = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            const Rect bounds = rectOf(*groupOf(*menu, i));
            EXPECT_EQ(groupOf(*menu, i)->getName(), menu->items()[i]->getLabel());
            if (c.layout == MenuLayouts::Vertical) {
                EXPECT_EQ(bounds[0], 0) << i;
                EXPECT_EQ(bounds[1], int(i) * (18 + down)) << i;
                // Every row is as wide as the widest label needs.
                EXPECT_EQ(bounds[2], rectOf(*groupOf(*menu, 0))[2]) << i;
            } else {
                // The button layout takes this branch too: with several items it sets them side by
                // side like the horizontal one.
                EXPECT_EQ(bounds[0], x) << i;
                EXPECT_EQ(bounds[1], 0) << i;
                x += before + menu->items()[i]->space(ItemParts::Label) + after + across;
            }
        }
        // The next case starts with an empty layer again.
        layer()->deleteChild(menu);
    }
}

TEST_F(MenuTest, TheDescriptionBoxStandsBelowTheMenuInItsParent)
{
    auto* menu = place(new MenuActor(false));
    menu->setBorder(nullptr);
    menu->setPosition(10, 20, Actor::Store, false);
    menu->rebuild();
    MultiLineTextActor* box = menu->getDescriptionBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), layer());
    // The top is 20 + 6 * 18 + 10 = 138: the menu's y, six rows of 18 with no border between them,
    // and a gap of 10. The box then reaches x 490 and y 250.
    EXPECT_EQ(rectOf(*box), (Rect{10, 138, 480, 112}));
    // The box starts dark in both the design and the current state, and without text; it becomes
    // visible when an item's mouse scripts brighten it.
    EXPECT_EQ(box->getBrightness(), 0);
    EXPECT_EQ(box->getCurrentBrightness(), 0);
    EXPECT_TRUE(box->getLines().empty());
    EXPECT_TRUE(box->getCurrentLines().empty());
    EXPECT_EQ(box->getColour(), menu->labelStyle().getColour());
    int x = 0, y = 0;
    menu->getPosition(x, y);
    EXPECT_EQ((Rect{x, y}), (Rect{10, 20}));

    // The box survives rebuilds, wherever the menu went.
    menu->setPosition(10, 250, Actor::Store, false);
    menu->rebuild();
    EXPECT_EQ(menu->getDescriptionBox(), box);
    EXPECT_EQ(layer()->children().size(), 2u);

    // Near the stage's bottom edge a new box still gets 10 pixels.
    menu->setShowDescription(false);
    // The setting alone changes nothing; this rebuild deletes the box. The box made after
    // switching it on again is a new one, placed by the menu's present position.
    menu->rebuild();
    EXPECT_EQ(menu->getDescriptionBox(), nullptr);
    EXPECT_EQ(layer()->children().size(), 1u);
    menu->setShowDescription(true);
    menu->rebuild();
    ASSERT_NE(menu->getDescriptionBox(), nullptr);
    // The top is now 368, below y 250 where the first box ended. The room left would be negative,
    // so the height falls back to 10.
    EXPECT_EQ(rectOf(*menu->getDescriptionBox()), (Rect{10, 250 + 6 * 18 + 10, 480, 10}));

    // The layout overrules the setting: descriptions are still switched on here, yet a button menu
    // loses its box.
    menu->setLayout(MenuLayouts::Button);
    menu->rebuild();
    EXPECT_EQ(menu->getDescriptionBox(), nullptr);
    EXPECT_EQ(layer()->children().size(), 1u);
}

TEST_F(MenuTest, AMenuOutsideAContainerGetsItsBoxOnceItHasOne)
{
    auto* menu = new MenuActor(false);
    menu->rebuild();
    // Without a parent there is nowhere to put a box, but the six groups are built all the same.
    EXPECT_EQ(menu->getDescriptionBox(), nullptr);
    EXPECT_EQ(menu->children().size(), 6u);
    place(menu);
    // Placing the menu does not create the box; it takes another rebuild.
    menu->rebuild();
    ASSERT_NE(menu->getDescriptionBox(), nullptr);
    EXPECT_EQ(menu->getDescriptionBox()->getParent(), layer());
}

TEST_F(MenuTest, TheBoxLeavingItsParentIsForgotten)
{
    MenuActor* menu = placedMenu();
    MultiLineTextActor* box = menu->getDescriptionBox();
    // removeChild takes the box out without destroying it, which is left to the test below. The
    // menu must drop its pointer at this moment, or it would later refer to a destroyed actor.
    ASSERT_TRUE(layer()->removeChild(box, false));
    EXPECT_EQ(menu->getDescriptionBox(), nullptr);
    box->destroy();
    menu->rebuild();
    box = menu->getDescriptionBox();
    ASSERT_NE(box, nullptr);
    layer()->deleteChild(box);
    EXPECT_EQ(menu->getDescriptionBox(), nullptr);
    // The items' scripts lost their target with it.
    int untargeted = 0;
    for (Script* script : scriptsOf(*groupOf(*menu, 0), TriggerEvents::MouseEnter))
        untargeted += script->getTarget() == nullptr;
    // Three scripts of each item aim at the box: two fades and the change of text. Deleting the
    // box sets their targets to null, so none of them points at freed memory.
    EXPECT_EQ(untargeted, 3);
}

TEST_F(MenuTest, ABoxHeldByAnotherContainerIsDeletedThere)
{
    MenuActor* menu = placedMenu();
    MultiLineTextActor* box = menu->getDescriptionBox();
    auto* other = new Layer();
    scene()->appendChild(other);
    // As a damaged file may have it: the box in another container than the menu's.
    layer()->children().remove(box);
    // Working on the child lists directly goes around removeChild, after which the menu would have
    // forgotten the box.
    other->children().push_back(box);
    // The parent pointer has to agree with the list that holds the box, since the box must be
    // found and deleted in its actual container.
    box->setParent(other);
    menu->setLayout(MenuLayouts::Button);
    // The button layout wants no box, so this rebuild has to remove it from the other layer. What
    // remains in the main layer is the menu.
    menu->rebuild();
    EXPECT_EQ(menu->getDescriptionBox(), nullptr);
    EXPECT_TRUE(other->children().empty());
    EXPECT_EQ(layer()->children().size(), 1u);
}

TEST_F(MenuTest, MouseEnterFadesTheItemsDescriptionIn)
{
    MenuActor* menu = placedMenu();
    // One item with two lines and one with none: the empty one gets the same three scripts, and
    // its change of text clears what the previous item left in the box.
    menu->items()[2]->lines() = {"first", "second"};
    menu->items()[3]->lines().clear();
    // The scripts take their lines during a rebuild, so the edits above need one to have an
    // effect.
    menu->rebuild();
    MultiLineTextActor* box = menu->getDescriptionBox();
    ASSERT_NE(box, nullptr);

    for (std::size_t i : {std::size_t(2), std::size_t(3)}) {
        SCOPED_TRACE(i);
        GroupActor* group = groupOf(*menu, i);
        const std::vector<Script*> scripts = scriptsAimedAt(*group, TriggerEvents::MouseEnter, box);
        ASSERT_EQ(scripts.size(), 3u);
        // The list holds the two fades first and the change of text last, which differs from the
        // order in which they take effect.
        auto* fadeOut = dynamic_cast<PropertyAnimation*>(scripts[0]);
        auto* swap = dynamic_cast<ActionScript*>(scripts[2]);
        auto* fadeIn = dynamic_cast<PropertyAnimation*>(scripts[1]);
        ASSERT_TRUE(fadeOut && swap && fadeIn);
        // The old text fades to 0 from 1 to 249, the lines change at 250 while the box is dark,
        // and the new text fades in to 10000 from 250 to 500.
        EXPECT_EQ((Rect{fadeOut->getKind(), fadeOut->getStartTime(), fadeOut->getEndTime(), fadeOut->getTargetValue()}),
                  (Rect{PropertyKinds::Brightness, 1, 249, 0}));
        EXPECT_EQ((Rect{fadeIn->getKind(), fadeIn->getStartTime(), fadeIn->getEndTime(), fadeIn->getTargetValue()}),
                  (Rect{PropertyKinds::Brightness, 250, 500, 10000}));
        EXPECT_EQ(swap->getKind(), ActionKinds::SetMultiLineText);
        EXPECT_EQ(swap->getStartTime(), 250);
        EXPECT_EQ(swap->getLines(), menu->items()[i]->getLines());

        // Played: the box takes the lines halfway and is bright again at the end.
        layer()->resetScripts();
        // The trigger belongs to the group, but the time is advanced on the layer: the box is a
        // sibling of the menu and would not move along with the group alone.
        group->collectActiveScripts(TriggerEvents::MouseEnter);
        layer()->advanceTo(200);
        EXPECT_LT(box->getCurrentBrightness(), 10000);
        layer()->advanceTo(300);
        EXPECT_EQ(box->getCurrentLines(), menu->items()[i]->getLines());
        layer()->advanceTo(500);
        EXPECT_EQ(box->getCurrentBrightness(), 10000);
    }

    // Without a box no item aims at one.
    menu->setShowDescription(false);
    menu->rebuild();
    // Items may keep other mouse scripts, so the test looks at what they aim at instead of
    // expecting none. A null target passes as well.
    for (std::size_t i = 0; i < menu->children().size(); ++i)
        for (Script* script : scriptsOf(*groupOf(*menu, i), TriggerEvents::MouseEnter))
            EXPECT_EQ(dynamic_cast<MultiLineTextActor*>(script->getTarget()), nullptr);
}

TEST_F(MenuTest, ClickActionsAreCopiedOntoTheItemsGroup)
{
    MenuActor* menu = placedMenu();
    auto* other = place(new Actor(300, 10, 10, 10));
    // The original aims at another actor on purpose, so that the new target of its copy can be
    // told apart from it.
    auto* show = new ActionScript(ActionKinds::Show, other);
    menu->items()[0]->setClickAction(show);
    menu->items()[1]->setClickAction(addressAction(ActionKinds::GoToAddress, "a.htm"));
    menu->rebuild();

    const std::vector<Script*> copies = scriptsOf(*groupOf(*menu, 0), TriggerEvents::MouseClick);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(copies[0], show);
    EXPECT_EQ(copies[0]->getKind(), ActionKinds::Show);
    // The copy is aimed at the item's own group, while the original, still held by the item, keeps
    // its target.
    EXPECT_EQ(copies[0]->getTarget(), groupOf(*menu, 0));
    EXPECT_EQ(show->getTarget(), other);
    const std::vector<Script*> links = scriptsOf(*groupOf(*menu, 1), TriggerEvents::MouseClick);
    ASSERT_EQ(links.size(), 1u);
    // The copy of an address action is aimed at the production instead of the group.
    EXPECT_EQ(links[0]->getTarget(), production());
    EXPECT_TRUE(scriptsOf(*groupOf(*menu, 2), TriggerEvents::MouseClick).empty());

    // Published links show the item's label, whatever the group is called.
    groupOf(*menu, 1)->setName("renamed");
    LinkCollector links2;
    production()->accept(links2);
    EXPECT_EQ(links2.getLines(), Lines{"<a href=\"a.htm\">products</a>"});
}

TEST_F(MenuTest, BuiltActorsAreMovedToStartAtTheGroupsOrigin)
{
    auto* menu = place(new MenuActor(false));
    // With marker, highlight and border gone, the label is the one actor left in the group.
    menu->setMarker(nullptr);
    menu->setHighlight(nullptr);
    menu->setBorder(nullptr);
    menu->rebuild();
    GroupActor* group = groupOf(*menu, 0);
    ASSERT_EQ(group->children().size(), 1u);
    auto* label = dynamic_cast<TextActor*>(group->children()[0]);
    ASSERT_NE(label, nullptr);
    // Built at (10, 1): the margin and the centring in the 18-pixel row.
    EXPECT_EQ(rectOf(*label)[0], 0);
    EXPECT_EQ(rectOf(*label)[1], 0);
    // A label of 16 in a row of 18 leaves 2 pixels, so centring builds it at y 1; moving the
    // content to the group's origin then brings it to 0.
    EXPECT_EQ(rectOf(*label)[3], 16);
    EXPECT_EQ(label->getText(), "home");
    EXPECT_EQ(label->alignment(), TextAlignments::Left);
    // A rebuild creates and moves actors without recording a step that the user could undo.
    EXPECT_FALSE(ChangeManager::instance()->canUndo());
}

TEST_F(MenuTest, SceneLinksAreDroppedAndOtherActionsKept)
{
    MenuActor menu(false);
    // GoToScene is the kind that gets dropped, which leaves the item without a click action.
    // NextScene stays, although it changes the scene too.
    menu.items()[0]->setClickAction(new ActionScript(ActionKinds::GoToScene, nullptr));
    menu.items()[1]->setClickAction(addressAction(ActionKinds::GoToAddress, "a.htm"));
    menu.items()[2]->setClickAction(new ActionScript(ActionKinds::NextScene, nullptr));
    menu.dropSceneLinks();
    EXPECT_EQ(menu.items()[0]->getClickAction(), nullptr);
    ASSERT_NE(menu.items()[1]->getClickAction(), nullptr);
    ASSERT_NE(menu.items()[2]->getClickAction(), nullptr);
}

TEST_F(MenuTest, TheDescriptionNamesTheLayout)
{
    // The names are stored in UTF-8 and converted for the comparison, since descriptions are in
    // GB2312. An unknown layout such as 7 gives an empty name, and the rest of the text is still
    // written.
    const struct {
        std::int32_t layout;
        const char8_t* name;
    } cases[] = {{0, u8"垂直菜单"}, {1, u8"水平菜单"}, {2, u8"按键"}, {7, u8""}};
    for (const auto& c : cases) {
        MenuActor menu(false);
        menu.setName("nav");
        menu.setLayout(c.layout);
        std::string text;
        // The menu has not been rebuilt, so the text shows the bounds from the constructor.
        menu.description(text);
        EXPECT_EQ(text, gbText(c.name) + ": 'nav' x: 10 y: 10 w: 20 h: 20");
    }
}

// Adds a temporary directory to the menu fixture to hold the written page.
class SiteMapTest : public MenuTest {
protected:
    TempDir dir;
};

TEST_F(SiteMapTest, AddressItemsAreListedEscapedOnADeclaredPage)
{
    MenuActor menu(false);
    // Label, description and address each hold characters with a meaning in HTML, so the escaping
    // is checked in all three places.
    menu.items()[0]->setLabel("home & <away>");
    menu.items()[0]->lines() = {"Home \"page\"", "second"};
    menu.items()[0]->setClickAction(addressAction(ActionKinds::GoToAddress, "a.htm?x=1&y=2"));
    // A scene link has no address, so this item must be missing from the page, description
    // included.
    menu.items()[1]->setClickAction(new ActionScript(ActionKinds::GoToScene, nullptr));
    menu.items()[2]->lines().clear();
    ActionScript* framed = addressAction(ActionKinds::GoToAddressInFrame, "b.htm");
    // The frame name does not reach the page: the link is written with its address alone.
    framed->setFrameName("_top");
    menu.items()[2]->setClickAction(framed);
    // An existing page must be replaced as a whole; none of the old bytes may remain.
    writeFileBytes(dir.file(siteMapFileName), bytesOf({'o', 'l', 'd'}));

    ASSERT_TRUE(menu.writeSiteMap(dir.path()));
    // An entry is the link, a break, each description line followed by a blank, and another break.
    // The item without lines therefore ends in two breaks in a row, and items without an address
    // add nothing.
    const Bytes page = readFileBytes(dir.file(siteMapFileName));
    EXPECT_EQ(std::string(page.begin(), page.end()),
              "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"></HEAD><BODY>\n"
              "<a href=\"a.htm?x=1&amp;y=2\">home &amp; &lt;away&gt;</a>\n"
              "<br>\n"
              "Home &quot;page&quot; \n"
              "second \n"
              "<br>\n"
              "<a href=\"b.htm\">purchase</a>\n"
              "<br>\n"
              "<br>\n"
              "</BODY></HTML>\n");
    // Nothing is left beside it.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, Lines{siteMapFileName});

    // A directory that does not exist makes the call return false, and the call does not create
    // it.
    EXPECT_FALSE(menu.writeSiteMap(dir.file("missing")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

// Stream forms.

class MenuStreamTest : public MenuTest {
protected:
    // A rebuilt menu with a box, every attribute set away from its default and the items'
    // click actions of two kinds.
    MenuActor* richMenu()
    {
        auto* menu = place(new MenuActor(false));
        menu->setName("nav");
        menu->setMenuColour(0x00123456);
        menu->setItemHeight(24);
        menu->getBorder()->setEdges(BorderEdges::Top | BorderEdges::Bottom);
        menu->getBorder()->setWidth(3);
        menu->getBorder()->setBrightness(7000);
        menu->getHighlight()->setRolloverBrightness(4000);
        menu->getMarker()->setSide(1);
        menu->getMarker()->setMarkerShape(3);
        menu->labelStyle().setBoldOnRollover(true);
        menu->items()[0]->setClickAction(addressAction(ActionKinds::GoToAddress, "index.htm"));
        auto* goTo = new ActionScript(ActionKinds::GoToScene, nullptr);
        menu->items()[1]->setClickAction(goTo);
        goTo->setSceneIndex(0);
        // The rebuild comes last so that the children match all the settings above. The test that
        // rebuilds a copy and compares bytes depends on this.
        menu->rebuild();
        return menu;
    }
};

TEST_F(MenuStreamTest, ADesignKeepsItemsLookAndBoxAndWritesThemAgainAlike)
{
    MenuActor* menu = richMenu();
    // The original has to be written before the next line, whose local variable hides the
    // fixture's production() for the rest of the test.
    const Bytes stored = writeObjectStream(production());
    auto production = readObjectStream<Production>(stored);
    // Relinking follows the reading and comes before the menu, its box and the scripts are looked
    // at.
    production->relinkScripts();
    Layer* read = production->sceneAt(0)->getMainLayer();
    ASSERT_EQ(read->children().size(), 2u);
    auto* copy = dynamic_cast<MenuActor*>(read->children()[0]);
    ASSERT_NE(copy, nullptr);
    // The menu's reference leads to the very actor that stands beside it in the layer, not to a
    // second copy.
    EXPECT_EQ(copy->getDescriptionBox(), read->children()[1]);
    EXPECT_EQ(copy->menuColour(), COLORREF(0x00123456));
    EXPECT_EQ(copy->getItemHeight(), 24);
    EXPECT_EQ(copy->getBorder()->getEdges(), BorderEdges::Top | BorderEdges::Bottom);
    EXPECT_EQ(copy->getHighlight()->getRolloverBrightness(), 4000);
    EXPECT_EQ(copy->getMarker()->getMarkerShape(), 3);
    EXPECT_TRUE(copy->labelStyle().isBoldOnRollover());
    ASSERT_EQ(copy->items().size(), 6u);
    EXPECT_EQ(copy->attributes().size(), 4u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(copy->items()[i]->getMenu(), copy);
        EXPECT_EQ(copy->items()[i]->getLines(), menu->items()[i]->getLines());
    }
    ASSERT_NE(copy->items()[1]->getClickAction(), nullptr);
    EXPECT_EQ(copy->items()[1]->getClickAction()->getSceneIndex(), 0);
    EXPECT_EQ(copy->items()[0]->getClickAction()->getText(), "index.htm");
    // Writing the copy gives the same bytes, which also covers the fields that are not compared
    // one by one above.
    EXPECT_EQ(hexOf(writeObjectStream(production.get())), hexOf(stored));

    // Rebuilt again, the copy builds what the original built.
    copy->rebuild();
    // The rebuild takes over the box that was read instead of adding another. The equal bytes
    // below show that neither children nor scripts pile up.
    EXPECT_EQ(copy->getDescriptionBox(), read->children()[1]);
    EXPECT_EQ(hexOf(writeObjectStream(production.get())), hexOf(stored));
}

TEST_F(MenuStreamTest, ASelectionCopyKeepsTheBoxOnlyWhenItIsCopiedToo)
{
    MenuActor* menu = richMenu();
    MultiLineTextActor* box = menu->getDescriptionBox();
    for (bool withBox : {false, true}) {
        SCOPED_TRACE(withBox);
        Bytes bytes;
        {
            // The box is written to the stream in both runs; the difference is whether this list
            // holds it. Its membership decides if the menu keeps its reference, so the list has to
            // exist while the objects are written.
            ElementList copied;
            copied.add(menu);
            if (withBox)
                copied.add(box);
            // The stream is destroyed at the end of this block, before the bytes are read back.
            ObjOutputStream out(new MemoryOutputStream(bytes), SelectionMagic, versionsFor(SelectionMagic));
            out.writeObject(menu);
            out.writeObject(box);
        }
        ObjInputStream in(new MemoryInputStream(bytes), SelectionMagic, DesignVersionKey);
        // Objects come back in the order in which they were written: the menu first, then the box.
        auto copy = std::unique_ptr<MenuActor>(dynamic_cast<MenuActor*>(in.readObject()));
        auto boxCopy = std::unique_ptr<MultiLineTextActor>(dynamic_cast<MultiLineTextActor*>(in.readObject()));
        ASSERT_TRUE(copy && boxCopy);
        in.adopt(copy.get());
        in.adopt(boxCopy.get());
        // Without the box in the selection the reference is null, even though a box can be read
        // from the same stream.
        EXPECT_EQ(copy->getDescriptionBox(), withBox ? boxCopy.get() : nullptr);
        EXPECT_EQ(copy->items().size(), 6u);
    }
}

TEST_F(MenuStreamTest, APresentationCarriesTheBuiltActorsOnly)
{
    MenuActor* menu = placedMenu();
    auto read = roundTrip(layer(), PresentationMagic);
    ASSERT_EQ(read->children().size(), 2u);
    auto* copy = dynamic_cast<MenuActor*>(read->children()[0]);
    ASSERT_NE(copy, nullptr);
    // The item list and the link to the box belong to the design and come back empty. The groups
    // built from the items are carried instead, with their scripts.
    EXPECT_TRUE(copy->items().empty());
    EXPECT_EQ(copy->getDescriptionBox(), nullptr);
    ASSERT_EQ(copy->children().size(), menu->children().size());
    EXPECT_EQ(dynamic_cast<GroupActor*>(copy->children()[0])->children().size(), 4u);
    // The built scripts still reach the box beside the menu.
    EXPECT_EQ(scriptsAimedAt(*copy->children()[0], TriggerEvents::MouseEnter, read->children()[1]).size(), 3u);
}

TEST_F(MenuStreamTest, AReadItemBelongsToTheMenuThatReadsIt)
{
    MenuActor* first = richMenu();
    auto* second = place(new MenuActor(true));
    // The references are made wrong on purpose: one item names a different menu, another names
    // none. Reading must set both to the menu that holds the item.
    second->items()[0]->setMenu(first); // a stored reference to another menu
    first->items()[5]->setMenu(nullptr); // and none
    auto production = roundTrip(this->production());
    Layer* read = production->sceneAt(0)->getMainLayer();
    auto* firstCopy = dynamic_cast<MenuActor*>(read->children()[0]);
    // The first menu is followed by its box, so the second menu is child 2. It was never rebuilt
    // and is a button, so it adds no box.
    auto* secondCopy = dynamic_cast<MenuActor*>(read->children()[2]);
    ASSERT_TRUE(firstCopy && secondCopy);
    EXPECT_EQ(secondCopy->items()[0]->getMenu(), secondCopy);
    EXPECT_EQ(firstCopy->items()[5]->getMenu(), firstCopy);
    // The originals get their proper menus back before the fixture is torn down.
    second->items()[0]->setMenu(second);
    first->items()[5]->setMenu(first);
}

TEST_F(MenuStreamTest, AClickActionIsKeptOnlyWhenItIsAnAction)
{
    // A colour animation is a script too, but not an action, so it reads well as an object and
    // still must not become a click action.
    RawRecord colour(ClassIds::ColourAnimation, [](ObjOutputStream& out) { ColourAnimation().write(out); });
    RawRecord action(ClassIds::ActionScript, [](ObjOutputStream& out) { ActionScript(ActionKinds::Show, nullptr).write(out); });
    for (RawRecord* stored : {&colour, &action}) {
        // The item's layout is: label, reference to its menu, number of lines as 16 bits, the
        // lines, click action.
        RawRecord record(ClassIds::MenuActorItem, [&](ObjOutputStream& out) {
            out << std::string("item");
            out.writeObject(nullptr);
            out << std::uint16_t(1) << std::string("line");
            out.writeObject(stored);
        });
        auto item = readObjectStream<MenuActorItem>(writeObjectStream(&record));
        EXPECT_EQ(item->getLabel(), "item");
        EXPECT_EQ(item->getLines(), Lines{"line"});
        // With the wrong kind of script just the click action is lost; the label and the lines are
        // read all the same.
        EXPECT_EQ(item->getClickAction() != nullptr, stored == &action);
        // The item was read on its own, so no menu has claimed it.
        EXPECT_EQ(item->getMenu(), nullptr);
    }
}

// An older record of a menu with one item, one child (the box of the oldest layouts) and
// its label style; the version decides which fields it holds.
RawRecord oldMenuRecord(int version, std::int32_t layout, Pobject* child, Pobject* item, Pobject* style)
{
    // The values are captured by copy because the callback runs after this function has returned.
    // The child, item and style are copied as pointers, so the caller must keep those objects
    // until the record has been written.
    return RawRecord(ClassIds::MenuActor, [=](ObjOutputStream& out) {
        writeElementFields(out, version);
        writeActorFields(out, version, 10, 10, 100, 60);
        out << std::uint16_t(child ? 1 : 0);
        if (child)
            out.writeObject(child);
        out << std::uint32_t(0x00FFFFFF);
        // Before version 69 the marker has no object of its own: its colour stands here and its
        // side after the layout.
        if (version < 69)
            out << std::uint32_t(0x0000FF00); // the marker's colour
        out << layout;
        if (version < 69)
            out << std::uint8_t(1); // the marker's side
        out << std::int32_t(24);
        // From version 69 on, a flag and an object reference follow, the reference being null
        // here. Older records go straight on to the number of items.
        if (version >= 69)
            out << true << static_cast<Pobject*>(nullptr);
        out << std::uint16_t(1);
        out.writeObject(item);
        out.writeObject(style);
        // The three further attribute objects exist from version 69 on and are all null here,
        // which leaves the label style as the menu's one attribute.
        if (version >= 69)
            for (int i = 0; i < 3; ++i)
                out.writeObject(nullptr);
    });
}

TEST_F(MenuStreamTest, OlderMenusTakeTheOldMarkerAndHandTheirBoxToTheParent)
{
    // A const int with a constant value can be used in the lambdas below without being captured; a
    // value known at run time could not.
    const int version = 68;
    RawRecord item(ClassIds::MenuActorItem, [](ObjOutputStream& out) {
        out << std::string("old") << static_cast<Pobject*>(nullptr) << std::uint16_t(0)
            << static_cast<Pobject*>(nullptr);
    });
    RawRecord style(ClassIds::FontStyle, [](ObjOutputStream& out) {
        out << std::uint32_t(0x000000FF) << std::uint32_t(0x00808080) << std::string("Helvetica")
            << std::uint8_t(FontStyleBits::Bold) << std::int32_t(16) << false;
    });
    RawRecord inner(ClassIds::TextActor, [](ObjOutputStream& out) {
        writeElementFields(out, version);
        writeActorFields(out, version, 0, 0, 200, 30);
        out << std::uint32_t(0) << std::string("Helvetica") << std::uint8_t(0) << std::int32_t(12) << std::string("")
            << std::int8_t(-1);
    });
    // A multi-line text is stored with a complete text actor inside it, then the number of lines
    // and the lines themselves.
    RawRecord box(ClassIds::MultiLineTextActor, [&](ObjOutputStream& out) {
        writeElementFields(out, version, "box");
        writeActorFields(out, version, 10, 150, 200, 30);
        out.writeObject(&inner);
        out << std::uint16_t(1) << std::string("kept");
    });
    for (std::int32_t layout : {MenuLayouts::Vertical, MenuLayouts::Horizontal}) {
        SCOPED_TRACE(layout);
        RawRecord menuRecord = oldMenuRecord(version, layout, &box, &item, &style);
        // The menu is read inside a layer because its box needs a parent to move to.
        RawRecord layerRecord(ClassIds::Layer, [&](ObjOutputStream& out) {
            writeElementFields(out, version);
            writeActorFields(out, version, 0, 0, 500, 260);
            out << std::uint16_t(1);
            out.writeObject(&menuRecord);
        });
        auto read = readAt<Layer>(std::int16_t(version), &layerRecord);
        auto* menu = dynamic_cast<MenuActor*>(read->children()[0]);
        ASSERT_NE(menu, nullptr);
        // These versions store no flag for the description, so it follows from the layout: on for
        // vertical menus, off for horizontal ones.
        EXPECT_EQ(menu->showsDescription(), layout == MenuLayouts::Vertical);
        EXPECT_EQ(menu->getHighlight(), nullptr);
        EXPECT_EQ(menu->getBorder(), nullptr);
        // Label heights of these versions follow the item height.
        EXPECT_EQ(menu->labelStyle().getFont().lfHeight, 18);
        ASSERT_EQ(menu->items().size(), 1u);
        EXPECT_EQ(menu->items()[0]->getMenu(), menu);
        // In a horizontal menu the old marker fields are dropped, and the stored child stays an
        // ordinary child instead of becoming the description box.
        if (layout != MenuLayouts::Vertical) {
            EXPECT_EQ(menu->getMarker(), nullptr);
            EXPECT_EQ(menu->getDescriptionBox(), nullptr);
            EXPECT_EQ(menu->children().size(), 1u);
            continue;
        }
        ASSERT_NE(menu->getMarker(), nullptr);
        EXPECT_EQ(menu->getMarker()->getColour(), COLORREF(0x0000FF00));
        EXPECT_EQ(menu->getMarker()->getSide(), 1);
        MultiLineTextActor* moved = menu->getDescriptionBox();
        ASSERT_NE(moved, nullptr);
        // Reading has already taken the box out of the menu's children. It is looked for in the
        // layer after relinkScripts, which leaves it right behind the menu with the layer as its
        // parent.
        EXPECT_TRUE(menu->children().empty());
        read->relinkScripts();
        ASSERT_EQ(read->children().size(), 2u);
        EXPECT_EQ(read->children()[1], moved);
        EXPECT_EQ(moved->getParent(), read.get());
        EXPECT_EQ(moved->getCurrentLines(), Lines{"kept"});
        // Relinking again moves nothing.
        read->relinkScripts();
        EXPECT_EQ(read->children().size(), 2u);
    }
}

TEST_F(MenuStreamTest, AMissingLabelStyleBecomesTheDefaultOne)
{
    RawRecord item(ClassIds::MenuActorItem, [](ObjOutputStream& out) {
        out << std::string("x") << static_cast<Pobject*>(nullptr) << std::uint16_t(0) << static_cast<Pobject*>(nullptr);
    });
    // A valid object of the wrong class stands where the label style belongs; it must be treated
    // like a missing one.
    RawRecord notAStyle(ClassIds::HighlightAttribute, [](ObjOutputStream& out) { HighlightAttribute().write(out); });
    // Both entries are cast to the same pointer type, as the braced list needs a single element
    // type.
    for (Pobject* style : {static_cast<Pobject*>(nullptr), static_cast<Pobject*>(&notAStyle)}) {
        RawRecord record = oldMenuRecord(DesignFormatVersion, MenuLayouts::Vertical, nullptr, &item, style);
        auto menu = readAt<MenuActor>(DesignFormatVersion, &record);
        // This is the label style of a new menu. Its height stays 12 although the record holds an
        // item height of 24, since in this version the two are independent.
        EXPECT_EQ(menu->labelStyle().getFont().lfHeight, 12);
        EXPECT_EQ(menu->labelStyle().getFont().lfWeight, FW_BOLD);
        // Attributes that are null are not listed, so what remains is the label style that was put
        // in.
        EXPECT_EQ(menu->attributes().size(), 1u);
        menu->rebuild(); // builds the label with it
        // One item makes one group; the menu has no parent, so there is no box to consider.
        ASSERT_EQ(menu->children().size(), 1u);
    }
}

} // namespace
