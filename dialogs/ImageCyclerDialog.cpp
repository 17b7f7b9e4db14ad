/*
 * Copies the opener's values into the controls at setup and back in CanClose, once the base check
 * has passed. The values are held by reference, so they must outlive the dialog.
 */
#include "dialogs/ImageCyclerDialog.h"

#include "model/scripts/ActionScript.h"
#include "resources/dialogs/MediaDialogIds.h"

using namespace ImageCyclerIds;

namespace {
// Each limit serves both the edit's creation and the read in CanClose, which keeps the two in
// step.
constexpr int prefixLimit = 200;
constexpr int numberLimit = 10;
} // namespace

ImageCyclerDialog::ImageCyclerDialog(TWindow* parent, Values& values)
    : PropertyDialog(parent, Template, HelpTopics::ImageCycler)
    , values_(values)
    , playMode_(new TComboBox(this, PlayMode))
    , scaleToFit_(new TCheckBox(this, ScaleToFit))
{
    new TEdit(this, Prefix, prefixLimit);
    new TEdit(this, Extension, numberLimit);
    new TEdit(this, FrameCount, numberLimit);
    new TEdit(this, Interval, numberLimit);
}

void ImageCyclerDialog::SetupWindow()
{
    PropertyDialog::SetupWindow();
    SetDlgItemText(Prefix, values_.prefix.c_str());
    SetDlgItemText(Extension, values_.extension.c_str());
    SetDlgItemText(FrameCount, values_.frameCount.c_str());
    SetDlgItemText(Interval, values_.interval.c_str());
    // The list position is the play mode itself, so the names go in by number, 0 to 2, and before
    // the selection is set: an empty list has nothing to select.
    for (int mode = 0; mode < 3; ++mode)
        playMode_->AddString(playModeName(mode).c_str());
    playMode_->SetSelIndex(values_.playMode);
    scaleToFit_->SetCheck(values_.scaleToFit ? BST_CHECKED : BST_UNCHECKED);
}

bool ImageCyclerDialog::CanClose()
{
    if (!PropertyDialog::CanClose())
        return false;
    values_.prefix = itemText(Prefix, prefixLimit);
    values_.extension = itemText(Extension, numberLimit);
    values_.frameCount = itemText(FrameCount, numberLimit);
    values_.interval = itemText(Interval, numberLimit);
    values_.playMode = playMode_->GetSelIndex();
    values_.scaleToFit = scaleToFit_->GetCheck() == BST_CHECKED;
    return true;
}
