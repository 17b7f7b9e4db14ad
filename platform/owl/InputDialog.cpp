/*
 * Asks for one line of text in a dialog whose template is built in code and registered on first
 * use. The caller's buffer supplies the starting text in SetupWindow and receives the answer in
 * CmOk. The dialog keeps that pointer and not a copy, so the buffer must outlive it.
 */
#include "platform/owl/InputDialog.h"

#include "platform/text/Gb2312.h"

#include <cstring>

namespace {

void registerTemplate()
{
    if (findDialogResource(TInputDialog::ResourceId))
        return;
    DialogTemplate t;
    t.style |= DS_CENTER;
    t.fontFace = gbText(u8"宋体");
    t.pointSize = 9;
    t.cx = 180;
    t.cy = 60;
    using C = DialogItemClass;
    t.items = {
        {C::Static, TInputDialog::PromptId, "", SS_LEFT, 6, 6, 168, 10},
        {C::Edit, TInputDialog::EditId, "", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 6, 18, 168, 12},
        {C::Button, IDOK, gbText(u8"确定(&O)"), BS_DEFPUSHBUTTON | WS_TABSTOP, 66, 38, 50, 14},
        {C::Button, IDCANCEL, gbText(u8"取消(&C)"), BS_PUSHBUTTON | WS_TABSTOP, 124, 38, 50, 14},
    };
    registerDialogResource(TInputDialog::ResourceId, t);
}


} // namespace

TInputDialog::TInputDialog(TWindow* parent, const char* title, const char* prompt, char* buffer, int bufferSize,
                           TModule* module, TValidator* validator)
    : TDialog(parent, (registerTemplate(), ResourceId), module)
    , prompt_(prompt ? prompt : "")
    , buffer_(buffer)
    , bufferSize_(bufferSize)
{
    Title = title ? title : "";
    edit_ = new TEdit(this, EditId);
    if (validator)
        edit_->SetValidator(validator);
}

void TInputDialog::SetupWindow()
{
    TDialog::SetupWindow();
    SetDlgItemText(PromptId, prompt_.c_str());
    edit_->SetText(buffer_ ? buffer_ : "");
}

void TInputDialog::CmOk()
{
    // A refused close leaves the dialog open and the caller's buffer untouched.
    if (!CanClose())
        return;
    if (buffer_ && bufferSize_ > 0) {
        const std::string answer = edit_->GetText();
        // One byte is kept for the terminator: a 20-byte buffer takes at most 19 bytes of text,
        // fewer if the limit falls inside a two-byte character.
        const std::size_t n = gbCutLength(answer, std::size_t(bufferSize_ - 1));
        std::memcpy(buffer_, answer.data(), n);
        buffer_[n] = '\0';
    }
    Destroy(IDOK);
}
