/*
 * Edits a rectangle's two corner sizes, using a negative height to mean that the height follows
 * the width. Opening turns that value into a check mark and a disabled edit, and OK turns the
 * check mark back into -1. The actor is fetched again at each use, because it may go away while
 * the dialog is open.
 */
#include "dialogs/RoundCornerDialog.h"

#include "model/actors/RectangleActor.h"
#include "platform/text/Gb2312.h"
#include "resources/dialogs/ShapeDialogIds.h"

using namespace RoundCornerIds;

namespace {
// Also the largest value that fits the std::int8_t casts in CmOk.
constexpr int largestCorner = 127;

// The edit's signed value when it is one from 0 to 127.
bool cornerValue(const TWindow& dialog, int id, int& value)
{
    bool number = false;
    value = int(dialog.GetDlgItemInt(id, &number, true));
    // Empty or non-numeric text fails on number; -1 and 128 are read as numbers and fail on the
    // range.
    return number && value >= 0 && value <= largestCorner;
}
} // namespace

DEFINE_RESPONSE_TABLE1(RoundCornerDialog, PropertyDialog)
EV_COMMAND(IDOK, CmOk), EV_COMMAND(SameAsWidth, updateHeightControls),
END_RESPONSE_TABLE;

RoundCornerDialog::RoundCornerDialog(TWindow* parent, RectangleActor* actor, TModule* module)
    : PropertyDialog(parent, Template, 0, module)
    , actor_(actor)
    , sameAsWidth_(new TCheckBox(this, SameAsWidth))
{
}

RectangleActor* RoundCornerDialog::actor() { return static_cast<RectangleActor*>(actor_.getSubject()); }

void RoundCornerDialog::SetupWindow()
{
    PropertyDialog::SetupWindow();
    RectangleActor* rectangle = actor();
    if (!rectangle)
        return;
    if (rectangle->cornerHeight() < 0) {
        // The stored negative height is never shown; the disabled edit gets 0 to start from if the
        // box is cleared.
        SetDlgItemText(Height, "0");
        sameAsWidth_->SetCheck(BST_CHECKED);
    } else {
        SetDlgItemInt(Height, UINT(rectangle->cornerHeight()));
    }
    SetDlgItemInt(Width, UINT(rectangle->cornerWidth()));
    updateHeightControls();
}

void RoundCornerDialog::updateHeightControls()
{
    enableItems({HeightLabel, Height}, sameAsWidth_->GetCheck() != BST_CHECKED);
}

void RoundCornerDialog::CmOk()
{
    int width = 0;
    // The width's result is kept instead of returning at once, so a width of 200 with a height of
    // 300 shows both messages before the dialog stays open.
    const bool widthValid = cornerValue(*this, Width, width);
    if (!widthValid)
        MessageBox(gbText(u8"宽度必须是一个 0 到 127 间的数值。").c_str(), gbText(u8"无效的宽度").c_str(), MB_ICONEXCLAMATION);
    // Stays -1 when the box is checked, and then the height edit is not read at all.
    int height = -1;
    if (sameAsWidth_->GetCheck() != BST_CHECKED && !cornerValue(*this, Height, height)) {
        MessageBox(gbText(u8"高度必须是一个 0 到 127 间的数值。").c_str(), gbText(u8"无效的高度").c_str(), MB_ICONEXCLAMATION);
        return;
    }
    if (!widthValid)
        return;
    if (RectangleActor* rectangle = actor())
        rectangle->setCornerRounding(std::int8_t(width), std::int8_t(height));
    PropertyDialog::CmOk();
}

int editRoundCorners(TWindow* parent, RectangleActor* actor)
{
    RoundCornerDialog dialog(parent, actor);
    return dialog.Execute();
}
