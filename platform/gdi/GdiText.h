#pragma once
// Text measurement on a device context's font, answering the GDI questions (extent, ABC
// widths, text metrics) from Qt's font metrics at 96 dpi, and font enumeration. Texts
// are GB2312 bytes.
//
// Widths are whole pixels per character and add up: the extent of a text is the sum of
// the advances of its characters (no kerning), and A + B + C of a character is its
// advance. A glyph without ink (a blank) answers A = 0, B = 1, C = advance - 1.
//
// Bytes of double-byte characters taken alone: GB2312 keeps a character in two bytes
// (lead 0xA1-0xF7, trail 0xA1-0xFE), and the studio splits texts by bytes. A byte from
// 0xA1 to 0xFE that does not pair up with its neighbour into a character, in a text or
// asked for alone, stands for half of a full-width cell: A = 0, B = half the advance
// of the font's full-width characters (rounded up), C = 0; the text extent counts it
// the same. Other bytes of 0x80 and above that are no character measure as '?'.
// GetCharABCWidthsA takes single bytes (0-0xFF), single bytes sign-extended to 32 bits
// (0xFFFFFF80-0xFFFFFFFF, as a signed char widens) and double-byte codes (lead << 8 |
// trail); any other code makes it fail.
//
// All of these fail (FALSE) when no GUI application can be had for the fonts.

#include "platform/gdi/Gdi.h"

struct TEXTMETRICA {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    LONG tmOverhang = 0;
    LONG tmDigitizedAspectX = 0;
    LONG tmDigitizedAspectY = 0;
    BYTE tmFirstChar = 0;
    BYTE tmLastChar = 0;
    BYTE tmDefaultChar = 0;
    BYTE tmBreakChar = 0;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
};
using TEXTMETRIC = TEXTMETRICA;

struct ABC {
    int abcA = 0;
    UINT abcB = 0;
    int abcC = 0;
};

// tmPitchAndFamily bits (the pitch bit is set for variable-pitch fonts).
constexpr BYTE TMPF_FIXED_PITCH = 0x01;
constexpr BYTE TMPF_VECTOR = 0x02;
constexpr BYTE TMPF_TRUETYPE = 0x04;

constexpr BYTE SYMBOL_CHARSET = 2;

constexpr DWORD RASTER_FONTTYPE = 0x0001;
constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;

BOOL GetTextExtentPoint32A(HDC hdc, const char* text, int count, SIZE* size);
BOOL GetCharABCWidthsA(HDC hdc, UINT first, UINT last, ABC* widths);
BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* metrics);

// Called once per face and character set; enumeration stops when it answers 0.
using FONTENUMPROCA = int (*)(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD fontType, LPARAM data);

// Enumerates the scalable faces: with an empty face every face once per character set
// asked (DEFAULT_CHARSET: every set the face covers; ANSI: Latin faces; SYMBOL: symbol
// faces; GB2312: Chinese faces), with a face only that face. The faces are the ones of
// the substitution table whose installed face is present, then the installed faces.
// Answers the callback's last answer (0 when it was never called).
int EnumFontFamiliesExA(HDC hdc, const LOGFONTA* font, FONTENUMPROCA proc, LPARAM data, DWORD flags);
