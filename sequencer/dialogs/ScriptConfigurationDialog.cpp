/*
 * Edits a property animation through copies: the constructor loads its curve into primaryCurve_,
 * the curve controls change the settings currentCurve_ points to, and the script stays untouched
 * until OK. SetupWindow fills the controls after the virtual setupValueControls has decided
 * whether there is a value bar; a null valueBar_ switches off the bar code elsewhere. CmOk runs
 * the virtual applyValues, which checks before it writes, and then announces the change. The curve
 * list is drawn by the dialog itself, so its previews can follow the settings being edited.
 */
#include "sequencer/dialogs/ScriptConfigurationDialog.h"

#include "dialogs/PropertyDialog.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/PropertyAnimation.h"
#include "model/scripts/RateCurve.h"
#include "model/tree/Actor.h"
#include "model/tree/Scene.h"
#include "platform/gdi/Dc.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/SysColors.h"

#include <cstdio>
#include <cstdlib>

namespace {

using namespace ScriptConfigurationIds;

constexpr std::size_t numberDigits = 19;
// Upper limit for the times when no scene is there to give its duration.
constexpr std::int32_t longestScene = 600000;
constexpr int brightnessMax = 10000;
constexpr int brightnessStep = 100;
constexpr int previewWidth = 200;
constexpr int nameLeft = 205;
// The list index is what the settings store as the phase, so the order matters: "50" is phase 2.
const char* const phases[] = {"0", "25", "50", "75"};

// The edit's first 19 characters as a decimal number, 0 when they are not one.
std::int64_t numberIn(const std::string& text)
{
    return std::strtoll(text.substr(0, numberDigits).c_str(), nullptr, 10);
}

} // namespace

DEFINE_RESPONSE_TABLE1(ScriptConfigurationDialog, TDialog)
EV_COMMAND(IDOK, CmOk),
EV_COMMAND(Help, showHelp),
EV_COMMAND(Advanced, showAdvanced),
EV_CHILD_NOTIFY(Curve, CBN_SELCHANGE, curveSelected),
EV_COMMAND(Repeat, curveControlsChanged),
EV_COMMAND(Once, curveControlsChanged),
EV_COMMAND(Damped, curveControlsChanged),
EV_CHILD_NOTIFY(Phase, CBN_SELCHANGE, curveControlsChanged),
EV_CHILD_NOTIFY(Cycle, EN_CHANGE, cycleChanged),
EV_WM_HSCROLL,
EV_MESSAGE(WM_MEASUREITEM, EvMeasureItem),
EV_MESSAGE(WM_DRAWITEM, EvDrawItem),
END_RESPONSE_TABLE;

ScriptConfigurationDialog::ScriptConfigurationDialog(TWindow* parent, PropertyAnimation* script)
    : TDialog(parent, Template)
    , script_(script)
    , currentCurve_(&primaryCurve_)
{
    // These objects attach to controls of the dialog template by id, and ChildWithId finds them
    // later; the casts to edit, button and combo types rely on them.
    for (int id : {Start, End, Cycle})
        new TEdit(this, id, 20);
    new TRadioButton(this, Repeat);
    new TRadioButton(this, Once);
    new TCheckBox(this, Damped);
    new TComboBox(this, Curve);
    new TComboBox(this, Phase);
    script_->loadCurveSettings(primaryCurve_);
    std::string name;
    script_->kindName(name);
    Title = name + gbText(u8"动作");
}

void ScriptConfigurationDialog::showControl(int id, bool shown)
{
    if (TWindow* control = ChildWithId(id))
        control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

void ScriptConfigurationDialog::setNumber(int id, std::int64_t value)
{
    if (TWindow* control = ChildWithId(id))
        control->SetWindowText(std::to_string(value).c_str());
}

void ScriptConfigurationDialog::setDialogHeight(int sixteenths)
{
    // The width is kept and the height scales with the dialog font: at a vertical base unit of 16,
    // ShortHeight gives 185 pixels, at 20 it gives 231.
    const TRect window = GetWindowRect();
    SetWindowPos(nullptr, 0, 0, window.Width(), sixteenths * GetBaseUnitY() / 16,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The one place that sets valueBar_. An override that leaves it null makes barValue return 0 and
// keeps applyValues from writing a target value.
void ScriptConfigurationDialog::setupValueControls()
{
    valueBar_ = dynamic_cast<TScrollBar*>(ChildWithId(Value));
    for (int id : {ValueLabel, Value, ValueText})
        showControl(id, true);
}

void ScriptConfigurationDialog::SetupWindow()
{
    TDialog::SetupWindow();
    SetCaption(Title.c_str());
    // Must come before the valueBar_ test below, which depends on what this call found.
    setupValueControls();
    setDialogHeight(ShortHeight);
    setNumber(Start, script_->getStartTime());
    setNumber(End, script_->getEndTime());
    if (valueBar_) {
        maxValue_ = script_->maxValue();
        // A rotation can be negative but the bar starts at 0, so positions are shifted by the
        // maximum. With a maximum of 360 the bar runs 0 to 720 and a target of -90 sits at 270;
        // barValue subtracts the 360 again.
        if (script_->getKind() == PropertyKinds::Rotation) {
            valueBar_->SetRange(0, 2 * maxValue_);
            valueBar_->SetPosition(script_->getTargetValue() + maxValue_);
        } else if (maxValue_ == brightnessMax) {
            // Windows stops a thumb at the range's end less the page size plus 1, so the range is
            // one step longer to let it reach the maximum: 10100 - 100 + 1 = 10001. applyValues
            // cuts the extra 1 off.
            valueBar_->SetRange(0, brightnessMax + brightnessStep);
            valueBar_->LineMagnitude = brightnessStep;
            valueBar_->PageMagnitude = brightnessStep;
            valueBar_->SetPageSize(brightnessStep);
            valueBar_->SetPosition(script_->getTargetValue());
        } else {
            valueBar_->SetRange(0, maxValue_);
            valueBar_->SetPosition(script_->getTargetValue());
        }
        if (TWindow* text = ChildWithId(ValueText))
            text->SetWindowText(valueText(barValue()).c_str());
    }
    auto* curves = dynamic_cast<TComboBox*>(ChildWithId(Curve));
    for (int c = 0; c < rateCurveCount(); ++c)
        curves->SetItemData(curves->AddString(""), c);
    auto* phase = dynamic_cast<TComboBox*>(ChildWithId(Phase));
    for (const char* p : phases)
        phase->AddString(p);
    transferCurveToControls();
}

int ScriptConfigurationDialog::barValue() const
{
    if (!valueBar_)
        return 0;
    const int position = valueBar_->GetPosition();
    return script_->getKind() == PropertyKinds::Rotation ? position - maxValue_ : position;
}

std::string ScriptConfigurationDialog::valueText(int v) const
{
    char text[32];
    switch (script_->getKind()) {
    // Brightness is held in hundredths of a percent: 5000 shows as 50%. The other kinds show their
    // value unscaled.
    case PropertyKinds::Brightness: std::snprintf(text, sizeof text, "%d%%", v / 100); return text;
    case PropertyKinds::Shadow:
    case PropertyKinds::Jitter: return std::to_string(v) + gbText(u8"% 高度");
    case PropertyKinds::FontHeight: return std::to_string(v) + gbText(u8" 磅");
    case PropertyKinds::Rotation:
    case PropertyKinds::SweepAngle: return std::to_string(v) + gbText(u8" 度");
    default: return "???";
    }
}

void ScriptConfigurationDialog::EvHScroll(UINT scrollCode, UINT thumbPos, HWND hWndCtl)
{
    // The base handler goes first so that the bar has its new position before the label is made
    // from it.
    TDialog::EvHScroll(scrollCode, thumbPos, hWndCtl);
    if (valueBar_ && hWndCtl == valueBar_->GetHandle())
        if (TWindow* text = ChildWithId(ValueText))
            text->SetWindowText(valueText(barValue()).c_str());
}

void ScriptConfigurationDialog::transferCurveToControls()
{
    dynamic_cast<TComboBox*>(ChildWithId(Phase))->SetSelIndex(int(currentCurve_->phase));
    // Setting the text makes the edit report a change, and cycleChanged then writes the period
    // back into currentCurve_. That is harmless because the pointer already names the curve being
    // shown.
    setNumber(Cycle, currentCurve_->period);
    dynamic_cast<TComboBox*>(ChildWithId(Curve))->SetSelIndex(currentCurve_->curve);
    dynamic_cast<TRadioButton*>(ChildWithId(Repeat))->SetCheck(currentCurve_->periodic ? BST_CHECKED : BST_UNCHECKED);
    dynamic_cast<TRadioButton*>(ChildWithId(Once))->SetCheck(currentCurve_->periodic ? BST_UNCHECKED : BST_CHECKED);
    dynamic_cast<TCheckBox*>(ChildWithId(Damped))->SetCheck(currentCurve_->damped ? BST_CHECKED : BST_UNCHECKED);
    enablePeriodicControls(currentCurve_->periodic);
}

void ScriptConfigurationDialog::enablePeriodicControls(bool on)
{
    for (int id : {Cycle, CycleLabel, CycleUnit, Damped})
        if (TWindow* control = ChildWithId(id))
            control->EnableWindow(on);
}

// Copies the controls into the shown curve. A refused cycle length returns before the first
// assignment, so the settings stay whole. For a curve that runs once, the cycle field is not
// checked and the stored period and damping are kept, ready for a return to repeating.
bool ScriptConfigurationDialog::readCurveControls()
{
    const bool repeat = dynamic_cast<TRadioButton*>(ChildWithId(Repeat))->GetCheck() == BST_CHECKED;
    std::int32_t period = currentCurve_->period;
    // A cycle length reaches the settings only once it passed its check.
    if (repeat && !checkIntegerField(Cycle, u8"周期长度", 1, 30000, period))
        return false;
    // A combo without a selection reports -1, which becomes entry 0.
    currentCurve_->phase = std::max(0, dynamic_cast<TComboBox*>(ChildWithId(Phase))->GetSelIndex());
    currentCurve_->curve = std::uint8_t(std::max(0, dynamic_cast<TComboBox*>(ChildWithId(Curve))->GetSelIndex()));
    currentCurve_->periodic = repeat;
    if (repeat) {
        currentCurve_->period = std::int16_t(period);
        currentCurve_->damped = dynamic_cast<TCheckBox*>(ChildWithId(Damped))->GetCheck() == BST_CHECKED;
    }
    return true;
}

void ScriptConfigurationDialog::curveControlsChanged()
{
    readCurveControls();
    enablePeriodicControls(currentCurve_->periodic);
    // The previews depend on repeat, damping and phase, so the list is repainted when these
    // change.
    if (TWindow* curves = ChildWithId(Curve))
        curves->Invalidate(true);
}

void ScriptConfigurationDialog::curveSelected()
{
    // Takes over the curve number alone; reading all the controls here could raise the cycle
    // length message while the user is just picking a curve.
    currentCurve_->curve = std::uint8_t(std::max(0, dynamic_cast<TComboBox*>(ChildWithId(Curve))->GetSelIndex()));
}

void ScriptConfigurationDialog::cycleChanged()
{
    // Only a length that will pass its check reaches the curve copy (and never the damped
    // bit of the packed word).
    TWindow* edit = ChildWithId(Cycle);
    const std::int64_t period = edit ? numberIn(edit->GetWindowText()) : 0;
    if (period >= 1 && period <= 30000)
        currentCurve_->period = std::int16_t(period);
}

bool ScriptConfigurationDialog::checkIntegerField(int editId, const char8_t* label, std::int64_t min, std::int64_t max,
                                                  std::int32_t& number)
{
    TWindow* edit = ChildWithId(editId);
    const std::string text = edit ? edit->GetWindowText() : std::string();
    const std::int64_t value = numberIn(text);
    char caption[128];
    std::snprintf(caption, sizeof caption, gbText(u8"无效的 %s").c_str(), gbText(label).c_str());
    // The conversion gives 0 for text that is no number, so a zero counts as valid when the text
    // is exactly "0". "abc" and an empty field get the message.
    if (value == 0 && text != "0") {
        const std::string message = gbText(u8"“") + text + gbText(u8"”不是一个有效的整数值。");
        MessageBox(message.c_str(), caption, MB_ICONERROR);
        return false;
    }
    if (value < min || value > max) {
        char message[160];
        std::snprintf(message, sizeof message, gbText(u8"必须输入一个在范围 %d - %d 间的值。").c_str(), int(min),
                      int(max));
        MessageBox(message, caption, MB_ICONERROR);
        return false;
    }
    // Written on success alone, so the caller's variable keeps its earlier value after a refusal.
    number = std::int32_t(value);
    return true;
}

bool ScriptConfigurationDialog::applyValues()
{
    ProductionManager* manager = ProductionManager::instance();
    Scene* scene = manager ? manager->getStage() : nullptr;
    const std::int32_t sceneEnd = scene ? scene->getDuration(true) : longestScene;
    // The neighbouring scripts bound both times, ends included: with the previous one ending at
    // 2000 and the next starting at 5000, 2000 and 5000 are accepted and 1999 is refused. Without
    // neighbours the limits are 0 and the scene's duration.
    const std::int32_t lo = script_->getPrevious() ? script_->getPrevious()->getEndTime() : 0;
    const std::int32_t hi = script_->getNext() ? script_->getNext()->getStartTime() : sceneEnd;
    std::int32_t start = 0, end = 0;
    if (!checkIntegerField(Start, u8"开始时间", lo, hi, start) || !checkIntegerField(End, u8"结束时间", lo, hi, end))
        return false;
    const int value = barValue();
    // The last check before the first write; moving a setter above it would leave the script half
    // changed when the cycle length is refused.
    if (!readCurveControls())
        return false;
    script_->setStartTime(start);
    script_->setEndTime(end);
    if (valueBar_)
        script_->setTargetValue(std::int16_t(std::min(value, script_->maxValue())));
    // Saves primaryCurve_ and not the shown curve, because a derived dialog may be showing its own
    // second one.
    script_->saveCurveSettings(primaryCurve_);
    return true;
}

void ScriptConfigurationDialog::CmOk()
{
    if (!applyValues())
        return;
    // Announced after every value is in, so observers don't see new times with an old curve. A
    // refusal above returns early and keeps the dialog open.
    script_->notifyChanged();
    if (auto* target = dynamic_cast<Actor*>(script_->getTarget()))
        if (ProductionManager* manager = ProductionManager::instance())
            if (Scene* scene = target->findScene())
                manager->applyViewSettings(scene);
    TDialog::CmOk();
}

void ScriptConfigurationDialog::showAdvanced()
{
    if (TWindow* advanced = ChildWithId(Advanced))
        advanced->EnableWindow(false);
    setDialogHeight(AdvancedHeight);
}

void ScriptConfigurationDialog::showHelp() { showDialogHelp(HELP_CONTEXT, HelpTopic); }

TResult ScriptConfigurationDialog::EvMeasureItem(WPARAM, LPARAM item)
{
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(item);
    if (!measure || measure->CtlID != UINT(Curve))
        return 0;
    // Applies to the curve list; other controls get 0, meaning not handled.
    measure->itemHeight = CurveItemHeight;
    return TRUE;
}

TResult ScriptConfigurationDialog::EvDrawItem(WPARAM, LPARAM item)
{
    auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(item);
    if (!draw || draw->CtlID != UINT(Curve))
        return 0;
    drawCurveItem(*draw);
    return TRUE;
}

void ScriptConfigurationDialog::drawCurveItem(DRAWITEMSTRUCT& item)
{
    TDC dc(item.hDC);
    const RECT r = item.rcItem;
    // The system owns this brush, so it is not deleted, unlike the black one below.
    dc.FillRect(r, GetSysColorBrush((item.itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (item.itemState & ODS_FOCUS)
        dc.DrawFocusRect(r);
    const auto curve = std::uint8_t(item.itemData);
    const std::string& name = rateCurveName(curve);
    RECT text{r.left + nameLeft, r.top, r.right, r.bottom};
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour =
        dc.SetTextColor(GetSysColor((item.itemState & ODS_FOCUS) ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    dc.DrawText(name.c_str(), int(name.size()), text, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);

    const RECT box{r.left + 3, r.top + 3, r.left + previewWidth - 3, r.bottom - 3};
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    dc.FillRect(box, black);
    DeleteObject(black);
    const RateCurveSettings& settings = *currentCurve_;
    // Packs the settings as the evaluator takes them: bit 7 for repeating, bits 5 and 6 for the
    // phase, the low five for the curve. Repeating curve 3 at phase 2 gives 128 + 64 + 3 = 195.
    const auto timingByte =
        std::uint8_t((settings.periodic ? 128 : 0) | (settings.phase & 3) << 5 | (curve & 31));
    std::uint16_t timingWord = 1000;
    // Fits three cycles into the preview, whatever the real cycle length. Time here is a hundredth
    // of a pixel: a box 194 wide gives 19400 / 3 = 6466, and damping adds the top bit.
    if (settings.periodic)
        timingWord = std::uint16_t((box.right - box.left) * 100 / 3) | (settings.damped ? 0x8000 : 0);
    const int height = box.bottom - box.top - 2;
    const bool falls = script_->trend() == 1;
    // Two pixels stay free at either end for the thick pen. An item 50 high has a box of 44 and a
    // height of 42, so a rising curve runs from 2 to 40 and a falling one from 40 to 2.
    const auto from = std::int16_t(falls ? height - 2 : 2), to = std::int16_t(falls ? 2 : height - 2);
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 255, 0));
    HGDIOBJ oldPen = dc.SelectObject(pen);
    for (int x = box.left; x < box.right; ++x) {
        const double v = evaluateRateCurve(from, to, box.left * 100, box.right * 100, x * 100, timingByte, timingWord);
        // Screen y grows downwards, so the value is measured up from the bottom edge.
        const int y = box.bottom - int(v);
        if (x == box.left)
            dc.MoveTo(x, y);
        else
            dc.LineTo(x, y);
    }
    // The pen has to leave the device context before it is deleted, since GDI does not delete a
    // selected pen.
    dc.SelectObject(oldPen);
    DeleteObject(pen);
}
