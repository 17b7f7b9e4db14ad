/*
 * Shows a menu's item height, highlight, bullet and border in controls and writes them back on OK.
 * SetupWindow makes a default part for each one the menu lacks, so that highlight(), bullet() and
 * border() have something to show: the menu's own part first, else the dialog's. The controls and
 * swatches hold the edits until CmOk, which runs the three write methods; each removes the menu's
 * part or fills it in, handing over a new one. Once the watched menu is gone, nothing is written.
 */
#include "dialogs/MenuPropertiesDialog.h"

#include "model/actors/MenuActor.h"
#include "model/manager/MarkerShapes.h"
#include "model/manager/ProductionManager.h"
#include "model/styles/TextAttributes.h"
#include "model/tree/Actor.h"
#include "platform/text/Gb2312.h"
#include "resources/dialogs/MenuDialogIds.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace MenuPropertiesIds;

namespace {

constexpr std::size_t numberLimit = 200;
constexpr std::int32_t defaultItemHeight = 10;
constexpr std::int32_t opacityStep = 1000;

// The leading decimal number of the text (0 when there is none), at most the largest
// stored value.
long leadingNumber(const std::string& text) { return std::min(std::strtol(text.c_str(), nullptr, 10), long(INT32_MAX)); }

// Pairs an edge's check box with its bit in the border's edge mask, so that creating, showing and
// reading the boxes run over one table.
struct Edge {
    int id;
    std::uint8_t bit;
};
constexpr Edge edges[] = {
    {LeftEdge, BorderEdges::Left}, {RightEdge, BorderEdges::Right}, {TopEdge, BorderEdges::Top}, {BottomEdge, BorderEdges::Bottom}};

UINT checked(bool on) { return on ? BST_CHECKED : BST_UNCHECKED; }

} // namespace

DEFINE_RESPONSE_TABLE1(MenuPropertiesDialog, PropertyDialog)
EV_COMMAND(NormalColour, chooseNormal), EV_COMMAND(MouseOverColour, chooseMouseOver),
    EV_COMMAND(BulletColour, chooseBullet), EV_COMMAND(BorderColour, chooseBorder),
END_RESPONSE_TABLE;

MenuPropertiesDialog::MenuPropertiesDialog(TWindow* parent, MenuActor* menu, TModule* module)
    : PropertyDialog(parent, Template, HelpTopics::MenuProperties, module)
    , menu_(menu)
    , heightCombo_(new TComboBox(this, ItemHeight, numberLimit + 1))
    , fillCheck_(new TCheckBox(this, Fill))
    , bulletCheck_(new TCheckBox(this, Bullet))
    , borderCheck_(new TCheckBox(this, Border))
    , thicknessCombo_(new TComboBox(this, Thickness, numberLimit + 1))
    , shapeCombo_(new TComboBox(this, BulletShape))
    , normalAlphaCombo_(new TComboBox(this, NormalAlpha))
    , mouseOverAlphaCombo_(new TComboBox(this, MouseOverAlpha))
    , borderAlphaCombo_(new TComboBox(this, BorderAlpha))
{
    // Controls without a member are reached by their id later; the dialog, as their parent window,
    // owns them.
    new TRadioButton(this, BulletLeft);
    new TRadioButton(this, BulletRight);
    for (const Edge& edge : edges)
        new TCheckBox(this, edge.id);
    new TCheckBox(this, ShowDescription);
    // The swatches start at 0 and get their real colours in SetupWindow, once the parts exist.
    for (int swatch : {normalSwatch, mouseOverSwatch, bulletSwatch, borderSwatch})
        addSwatch(swatch, 0);
}

MenuPropertiesDialog::~MenuPropertiesDialog() = default;

// Null once the menu is gone, so the result is tested on each use. The cast relies on the
// constructor, which puts only a MenuActor into the reference.
MenuActor* MenuPropertiesDialog::menu() { return static_cast<MenuActor*>(menu_.getSubject()); }

// Looks the part up again on each call instead of keeping a pointer. Before OK a menu without a
// highlight yields the dialog's part; after writeHighlight has handed that over, the same object
// is found through the menu.
HighlightAttribute* MenuPropertiesDialog::highlight()
{
    MenuActor* edited = menu();
    return edited && edited->getHighlight() ? edited->getHighlight() : newHighlight_.get();
}

MarkerAttribute* MenuPropertiesDialog::bullet()
{
    MenuActor* edited = menu();
    return edited && edited->getMarker() ? edited->getMarker() : newBullet_.get();
}

BorderAttribute* MenuPropertiesDialog::border()
{
    MenuActor* edited = menu();
    return edited && edited->getBorder() ? edited->getBorder() : newBorder_.get();
}

void MenuPropertiesDialog::SetupWindow()
{
    // The base call comes first because the controls need their windows before they can take
    // strings, checks or selections.
    PropertyDialog::SetupWindow();
    MenuActor* edited = menu();
    if (!edited)
        return;
    const bool button = edited->getLayout() == MenuLayouts::Button;
    if (button)
        SetCaption(gbText(u8"按键颜色、填充和边界属性").c_str());
    for (int height : {8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        heightCombo_->AddString(std::to_string(height).c_str());
    heightCombo_->SetText(std::to_string(edited->getItemHeight()).c_str());

    // The default part must exist before the first highlight() call below, which is dereferenced
    // without a test. The check box still shows whether the menu itself has one; the bullet and
    // the border follow the same order.
    if (!edited->getHighlight())
        newHighlight_ = std::make_unique<HighlightAttribute>();
    fillCheck_->SetCheck(checked(edited->getHighlight() != nullptr));
    setSwatchColour(normalSwatch, highlight()->getColour());
    setSwatchColour(mouseOverSwatch, highlight()->getRolloverColour());

    // A new bullet starts in the menu's own colour, not in a fixed default.
    if (!edited->getMarker())
        newBullet_ = std::make_unique<MarkerAttribute>(edited->menuColour(), 0);
    bulletCheck_->SetCheck(checked(edited->getMarker() != nullptr));
    setSwatchColour(bulletSwatch, bullet()->getColour());
    CheckDlgButton(BulletLeft, checked(bullet()->getSide() == 0));
    CheckDlgButton(BulletRight, checked(bullet()->getSide() != 0));

    if (!edited->getBorder())
        newBorder_ = std::make_unique<BorderAttribute>();
    borderCheck_->SetCheck(checked(edited->getBorder() != nullptr));
    setSwatchColour(borderSwatch, border()->getColour());
    for (int thickness = 1; thickness <= 9; ++thickness)
        thicknessCombo_->AddString(std::to_string(thickness).c_str());
    thicknessCombo_->SetText(std::to_string(border()->getWidth()).c_str());
    for (const Edge& edge : edges)
        CheckDlgButton(edge.id, checked(border()->getEdges() & edge.bit));

    // The combo's rows follow the order of the shape list, so a row number is the stored shape
    // number. Without a manager or shapes the combo stays empty, nothing is selected, and
    // writeBullet keeps the stored shape.
    ProductionManager* manager = ProductionManager::instance();
    if (MarkerShapes* shapes = manager ? manager->markerShapes() : nullptr)
        for (Actor* shape : shapes->getShapes())
            shapeCombo_->AddString(shape->getName().c_str());
    shapeCombo_->SetSelIndex(bullet()->getMarkerShape());

    CheckDlgButton(ShowDescription, checked(edited->showsDescription()));
    // For a button the box is only hidden. It keeps the check set above, so CmOk writes the same
    // value back.
    if (button)
        if (TWindow* description = ChildWithId(ShowDescription))
            description->ShowWindow(SW_HIDE);

    fillAlphaCombo(normalAlphaCombo_, highlight()->getBrightness());
    fillAlphaCombo(mouseOverAlphaCombo_, highlight()->getRolloverBrightness());
    fillAlphaCombo(borderAlphaCombo_, border()->getBrightness());
}

void MenuPropertiesDialog::fillAlphaCombo(TComboBox* combo, std::int32_t opacity)
{
    for (int percent = 0; percent <= 100; percent += 10)
        combo->AddString(std::to_string(percent).c_str());
    // Row n stands for n * 1000: an opacity of 7000 selects row 7, the "70" entry, and 10000
    // selects row 10, "100".
    combo->SetSelIndex(opacity / opacityStep);
}

std::int32_t MenuPropertiesDialog::readAlphaCombo(TComboBox* combo, std::int32_t stored) const
{
    const int index = combo->GetSelIndex();
    // The inverse of fillAlphaCombo: row 7 gives 7000. A negative index means no selection, and
    // then the stored opacity is kept.
    return index < 0 ? stored : index * opacityStep;
}

void MenuPropertiesDialog::CmOk()
{
    // The controls go with the window: the values are written once the check has passed,
    // before it closes.
    if (!CanClose())
        return;
    // The menu is looked up only after CanClose; if it has gone, the dialog still closes with IDOK
    // but writes nothing.
    if (MenuActor* edited = menu()) {
        const long height = leadingNumber(itemText(ItemHeight, numberLimit));
        // Text such as "24" gives 24, while an empty field, "abc", "0" and "-5" all come out below
        // 1 and give 10.
        edited->setItemHeight(height < 1 ? defaultItemHeight : std::int32_t(height));
        writeHighlight(*edited);
        writeBullet(*edited);
        writeBorder(*edited);
        edited->setShowDescription(IsDlgButtonChecked(ShowDescription) == BST_CHECKED);
    }
    Destroy(IDOK);
}

void MenuPropertiesDialog::writeHighlight(MenuActor& menu)
{
    // Switched off, the menu loses its part and the colours chosen in the dialog are dropped with
    // it.
    if (fillCheck_->GetCheck() != BST_CHECKED) {
        menu.setHighlight(nullptr);
        return;
    }
    HighlightAttribute* part = highlight();
    part->setColour(swatchColour(normalSwatch));
    part->setRolloverColour(swatchColour(mouseOverSwatch));
    part->setBrightness(readAlphaCombo(normalAlphaCombo_, part->getBrightness()));
    part->setRolloverBrightness(readAlphaCombo(mouseOverAlphaCombo_, part->getRolloverBrightness()));
    // Only a part the dialog made is handed over; release() gives up ownership so that it isn't
    // destroyed twice. The menu's own part has been edited in place and must not be set again.
    if (part == newHighlight_.get())
        menu.setHighlight(newHighlight_.release());
}

void MenuPropertiesDialog::writeBullet(MenuActor& menu)
{
    if (bulletCheck_->GetCheck() != BST_CHECKED) {
        menu.setMarker(nullptr);
        return;
    }
    MarkerAttribute* part = bullet();
    part->setColour(swatchColour(bulletSwatch));
    // Side 0 is left and 1 is right; with neither button checked the bullet goes to the right.
    part->setSide(IsDlgButtonChecked(BulletLeft) == BST_CHECKED ? 0 : 1);
    const int shape = shapeCombo_->GetSelIndex();
    if (shape >= 0)
        part->setMarkerShape(std::int16_t(shape));
    // The same handover as for the highlight: the dialog gives up only a bullet it made itself.
    if (part == newBullet_.get())
        menu.setMarker(newBullet_.release());
}

void MenuPropertiesDialog::writeBorder(MenuActor& menu)
{
    if (borderCheck_->GetCheck() != BST_CHECKED) {
        menu.setBorder(nullptr);
        return;
    }
    BorderAttribute* part = border();
    part->setColour(swatchColour(borderSwatch));
    part->setBrightness(readAlphaCombo(borderAlphaCombo_, part->getBrightness()));
    const long thickness = leadingNumber(itemText(Thickness, numberLimit));
    // Unlike the item height, 0 is a valid thickness, so text without a number gives 0; a negative
    // number is raised to 0.
    part->setWidth(thickness < 0 ? 0 : std::int32_t(thickness));
    // Starts from the stored mask and touches only the bits in the table, so other bits survive.
    // For an edge bit of 4, a mask of 5 becomes 1 when its box is clear and stays 5 when it is
    // checked.
    std::uint8_t bits = part->getEdges();
    for (const Edge& edge : edges)
        bits = IsDlgButtonChecked(edge.id) == BST_CHECKED ? std::uint8_t(bits | edge.bit) : std::uint8_t(bits & ~edge.bit);
    part->setEdges(bits);
    if (part == newBorder_.get())
        menu.setBorder(newBorder_.release());
}

int editMenuProperties(TWindow* parent, MenuActor* menu)
{
    MenuPropertiesDialog dialog(parent, menu);
    return dialog.Execute();
}
