#pragma once
// A LOGFONT seen through the Java player's font names, for the font dialog's list of
// faces and the stage's check for faces the player knows.

#include "framework/OwnedPtrVector.h"
#include "platform/gdi/Gdi.h"
#include "platform/win32/Types.h"

#include <cstdint>

class JavaFont {
public:
    // font must not be null; with owns the wrapper deletes it.
    JavaFont(LOGFONT* font, bool owns);
    JavaFont(const JavaFont&) = delete;
    JavaFont& operator=(const JavaFont&) = delete;
    virtual ~JavaFont();

    // The Java name of the face, "TimesRoman" when it has none.
    virtual const char* javaName() const;
    // The Windows face of the Java name ("Times New Roman" for an unknown name); true
    // when the name was known.
    virtual bool setFromJavaName(const char* name);
    virtual char* faceName();
    // At most 31 bytes of the text and a NUL.
    virtual void setFaceName(const char* face);
    virtual void setHeight(int height);
    virtual int getHeight() const;
    // Bits that are clear leave italic, underline and strike-out as they are.
    virtual void setStyle(std::uint8_t style);
    virtual std::uint8_t getStyle() const;
    virtual bool isSame(const JavaFont& other) const;
    // This face sorts before the other's, byte by byte as unsigned bytes.
    virtual bool lessThan(const JavaFont& other) const;

    LOGFONT* logFont() const { return font_; }

private:
    LOGFONT* font_;
    bool owns_;
};

// Appends one JavaFont for every TrueType face the device context's system reports for
// the ANSI and then the symbol character set (a face of both sets comes twice), owning
// a copy of the reported LOGFONT, and sorts the list by face. The fonts belong to the
// caller (an owning list deletes them).
void listTrueTypeFonts(HDC dc, OwnedPtrVector<JavaFont>& list);
