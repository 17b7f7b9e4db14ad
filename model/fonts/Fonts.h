#pragma once
// The design's fonts: LOGFONT records in object streams, the style byte, and the
// mapping between Windows faces and the font names of the Java player. Design streams
// carry Windows faces and heights in points; presentation streams carry Java names and
// heights in pixels.

#include "platform/win32/Types.h"

#include <cstdint>
#include <string>

class ObjInputStream;
class ObjOutputStream;

// Style byte: bit 0 bold, bit 1 italic, bit 6 underline, bit 7 strike-out.
namespace FontStyleBits {
constexpr std::uint8_t Bold = 0x01;
constexpr std::uint8_t Italic = 0x02;
constexpr std::uint8_t Underline = 0x40;
constexpr std::uint8_t StrikeOut = 0x80;
} // namespace FontStyleBits

// Bold when the weight is above 400.
std::uint8_t styleByteOf(const LOGFONT& font);
// Weight 700 or 400 by bit 0; italic, underline and strike-out become 1 where their bit
// is set and stay as they are where it is clear.
void applyStyleByte(LOGFONT& font, std::uint8_t style);

struct JavaFontName {
    const char* javaName;
    const char* windowsFace;
};
// The five Java names and their Windows faces, ended by a pair of nulls.
extern const JavaFontName javaFontTable[];

// The Java name of a Windows face (any case) and true; "TimesRoman" and false for a
// face without one. javaName may be null.
bool javaNameFor(const char* face, const char** javaName);
// The Windows face of a Java name (any case) copied into the 32-byte face buffer and
// true; "Times New Roman" and false for a name not in the table.
bool windowsFaceFor(const char* javaName, char* face);
bool isStandardJavaFont(const char* face);

// MulDiv(points, 96, 72): pixels at 96 dpi, rounded to the nearest.
int pointsToPixels(int points);
// The largest integer not above value × 0.75.
int floorThreeQuarters(int value);

// The font record: face (the Java name in a presentation stream), style byte, height
// (pixels in a presentation stream). Reading clears the record and sets character set 1,
// and turns the layouts of older versions into points.
void writeLogFont(ObjOutputStream& out, const LOGFONT& font);
void readLogFont(ObjInputStream& in, LOGFONT& font);

// The warning for a face the player replaces, with the standard faces one per line, and
// the one for a Windows face that is not installed (GB2312).
std::string nonJavaFontWarning(const char* face);
const std::string& windowsFontNotFoundText();
