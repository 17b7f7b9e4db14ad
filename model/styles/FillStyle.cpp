/*
 * Implements what all fills share, and the two fills without stops: solid and empty. A solid fill
 * keeps one settable colour, which it streams and offers as a property; an empty fill ignores
 * colour changes and answers with a constant. addProperties and applyProperty work as a pair, so
 * the owner class and index used in one must match the other.
 */
#include "model/styles/FillStyle.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/SysColors.h"

TAVU_REGISTER_CLASS(SolidFill)
TAVU_REGISTER_CLASS(NoFill)

FillStyle::FillStyle(ObjInputStream& in)
    : Pobject(in)
{
}

FillStyle::FillStyle(const FillStyle& other)
    : Pobject(other)
{
}

// Takes nothing from the stream: the share count is not stored, so it starts again at 0 whatever
// the object held before.
Pobject* FillStyle::read(ObjInputStream&)
{
    shareCount_ = 0;
    return this;
}

FillStyle::~FillStyle() = default;

void FillStyle::addProperties(PropertyList&, const std::string&, int, int) {}
void FillStyle::applyProperty(PropertyDescriptor&, Subject*, int) {}

SolidFill::SolidFill(COLORREF colour)
    : colour_(colour)
{
}

SolidFill::SolidFill(ObjInputStream& in)
    : FillStyle(in)
{
}

SolidFill::SolidFill(const SolidFill& other) = default;

ClassId SolidFill::classId() const { return ClassIds::SolidFill; }

void SolidFill::write(ObjOutputStream& out)
{
    FillStyle::write(out);
    // The stream gets the result of resolveColour, while colour_ keeps the value that was set.
    out << std::uint32_t(resolveColour(colour_));
}

Pobject* SolidFill::read(ObjInputStream& in)
{
    FillStyle::read(in);
    std::uint32_t colour = 0;
    in >> colour;
    colour_ = colour;
    return this;
}

SolidFill::~SolidFill() = default;

FillStyle* SolidFill::clone() const { return new SolidFill(*this); }
void SolidFill::setColour(COLORREF colour) { colour_ = colour; }
const COLORREF& SolidFill::getColour() const { return colour_; }
int SolidFill::getKind() const { return FillKinds::Solid; }

void SolidFill::addProperties(PropertyList& list, const std::string& groupText, int baseIndex, int)
{
    appendProperty<PropertyGroup>(list, groupText);
    // The class id and index are the key by which applyProperty finds this entry again: with a
    // baseIndex of 10 the colour is entered under 11 and looked up under 11.
    appendProperty<ColourProperty>(list, gbText(u8"颜色"), gbText(u8"演员的颜色"), ClassIds::SolidFill, baseIndex + 1,
                                   colour_);
}

void SolidFill::applyProperty(PropertyDescriptor& descriptor, Subject*, int baseIndex)
{
    // A descriptor that does not match gives null and leaves the colour alone.
    if (auto* colour = propertyFor<ColourProperty>(descriptor, ClassIds::SolidFill, baseIndex + 1))
        colour_ = colour->getValue();
}

NoFill::NoFill() = default;

NoFill::NoFill(ObjInputStream& in)
    : FillStyle(in)
{
}

NoFill::NoFill(const NoFill& other) = default;

ClassId NoFill::classId() const { return ClassIds::NoFill; }
NoFill::~NoFill() = default;

FillStyle* NoFill::clone() const { return new NoFill(*this); }
// Ignoring the colour keeps the shared empty fill the same for everyone who holds it.
void NoFill::setColour(COLORREF) {}

const COLORREF& NoFill::getColour() const
{
    // The colour is returned by reference, so it needs storage that outlives the call.
    static const COLORREF colour = fixedColour;
    return colour;
}

int NoFill::getKind() const { return FillKinds::None; }

NoFill& sharedNoFill()
{
    // Built on the first call and kept until the program ends; callers get a reference and must
    // not delete it.
    static NoFill fill;
    return fill;
}

std::string fillKindName(int kind)
{
    switch (kind) {
    case FillKinds::Solid: return gbText(u8"立体");
    case FillKinds::LinearGradient: return gbText(u8"线性变化");
    case FillKinds::RadialGradient: return gbText(u8"放射变化");
    case FillKinds::None: return gbText(u8"无");
    default: return gbText(u8"未知");
    }
}

ObjInputStream& readFillRef(ObjInputStream& in, FillStyle*& fill)
{
    fill = in.readOwnedOrNone<FillStyle>();
    return in;
}
