/*
 * One table pairing control ids with bits drives the three loops that create the boxes, tick them
 * from the opener's byte and gather them again, so a new bit needs one more row and its control in
 * the template.
 */
#include "dialogs/FontStyleDialog.h"

#include "resources/dialogs/TextDialogIds.h"

using namespace FontStyleIds;

namespace {
struct StyleBit {
    int id;
    std::uint8_t bit;
};
constexpr StyleBit styleBits[] = {{Bold, 1}, {Italic, 2}, {Underline, 64}, {StrikeOut, 128}};
} // namespace

DEFINE_RESPONSE_TABLE1(FontStyleDialog, PropertyDialog)
EV_COMMAND(IDOK, CmOk),
END_RESPONSE_TABLE;

FontStyleDialog::FontStyleDialog(TWindow* parent, std::uint8_t* style, TModule* module)
    : PropertyDialog(parent, Template, 0, module)
    , style_(style)
{
    for (const StyleBit& bit : styleBits)
        new TCheckBox(this, bit.id);
}

void FontStyleDialog::SetupWindow()
{
    PropertyDialog::SetupWindow();
    // A byte of 65 is 64 + 1 and ticks Underline and Bold; without a byte the boxes start clear.
    for (const StyleBit& bit : styleBits)
        CheckDlgButton(bit.id, style_ && (*style_ & bit.bit) ? BST_CHECKED : BST_UNCHECKED);
}

void FontStyleDialog::CmOk()
{
    std::uint8_t style = 0;
    for (const StyleBit& bit : styleBits)
        if (IsDlgButtonChecked(bit.id) == BST_CHECKED)
            style |= bit.bit;
    if (style_)
        *style_ = style;
    PropertyDialog::CmOk();
}

int editFontStyle(TWindow* parent, std::uint8_t* style)
{
    FontStyleDialog dialog(parent, style);
    return dialog.Execute();
}
