/*
 * Two integers are shown for editing and written back together when both edits hold valid numbers.
 * The constructor copies the texts but keeps the callers' pointers, which SetupWindow reads and
 * CmOk writes through.
 */
#include "dialogs/UserInputDlg.h"

#include "platform/text/Gb2312.h"
#include "platform/win32/SystemMetrics.h"

#include <cstdio>

namespace {

// Building a std::string from a null pointer is undefined, so a missing text becomes an empty one.
std::string copied(const char* text) { return text ? text : ""; }

} // namespace

DEFINE_RESPONSE_TABLE1(UserInputDlg, TDialog)
EV_COMMAND(IDOK, CmOk),
END_RESPONSE_TABLE;

UserInputDlg::UserInputDlg(TWindow* parent, const char* title, const char* prompt, int* first, const char* firstLabel,
                           int* second, const char* secondLabel)
    : TDialog(parent, ResourceId)
    , firstEdit_(new TEdit(this, FirstId))
    , secondEdit_(new TEdit(this, SecondId))
    , first_(first)
    , second_(second)
    , firstLabel_(copied(firstLabel))
    , secondLabel_(copied(secondLabel))
    , prompt_(copied(prompt))
{
    Title = copied(title);
}

void UserInputDlg::SetupWindow()
{
    TDialog::SetupWindow();
    SetDlgItemText(PromptId, prompt_.c_str());
    // The longest value, -2147483648, needs 11 characters and the terminator.
    char number[16];
    // A null pointer shows 0 in its edit.
    std::snprintf(number, sizeof number, "%d", first_ ? *first_ : 0);
    firstEdit_->SetText(number);
    std::snprintf(number, sizeof number, "%d", second_ ? *second_ : 0);
    secondEdit_->SetText(number);
    SetDlgItemText(FirstLabelId, firstLabel_.c_str());
    SetDlgItemText(SecondLabelId, secondLabel_.c_str());
    const TRect window = GetWindowRect();
    // Half of the spare width goes to the left: a 300 pixel box on a 1024 pixel screen starts at
    // 362.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - window.Width()) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - window.Height()) / 2;
    // The zero width and height are ignored because of SWP_NOSIZE.
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void UserInputDlg::CmOk()
{
    const std::string& invalid = gbText(u8"输入的值无效，请重试。");
    bool translated = false;
    // Empty text, other characters and values outside the int range leave translated false. The
    // cast restores the sign of a negative number.
    const int first = int(GetDlgItemInt(FirstId, &translated, true));
    if (!translated) {
        MessageBox(firstLabel_.c_str(), invalid.c_str(), MB_ICONEXCLAMATION);
        return;
    }
    const int second = int(GetDlgItemInt(SecondId, &translated, true));
    if (!translated) {
        MessageBox(secondLabel_.c_str(), invalid.c_str(), MB_ICONEXCLAMATION);
        return;
    }
    // Nothing is stored until both values have been read, so a bad second value leaves the first
    // int unchanged too. A null pointer is skipped, though its edit must still hold a number.
    if (first_)
        *first_ = first;
    if (second_)
        *second_ = second;
    TDialog::CmOk();
}
