#pragma once
// A message box with a "do not show this message again" check box, remembered as 0
// under its key in section "讯息" of a settings file. The caller asks shouldShow and
// runs Execute only when it answers true.
// Types: 0 OK only (answers IDOK), 4 Yes/No (IDYES, IDNO), anything else OK and Cancel.

#include "platform/owl/Dialog.h"

#include <string>

class KrMessageBox : public TDialog {
public:
    enum : int { CompactResourceId = 20110, LargeResourceId = 20111, DontShowId = 101, MessageId = 102 };

    // Texts are GB2312; the settings file as private-profile functions take it.
    KrMessageBox(TWindow* parent, const char* text, const char* caption, int type, const char* key,
                 const char* settingsFile, bool large);

    // False once the box was told not to show again (a missing file or key: true).
    bool shouldShow() const;

    void SetupWindow() override;
    void CmOk() override;
    void CmCancel() override;

private:
    // Writes 0 under the key when the check box is ticked; nothing otherwise.
    void saveDontShow();

    std::string caption_;
    std::string text_;
    std::string key_;
    std::string settingsFile_;
    int type_;

    DECLARE_RESPONSE_TABLE(KrMessageBox);
};
