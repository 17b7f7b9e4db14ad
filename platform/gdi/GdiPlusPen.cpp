/*
 * Setters check a value before storing it, so a refused one leaves the pen unchanged, and the
 * failure waits in lastStatus_ until GetLastStatus reads and clears it.
 */
#include "platform/gdi/GdiPlusPen.h"

namespace Gdiplus {

Pen::Pen(const Color& colour, REAL width, Unit unit)
    : colour_(colour)
{
    // A refused width leaves the default of 1 in place.
    SetWidth(width);
    if (unit != UnitWorld)
        fail(InvalidParameter);
}

Status Pen::fail(Status status) const
{
    if (status != Ok)
        lastStatus_ = status;
    return status;
}

Status Pen::GetLastStatus() const
{
    const Status status = lastStatus_;
    lastStatus_ = Ok;
    return status;
}

Status Pen::SetColor(const Color& colour)
{
    colour_ = colour;
    return Ok;
}

Status Pen::GetColor(Color* colour) const
{
    if (!colour)
        return fail(InvalidParameter);
    *colour = colour_;
    return Ok;
}

Status Pen::SetWidth(REAL width)
{
    // Negated so that NaN, which fails every comparison, is refused too.
    if (!(width >= 0))
        return fail(InvalidParameter);
    width_ = width;
    return Ok;
}

Status Pen::SetAlignment(PenAlignment alignment)
{
    if (alignment != PenAlignmentCenter && alignment != PenAlignmentInset)
        return fail(InvalidParameter);
    alignment_ = alignment;
    return Ok;
}

} // namespace Gdiplus
