#pragma once
// The splitters of texts into letter actors. The character splitter makes one text
// actor per character: a single byte, or a GB2312 pair of a lead and a trail byte,
// placed where the text draws it.

#include "framework/OwnedPtrVector.h"
#include "framework/streams/Pobject.h"
#include "platform/gdi/GdiText.h"

#include <string>

class Actor;
class TextActor;

class TextSplitter : public Pobject {
public:
    TextSplitter() = default;
    explicit TextSplitter(ObjInputStream& in);

    ClassId classId() const override;
    ~TextSplitter() override;
};

class CharacterSplitter : public TextSplitter {
public:
    CharacterSplitter() = default;
    explicit CharacterSplitter(ObjInputStream& in);

    ClassId classId() const override;
    ~CharacterSplitter() override;

    // Appends the letters of the text to list in text order: each in the text's colour,
    // font and design brightness, as high as the text, as wide as the character's B
    // width, after the previous one's advance (A of the next character included). The
    // widths are measured in the text's font made as high as the text; a character the
    // font gives no ABC widths for takes its extent as B.
    virtual void split(OwnedPtrVector<Actor>& list, const TextActor& text) const;

protected:
    // The ABC widths of the character with this code (a byte, or a lead byte above its
    // trail byte) in the font selected into dc; false when the font gives none.
    virtual bool characterWidths(HDC dc, UINT code, ABC& widths) const;
};

// The bytes of the character of text at i: two for a lead byte followed by a trail byte,
// else one.
std::size_t characterLengthAt(const std::string& text, std::size_t i);
// The ABC widths of one character in the device context's font; a character the font
// gives none for takes its extent as B.
ABC characterWidths(HDC dc, const std::string& character);
