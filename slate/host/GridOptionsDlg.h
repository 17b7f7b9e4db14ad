#pragma once
// The grid options of a slate (dialog resource 1079): one size for the grid's width and
// height, whether the grid is shown and whether icons snap to it. OK applies them only
// for a size from 1 to 400.

#include "platform/owl/Dialog.h"

class KrSlateCore;

class GridOptionsDlg : public TDialog {
public:
    static constexpr int ResourceId = 1079;
    enum : int { VisibleId = 101, SnapId = 102, SizeLabelId = 103, SizeId = 104, UnitLabelId = 105 };
    static constexpr UINT MinimumSize = 1;
    static constexpr UINT MaximumSize = 400;

    GridOptionsDlg(TWindow* parent, KrSlateCore* core);

    void SetupWindow() override;
    // A valid size goes to the core with the two checks; anything else is refused with
    // a message and changes nothing.
    bool CanClose() override;

private:
    // The core, unless it went away while the dialog was open.
    KrSlateCore* liveCore() const;

    KrSlateCore* core_;
    TCheckBox* visible_;
    TCheckBox* snap_;

    DECLARE_RESPONSE_TABLE(GridOptionsDlg);
};
