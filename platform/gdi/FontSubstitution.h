#pragma once
// The one table that maps the faces the studio names to installed faces.

#include "platform/win32/Types.h"

#include <string>
#include <string_view>
#include <vector>

struct FontSubstitute {
    const char8_t* face;      // as the studio names it (UTF-8 here, GB2312 in LOGFONT)
    const char* installed;    // the installed face drawn in its place
};

// The table, in the order faces are enumerated.
const std::vector<FontSubstitute>& fontSubstitutes();

// The installed face for a LOGFONT face name (GB2312, ASCII letters compared without
// case): the table's face, else the face itself when it is installed, else one chosen
// by the pitch and family bits (roman: serif, modern: monospace, otherwise the Chinese
// system face). UTF-8.
std::string installedFaceFor(std::string_view gbFace, BYTE pitchAndFamily = 0);

// Face names compare with ASCII letters in either case.
bool sameFaceName(std::string_view a, std::string_view b);

// The face name of a LOGFONT as a string (it need not end in a NUL).
std::string faceNameOf(const LOGFONT& font);
