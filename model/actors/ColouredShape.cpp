/*
 * Holds a shape's fill and line styles with its animated current colour, saves and loads them, and
 * offers colour and outline width as editable properties. The design colour lives in the styles
 * and is found through getColour(); resetScripts() copies it into currentColour_, which can then
 * change without touching the styles. The shape owns both styles, so copying clones them and
 * replacing one deletes the old. Loading picks its layout from the stream version and may move an
 * old outline byte from the fill to a line.
 */
#include "model/actors/ColouredShape.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/scripts/ScriptText.h"
#include "model/styles/FillStyle.h"
#include "model/styles/LineStyle.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/SysColors.h"

TAVU_REGISTER_CLASS(ColouredShape)

namespace {

// Choices run from 0 (no outline) to 15, so the widest outline the property can set is 15 × 20 =
// 300 twentieths, or 15 pixels.
constexpr int OutlineChoices = 16;
constexpr int OutlineStep = 20; // twentieths of a pixel per choice

// A fill read from a file of versions 97 to 99, where shapes could refer to one fill
// object: the first shape keeps it, every later one gets a copy.
FillStyle* readPossiblySharedFill(ObjInputStream& in)
{
    Pobject* object = in.readObject();
    auto* fill = dynamic_cast<FillStyle*>(object);
    // The cast gives null both for an absent object and for one of another class; either way the
    // shape gets no fill from here.
    if (!fill) {
        in.discard(object);
        return nullptr;
    }
    // The first shape to read the object raises its count to 1 below, so a second reference to the
    // same object finds 1 and takes a copy. Without this, two shapes would delete the same fill.
    if (fill->getShareCount() >= 1) {
        FillStyle* copy = fill->clone();
        copy->setShareCount(1);
        return copy;
    }
    in.claim(fill);
    fill->setShareCount(fill->getShareCount() + 1);
    return fill;
}

} // namespace

ColouredShape::ColouredShape(const COLORREF& colour, int x, int y, int width, int height)
    : ShapeActor(x, y, width, height)
    , currentColour_(colour)
    , fill_(std::make_unique<SolidFill>(colour))
{
}

ColouredShape::ColouredShape(ObjInputStream& in)
    : ShapeActor(in)
{
}

ColouredShape::ColouredShape(const ColouredShape& other)
    : ShapeActor(other)
    , currentColour_(other.currentColour_)
    , fill_(other.fill_ ? other.fill_->clone() : nullptr)
    , line_(other.line_ ? other.line_->clone() : nullptr)
{
}

ClassId ColouredShape::classId() const { return ClassIds::ColouredShape; }

void ColouredShape::write(ObjOutputStream& out)
{
    ShapeActor::write(out);
    out.writeObject(fill_.get());
    out.writeObject(line_.get());
}

Pobject* ColouredShape::read(ObjInputStream& in)
{
    ShapeActor::read(in);
    // Both styles are emptied first, because layouts before version 99 hold no line record and
    // would otherwise leave an earlier line in place.
    fill_.reset();
    line_.reset();
    const int version = in.getVersion(-1);
    if (version < 97) {
        std::uint32_t colour = 0;
        in >> colour;
        fill_ = std::make_unique<SolidFill>(colour);
    } else if (version < 100) {
        fill_.reset(readPossiblySharedFill(in));
    } else {
        FillStyle* fill = nullptr;
        readFillRef(in, fill);
        fill_.reset(fill);
    }
    if (version >= 99) {
        LineStyle* line = nullptr;
        readLineRef(in, line);
        line_.reset(line);
    }
    // A shape draws with at least one style.
    if (!fill_ && !line_)
        fill_ = std::make_unique<SolidFill>(0);
    return this;
}

ColouredShape::~ColouredShape() = default;

void ColouredShape::description(std::string& out)
{
    std::string actorText;
    ShapeActor::description(actorText);
    const COLORREF colour = currentColourRef(nullptr);
    // COLORREF keeps red in its lowest byte, so a resolved colour of 0x000080FF prints as (255,
    // 128, 0).
    out = formatText(gbText(u8"%s 颜色：（%d, %d, %d）").c_str(), actorText.c_str(), int(GetRValue(colour)),
                     int(GetGValue(colour)), int(GetBValue(colour)));
}

void ColouredShape::resetScripts()
{
    ShapeActor::resetScripts();
    currentColour_ = getColour();
}

void ColouredShape::appendProperties(PropertyList& list)
{
    ShapeActor::appendProperties(list);
    const ClassId owner = ClassIds::ColouredShape;
    appendProperty<ColourProperty>(list, gbText(u8"颜色"), gbText(u8"演员的颜色"), owner, 1, getColour());
    if (!line_)
        return;
    auto* outline = appendProperty<ChoiceProperty>(list, gbText(u8"轮廓宽度"), gbText(u8"线的厚度"), owner, 2);
    // Integer division rounds down: a width of 60 selects choice 3, and so does 70.
    const auto current = std::uint32_t(line_->getWidth() / OutlineStep);
    outline->addOption(0, gbText(u8"已填充，无轮廓"), current);
    for (int value = 1; value < OutlineChoices; ++value)
        outline->addOption(std::uint32_t(value), std::to_string(value), current);
}

void ColouredShape::applyProperty(PropertyDescriptor& descriptor)
{
    const ClassId owner = ClassIds::ColouredShape;
    // Property indices count per owner class, so a descriptor of another owner goes up to the base
    // before index 1 or 2 is tested.
    if (ownerClassIdOf(descriptor) != owner) {
        ShapeActor::applyProperty(descriptor);
        return;
    }
    if (auto* colour = propertyFor<ColourProperty>(descriptor, owner, 1)) {
        setColour(colour->getValue());
        return;
    }
    auto* outline = propertyFor<ChoiceProperty>(descriptor, owner, 2);
    const ChoiceOption* option = outline ? outline->selectedOption() : nullptr;
    if (!option)
        return;
    // Choice 3 becomes a width of 60, the reverse of the division in appendProperties().
    const auto width = std::int16_t(option->getValue() * OutlineStep);
    if (width == 0) {
        // Removing the outline of an outline-only shape would leave it without styles.
        if (!fill_)
            return;
        setLine(nullptr);
    } else {
        // A shape without a line gets a black solid one; an existing line keeps its kind and
        // colour and changes its width alone.
        if (!line_)
            setLine(new SolidLine(width, 0));
        line_->setWidth(width);
    }
    notifyChanged();
}

void ColouredShape::setColour(COLORREF colour)
{
    if (!fill_)
        return;
    fill_->setColour(colour);
    notifyChanged();
}

bool ColouredShape::hasSingleColour() const
{
    if (line_)
        return !fill_ && line_->getKind() == LineKinds::Solid;
    // With neither style this asks the shared empty fill, so no null check is needed.
    return effectiveStyle().getKind() == FillKinds::Solid;
}

COLORREF ColouredShape::currentColourRef(const COLORREF* colour) const
{
    return resolveColour(colour ? *colour : currentColour_);
}

// Copy the result before replacing a style, since the reference may point into the fill or line.
const COLORREF& ColouredShape::getColour() const
{
    if (fill_)
        return fill_->getColour();
    if (auto* solid = dynamic_cast<const SolidLine*>(line_.get()))
        return solid->getColour();
    return currentColour_;
}

void ColouredShape::setCurrentColour(const COLORREF& colour) { currentColour_ = colour; }
COLORREF& ColouredShape::currentColour() { return currentColour_; }

void ColouredShape::readLegacyOutline(ObjInputStream& in)
{
    std::uint8_t width = 0;
    in >> width;
    if (width == 0)
        return;
    // Taken while the fill still exists, because getColour() looks there first. The line is set
    // before the fill goes, so the shape is not left without a style; a byte of 3 gives a width of
    // 60.
    const COLORREF colour = getColour();
    setLine(new SolidLine(std::int16_t(width * OutlineStep), colour));
    dropReadFill(in);
}

void ColouredShape::dropReadFill(ObjInputStream& in)
{
    // Ownership leaves the smart pointer first. If letGo() returns true the stream keeps the
    // object; otherwise it is deleted here, so it has one owner in both cases.
    FillStyle* fill = fill_.release();
    if (fill && !in.letGo(fill))
        delete fill;
}

void ColouredShape::dropReadLine(ObjInputStream& in)
{
    LineStyle* line = line_.release();
    if (line && !in.letGo(line))
        delete line;
}

bool ColouredShape::hasFill() const { return fill_ != nullptr; }

void ColouredShape::setFill(FillStyle* fill)
{
    // Passing the fill already held must do nothing: reset() with the same pointer would delete it
    // and keep a dangling pointer.
    if (fill != fill_.get())
        fill_.reset(fill);
}

bool ColouredShape::hasLine() const { return line_ != nullptr; }
// Check hasLine() before changing the result, as the empty line is shared between shapes.
LineStyle& ColouredShape::getLine() const { return line_ ? *line_ : sharedNoLine(); }

void ColouredShape::setLine(LineStyle* line)
{
    if (line != line_.get())
        line_.reset(line);
}

FillStyle& ColouredShape::effectiveStyle() const { return fill_ ? *fill_ : sharedNoFill(); }
