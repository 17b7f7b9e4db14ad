#pragma once
// A paragraph of text wrapped into lines that fit the actor's width. The font, colour
// and alignment live in an inner text actor that it owns (its text stays empty); the
// design text is kept as the wrapped lines, where a line may end with CR LF at a
// line break of the text.

#include "model/actors/ShapeActor.h"

#include <memory>
#include <string>
#include <vector>

class TextActor;

class MultiLineTextActor : public ShapeActor {
public:
    // The inner actor has the colour and rectangle, left alignment; one sample line.
    MultiLineTextActor(const COLORREF& colour, int x, int y, int width, int height);
    explicit MultiLineTextActor(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    // Destroys the inner actor (its observers are told).
    ~MultiLineTextActor() override;

    // "多行文字  <actor text>".
    void description(std::string& out) override;
    // The actor's reset, the current lines from the design lines, then the inner reset.
    void resetScripts() override;
    // The untimed kinds 32, 33 and 34 and the timed kind 6 (font height); not the timed
    // kind 7 (rotation).
    bool acceptsActionKind(bool timed, int kind) const override;
    // The actor's, then the text, the alignment and the font.
    void appendProperties(PropertyList& list) override;
    void applyProperty(PropertyDescriptor& descriptor) override;
    // The inner actor takes the colour; the stage scene is played again to the current
    // time, so the actor shows its state then; announces.
    void setColour(COLORREF colour) override;
    // On this actor and on the inner one; announces.
    void setRotation(std::int16_t value) override;
    // On this actor and on the inner one, whose jitter the stream keeps.
    void setJitter(std::uint8_t value) override;
    void setProperty(int id, std::int16_t value) override;
    void setCurrentFontStyle(std::uint8_t style) override;
    // Kind 6 is the inner actor's current font height; kind 7 is set on both actors.
    void setCurrentProperty(int id, std::int16_t value) override;
    std::int16_t getCurrentProperty(int id) const override;

    // The inner actor's colours; the argument is ignored.
    COLORREF currentColourRef(const COLORREF* colour) const override;
    const COLORREF& getColour() const override;
    void setCurrentColour(const COLORREF& colour) override;
    COLORREF& currentColour() override;
    bool isText() const override;

    // The design lines as one text: a blank after each line but the last and those
    // holding CR LF.
    virtual void joinedText(std::string& out) const;
    // The inner actor's alignment; announces.
    virtual void setAlignment(std::int8_t mode);
    virtual std::int8_t alignment() const;
    // Wraps the text into out in the inner actor's font at 97 % of the design width;
    // grows the design height (recorded for undo) when the lines need more room.
    virtual bool wrapText(const std::string& text, std::vector<std::string>& out);

    TextActor& inner() const { return *inner_; }
    const std::vector<std::string>& getLines() const { return lines_; }
    std::vector<std::string>& lines() { return lines_; }
    const std::vector<std::string>& getCurrentLines() const { return currentLines_; }
    void setCurrentLines(const std::vector<std::string>& lines) { currentLines_ = lines; }

    // The one line of a new actor (179 bytes, with a CR LF inside).
    static const std::string& sampleText();

private:
    void setInner(TextActor* inner);

    std::unique_ptr<TextActor> inner_; // never none
    std::vector<std::string> lines_;
    std::vector<std::string> currentLines_;
};

// Lines as one text, as MultiLineTextActor::joinedText joins its own.
void joinLines(const std::vector<std::string>& lines, std::string& out);

// Writes each line as a string; a presentation stream gets it without its first CR and
// the byte after it (only the CR when it ends the line): the player breaks lines itself.
void writeTextLines(ObjOutputStream& out, const std::vector<std::string>& lines);

// A non-owning object reference, kept when it is a multi-line text actor; an object of
// another class is discarded and reads as none.
MultiLineTextActor* readMultiLineTextActorRef(ObjInputStream& in);
