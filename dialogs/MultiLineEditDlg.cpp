/*
 * Copies the opener's string into an edit control and back when the dialog may close; with a null
 * string it shows and writes nothing.
 */
#include "dialogs/MultiLineEditDlg.h"

#include "resources/dialogs/MediaDialogIds.h"

MultiLineEditDlg::MultiLineEditDlg(TWindow* parent, std::string* text)
    : PropertyDialog(parent, MultiLineEditIds::Template)
    , text_(text)
{
    new TEdit(this, MultiLineEditIds::Text);
}

void MultiLineEditDlg::SetupWindow()
{
    PropertyDialog::SetupWindow();
    if (text_)
        SetDlgItemText(MultiLineEditIds::Text, text_->c_str());
}

bool MultiLineEditDlg::CanClose()
{
    // A refusal by the base leaves the opener's string as it was.
    if (!PropertyDialog::CanClose())
        return false;
    if (text_)
        *text_ = itemText(MultiLineEditIds::Text, MaxBytes);
    return true;
}

int editMultiLineText(TWindow* parent, std::string* text)
{
    MultiLineEditDlg dialog(parent, text);
    return dialog.Execute();
}
