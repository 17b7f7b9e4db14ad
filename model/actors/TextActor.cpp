/*
 * Keeps a text in two states: the design text and font, which are streamed and edited as
 * properties, and the current ones, which resetScripts sets back to the design. A property change
 * of text, font or alignment stores the value and then goes through fitWidth, which asks widthFor
 * for the width and either resizes with mode Record or just announces. Widths are measured with a
 * font 1000 high and scaled to the actor's height. The inline setters of the header skip this
 * path, so their callers must call fitWidth when the width has to follow.
 */
#include "model/actors/TextActor.h"

#include "framework/ObjectFactory.h"
#include "framework/helpers/FontHelpers.h"
#include "framework/helpers/GeometryHelpers.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/fonts/Fonts.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/ScriptTable.h"
#include "model/scripts/ScriptText.h"
#include "platform/text/Gb2312.h"

#include <algorithm>

TAVU_REGISTER_CLASS(TextActor)

namespace {

constexpr LONG referenceHeight = 1000;

struct AlignmentName {
    std::int8_t mode;
    const char8_t* name;
};
constexpr AlignmentName alignmentNames[] = {
    {TextAlignments::Left, u8"左对齐"},    {TextAlignments::Centre, u8"居中对齐"},
    {TextAlignments::Right, u8"右对齐"},   {TextAlignments::Stretch, u8"拉伸"},
    {TextAlignments::AutoWidth, u8"自动宽度"},
};

// Sign-extends, so Left (-1) becomes 0xFFFFFFFF. Option and current value both pass through here
// and so have the same form, and the cast to a byte in applyProperty gives -1 again.
std::uint32_t optionValue(std::int8_t mode) { return std::uint32_t(std::int32_t(mode)); }

// A byte as a character code, widened as a signed char widens.
UINT signExtended(char byte) { return UINT(std::int32_t(static_cast<signed char>(byte))); }

} // namespace

LOGFONT defaultTextFont()
{
    LOGFONT font;
    font.lfHeight = 10;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    std::string("Arial").copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

void addAlignmentOptions(ChoiceProperty& choice, std::int8_t current, int count)
{
    // A count of 3 offers just left, centre and right; a count past the table is cut to its five
    // entries.
    count = std::clamp(count, 0, int(std::size(alignmentNames)));
    for (int i = 0; i < count; ++i)
        choice.addOption(optionValue(alignmentNames[i].mode), gbText(alignmentNames[i].name), optionValue(current));
}

TextActor::TextActor(const std::string& text, const COLORREF& colour, int x, int y, int width, int height)
    : ColouredShape(colour, x, y, width, height)
    , font_(defaultTextFont())
    , text_(text)
{
    // Gives the current text, font and style their first values; in a constructor the call runs
    // this class's version even for a derived object.
    resetScripts();
}

TextActor::TextActor(ObjInputStream& in)
    : ColouredShape(in)
{
}

TextActor::TextActor(const TextActor& other) = default;

ClassId TextActor::classId() const { return ClassIds::TextActor; }
TextActor::~TextActor() = default;

void TextActor::write(ObjOutputStream& out)
{
    ColouredShape::write(out);
    writeLogFont(out, font_);
    out << text_ << alignment_;
}

Pobject* TextActor::read(ObjInputStream& in)
{
    ColouredShape::read(in);
    readLogFont(in, font_);
    in >> text_ >> alignment_;
    in.check();
    return this;
}

void TextActor::description(std::string& out)
{
    std::string shapeText;
    ColouredShape::description(shapeText);
    out = formatText(gbText(u8"文字演员 %s：“%s”").c_str(), shapeText.c_str(), text_.c_str());
}

void TextActor::resetScripts()
{
    ColouredShape::resetScripts();
    currentFont_ = font_;
    currentStyle_ = getStyle();
    currentText_ = text_;
}

bool TextActor::acceptsActionKind(bool timed, int kind) const
{
    if (!timed && (kind == ActionKinds::SetText || kind == ActionKinds::SetFont || kind == ActionKinds::SetFontStyle))
        return true;
    return ColouredShape::acceptsActionKind(timed, kind);
}

void TextActor::appendProperties(PropertyList& list)
{
    ColouredShape::appendProperties(list);
    const ClassId owner = ClassIds::TextActor;
    appendProperty<StringProperty>(list, gbText(u8"文字"), gbText(u8"演员的文字内容"), owner, 1, text_, false);
    auto* choice = appendProperty<ChoiceProperty>(list, gbText(u8"对齐"), gbText(u8"决定对齐或文字的拉伸"), owner, 2);
    addAlignmentOptions(*choice, alignment_, int(std::size(alignmentNames)));
    appendProperty<FontProperty>(list, gbText(u8"字体"), gbText(u8"演员的字体和样式"), owner, 3, font_, false);
}

void TextActor::applyProperty(PropertyDescriptor& descriptor)
{
    const ClassId owner = ClassIds::TextActor;
    if (ownerClassIdOf(descriptor) != owner) {
        ColouredShape::applyProperty(descriptor);
        return;
    }
    if (auto* text = propertyFor<StringProperty>(descriptor, owner, 1)) {
        text_ = text->getValue();
        fitWidth();
    } else if (auto* choice = propertyFor<ChoiceProperty>(descriptor, owner, 2)) {
        if (const ChoiceOption* option = choice->selectedOption())
            setAlignment(std::int8_t(option->getValue()));
    } else if (auto* font = propertyFor<FontProperty>(descriptor, owner, 3)) {
        font_ = font->getValue();
        fitWidth();
        notifyChanged();
    }
}

Actor* TextActor::clone() const { return new TextActor(*this); }

void TextActor::setSize(int width, int height, int mode)
{
    // fitWidth comes here with a width that is already fitted, and fitting it again changes
    // nothing: with a natural width of 78, a left-aligned 50 becomes 78 and 78 stays 78.
    if (mode == Record)
        width = widthFor(width, height);
    ColouredShape::setSize(width, height, mode);
}

void TextActor::setCurrentFontStyle(std::uint8_t style)
{
    currentStyle_ = style;
    // The weight becomes one of two values, so a design weight of 600 is lost until resetScripts
    // copies the design font back.
    currentFont_.lfWeight = (style & FontStyleBits::Bold) ? FW_BOLD : FW_NORMAL;
    currentFont_.lfItalic = (style & FontStyleBits::Italic) ? 1 : 0;
    currentFont_.lfUnderline = (style & FontStyleBits::Underline) ? 1 : 0;
    currentFont_.lfStrikeOut = (style & FontStyleBits::StrikeOut) ? 1 : 0;
}

bool TextActor::isText() const { return true; }

std::uint8_t TextActor::getStyle() const { return styleByteOf(font_); }

void TextActor::setAlignment(std::int8_t mode)
{
    alignment_ = mode;
    fitWidth();
}

std::int8_t TextActor::alignment() const { return alignment_; }

int TextActor::measureWidth(HDC dc, const std::string& text, int height)
{
    SIZE extent;
    measureTextLine(dc, text, &extent, nullptr);
    // An extent of 3120 at height 25 gives 3120 * 25 / 1000 = 78.
    return roundToInt(double(extent.cx) * height / referenceHeight);
}

int TextActor::widthFor(int width, int height)
{
    const int requested = width > 0 ? width : 1;
    // Measured on a copy, so the design font keeps its own height and character set.
    LOGFONT font = font_;
    font.lfHeight = referenceHeight;
    font.lfCharSet = DEFAULT_CHARSET;
    const SIZE measured = measureTextExtent(font, text_, text_.size());
    // An actor without width could not be picked on the stage.
    const int natural = std::max(1, roundToInt(double(measured.cx) * height / referenceHeight));
    // With a natural width of 78, a request of 50 gives 78 for the aligned modes and auto width
    // but 50 for stretch; a request of 120 gives 120 for the aligned modes and stretch but 78 for
    // auto width.
    switch (alignment_) {
    case TextAlignments::Left:
    case TextAlignments::Centre:
    case TextAlignments::Right: return std::max(requested, natural);
    case TextAlignments::AutoWidth: return natural;
    default: return requested;
    }
}

void TextActor::fitWidth()
{
    const int width = widthFor(width_, height_);
    // With the width unchanged there is no resize to record, but the text, font or mode may still
    // differ, so the change is announced on its own.
    if (width != width_)
        setSize(width, height_, Record);
    else
        notifyChanged();
}

ScriptTable* TextActor::releaseFirstScriptTable()
{
    return scriptTables_.empty() ? nullptr : scriptTables_.release(0);
}

void measureTextLine(HDC dc, const std::string& text, SIZE* extent, POINT* firstOffset)
{
    if (text.empty()) {
        *extent = SIZE{1, 20};
        if (firstOffset)
            *firstOffset = POINT{1, 0};
        return;
    }
    *extent = SIZE{};
    GetTextExtentPoint32A(dc, text.data(), int(std::min<std::size_t>(text.size(), 0x7FFFFFFF)), extent);
    ABC first;
    ABC last;
    // GDI gives ABC widths for TrueType fonts only; when a call fails, the extent keeps the
    // spacing on that side. An extent of 500 with A 12 and C -5 becomes 500 - 12 + 5 = 493.
    const bool haveFirst = GetCharABCWidthsA(dc, signExtended(text.front()), signExtended(text.front()), &first);
    const bool haveLast = GetCharABCWidthsA(dc, signExtended(text.back()), signExtended(text.back()), &last);
    if (haveFirst)
        extent->cx -= first.abcA;
    if (haveLast)
        extent->cx -= last.abcC;
    if (firstOffset)
        *firstOffset = POINT{haveFirst ? first.abcA : 0, 0};
}

TextActor* readTextActorRef(ObjInputStream& in) { return in.readOwnedOrNone<TextActor>(); }
