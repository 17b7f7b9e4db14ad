#pragma once
// A text style (template 15, "文字属性"): the normal colour, the mouse-over colour, the
// font and whether the text turns bold under the mouse, each shown in a sample of the
// style's face at the sample's height. The opener's option mask enables the font button
// (1), the mouse-over group (2), its bold box with 2 (4), the height in the font dialog
// (8) and the help button (16). OK writes the four copies into the style, which belongs
// to the opener; Cancel writes nothing.

#include "dialogs/PropertyDialog.h"
#include "platform/win32/Types.h"

#include <cstdint>
#include <string>

class FontStyle;

namespace TextPropertiesMask {
enum : std::uint32_t { Font = 1, Rollover = 2, RolloverBold = 4, FontHeight = 8, Help = 16 };
}

class TextPropertiesDialog : public PropertyDialog {
public:
    // Title and sample are GB2312.
    TextPropertiesDialog(TWindow* parent, FontStyle* style, const std::string& title, const std::string& sample,
                         std::uint32_t mask);

    void SetupWindow() override;
    void CmOk() override;
    void EvDrawItem(UINT controlId, DRAWITEMSTRUCT& draw);

private:
    void chooseColour(UINT id);
    void editFont();
    void toggleBold();
    void repaintSamples();

    FontStyle* style_;
    std::string sample_;
    std::uint32_t mask_;
    LOGFONT font_;
    COLORREF colour_;
    COLORREF rolloverColour_;
    bool boldOnRollover_;

    DECLARE_RESPONSE_TABLE(TextPropertiesDialog);
};

// The wizards' entry: the dialog's result.
int editTextProperties(TWindow* parent, FontStyle* style, const std::string& title, const std::string& sample,
                       std::uint32_t mask);
