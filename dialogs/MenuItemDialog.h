#pragma once
// One item of a menu actor (template 16, "菜单项目属性"; for the item of a button
// "按键标题和上面点击的动作"): its caption, its description and its click action.
// OK writes the caption and the description (one line holding the whole text, line
// breaks included), each at most 1023 bytes cut between characters. The click action is
// added, edited, cleared or linked to a new scene at once and stays so on Cancel; the
// Cancel button then reads "关闭". A new click action first asks what it links to
// (NewLinkDialog); a cancelled editor takes the new action away again. A scene made for
// the item (createLinkedScene) stays in the production whatever the dialog ends with.
//
// The dialog watches the item's menu: once the menu is gone it edits nothing.

#include "dialogs/PropertyDialog.h"
#include "framework/observers/ObserverRef.h"

#include <cstdint>

class MenuActorItem;
class Scene;

// Where the parts of a linked scene go on a stage of w x h pixels (integer divisions,
// toward zero): the title at (10, 10), w - 20 by h / 10; the back button at (3w / 4,
// h - h / 15 - 10), w / 4 - 10 wide, its item h / 15 high; the description at
// (10, h / 10 + 20), w - 20 by h - h / 15 - h / 10 - 40. Every width and height is at
// least 1, however small the stage.
struct LinkedSceneLayout {
    struct Box {
        int x, y, width, height;
        bool operator==(const Box&) const = default;
    };
    Box title, button, description;
    int itemHeight;

    static LinkedSceneLayout forStage(int w, int h);
    bool operator==(const LinkedSceneLayout&) const = default;
};

class MenuItemDialog : public PropertyDialog {
public:
    MenuItemDialog(TWindow* parent, MenuActorItem* item, TModule* module = nullptr);

    void SetupWindow() override;
    // Command 1.
    void CmOk() override;

    // The action's description and "编辑..." with an action, "无" and "添加..." without;
    // "清除" enabled exactly with an action.
    void showClickAction();
    // Command 110: the action's editor (editScript), or for a new action the link
    // choice and then its editor, or a new linked scene.
    void editClickAction();
    // Command 111: the action destroyed.
    void clearClickAction();
    // The scene of "新建布景...", appended to the production: named after the caption,
    // with its title, a button back to the shown scene and the description as text;
    // none without a production.
    Scene* createLinkedScene();

    // The item, or none once its menu is gone.
    MenuActorItem* item();

private:
    // A new action of the kind becomes the item's and goes to its editor; it goes again
    // unless the editor accepts it.
    void addEditedAction(std::uint8_t kind);
    void linkNewScene();
    // After a change that took effect at once.
    void cancelBecomesClose();

    MenuActorItem* item_;
    // The item's menu, which owns the item; none for an item outside a menu.
    ObserverRef menu_;
    bool inMenu_;
    TEdit* captionEdit_;
    TEdit* descriptionEdit_;
    TEdit* actionEdit_;

    DECLARE_RESPONSE_TABLE(MenuItemDialog);
};
