/*
 * Presents a LOGFONT under Java font names and collects the installed TrueType faces as a sorted
 * list of such wrappers. A wrapper works on the LOGFONT it was given, not on a copy, so a change
 * made through it shows to whoever else holds that record. The listing hands the caller's list to
 * a callback that adds a wrapper for an accepted face, and sorting waits until both enumerations
 * have ended.
 */
#include "model/fonts/JavaFont.h"

#include "model/fonts/Fonts.h"
#include "platform/gdi/FontSubstitution.h"
#include "platform/gdi/GdiText.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

std::string_view faceOf(const LOGFONT& font) { return {font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE)}; }

int appendTrueTypeFace(const LOGFONTA* font, const TEXTMETRICA*, DWORD fontType, LPARAM data)
{
    if (font && (fontType & TRUETYPE_FONTTYPE)) {
        auto* list = reinterpret_cast<OwnedPtrVector<JavaFont>*>(data);
        // The reported record is GDI's own and need not outlive the callback, so the list gets a
        // copy.
        auto copy = std::make_unique<LOGFONT>(*font);
        list->push_back(new JavaFont(copy.release(), true));
    }
    // Zero would end the enumeration here, so a skipped face answers 1 as well.
    return 1;
}

} // namespace

JavaFont::JavaFont(LOGFONT* font, bool owns)
    : font_(font)
    , owns_(owns)
{
}

JavaFont::~JavaFont()
{
    if (owns_)
        delete font_;
}

const char* JavaFont::javaName() const
{
    const char* name = nullptr;
    javaNameFor(faceNameOf(*font_).c_str(), &name);
    return name;
}

bool JavaFont::setFromJavaName(const char* name) { return windowsFaceFor(name, font_->lfFaceName); }

char* JavaFont::faceName() { return font_->lfFaceName; }

void JavaFont::setFaceName(const char* face)
{
    // Text over 31 bytes is cut: 40 bytes give length 31, and the fill below then writes the one
    // closing NUL. Null counts as empty text.
    const std::size_t length = face ? strnlen(face, LF_FACESIZE - 1) : 0;
    if (length > 0)
        std::memcpy(font_->lfFaceName, face, length);
    std::memset(font_->lfFaceName + length, 0, LF_FACESIZE - length);
}

void JavaFont::setHeight(int height) { font_->lfHeight = height; }
int JavaFont::getHeight() const { return font_->lfHeight; }
void JavaFont::setStyle(std::uint8_t style) { applyStyleByte(*font_, style); }
std::uint8_t JavaFont::getStyle() const { return styleByteOf(*font_); }
bool JavaFont::isSame(const JavaFont& other) const { return this == &other; }
bool JavaFont::lessThan(const JavaFont& other) const { return faceOf(*font_) < faceOf(*other.font_); }

void listTrueTypeFonts(HDC dc, OwnedPtrVector<JavaFont>& list)
{
    for (BYTE charSet : {ANSI_CHARSET, SYMBOL_CHARSET}) {
        LOGFONTA query;
        query.lfCharSet = charSet;
        query.lfPitchAndFamily = 0;
        EnumFontFamiliesExA(dc, &query, appendTrueTypeFace, LPARAM(&list), 0);
    }
    std::stable_sort(list.raw().begin(), list.raw().end(),
                     [](const JavaFont* a, const JavaFont* b) { return a->lessThan(*b); });
}
