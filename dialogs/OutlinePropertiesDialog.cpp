/*
 * Edits a line's thickness through a list whose row number is the width in steps of 20, and its
 * colour through a swatch. The thickness waits for CmOk, while chooseColour writes at once and
 * records that it did.
 */
#include "dialogs/OutlinePropertiesDialog.h"

#include "model/styles/LineStyle.h"
#include "platform/text/Gb2312.h"
#include "resources/dialogs/ShapeDialogIds.h"

#include <string>

using namespace OutlineIds;

namespace {
constexpr int thicknessCount = 16;
constexpr int twentiethsPerStep = 20;
} // namespace

DEFINE_RESPONSE_TABLE1(OutlinePropertiesDialog, PropertyDialog)
EV_COMMAND(IDOK, CmOk), EV_COMMAND(ColourButton, chooseColour),
END_RESPONSE_TABLE;

OutlinePropertiesDialog::OutlinePropertiesDialog(TWindow* parent, SolidLine* line, TModule* module)
    : PropertyDialog(parent, Template, 0, module)
    , line_(line)
    , thickness_(new TListBox(this, Thickness))
{
    addSwatch(OutlineIds::Swatch, line ? line->getColour() : 0);
}

void OutlinePropertiesDialog::SetupWindow()
{
    PropertyDialog::SetupWindow();
    thickness_->AddString(gbText(u8"无轮廓，以填充演员代替").c_str());
    for (int i = 1; i < thicknessCount; ++i)
        thickness_->AddString(std::to_string(i).c_str());
    // A width of 60 selects row 3, labelled "3"; row 0 is the entry for no outline.
    if (line_)
        thickness_->SetSelIndex(line_->getWidth() / twentiethsPerStep);
}

void OutlinePropertiesDialog::chooseColour()
{
    if (chooseSwatchColour(OutlineIds::Swatch) == IDOK && line_) {
        line_->setColour(swatchColour(OutlineIds::Swatch));
        colourChanged_ = true;
    }
}

void OutlinePropertiesDialog::CmOk()
{
    const int index = thickness_->GetSelIndex();
    // Without a selected row the stored width is left alone.
    if (line_ && index >= 0)
        line_->setWidth(std::int16_t(index * twentiethsPerStep));
    PropertyDialog::CmOk();
}

int editOutline(TWindow* parent, SolidLine* line)
{
    OutlinePropertiesDialog dialog(parent, line);
    const int result = dialog.Execute();
    // A chosen colour is already in the line even after Cancel, so it is answered as IDOK.
    return result == IDOK || dialog.colourChanged() ? IDOK : IDCANCEL;
}
