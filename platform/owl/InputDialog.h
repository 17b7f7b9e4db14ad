#pragma once
// The framework's one-line question on its own template 32514: the prompt in static
// 4091, the answer in edit 4090 (starting with the buffer's text), "确定(&O)" and
// "取消(&C)". OK copies at most bufferSize - 1 bytes of the answer back (GB2312), cut
// between characters.

#include "platform/owl/Dialog.h"

class TInputDialog : public TDialog {
public:
    enum { ResourceId = 32514, PromptId = 4091, EditId = 4090 };

    // Takes ownership of the validator, which checks the answer on OK.
    TInputDialog(TWindow* parent, const char* title, const char* prompt, char* buffer, int bufferSize,
                 TModule* module = nullptr, TValidator* validator = nullptr);
    void SetupWindow() override;
    void CmOk() override;

    TEdit* GetEdit() const { return edit_; }

private:
    std::string prompt_;
    char* buffer_;
    int bufferSize_;
    TEdit* edit_;
};
