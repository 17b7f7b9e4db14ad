#pragma once
// The look of a menu's items (template 20, "菜单项目外观"; for a button
// "按键颜色、填充和边界属性" without the description box): item height, the highlight
// (two colours and opacities), the bullet (colour, side, shape) and the border (colour,
// opacity, thickness, edges), each switched on or off, and whether the descriptions show.
// The dialog edits copies and a new default part where the menu has none; OK writes them
// into the menu, which takes a part switched on and loses (destroys) one switched off.
// Whatever the menu does not own at the end is destroyed with the dialog; Cancel writes
// nothing. The opener rebuilds the menu.

#include "dialogs/PropertyDialog.h"
#include "framework/observers/ObserverRef.h"

#include <cstdint>
#include <memory>

class BorderAttribute;
class HighlightAttribute;
class MarkerAttribute;
class MenuActor;

class MenuPropertiesDialog : public PropertyDialog {
public:
    MenuPropertiesDialog(TWindow* parent, MenuActor* menu, TModule* module = nullptr);
    ~MenuPropertiesDialog() override;

    void SetupWindow() override;
    void CmOk() override;

    // "0", "10", ..., "100", the entry of the opacity (0 to 10000) selected.
    void fillAlphaCombo(TComboBox* combo, std::int32_t opacity);
    // The selected entry's opacity; the stored one when none is selected.
    std::int32_t readAlphaCombo(TComboBox* combo, std::int32_t stored) const;

private:
    void chooseNormal() { chooseSwatchColour(normalSwatch); }
    void chooseMouseOver() { chooseSwatchColour(mouseOverSwatch); }
    void chooseBullet() { chooseSwatchColour(bulletSwatch); }
    void chooseBorder() { chooseSwatchColour(borderSwatch); }
    // The menu's part, or the dialog's new one.
    HighlightAttribute* highlight();
    MarkerAttribute* bullet();
    BorderAttribute* border();
    void writeHighlight(MenuActor& menu);
    void writeBullet(MenuActor& menu);
    void writeBorder(MenuActor& menu);
    MenuActor* menu();

    static constexpr int normalSwatch = 111;
    static constexpr int mouseOverSwatch = 102;
    static constexpr int bulletSwatch = 112;
    static constexpr int borderSwatch = 117;

    ObserverRef menu_;
    std::unique_ptr<HighlightAttribute> newHighlight_;
    std::unique_ptr<MarkerAttribute> newBullet_;
    std::unique_ptr<BorderAttribute> newBorder_;
    TComboBox* heightCombo_;
    TCheckBox* fillCheck_;
    TCheckBox* bulletCheck_;
    TCheckBox* borderCheck_;
    TComboBox* thicknessCombo_;
    TComboBox* shapeCombo_;
    TComboBox* normalAlphaCombo_;
    TComboBox* mouseOverAlphaCombo_;
    TComboBox* borderAlphaCombo_;

    DECLARE_RESPONSE_TABLE(MenuPropertiesDialog);
};

// The wizards' entry: the dialog's result.
int editMenuProperties(TWindow* parent, MenuActor* menu);
