#pragma once
// Small text computations: colours as hexadecimal text and line breaks for the clipboard.

#include "platform/win32/Types.h"

#include <optional>
#include <string>
#include <string_view>

// Red, green and blue as six upper-case hexadecimal digits: RGB(0x99, 0x66, 0x33) gives
// "996633". The colour value's bytes are taken as they are.
std::string colourToHex(COLORREF colour);

// A copy with a CR before every LF; none for an empty text. When the memory cannot be
// had, tells the user and answers none.
std::optional<std::string> lfToCrlf(std::string_view text);
