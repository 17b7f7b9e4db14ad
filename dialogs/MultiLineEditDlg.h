#pragma once
// A long text (template 6, "多行文字框"): a multi-line text actor's text or that of a
// set-multi-line-text action. OK writes at most 39998 bytes (cut between characters),
// Cancel nothing. The text belongs to the opener.

#include "dialogs/PropertyDialog.h"

#include <string>

class MultiLineEditDlg : public PropertyDialog {
public:
    // The text with its terminating zero fits 39999 bytes.
    static constexpr std::size_t MaxBytes = 39998;

    MultiLineEditDlg(TWindow* parent, std::string* text);

    void SetupWindow() override;
    bool CanClose() override;

private:
    std::string* text_;
};

// The entry of the multi-line text's icon and of the action editor (kind 32): the
// dialog's result.
int editMultiLineText(TWindow* parent, std::string* text);
