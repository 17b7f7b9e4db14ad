#pragma once
// A new image cycle (template 3, "图形周期"): the path and file-name prefix, the
// extension, the number of frames, each frame's time, the initial play state and
// whether the pictures fit the actor. The dialog only shows and collects the values;
// its opener checks and stores them.

#include "dialogs/PropertyDialog.h"

#include <string>

class ImageCyclerDialog : public PropertyDialog {
public:
    // What the controls show on entry and hold after OK (GB2312 texts).
    struct Values {
        std::string prefix;    // at most 200 bytes
        std::string extension; // at most 10
        std::string frameCount;
        std::string interval;
        int playMode = 0; // the list's index; -1 for none
        bool scaleToFit = false;
    };

    ImageCyclerDialog(TWindow* parent, Values& values);

    void SetupWindow() override;
    bool CanClose() override;

private:
    Values& values_;
    TComboBox* playMode_;
    TCheckBox* scaleToFit_;
};
