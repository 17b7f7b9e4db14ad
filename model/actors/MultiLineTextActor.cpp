#include "model/actors/MultiLineTextActor.h"

#include "framework/ObjectFactory.h"
#include "framework/helpers/FontHelpers.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "model/actors/TextActor.h"
#include "model/fonts/Fonts.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/ScriptTable.h"
#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

TAVU_REGISTER_CLASS(MultiLineTextActor)

namespace {

constexpr std::int16_t FontHeight = 6; // the animated property of the inner font's height
const std::string lineBreak = "\r\n";

bool isBlank(char c) { return c == ' '; }
// Bytes that no double-byte character holds, so that no character spans them.
bool isSeparator(char c) { return c == ' ' || c == '\r' || c == '\n'; }

// The widths that wrapping asks for, as measureTextExtent gives them, for pieces of one
// text that start and end next to a blank, CR or LF (or at an end of the text). A text
// is as wide as the sum of its characters' advances, and no character spans such a
// byte; so each word is measured once and a piece's extent is the difference of two
// running sums.
class PieceMeasure {
public:
    PieceMeasure(const LOGFONT& font, const std::string& text)
        : measure_(font)
        , text_(text)
        , sums_(text.size() + 1, 0)
    {
        const std::size_t n = text.size();
        for (std::size_t start = 0; start < n;) {
            std::size_t end = start + 1;
            if (!isSeparator(text[start]))
                while (end < n && !isSeparator(text[end]))
                    ++end;
            sums_[end] = sums_[start] + extentOf(start, end);
            start = end;
        }
    }

    LONG width(std::size_t start, std::size_t end)
    {
        if (end <= start)
            return 1;
        return LONG(sums_[end] - sums_[start]) - widths(text_[start]).abcA - widths(text_[end - 1]).abcC;
    }

    LONG lineHeight() const { return measure_.textExtent("a", 1).cy; }

private:
    std::int64_t extentOf(std::size_t start, std::size_t end)
    {
        const bool single = end == start + 1;
        auto& cached = separatorExtents_[(unsigned char)text_[start]];
        if (single && cached)
            return *cached;
        SIZE extent;
        GetTextExtentPoint32A(measure_.dc(), text_.data() + start, int(end - start), &extent);
        if (single)
            cached = extent.cx;
        return extent.cx;
    }

    // The byte's ABC widths as measureTextExtent asks for them; zero when the font has none.
    const ABC& widths(char byte)
    {
        auto& cached = byteWidths_[(unsigned char)byte];
        if (!cached) {
            ABC abc;
            const UINT code = (unsigned char)byte;
            if (!GetCharABCWidthsA(measure_.dc(), code, code, &abc))
                abc = ABC{};
            cached = abc;
        }
        return *cached;
    }

    FontMeasure measure_;
    const std::string& text_;
    std::vector<std::int64_t> sums_; // at the piece ends only
    std::array<std::optional<std::int64_t>, 256> separatorExtents_;
    std::array<std::optional<ABC>, 256> byteWidths_;
};

// Line by line: up to and including the first CR LF of the rest; leading blanks off (a
// line of blanks only stays whole); cut before the last blank while too wide and a
// blank is left to cut at. Every line keeps at least one byte, so a wide line of
// blanks only is cut into narrower ones. Answers the number of lines.
std::size_t wrapLines(const LOGFONT& font, int wrapWidth, const std::string& text, std::vector<std::string>& out,
                      LONG& lineHeight)
{
    PieceMeasure measure(font, text);
    lineHeight = measure.lineHeight();
    const std::size_t n = text.size();
    constexpr std::size_t none = std::string::npos;
    // lastBlank[i]: the position of the last blank before i.
    std::vector<std::size_t> lastBlank(n + 1, none);
    for (std::size_t i = 0; i < n; ++i)
        lastBlank[i + 1] = isBlank(text[i]) ? i : lastBlank[i];

    std::size_t rest = 0;
    std::size_t nextBreak = text.find(lineBreak);
    while (rest < n) {
        if (nextBreak != none && nextBreak < rest)
            nextBreak = text.find(lineBreak, rest);
        const std::size_t lineEnd = nextBreak == none ? n : nextBreak + lineBreak.size();
        std::size_t start = rest;
        while (start < lineEnd && isBlank(text[start]))
            ++start;
        if (start == lineEnd)
            start = rest;
        std::size_t end = lineEnd;
        while (measure.width(start, end) > wrapWidth) {
            const std::size_t blank = lastBlank[end];
            if (blank == none || blank <= start)
                break;
            end = blank;
        }
        out.push_back(text.substr(start, end - start));
        rest = end;
    }
    return out.size();
}

// Lines of files before version 81 lose their outer blanks; an empty line stands for a
// line break (a paragraph break after the first line).
std::string tidiedOldLine(const std::string& line, bool first)
{
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos)
        return first ? lineBreak : lineBreak + lineBreak;
    const std::size_t end = line.find_last_not_of(' ');
    return line.substr(start, end - start + 1);
}

std::string withoutFirstBreak(std::string line)
{
    const std::size_t cr = line.find('\r');
    if (cr != std::string::npos)
        line.erase(cr, cr + 1 < line.size() ? 2 : 1);
    return line;
}

} // namespace

const std::string& MultiLineTextActor::sampleText()
{
    static const std::string text = "This text wraps to the width of its actor. Write your own words in the properties "
                                    "of the actor and they fill as many lines as they need.\r\nA new line starts after "
                                    "every line break.";
    return text;
}

MultiLineTextActor::MultiLineTextActor(const COLORREF& colour, int x, int y, int width, int height)
    : ShapeActor(x, y, width, height)
    , lines_{sampleText()}
{
    setInner(new TextActor("", colour, x, y, width, height));
    inner_->storeAlignment(TextAlignments::Left);
    resetScripts();
}

MultiLineTextActor::MultiLineTextActor(ObjInputStream& in)
    : ShapeActor(in)
{
    // The reader replaces it; the actor is never without one.
    setInner(new TextActor("", 0, 0, 0, 0, 0));
}

ClassId MultiLineTextActor::classId() const { return ClassIds::MultiLineTextActor; }

MultiLineTextActor::~MultiLineTextActor()
{
    if (inner_)
        inner_.release()->destroy();
}

void MultiLineTextActor::setInner(TextActor* inner)
{
    if (inner_)
        inner_.release()->destroy();
    inner_.reset(inner);
}

void MultiLineTextActor::write(ObjOutputStream& out)
{
    ShapeActor::write(out);
    out.writeObject(inner_.get());
    out << out.fitted<std::uint16_t>(lines_.size());
    writeTextLines(out, lines_);
}

Pobject* MultiLineTextActor::read(ObjInputStream& in)
{
    ShapeActor::read(in);
    const int version = in.getVersion(-1);
    if (TextActor* inner = readTextActorRef(in)) {
        setInner(inner);
    } else {
        // No forwarded operation may meet a missing inner actor.
        setInner(new TextActor("", 0, x_, y_, width_, height_));
        inner_->storeAlignment(TextAlignments::Left);
        inner_->setJitter(jitter_);
    }
    if (version < 48) {
        // Older files kept the scripts on the inner actor.
        if (ScriptTable* table = inner_->releaseFirstScriptTable()) {
            scriptTables_.push_back(table);
            table->setTriggerActorOfAll(this);
        }
    }
    lines_.clear();
    std::uint16_t count = 0;
    in >> count;
    for (std::uint16_t i = 0; i < count; ++i) {
        in.check();
        std::string line;
        in >> line;
        lines_.push_back(version < 81 ? tidiedOldLine(line, i == 0) : std::move(line));
    }
    in.check();
    jitter_ = inner_->getJitter();
    return this;
}

void MultiLineTextActor::description(std::string& out)
{
    std::string actorText;
    ShapeActor::description(actorText);
    out = gbText(u8"多行文字  ") + actorText;
}

void MultiLineTextActor::resetScripts()
{
    ShapeActor::resetScripts();
    currentLines_ = lines_;
    inner_->resetScripts();
}

bool MultiLineTextActor::acceptsActionKind(bool timed, int kind) const
{
    if (!timed && (kind == ActionKinds::SetMultiLineText || kind == ActionKinds::SetFont ||
                   kind == ActionKinds::SetFontStyle))
        return true;
    if (timed && kind == FontHeight)
        return true;
    if (timed && kind == ActorProperties::Rotation)
        return false;
    return ShapeActor::acceptsActionKind(timed, kind);
}

void MultiLineTextActor::appendProperties(PropertyList& list)
{
    ShapeActor::appendProperties(list);
    const ClassId owner = ClassIds::MultiLineTextActor;
    std::string text;
    joinedText(text);
    appendProperty<StringProperty>(list, gbText(u8"文字"), gbText(u8"演员的文字内容"), owner, 1, text, true);
    auto* choice = appendProperty<ChoiceProperty>(list, gbText(u8"对齐"), gbText(u8"决定对齐或文字的拉伸"), owner, 2);
    addAlignmentOptions(*choice, alignment(), 3);
    appendProperty<FontProperty>(list, gbText(u8"字体"), gbText(u8"多行文字演员字体、高度和样式"), owner, 3,
                                 inner_->getFont(), true);
}

void MultiLineTextActor::applyProperty(PropertyDescriptor& descriptor)
{
    const ClassId owner = ClassIds::MultiLineTextActor;
    if (ownerClassIdOf(descriptor) != owner) {
        ShapeActor::applyProperty(descriptor);
        return;
    }
    if (auto* text = propertyFor<StringProperty>(descriptor, owner, 1)) {
        wrapText(text->getValue(), lines_);
        notifyChanged();
    } else if (auto* choice = propertyFor<ChoiceProperty>(descriptor, owner, 2)) {
        if (const ChoiceOption* option = choice->selectedOption())
            setAlignment(std::int8_t(option->getValue()));
    } else if (auto* font = propertyFor<FontProperty>(descriptor, owner, 3)) {
        inner_->setFont(font->getValue());
        std::string joined;
        joinedText(joined);
        wrapText(joined, lines_);
        notifyChanged();
    }
}

void MultiLineTextActor::setColour(COLORREF colour)
{
    inner_->setColour(colour);
    // Resetting empties the scripts that act now, so showing the state at the current
    // time takes the stage's whole replay when the actor stands in it.
    ProductionManager* manager = ProductionManager::instance();
    Scene* stage = manager ? manager->getStage() : nullptr;
    if (stage && findScene() == stage) {
        manager->applyViewSettings(stage);
    } else {
        resetScripts();
        advanceTo(manager ? manager->getCurrentTime() : 0);
    }
    notifyChanged();
}

void MultiLineTextActor::setRotation(std::int16_t value)
{
    ShapeActor::setRotation(value);
    inner_->setRotation(value);
    notifyChanged();
}

void MultiLineTextActor::setJitter(std::uint8_t value)
{
    ShapeActor::setJitter(value);
    inner_->setJitter(value);
}

void MultiLineTextActor::setProperty(int id, std::int16_t value)
{
    if (id == ActorProperties::Jitter)
        setJitter(std::uint8_t(value));
    else
        ShapeActor::setProperty(id, value);
}

void MultiLineTextActor::setCurrentFontStyle(std::uint8_t style) { inner_->setCurrentFontStyle(style); }

void MultiLineTextActor::setCurrentProperty(int id, std::int16_t value)
{
    if (id == FontHeight) {
        inner_->currentFont().lfHeight = value;
        return;
    }
    if (id == ActorProperties::Rotation)
        inner_->setCurrentProperty(id, value);
    ShapeActor::setCurrentProperty(id, value);
}

std::int16_t MultiLineTextActor::getCurrentProperty(int id) const
{
    if (id == FontHeight)
        return std::int16_t(inner_->getCurrentFont().lfHeight);
    return ShapeActor::getCurrentProperty(id);
}

COLORREF MultiLineTextActor::currentColourRef(const COLORREF*) const { return inner_->currentColourRef(nullptr); }
const COLORREF& MultiLineTextActor::getColour() const { return inner_->getColour(); }
void MultiLineTextActor::setCurrentColour(const COLORREF& colour) { inner_->setCurrentColour(colour); }
COLORREF& MultiLineTextActor::currentColour() { return inner_->currentColour(); }
bool MultiLineTextActor::isText() const { return true; }

void MultiLineTextActor::joinedText(std::string& out) const { joinLines(lines_, out); }

void joinLines(const std::vector<std::string>& lines, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += lines[i];
        if (i + 1 < lines.size() && lines[i].find(lineBreak) == std::string::npos)
            out += ' ';
    }
}

void MultiLineTextActor::setAlignment(std::int8_t mode)
{
    inner_->setAlignment(mode);
    notifyChanged();
}

std::int8_t MultiLineTextActor::alignment() const { return inner_->alignment(); }

bool MultiLineTextActor::wrapText(const std::string& text, std::vector<std::string>& out)
{
    out.clear();
    const int width = width_;
    const int height = height_;
    LOGFONT font = inner_->getFont();
    font.lfHeight = -pointsToPixels(font.lfHeight);
    LONG lineHeight = 0;
    const std::size_t count = wrapLines(font, width * 97 / 100, text, out, lineHeight);
    const std::int64_t needed = std::int64_t(lineHeight) * std::int64_t(count) * 105 / 100;
    // The height field holds at most 32767: more would wrap around to a negative height.
    if (needed > height)
        setSize(width, int(std::min<std::int64_t>(needed, std::numeric_limits<std::int16_t>::max())), Record);
    return true;
}

void writeTextLines(ObjOutputStream& out, const std::vector<std::string>& lines)
{
    const bool presentation = out.getMagic() == PresentationMagic;
    for (const std::string& line : lines)
        out << (presentation ? withoutFirstBreak(line) : line);
}

MultiLineTextActor* readMultiLineTextActorRef(ObjInputStream& in) { return in.readRefOrDiscard<MultiLineTextActor>(); }
