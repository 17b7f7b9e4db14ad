#pragma once
// An image's file, scale mode and Java fade kind, or a sound's file and play mode
// (template 1002: "图形属性", or "音频属性" in the audio form, which shrinks to 246 × 75
// dialog units and has no fade list). A browse brings the chosen file into the design's
// folder and writes the reference at once (the opener stores it on OK only); OK writes
// the list choices. A list without a choice keeps its byte. The three values belong to
// the opener.

#include "dialogs/PropertyDialog.h"

#include <cstdint>
#include <string>

class ImageDetailsDlg : public PropertyDialog {
public:
    ImageDetailsDlg(TWindow* parent, std::uint8_t* fade, std::string* fileName, std::uint8_t* mode, std::uint8_t audio,
                    int resourceId = 1002, TModule* module = nullptr);

    void SetupWindow() override;
    bool CanClose() override;

private:
    void browse();
    void showFileName();
    bool isAudio() const { return audio_ != 0; }

    std::string* fileName_;
    std::uint8_t* mode_;
    std::uint8_t* fade_;
    std::uint8_t audio_;
    TComboBox* modes_;
    TComboBox* fades_;

    DECLARE_RESPONSE_TABLE(ImageDetailsDlg);
};
