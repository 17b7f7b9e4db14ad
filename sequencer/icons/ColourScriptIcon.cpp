/*
 * Paints the bar of a colour animation as a ramp of vertical lines, one pixel wide, over the base
 * class's background. Each line's position is turned into a time within the animation, and
 * colourAt gives the colour for that time.
 */
#include "sequencer/icons/ColourScriptIcon.h"

#include "framework/ObjectFactory.h"
#include "model/actors/ShapeActor.h"
#include "model/scripts/ColourAnimation.h"
#include "platform/gdi/Dc.h"

#include <algorithm>
#include <cstdint>

TAVU_REGISTER_CLASS(ColourScriptIcon)

namespace {
constexpr int endInset = 12;
constexpr int edgeInset = 5;
} // namespace

ColourScriptIcon::ColourScriptIcon(KrSlateCore* core, Script* script, int top)
    : TargetedScriptIcon(core, script, top)
{
}

ColourScriptIcon::ColourScriptIcon(ObjInputStream& in)
    : TargetedScriptIcon(in)
{
}

// The empty body keeps any label off the ramp.
void ColourScriptIcon::drawValueLabel(TDC&) {}

void ColourScriptIcon::fillBackground(TDC& dc)
{
    TargetedScriptIcon::fillBackground(dc);
    auto* animation = dynamic_cast<ColourAnimation*>(getScript());
    const int w = bounds_.right - bounds_.left;
    if (!animation || w < ShortestRamp)
        return;
    const COLORREF to = animation->getTargetColour();
    // Stays equal to the target colour when there is neither a previous colour animation nor a
    // shape to start from.
    COLORREF from = to;
    if (auto* previous = dynamic_cast<ColourAnimation*>(animation->getPrevious()))
        from = previous->getTargetColour();
    else if (auto* shape = dynamic_cast<ShapeActor*>(animation->getTarget()))
        from = shape->getColour();
    const int n = w - ShortestRamp;
    const std::int64_t start = animation->getStartTime();
    const std::int64_t span = std::int64_t(animation->getEndTime()) - start;
    // Only the lines the paint can show: a long bar is far wider than the view.
    RECT clip;
    dc.GetClipBox(clip);
    const int first = std::max(0, int(clip.left) - (bounds_.left + endInset));
    const int last = std::min(n, int(clip.right) - (bounds_.left + endInset));
    for (int i = first; i < last; ++i) {
        // i x span in 64 bits: a long animation's product passes 32 bits.
        const auto t = std::int32_t(start + std::int64_t(i) * span / n);
        HPEN pen = CreatePen(PS_SOLID, 1, animation->colourAt(from, to, t));
        HGDIOBJ old = dc.SelectObject(pen);
        const int x = bounds_.left + endInset + i;
        dc.MoveTo(x, bounds_.top + edgeInset);
        dc.LineTo(x, bounds_.bottom - edgeInset);
        // GDI cannot delete a pen that is still selected.
        dc.SelectObject(old);
        DeleteObject(pen);
    }
}
