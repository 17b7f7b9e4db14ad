/*
 * Stores a gradient stop and keeps a gradient's stops ordered by position. A stop streams its
 * colour, opacity and position as three 32-bit values, read back in the order they were written.
 * The list sorts on each addition, or once when the last open bulk add closes. Changing the
 * position of a stop already in the list does not move it; the old order stands until the next
 * sort.
 */
#include "model/styles/GradientStop.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "platform/win32/SysColors.h"

#include <algorithm>
#include <bit>
#include <cstdint>

TAVU_REGISTER_CLASS(GradientStop)

GradientStop::GradientStop(COLORREF colour, float opacity, float position)
    : colour_(colour)
    , opacity_(opacity)
    , position_(position)
{
}

GradientStop::GradientStop(ObjInputStream& in)
    : Pobject(in)
{
}

GradientStop::GradientStop(const GradientStop& other) = default;

ClassId GradientStop::classId() const { return ClassIds::GradientStop; }

void GradientStop::write(ObjOutputStream& out)
{
    // The floats are written as their bit patterns, so an opacity of 0.3f comes back as exactly
    // the same float, with no rounding through text or integers.
    out << std::uint32_t(resolveColour(colour_)) << std::bit_cast<std::uint32_t>(opacity_)
        << std::bit_cast<std::uint32_t>(position_);
}

Pobject* GradientStop::read(ObjInputStream& in)
{
    std::uint32_t colour = 0, opacity = 0, position = 0;
    in >> colour >> opacity >> position;
    colour_ = colour;
    opacity_ = std::bit_cast<float>(opacity);
    position_ = std::bit_cast<float>(position);
    return this;
}

GradientStop::~GradientStop() = default;

GradientStop* GradientStop::clone() const { return new GradientStop(*this); }
const COLORREF& GradientStop::getColour() const { return colour_; }
void GradientStop::setColour(COLORREF colour) { colour_ = colour; }
void GradientStop::setOpacity(float opacity) { opacity_ = opacity; }
float GradientStop::getOpacity() const { return opacity_; }
void GradientStop::setPosition(float position) { position_ = position; }
float GradientStop::getPosition() const { return position_; }
// The comparison is exact, without tolerance: positions that differ only by rounding count as
// different.
bool GradientStop::samePosition(const GradientStop& other) const { return position_ == other.position_; }
bool GradientStop::isBefore(const GradientStop& other) const { return position_ < other.position_; }

GradientStopList::GradientStopList(const GradientStopList& other)
{
    // Clones are appended in the source's order without sorting. The bulk-add count is not taken
    // over, so the copy starts with none open even if the source has one.
    for (GradientStop* stop : other.stops_)
        stops_.push_back(stop->clone());
}

void GradientStopList::add(GradientStop* stop)
{
    stops_.push_back(stop);
    if (!inBulkAdd())
        sort();
}

void GradientStopList::endBulkAdd()
{
    // Bulk adds nest: after two begins, the first end lowers the count from 2 to 1 and does not
    // sort, the second reaches 0 and sorts. An end without a begin does nothing, so the count
    // cannot go below 0.
    if (bulkAdd_ > 0 && --bulkAdd_ == 0)
        sort();
}

void GradientStopList::sort()
{
    // A stable merge stays inside the list even when stored positions do not order
    // (not-a-number positions from a file).
    std::stable_sort(stops_.raw().begin(), stops_.raw().end(),
                     [](const GradientStop* a, const GradientStop* b) { return a->isBefore(*b); });
}
