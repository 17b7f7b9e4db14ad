#pragma once
// The style byte of a font-style action (template 10, "字体样式"): bold (1), italic (2),
// underline (64) and strike-out (128); OK writes these four bits and clears the others.
// The byte belongs to the opener.

#include "dialogs/PropertyDialog.h"

#include <cstdint>

class FontStyleDialog : public PropertyDialog {
public:
    FontStyleDialog(TWindow* parent, std::uint8_t* style, TModule* module = nullptr);

    void SetupWindow() override;
    void CmOk() override;

private:
    std::uint8_t* style_;

    DECLARE_RESPONSE_TABLE(FontStyleDialog);
};

// The action editor's entry (kind 34): the dialog's result.
int editFontStyle(TWindow* parent, std::uint8_t* style);
