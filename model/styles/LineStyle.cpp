/*
 * Holds the outline style a shape carries and moves it to and from object streams. The base keeps
 * the width, and the solid line adds a colour after it, so both halves of a record must be read in
 * the order they were written. Copies go through clone(), which keeps the concrete class when only
 * a LineStyle pointer is at hand.
 */
#include "model/styles/LineStyle.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/SysColors.h"

TAVU_REGISTER_CLASS(NoLine)
TAVU_REGISTER_CLASS(SolidLine)

LineStyle::LineStyle(std::int16_t width)
    : width_(width)
{
}

LineStyle::LineStyle(ObjInputStream& in)
    : Pobject(in)
{
}

LineStyle::LineStyle(const LineStyle& other) = default;

void LineStyle::write(ObjOutputStream& out) { out << width_; }

Pobject* LineStyle::read(ObjInputStream& in)
{
    in >> width_;
    return this;
}

LineStyle::~LineStyle() = default;

void LineStyle::setWidth(std::int16_t width) { width_ = width; }
std::int16_t LineStyle::getWidth() const { return width_; }

NoLine::NoLine()
    : LineStyle(0)
{
}

NoLine::NoLine(ObjInputStream& in)
    : LineStyle(in)
{
}

NoLine::NoLine(const NoLine& other) = default;

ClassId NoLine::classId() const { return ClassIds::NoLine; }
NoLine::~NoLine() = default;

LineStyle* NoLine::clone() const { return new NoLine(*this); }
int NoLine::getKind() const { return LineKinds::None; }

SolidLine::SolidLine(std::int16_t width, COLORREF colour)
    : LineStyle(width)
    , colour_(colour)
{
}

SolidLine::SolidLine(ObjInputStream& in)
    : LineStyle(in)
{
}

SolidLine::SolidLine(const SolidLine& other) = default;

ClassId SolidLine::classId() const { return ClassIds::SolidLine; }

void SolidLine::write(ObjOutputStream& out)
{
    LineStyle::write(out);
    // The resolved colour goes to the stream, so a line read back holds what resolveColour
    // returned at saving time, not necessarily the value set here.
    out << std::uint32_t(resolveColour(colour_));
}

Pobject* SolidLine::read(ObjInputStream& in)
{
    LineStyle::read(in);
    // Read through a fixed 32-bit variable to match the width that write() puts out.
    std::uint32_t colour = 0;
    in >> colour;
    colour_ = colour;
    return this;
}

SolidLine::~SolidLine() = default;

LineStyle* SolidLine::clone() const { return new SolidLine(*this); }
int SolidLine::getKind() const { return LineKinds::Solid; }
const COLORREF& SolidLine::getColour() const { return colour_; }
void SolidLine::setColour(COLORREF colour) { colour_ = colour; }

NoLine& sharedNoLine()
{
    // Built on the first call and kept until the program ends. Callers get a reference to the same
    // object, so a width set through it shows in every shape that answers with it.
    static NoLine line;
    return line;
}

std::string lineKindName(int kind)
{
    switch (kind) {
    case LineKinds::Solid: return gbText(u8"立体");
    case LineKinds::None: return gbText(u8"无");
    default: return gbText(u8"未知");
    }
}

ObjInputStream& readLineRef(ObjInputStream& in, LineStyle*& line)
{
    line = in.readOwnedOrNone<LineStyle>();
    return in;
}
