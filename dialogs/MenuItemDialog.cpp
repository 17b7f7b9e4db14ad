/*
 * Edits one menu item's caption, description and click action. The texts are written on OK, but
 * the action is changed on the item at once, and the Cancel button is then relabelled as Close. A
 * new action comes from the link choice: a scene or address goes through the script editor, while
 * a new scene is built here from the typed texts and linked directly. Modal loops can outlast the
 * item, so methods fetch it through item() and look it up again after such a loop.
 */
#include "dialogs/MenuItemDialog.h"

#include "dialogs/ActionEditing.h"
#include "dialogs/NewLinkDialog.h"
#include "dialogs/SceneListRefresh.h"
#include "model/actors/MenuActor.h"
#include "model/actors/MenuActorItem.h"
#include "model/actors/MultiLineTextActor.h"
#include "model/actors/TextActor.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/ActionScript.h"
#include "model/styles/TextAttributes.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"
#include "resources/dialogs/MenuItemIds.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

using namespace MenuItemIds;

namespace {

constexpr std::size_t textLimit = 1023;
constexpr std::size_t sceneTextLimit = 1024;
constexpr std::int32_t endlessScene = INT32_MAX;
constexpr std::uint8_t titleShadow = 5;

int atLeastOne(int size) { return std::max(size, 1); }

// The pieces of the text between carriage returns and line feeds, empty ones skipped.
std::vector<std::string> textLines(const std::string& text)
{
    // "a\r\n\r\nb" gives "a" and "b". When no break is left, the end is the text's size and the
    // next start lies one past it, which ends the loop.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

Production* currentProduction()
{
    ProductionManager* manager = ProductionManager::instance();
    return manager ? manager->getProduction() : nullptr;
}

} // namespace

// For a 640 × 480 stage the title is 620 × 48 at (10, 10), the button 150 × 32 at (480, 438) and
// the description 620 × 360 at (10, 68), ending at 428, 10 above the button. Divisions drop the
// remainder, and sizes are held at 1 or more so that a tiny stage gives no empty or negative box.
LinkedSceneLayout LinkedSceneLayout::forStage(int w, int h)
{
    LinkedSceneLayout layout{};
    layout.title = {10, 10, atLeastOne(w - 20), atLeastOne(h / 10)};
    layout.itemHeight = atLeastOne(h / 15);
    layout.button = {3 * w / 4, h - h / 15 - 10, atLeastOne(w / 4 - 10), layout.itemHeight};
    layout.description = {10, h / 10 + 20, atLeastOne(w - 20), atLeastOne(h - h / 15 - h / 10 - 40)};
    return layout;
}

DEFINE_RESPONSE_TABLE1(MenuItemDialog, PropertyDialog)
EV_COMMAND(Edit, editClickAction), EV_COMMAND(Clear, clearClickAction),
END_RESPONSE_TABLE;

// Whether the item belongs to a menu is noted now, because later the item may be gone and cannot
// be asked.
MenuItemDialog::MenuItemDialog(TWindow* parent, MenuActorItem* item, TModule* module)
    : PropertyDialog(parent, Template, MenuItemIds::HelpTopic, module)
    , item_(item)
    , menu_(item ? item->getMenu() : nullptr)
    , inMenu_(item && item->getMenu())
    , captionEdit_(new TEdit(this, Caption))
    , descriptionEdit_(new TEdit(this, Description))
    , actionEdit_(new TEdit(this, Action))
{
}

// Answers null once the menu is gone or no longer holds the item. The stored pointer is compared
// with the menu's items and not followed, since it may point to a deleted item. An item without a
// menu is returned as it is, so its owner must keep it alive while the dialog runs.
MenuActorItem* MenuItemDialog::item()
{
    if (!inMenu_)
        return item_;
    auto* menu = static_cast<MenuActor*>(menu_.getSubject());
    if (!menu)
        return nullptr;
    for (MenuActorItem* held : menu->items())
        if (held == item_)
            return item_;
    return nullptr;
}

void MenuItemDialog::SetupWindow()
{
    PropertyDialog::SetupWindow();
    MenuActorItem* edited = item();
    if (!edited)
        return;
    if (edited->getMenu() && edited->getMenu()->getLayout() == MenuLayouts::Button)
        SetCaption(gbText(u8"按键标题和上面点击的动作").c_str());
    captionEdit_->SetText(edited->getLabel().c_str());
    std::string description;
    // An edit control breaks lines at "\r\n", so the lines are joined with that pair. No break is
    // added while the text is still empty, so leading empty lines vanish.
    for (const std::string& line : edited->getLines()) {
        if (!description.empty())
            description += "\r\n";
        description += line;
    }
    descriptionEdit_->SetText(description.c_str());
    showClickAction();
}

// Brings the action's text and both buttons in line with the item; the methods that change the
// action finish by calling it. Without an action the text says so, the edit button offers to add
// one and Clear is disabled.
void MenuItemDialog::showClickAction()
{
    MenuActorItem* edited = item();
    ActionScript* action = edited ? edited->getClickAction() : nullptr;
    std::string shown = gbText(u8"无");
    if (action)
        action->description(shown);
    actionEdit_->SetText(shown.c_str());
    SetDlgItemText(Edit, gbText(action ? u8"编辑..." : u8"添加...").c_str());
    enableItems({Clear}, action != nullptr);
}

// Tells the user that an action already changed is not taken back by leaving the dialog.
void MenuItemDialog::cancelBecomesClose() { SetDlgItemText(IDCANCEL, gbText(u8"关闭").c_str()); }

void MenuItemDialog::clearClickAction()
{
    cancelBecomesClose();
    if (MenuActorItem* edited = item())
        edited->setClickAction(nullptr);
    showClickAction();
}

void MenuItemDialog::editClickAction()
{
    MenuActorItem* edited = item();
    if (!edited)
        return;
    if (ActionScript* action = edited->getClickAction()) {
        if (openScriptEditor(this, action, false))
            cancelBecomesClose();
    } else {
        // The dialog's result is the choice itself; any other result, such as a cancel, adds
        // nothing.
        NewLinkDialog choice(this);
        switch (choice.Execute()) {
        case NewLinkIds::ExistingScene: addEditedAction(ActionKinds::GoToScene); break;
        case NewLinkIds::WebPage: addEditedAction(ActionKinds::GoToAddress); break;
        case NewLinkIds::NewScene: linkNewScene(); break;
        default: break;
        }
    }
    showClickAction();
}

void MenuItemDialog::addEditedAction(std::uint8_t kind)
{
    MenuActorItem* edited = item();
    if (!edited)
        return;
    auto made = std::make_unique<ActionScript>(kind, nullptr);
    ActionScript* action = made.get();
    // The item owns the action from here on, and the plain pointer is kept for the editor and for
    // recognising the action afterwards.
    edited->setClickAction(made.release());
    const bool accepted = openScriptEditor(this, action, false);
    // The editor ran a modal loop: the item may have gone with its menu, and its action
    // with it.
    edited = item();
    // An action that is no longer the item's must be left alone: it may be deleted, or replaced by
    // another that should stay.
    if (!edited || edited->getClickAction() != action)
        return;
    if (accepted)
        cancelBecomesClose();
    else
        edited->setClickAction(nullptr);
}

// The scene joins the production before the item is checked, so it remains there even if no link
// can be made. The link holds the scene's index, which exists only after the insertion.
void MenuItemDialog::linkNewScene()
{
    Scene* scene = createLinkedScene();
    MenuActorItem* edited = item();
    Production* production = currentProduction();
    if (!scene || !edited || !production)
        return;
    auto made = std::make_unique<ActionScript>(ActionKinds::GoToScene, nullptr);
    made->setSceneIndex(production->indexOfScene(scene));
    edited->setClickAction(made.release());
    cancelBecomesClose();
}

// Builds a scene with a title, a button leading back and a description, and returns it still owned
// by the production. Null is returned without a production. An item that has gone only costs the
// menu's label colour, and 0, black, is used instead.
Scene* MenuItemDialog::createLinkedScene()
{
    Production* production = currentProduction();
    MenuActorItem* edited = item();
    if (!production)
        return nullptr;
    ProductionManager* manager = ProductionManager::instance();
    std::int16_t stageWidth = 0, stageHeight = 0;
    production->getStageSize(stageWidth, stageHeight);
    const LinkedSceneLayout layout = LinkedSceneLayout::forStage(stageWidth, stageHeight);
    MenuActor* menu = edited ? edited->getMenu() : nullptr;
    const COLORREF colour = menu ? menu->labelStyle().getColour() : 0;

    auto made = std::make_unique<Scene>(production);
    made->setDuration(endlessScene);
    // The name comes from the caption as typed, which the item itself receives only on OK.
    made->setName(itemText(Caption, sceneTextLimit));
    Scene* scene = made.get();
    // The production takes the scene over here; the plain pointer taken before the release is used
    // for the rest.
    production->insertScene(made.release(), -1);
    rebuildSceneList();
    Layer* layer = scene->getMainLayer();

    const LinkedSceneLayout::Box& t = layout.title;
    auto title = std::make_unique<TextActor>(scene->getName(), colour, t.x, t.y, t.width, t.height);
    title->setShadow(titleShadow);
    title->setAlignment(TextAlignments::Left);
    layer->appendChild(title.release());

    auto button = std::make_unique<MenuActor>(true);
    const LinkedSceneLayout::Box& b = layout.button;
    button->setPosition(b.x, b.y, Actor::Store, false);
    button->setSize(b.width, b.height, Actor::Store);
    button->setItemHeight(layout.itemHeight);
    button->labelStyle().setColour(colour);
    // Only a button that comes with an item gets the way back, so index 0 is not read from an
    // empty list.
    if (!button->items().empty()) {
        MenuActorItem* back = button->items()[0];
        back->setLabel(gbText(u8"菜单"));
        auto link = std::make_unique<ActionScript>(ActionKinds::GoToScene, nullptr);
        // Without a shown scene of the production the link stays without a scene.
        Scene* shown = manager ? manager->getStage() : nullptr;
        // The link leads to the scene on the stage, the one the user is working in.
        if (const int index = shown ? production->indexOfScene(shown) : -1; index >= 0)
            link->setSceneIndex(index);
        back->setClickAction(link.release());
    }
    // The rebuild follows the size, colour, label and link so that it takes them all in before the
    // layer receives the button.
    button->rebuild();
    layer->appendChild(button.release());

    const LinkedSceneLayout::Box& d = layout.description;
    auto text = std::make_unique<MultiLineTextActor>(colour, d.x, d.y, d.width, d.height);
    // Here the description is split into lines at once, unlike in CmOk.
    text->lines() = textLines(itemText(Description, sceneTextLimit));
    layer->appendChild(text.release());
    return scene;
}

void MenuItemDialog::CmOk()
{
    // The controls go with the window: the values are written once the check has passed,
    // before it closes.
    if (!CanClose())
        return;
    // If the item has gone, the dialog still closes with IDOK but writes nothing.
    if (MenuActorItem* edited = item()) {
        edited->setLabel(itemText(Caption, textLimit));
        // The whole description goes in as a single entry, line breaks included; the wizard's
        // finish later breaks it into lines if the menu has a description box.
        edited->lines() = {itemText(Description, textLimit)};
    }
    Destroy(IDOK);
}
