/*
 * Draws the bar of a timed script and picks the dialog that edits it. draw builds the picture in
 * layers and leaves the body and the label to the virtual fillBackground and drawValueLabel, so a
 * subclass can change one of them and keep the rest. Selection is read afresh at each drawing and
 * alters the colours of body and end marks, not the geometry. edit passes the base class's target
 * check before it chooses a dialog by the script's type.
 */
#include "sequencer/icons/TargetedScriptIcon.h"

#include "framework/ObjectFactory.h"
#include "framework/helpers/GeometryHelpers.h"
#include "model/scripts/ColourAnimation.h"
#include "model/scripts/PathScript.h"
#include "model/scripts/PropertyAnimation.h"
#include "platform/gdi/Dc.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "sequencer/dialogs/ColorScriptDialog.h"
#include "sequencer/dialogs/PathScriptDialog.h"
#include "slate/core/KrSlateCore.h"

#include <cstring>

TAVU_REGISTER_CLASS(TargetedScriptIcon)

namespace {

constexpr COLORREF shadowNear = RGB(100, 100, 180);
constexpr COLORREF shadowFar = RGB(180, 180, 200);
constexpr COLORREF bodyGrey = RGB(192, 192, 192);
constexpr COLORREF bodyLit = RGB(255, 255, 255);

// The end marks, 6 x 7 pixels: a chevron pointing left at the start, one pointing right
// at the end; grey on the body's grey, black on white while selected.
constexpr int markWidth = 6;
constexpr int markHeight = 7;
constexpr const char* leftChevron[markHeight] = {
    "...##.", "..##..", ".##...", "##....", ".##...", "..##..", "...##.",
};

// One pattern serves both directions, read backwards for the right-pointing mark: its column 0
// takes source 5 and its column 5 takes source 0, so the row "##...." comes out as "....##".
// Background pixels are painted too, in the body's colour, so the two have to agree.
void drawEndMark(TDC& dc, int x, int y, bool pointsLeft, bool lit)
{
    const COLORREF ink = lit ? RGB(0, 0, 0) : RGB(128, 128, 128);
    const COLORREF paper = lit ? bodyLit : bodyGrey;
    for (int row = 0; row < markHeight; ++row)
        for (int column = 0; column < markWidth; ++column) {
            const int source = pointsLeft ? column : markWidth - 1 - column;
            dc.SetPixel(x + column, y + row, leftChevron[row][source] == '#' ? ink : paper);
        }
}

} // namespace

TargetedScriptIcon::TargetedScriptIcon(KrSlateCore* core, Script* script, int top)
    : ScriptIcon(core, script, top)
{
}

TargetedScriptIcon::TargetedScriptIcon(ObjInputStream& in)
    : ScriptIcon(in)
{
}

int TargetedScriptIcon::buildContextMenu(HMENU menu)
{
    ScriptIcon::buildContextMenu(menu);
    return 1;
}

// The shadow lies outside the bounds, 5 pixels to the right and below, and the body is filled
// before the marks and label that stand on it. In a bar 20 pixels high the start mark covers rows
// 10 to 16 at the lower left and the end mark rows 3 to 9 at the upper right, so they do not share
// a row. The raised frame comes last, over the edges of the fill.
void TargetedScriptIcon::draw(TDC& dc, const RECT*, int)
{
    const RECT b = bounds_;
    fillVerticalBlend(dc, {b.left + 3, b.bottom, b.right + 3, b.bottom + 5}, shadowNear, shadowFar);
    fillHorizontalBlend(dc, {b.right, b.top + 3, b.right + 5, b.bottom + 3}, shadowNear, shadowFar);
    fillBackground(dc);
    drawEndMark(dc, b.left + 3, b.bottom - 3 - markHeight, true, isSelected());
    drawEndMark(dc, b.right - 3 - markWidth, b.top + 3, false, isSelected());
    drawValueLabel(dc);
    HPEN pen = CreatePen(PS_SOLID, 1, bodyGrey);
    HGDIOBJ old = dc.SelectObject(pen);
    dc.MoveTo(b.left, b.top);
    dc.LineTo(b.left, b.bottom);
    // The old pen goes back first, because GDI does not delete an object still selected into a
    // device context.
    dc.SelectObject(old);
    DeleteObject(pen);
    draw3dFrame(dc, b, FrameRaised);
}

void TargetedScriptIcon::fillBackground(TDC& dc)
{
    HBRUSH brush = CreateSolidBrush(isSelected() ? bodyLit : bodyGrey);
    dc.FillRect(bounds_, brush);
    DeleteObject(brush);
}

std::string TargetedScriptIcon::valueLabel()
{
    auto* animation = dynamic_cast<PropertyAnimation*>(getScript());
    if (!animation)
        return {};
    const int v = animation->getTargetValue();
    switch (animation->getKind()) {
    // Brightness is held in hundredths of a percent, and integer division drops the rest: 5000 and
    // 5050 both show as 50%. The other kinds are shown as stored.
    case PropertyKinds::Brightness: return std::to_string(v / 100) + "%";
    case PropertyKinds::Shadow:
    case PropertyKinds::Jitter: return std::to_string(v) + "%";
    case PropertyKinds::FontHeight: return std::to_string(v) + "pt";
    case PropertyKinds::Rotation:
    case PropertyKinds::SweepAngle: return std::to_string(v) + " " + gbText(u8"°");
    default: return {};
    }
}

// The hook draw calls for the label; an override can hand its own text to drawLabelText. An empty
// label draws nothing.
void TargetedScriptIcon::drawValueLabel(TDC& dc) { drawLabelText(dc, valueLabel()); }

void TargetedScriptIcon::drawLabelText(TDC& dc, const std::string& label)
{
    if (label.empty())
        return;
    // The negative height asks for the height of the characters, not of the cell: 8 x 96 / 72 =
    // 10.67, rounded to 11.
    LOGFONT face;
    // 8 points at 96 dpi, as the pane's event names.
    face.lfHeight = -11;
    face.lfWeight = FW_NORMAL;
    face.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(face.lfFaceName, "MS Sans Serif", sizeof face.lfFaceName - 1);
    HFONT font = CreateFontIndirect(&face);
    HGDIOBJ old = dc.SelectObject(font);
    RECT area{bounds_.left, bounds_.top + 2, bounds_.right, bounds_.bottom};
    dc.DrawText(label.c_str(), int(label.size()), area, DT_CENTER | DT_VCENTER);
    dc.SelectObject(old);
    DeleteObject(font);
}

UINT TargetedScriptIcon::getCapabilities()
{
    return (ScriptIcon::getCapabilities() & ~UINT(IconMovesVertically | IconHandlesOutside)) | IconHandlesWhenUnselected;
}

void TargetedScriptIcon::updateBoundsFromTimes()
{
    // Unlike the span set in update, this one keeps the 2-pixel minimum, so a very short script
    // still has a bar after its editor closes.
    spanTimes(true);
    if (KrSlateCore* core = getSlateCore())
        core->refresh();
}

bool TargetedScriptIcon::edit(TWindow* parent, bool quiet)
{
    if (!ScriptIcon::edit(parent, quiet))
        return false;
    Script* script = getScript();
    // Path and colour come before the general animation test, which would otherwise take any of
    // them that is a PropertyAnimation too. After Execute returns nothing of the icon is used,
    // only the dialog's result is passed on; the icon may be gone by then, which onCommand checks.
    if (auto* path = dynamic_cast<PathScript*>(script))
        return PathScriptDialog(parent, path).Execute() == IDOK;
    if (auto* colour = dynamic_cast<ColourAnimation*>(script))
        return ColorScriptDialog(parent, colour).Execute() == IDOK;
    if (auto* animation = dynamic_cast<PropertyAnimation*>(script))
        return ScriptConfigurationDialog(parent, animation).Execute() == IDOK;
    // A text effect's phase has no settings of its own here: the user is told what it is.
    if (script && !quiet) {
        std::string description;
        script->description(description);
        MessageBox(parent ? parent->GetHandle() : nullptr, description, gbText(u8"动作属性"), MB_ICONINFORMATION);
    }
    // A script that was merely described counts as not confirmed, so the caller reports no change.
    return false;
}
