/*
 * Runs the steps the menu wizards share, on a menu held through an observer reference. The look
 * and font buttons edit the menu directly and report the change once their dialog answers IDOK.
 * Finishing goes through applyToModel, which settles height and layout and rebuilds, and then
 * afterApply, which breaks the descriptions for the box. Each step fetches the menu anew and does
 * nothing without one.
 */
#include "dialogs/InteractiveWizardDialog.h"

#include "dialogs/MenuItemDialog.h"
#include "dialogs/MenuPropertiesDialog.h"
#include "dialogs/TextPropertiesDialog.h"
#include "dialogs/WizardFinishVisitor.h"
#include "framework/undo/ChangeManager.h"
#include "model/actors/MenuActor.h"
#include "model/actors/MenuActorItem.h"
#include "model/actors/MultiLineTextActor.h"
#include "model/fonts/Fonts.h"
#include "model/styles/TextAttributes.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "resources/dialogs/WizardIds.h"

namespace {

// Font, mouse-over colour, bold under the mouse and the font's height; no help button.
constexpr std::uint32_t labelMask =
    TextPropertiesMask::Font | TextPropertiesMask::Rollover | TextPropertiesMask::RolloverBold | TextPropertiesMask::FontHeight;

} // namespace

DEFINE_RESPONSE_TABLE1(InteractiveWizardDialog, WizardDialog)
EV_COMMAND(InteractiveWizardIds::TextProperties, editTextProperties),
EV_COMMAND(InteractiveWizardIds::Appearance, editAppearance),
END_RESPONSE_TABLE;

InteractiveWizardDialog::InteractiveWizardDialog(TWindow* parent, int resourceId, MenuActor* menu, TModule* module)
    : WizardDialog(parent, resourceId, HelpTopics::InteractiveWizard, module)
    , menu_(menu)
{
}

MenuActor* InteractiveWizardDialog::menu() { return static_cast<MenuActor*>(menu_.getSubject()); }

int InteractiveWizardDialog::layoutKind() const { return MenuLayouts::Button; }

bool InteractiveWizardDialog::applyToModel()
{
    MenuActor* edited = menu();
    if (!edited)
        return false;
    // The font's height is held in points and the item height in pixels, so it is converted before
    // comparing. A text of 24 pixels on items of 20 asks the question: Yes raises the items to 24,
    // No keeps 20 and finishing goes on.
    const int textHeight = pointsToPixels(edited->labelStyle().getFont().lfHeight);
    if (textHeight > edited->getItemHeight() &&
        MessageBox(gbText(u8"指定的字体大小将使得文字高度大于项目高度，这会导致文字不适合。\n"
                          u8"你可能要求这样作为一种效果或者它是个疏漏。\n\n你想要 Tavu 增加项目高度以适应文字吗？")
                       .c_str(),
                   gbText(u8"文字可能不适合项目").c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES)
        edited->setItemHeight(textHeight);
    // Height and layout are set before the rebuild so that it works from the new values.
    edited->setLayout(layoutKind());
    edited->rebuild();
    ChangeManager::discardHistory();
    return true;
}

void InteractiveWizardDialog::afterApply()
{
    WizardDialog::afterApply();
    MenuActor* edited = menu();
    // A menu without a description box keeps its items' descriptions unbroken.
    MultiLineTextActor* box = edited ? edited->getDescriptionBox() : nullptr;
    if (!box)
        return;
    std::string text;
    // The string is reused for each item: its lines are joined into it, then broken again to suit
    // the box and put back into the same item.
    for (MenuActorItem* item : edited->items()) {
        joinLines(item->getLines(), text);
        applyMultiLineTextStep(text, item->lines(), box);
    }
}

int InteractiveWizardDialog::editMenuItem(MenuActorItem* item)
{
    MenuItemDialog dialog(this, item);
    return dialog.Execute();
}

void InteractiveWizardDialog::rebuildOnCancel()
{
    if (MenuActor* edited = menu())
        edited->rebuild();
}

void InteractiveWizardDialog::editTextProperties()
{
    MenuActor* edited = menu();
    // The leading :: is needed: inside the class the plain name finds this method, which takes no
    // arguments.
    if (edited && ::editTextProperties(this, &edited->labelStyle(), gbText(u8"菜单文字属性"), gbText(u8"菜单项目"), labelMask) == IDOK)
        actorChangedInPlace();
}

void InteractiveWizardDialog::editAppearance()
{
    MenuActor* edited = menu();
    if (edited && editMenuProperties(this, edited) == IDOK)
        actorChangedInPlace();
}
