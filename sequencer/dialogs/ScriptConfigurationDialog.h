#pragma once
// The configuration of a property animation (dialog resource 9, caption the property's
// name and "动作"): its start and end time, its target value on a bar, and its rate curve
// (which of the 14 curves, previewed in the list, whether it repeats, the cycle length,
// damping and the phase offset). It opens short, with the times and the value; "高级 >>"
// lengthens it once to show the curve. OK checks every field (a refusal shows its message
// and writes nothing), writes the script, announces its change and brings its target to
// the current time. The colour and path dialogs replace the value area.

#include "model/scripts/RateCurveSettings.h"
#include "platform/owl/Dialog.h"
#include "resources/dialogs/ScriptConfigurationIds.h"

#include <cstdint>
#include <string>

class PropertyAnimation;
struct DRAWITEMSTRUCT;

class ScriptConfigurationDialog : public TDialog {
public:
    static constexpr int HelpTopic = 108;
    static constexpr int CurveItemHeight = 50;
    // The dialog's heights, in sixteenths of the vertical base unit: short and advanced.
    static constexpr int ShortHeight = 185;
    static constexpr int AdvancedHeight = 450;

    ScriptConfigurationDialog(TWindow* parent, PropertyAnimation* script);

    void SetupWindow() override;
    void CmOk() override;

    virtual void drawCurveItem(DRAWITEMSTRUCT& item);
    virtual void setupValueControls();
    // Checks and writes; true when everything went in.
    virtual bool applyValues();

    void showAdvanced();
    void curveControlsChanged();
    void curveSelected();
    void cycleChanged();
    void showHelp();
    void EvHScroll(UINT scrollCode, UINT thumbPos, HWND hWndCtl);
    TResult EvMeasureItem(WPARAM control, LPARAM item);
    TResult EvDrawItem(WPARAM control, LPARAM item);

    // The label's text for a value of the script's kind.
    std::string valueText(int value) const;
    const RateCurveSettings& shownCurve() const { return *currentCurve_; }

    // The edit's number when it is a whole number within min..max; otherwise the
    // message (caption "无效的" and the label) and false.
    bool checkIntegerField(int editId, const char8_t* label, std::int64_t min, std::int64_t max,
                           std::int32_t& number);

protected:
    void transferCurveToControls();
    bool readCurveControls();
    void enablePeriodicControls(bool on);
    void showControl(int id, bool shown);
    void setNumber(int id, std::int64_t value);
    void setDialogHeight(int sixteenths);
    int barValue() const;

    PropertyAnimation* script_;
    RateCurveSettings* currentCurve_;
    RateCurveSettings primaryCurve_;
    TScrollBar* valueBar_ = nullptr;
    int maxValue_ = 0;

    DECLARE_RESPONSE_TABLE(ScriptConfigurationDialog);
};
