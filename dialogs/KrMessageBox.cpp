/*
 * Shows a message in one of two templates and maps its two buttons to the answers of the chosen
 * type. The texts, key and file name are copied at construction, so the caller's buffers need not
 * last. Both ways of closing store the tick first, while the check box still exists, so it counts
 * after No or Cancel too.
 */
#include "dialogs/KrMessageBox.h"

#include "framework/helpers/SettingsHelpers.h"
#include "platform/ini/PrivateProfile.h"
#include "platform/text/Gb2312.h"

namespace {

const std::string& messageSection() { return gbText(u8"讯息"); }

// A null text becomes an empty one, since a std::string cannot be built from null.
std::string copied(const char* text) { return text ? text : ""; }

} // namespace

DEFINE_RESPONSE_TABLE1(KrMessageBox, TDialog)
EV_COMMAND(IDOK, CmOk), EV_COMMAND(IDCANCEL, CmCancel),
END_RESPONSE_TABLE;

KrMessageBox::KrMessageBox(TWindow* parent, const char* text, const char* caption, int type, const char* key,
                           const char* settingsFile, bool large)
    : TDialog(parent, large ? LargeResourceId : CompactResourceId)
    , caption_(copied(caption))
    , text_(copied(text))
    , key_(copied(key))
    , settingsFile_(copied(settingsFile))
    , type_(type)
{
}

bool KrMessageBox::shouldShow() const
{
    return readSettingInRange(messageSection().c_str(), key_.c_str(), 1, 0, 1, settingsFile_.c_str()) != 0;
}

void KrMessageBox::SetupWindow()
{
    TDialog::SetupWindow();
    SetCaption(caption_.c_str());
    SetDlgItemText(MessageId, text_.c_str());
    // The type is compared as a whole, so it must come without icon flags: MB_YESNO |
    // MB_ICONQUESTION would get the OK and Cancel form.
    if (type_ == MB_OK) {
        if (TWindow* cancel = ChildWithId(IDCANCEL))
            cancel->ShowWindow(SW_HIDE);
    } else if (type_ == MB_YESNO) {
        SetDlgItemText(IDOK, gbText(u8"是(&Y)").c_str());
        SetDlgItemText(IDCANCEL, gbText(u8"否(&N)").c_str());
    }
}

void KrMessageBox::CmOk()
{
    saveDontShow();
    Destroy(type_ == MB_YESNO ? IDYES : IDOK);
}

void KrMessageBox::CmCancel()
{
    saveDontShow();
    Destroy(type_ == MB_YESNO ? IDNO : IDCANCEL);
}

void KrMessageBox::saveDontShow()
{
    if (IsDlgButtonChecked(DontShowId) == BST_CHECKED)
        WritePrivateProfileStringA(messageSection().c_str(), key_.c_str(), "0", settingsFile_.c_str());
}
