/*
 * Holds gradients as a list of stops plus an angle or a centre, and writes them in two forms. The
 * base class goes first: in a presentation it writes one resolved colour, otherwise the stops,
 * after which the subclass adds its angle or centre. Reading takes the full form in the same order
 * and fills up a list that is too short. Where a single colour is wanted, the first stop supplies
 * it through getColour.
 */
#include "model/styles/GradientFill.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "platform/win32/SysColors.h"

TAVU_REGISTER_CLASS(LinearGradientFill)
TAVU_REGISTER_CLASS(RadialGradientFill)

GradientFill::GradientFill(ObjInputStream& in)
    : FillStyle(in)
{
}

GradientFill::GradientFill(const GradientFill& other) = default;

void GradientFill::write(ObjOutputStream& out)
{
    FillStyle::write(out);
    if (out.getMagic() == PresentationMagic) {
        // The record ends with this colour; the subclasses test the same magic so that they add
        // nothing after it.
        out << std::uint32_t(resolveColour(getColour()));
        return;
    }
    writePointerArray(out, &stops_.items());
}

Pobject* GradientFill::read(ObjInputStream& in)
{
    FillStyle::read(in);
    // Stops held before the read are dropped, so they cannot mix with the stored ones.
    stops_.clear();
    std::uint16_t count = 0;
    in >> count;
    in.check();
    // An open bulk add puts off sorting, so the list is sorted once after the loop instead of
    // after each stop.
    stops_.beginBulkAdd();
    // The count is the number of stored records, not of stops kept: a record that yields no stop
    // still uses up one turn.
    for (std::uint16_t i = 0; i < count; ++i)
        if (GradientStop* stop = in.readOwnedOrNone<GradientStop>())
            stops_.add(stop);
    stops_.endBulkAdd();
    // A lone red stop at 0.5 gains red stops at 0.0 and 1.0, giving three in order; an empty list
    // gets two black ones.
    if (stops_.size() < 2)
        addDefaultStops(stops_.empty() ? COLORREF(0) : stops_.at(0)->getColour());
    return this;
}

GradientFill::~GradientFill() = default;

const COLORREF& GradientFill::getColour() const
{
    // An empty list has no stop to refer to, and the returned reference must outlive the call,
    // hence a static black.
    static const COLORREF black = 0;
    const GradientStop* first = stopAt(0);
    return first ? first->getColour() : black;
}

void GradientFill::setColour(COLORREF colour) { addDefaultStops(colour); }

GradientStopList& GradientFill::getStops()
{
    // A stop's position can be changed through its pointer without the list noticing, so the order
    // is restored before the list is handed out. During a bulk add this is left to the closing
    // call.
    if (!stops_.inBulkAdd())
        stops_.sort();
    return stops_;
}

GradientStop* GradientFill::stopAt(int index) const
{
    // Null for an index outside the list is what getColour relies on when there are no stops.
    // Unlike getStops, this does not sort, so the index follows the order of the last sort.
    if (index < 0 || std::size_t(index) >= stops_.size())
        return nullptr;
    return stops_.at(std::size_t(index));
}

void GradientFill::addDefaultStops(COLORREF colour)
{
    stops_.add(new GradientStop(colour, 1.0f, 0.0f));
    stops_.add(new GradientStop(colour, 0.3f, 1.0f));
}

LinearGradientFill::LinearGradientFill(COLORREF colour) { addDefaultStops(colour); }

LinearGradientFill::LinearGradientFill(ObjInputStream& in)
    : GradientFill(in)
{
}

LinearGradientFill::LinearGradientFill(const LinearGradientFill& other) = default;

ClassId LinearGradientFill::classId() const { return ClassIds::LinearGradientFill; }

void LinearGradientFill::write(ObjOutputStream& out)
{
    GradientFill::write(out);
    // The angle goes behind the stops, where read expects it.
    if (out.getMagic() != PresentationMagic)
        out << angle_;
}

Pobject* LinearGradientFill::read(ObjInputStream& in)
{
    GradientFill::read(in);
    in >> angle_;
    return this;
}

LinearGradientFill::~LinearGradientFill() = default;

// The copy gets its own stops, because the list's copy constructor clones each one; changing a
// stop in the copy leaves this fill as it was.
FillStyle* LinearGradientFill::clone() const { return new LinearGradientFill(*this); }
int LinearGradientFill::getKind() const { return FillKinds::LinearGradient; }
std::int16_t LinearGradientFill::getAngle() const { return angle_; }
void LinearGradientFill::setAngle(std::int16_t angle) { angle_ = angle; }

RadialGradientFill::RadialGradientFill(COLORREF colour) { addDefaultStops(colour); }

RadialGradientFill::RadialGradientFill(ObjInputStream& in)
    : GradientFill(in)
{
}

RadialGradientFill::RadialGradientFill(const RadialGradientFill& other) = default;

ClassId RadialGradientFill::classId() const { return ClassIds::RadialGradientFill; }

void RadialGradientFill::write(ObjOutputStream& out)
{
    GradientFill::write(out);
    if (out.getMagic() != PresentationMagic)
        out << centreX_ << centreY_;
}

Pobject* RadialGradientFill::read(ObjInputStream& in)
{
    // The base must read first, since the stops precede the centre in the stream; x then comes
    // before y, as written.
    GradientFill::read(in);
    in >> centreX_ >> centreY_;
    return this;
}

RadialGradientFill::~RadialGradientFill() = default;

FillStyle* RadialGradientFill::clone() const { return new RadialGradientFill(*this); }
int RadialGradientFill::getKind() const { return FillKinds::RadialGradient; }
std::int16_t RadialGradientFill::getCentreX() const { return centreX_; }
void RadialGradientFill::setCentreX(std::int16_t x) { centreX_ = x; }
std::int16_t RadialGradientFill::getCentreY() const { return centreY_; }
void RadialGradientFill::setCentreY(std::int16_t y) { centreY_ = y; }
