#pragma once
// The two-number box behind runTwoValueInput (template 27002): prompt in static 101,
// the values in edits 1001 and 1003, their labels in statics 1004 and 1005.

#include "platform/owl/Dialog.h"

#include <string>

class UserInputDlg : public TDialog {
public:
    enum : int { ResourceId = 27002, PromptId = 101, FirstId = 1001, SecondId = 1003, FirstLabelId = 1004,
                 SecondLabelId = 1005 };

    // The two ints belong to the caller and must outlive the box.
    UserInputDlg(TWindow* parent, const char* title, const char* prompt, int* first, const char* firstLabel,
                 int* second, const char* secondLabel);

    // Fills the controls and moves the box to the middle of the screen.
    void SetupWindow() override;
    // Both texts must read as signed whole numbers; the first that does not is named
    // by its label in a message and the box stays open.
    void CmOk() override;

private:
    TEdit* firstEdit_;
    TEdit* secondEdit_;
    int* first_;
    int* second_;
    std::string firstLabel_;
    std::string secondLabel_;
    std::string prompt_;

    DECLARE_RESPONSE_TABLE(UserInputDlg);
};
