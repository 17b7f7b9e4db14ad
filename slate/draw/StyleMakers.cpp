/*
 * Turns fill and line styles into GDI+ brushes and pens once, in each maker's constructor. The
 * concrete style type picks the result through dynamic_cast; a style that matches nothing leaves
 * the maker empty, and its getter then shows a message box and returns null. Solid colours are
 * resolved and joined with an alpha unless the caller gives a finished ARGB value, while gradients
 * ignore that value. The pointers handed out stay owned by the maker and end with it or with
 * read().
 */
#include "slate/draw/StyleMakers.h"

#include "model/scripts/ScriptMessages.h"
#include "model/styles/FillStyle.h"
#include "model/styles/GradientFill.h"
#include "model/styles/LineStyle.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/SysColors.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

// The positions are 0.2 apart, so six steps run from 0 to exactly 1, as GDI+ requires of a blend;
// the count and the spacing must change together.
constexpr int blendSteps = 6;

BYTE clampedAlpha(int alpha) { return BYTE(std::clamp(alpha, 0, 255)); }

// A stop's opacity times the overall alpha, rounded; a damaged opacity (outside 0 to 1,
// or not a number) gives an alpha within 0 to 255.
BYTE stopAlpha(float opacity, int alpha)
{
    // An opacity of 0.5 at alpha 255 gives 127.5, which is rounded to 128.
    const float a = opacity * float(clampedAlpha(alpha));
    // The negated test also catches a NaN product, for which a plain a <= 0 would be false.
    if (!(a > 0))
        return 0;
    return a >= 255 ? BYTE(255) : BYTE(std::lround(a));
}

ARGB styleColour(COLORREF colour, BYTE alpha)
{
    const COLORREF rgb = resolveColour(colour);
    return Color::MakeARGB(alpha, GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// Each channel of from + (to - from) t, truncated toward zero.
ARGB interpolated(ARGB from, ARGB to, float t)
{
    ARGB out = 0;
    // Alpha is blended like the colour channels. A channel going from 10 to 13 at t = 0.4 reaches
    // 11.2 and becomes 11.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = BYTE(from >> shift), b = BYTE(to >> shift);
        out |= ARGB(BYTE(int(float(a) + float(b - a) * t))) << shift;
    }
    return out;
}

std::unique_ptr<Brush> gradientBrush(const GradientFill& fill, const Rect& bounds, int alpha)
{
    const GradientStop* s0 = fill.stopAt(0);
    const GradientStop* s1 = fill.stopAt(1);
    if (!s0 || !s1)
        return nullptr;
    const ARGB c0 = styleColour(s0->getColour(), stopAlpha(s0->getOpacity(), alpha));
    const ARGB c1 = styleColour(s1->getColour(), stopAlpha(s1->getOpacity(), alpha));
    const bool radial = dynamic_cast<const RadialGradientFill*>(&fill) != nullptr;
    // A path gradient runs from its boundary (0) to its centre (1): the blend reversed.
    Color colours[blendSteps];
    REAL positions[blendSteps];
    for (int i = 0; i < blendSteps; ++i) {
        positions[i] = REAL(i) * 0.2f;
        // The two ends take the stop colours as they are, so truncation cannot alter them.
        const ARGB k = i == 0 ? c0 : i == blendSteps - 1 ? c1 : interpolated(c0, c1, positions[i]);
        colours[radial ? blendSteps - 1 - i : i] = k;
    }
    if (const auto* linear = dynamic_cast<const LinearGradientFill*>(&fill)) {
        // GDI+ measures angles clockwise, hence the minus sign: a fill at 90 degrees is passed as
        // -90.
        auto brush = std::make_unique<LinearGradientBrush>(bounds, c0, c1, -REAL(linear->getAngle()), FALSE);
        brush->SetWrapMode(WrapModeTile);
        brush->SetInterpolationColors(colours, positions, blendSteps);
        return brush;
    }
    if (const auto* round = dynamic_cast<const RadialGradientFill*>(&fill)) {
        GraphicsPath ellipse(FillModeAlternate);
        ellipse.AddEllipse(bounds);
        auto brush = std::make_unique<PathGradientBrush>(&ellipse);
        // The centre is a percentage of the bounds with 50 in the middle: 75 across a width of 200
        // moves the whole brush 25 * 200 * 0.01 = 50 to the right.
        brush->TranslateTransform(REAL(double(round->getCentreX() - 50) * bounds.Width * 0.01),
                                  REAL(double(round->getCentreY() - 50) * bounds.Height * 0.01), MatrixOrderAppend);
        brush->SetInterpolationColors(colours, positions, blendSteps);
        return brush;
    }
    return nullptr;
}

void reportMissing(const char8_t* caption)
{
    // The box has no owner window, so MB_TASKMODAL is what disables this thread's other top-level
    // windows while it is open.
    MessageBox(nullptr, gbText(u8"请发邮件到 ") + scriptSupportAddress(), gbText(caption), MB_OK | MB_TASKMODAL);
}

} // namespace

BrushMaker::BrushMaker(const FillStyle& fill, const Rect& bounds, bool useGivenColour, ARGB givenColour, int alpha, int)
{
    if (const auto* solid = dynamic_cast<const SolidFill*>(&fill))
        brush_ = std::make_unique<SolidBrush>(useGivenColour ? givenColour : styleColour(solid->getColour(), clampedAlpha(alpha)));
    else if (const auto* gradient = dynamic_cast<const GradientFill*>(&fill))
        brush_ = gradientBrush(*gradient, bounds, alpha);
}

ClassId BrushMaker::classId() const { return ClassIds::BrushMaker; }

Pobject* BrushMaker::read(ObjInputStream&)
{
    brush_.reset();
    return this;
}

BrushMaker::~BrushMaker() = default;

Brush* BrushMaker::getBrush()
{
    if (!brush_)
        reportMissing(u8"未初始化刷子");
    return brush_.get();
}

PenMaker::PenMaker(const LineStyle& line, bool useGivenColour, ARGB givenColour, int alpha)
{
    const auto* solid = dynamic_cast<const SolidLine*>(&line);
    if (!solid)
        return;
    const ARGB colour = useGivenColour ? givenColour : styleColour(solid->getColour(), clampedAlpha(alpha));
    // A line width of 30 gives a pen 1.5 units wide.
    pen_ = std::make_unique<Pen>(colour, REAL(solid->getWidth()) * 0.05f, UnitWorld);
    pen_->SetAlignment(PenAlignmentInset);
}

ClassId PenMaker::classId() const { return ClassIds::PenMaker; }

Pobject* PenMaker::read(ObjInputStream&)
{
    pen_.reset();
    return this;
}

PenMaker::~PenMaker() = default;

Pen* PenMaker::getPen()
{
    if (!pen_)
        reportMissing(u8"未初始化画笔");
    return pen_.get();
}
