#pragma once
// A font (template 7, "字体属性"): the face, from the installed TrueType faces, bold,
// italic and, when the opener shows it, the height (stored as the LOGFONT's height as
// entered). A face that is not installed is reported and the first face offered. OK
// refuses a height below 1, shown or not, and then writes the four values into the
// LOGFONT, which belongs to the opener; Cancel leaves it.

#include "dialogs/PropertyDialog.h"
#include "framework/OwnedPtrVector.h"

#include <functional>

class JavaFont;
struct LOGFONT;

class FontPropertiesDlg : public PropertyDialog {
public:
    // Fills the list of faces, sorted; without one the screen's TrueType faces.
    using FaceLister = std::function<void(OwnedPtrVector<JavaFont>& faces)>;

    FontPropertiesDlg(TWindow* parent, LOGFONT* font, bool showHeight, const FaceLister& lister = {},
                      TModule* module = nullptr);
    ~FontPropertiesDlg() override;

    void SetupWindow() override;
    bool CanClose() override;

private:
    LOGFONT* font_;
    TComboBox* face_;
    TComboBox* height_;
    TCheckBox* bold_;
    TCheckBox* italic_;
    bool showHeight_;
    OwnedPtrVector<JavaFont> faces_{true};
};

// The texts' entry: the dialog's result.
int editFontProperties(TWindow* parent, LOGFONT* font, bool showHeight);
