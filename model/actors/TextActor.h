#pragma once
// A single line of text drawn at the actor's height in its colour (the coloured shape's
// fill), in a design font, with an alignment mode that decides how the width follows
// the text. Actions change the current text and the current font style.

#include "model/actors/ColouredShape.h"
#include "platform/gdi/Gdi.h"

#include <cstdint>
#include <string>

// Alignment modes, stored as they are.
namespace TextAlignments {
constexpr std::int8_t Left = -1;
constexpr std::int8_t Centre = 0;
constexpr std::int8_t Right = 1;
constexpr std::int8_t Stretch = 100;   // the text is stretched to the width given
constexpr std::int8_t AutoWidth = 101; // the width is the text's natural width
} // namespace TextAlignments

class TextActor : public ColouredShape {
public:
    // Arial at 10 points, regular; centred.
    TextActor(const std::string& text, const COLORREF& colour, int x, int y, int width, int height);
    explicit TextActor(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~TextActor() override;

    // "文字演员 <shape text>：“<text>”".
    void description(std::string& out) override;
    // Also: the current font, style and text become the design ones.
    void resetScripts() override;
    // Also the untimed kinds 31, 33 and 34 (text and font actions).
    bool acceptsActionKind(bool timed, int kind) const override;
    // The shape's, then the text, the alignment and the font.
    void appendProperties(PropertyList& list) override;
    void applyProperty(PropertyDescriptor& descriptor) override;
    Actor* clone() const override;
    // A hand resize (mode Record) takes the width widthFor gives; undo and redo take
    // the recorded width.
    void setSize(int width, int height, int mode) override;
    // The current style, and the current font's weight, italic, underline and
    // strike-out set or cleared by its bits.
    void setCurrentFontStyle(std::uint8_t style) override;
    bool isText() const override;

    // The style byte of the design font.
    virtual std::uint8_t getStyle() const;
    // Stores the mode, then fitWidth.
    virtual void setAlignment(std::int8_t mode);
    virtual std::int8_t alignment() const;
    // Stores the mode without fitting the width.
    void storeAlignment(std::int8_t mode) { alignment_ = mode; }
    // The width of text drawn height pixels high, measured on a device context whose
    // font was made at the reference height 1000.
    virtual int measureWidth(HDC dc, const std::string& text, int height);
    // The width the actor takes for a requested width at a height, by its alignment:
    // at least the natural width of the design text (left, centre, right), exactly it
    // (auto width) or the request (stretch). The natural width is at least 1.
    virtual int widthFor(int width, int height);
    // Resizes to widthFor the design size (recorded for undo), or announces the change.
    virtual void fitWidth();

    const std::string& getText() const { return text_; }
    // Stores without announcing or resizing.
    void setText(const std::string& text) { text_ = text; }
    const std::string& getCurrentText() const { return currentText_; }
    void setCurrentText(const std::string& text) { currentText_ = text; }
    const LOGFONT& getFont() const { return font_; }
    // Stores without announcing or resizing.
    void setFont(const LOGFONT& font) { font_ = font; }
    const LOGFONT& getCurrentFont() const { return currentFont_; }
    LOGFONT& currentFont() { return currentFont_; }
    std::uint8_t getCurrentStyle() const { return currentStyle_; }

    // Takes the first script table off this actor for the caller (none when it has no
    // tables); older files kept a multi-line actor's scripts on its inner text actor.
    ScriptTable* releaseFirstScriptTable();

protected:
    TextActor(const TextActor& other);

private:
    LOGFONT currentFont_;
    LOGFONT font_;
    std::string currentText_;
    std::string text_;
    std::uint8_t currentStyle_ = 0;
    std::int8_t alignment_ = TextAlignments::Centre;
};

// The extent of a text in the device context's font, without the first byte's A width
// and the last byte's C width (each byte asked for as a sign-extended character code);
// firstOffset, when given, is (A width of the first byte, 0), or (0, 0) when the font
// gave none. An empty text measures 1 x 20 with the offset (1, 0).
void measureTextLine(HDC dc, const std::string& text, SIZE* extent, POINT* firstOffset);

// The design font of a new text actor: Arial, 10 points, regular, character set 1.
LOGFONT defaultTextFont();

// The alignment choice of a property page: the options of the modes from first to last
// in the order left, centre, right, stretch, auto width.
void addAlignmentOptions(ChoiceProperty& choice, std::int8_t current, int count);

// An owning object reference, kept when it is a text actor; an object of another class
// is discarded and reads as none.
TextActor* readTextActorRef(ObjInputStream& in);
