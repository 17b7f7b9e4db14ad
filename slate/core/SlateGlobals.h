#pragma once
// Program-wide values shared by every slate core and the icons on it.

#include "platform/win32/Types.h"

#include <cstdint>

class Icon;

// The resize handle (1 to 8) grabbed by the left-button press on a slate, 0 for the
// icon's body and once the button is up. Icons read it to know whether they are moved or
// resized, and by which handle.
inline std::int32_t activeHandle = 0;

// The icon that was already selected when it was pressed with Ctrl; it is deselected
// when the button is released.
inline Icon* ctrlClickedIcon = nullptr;

// The page outline while a page handle is dragged.
inline RECT pageBand{};

// An icon that goes away is forgotten by every program-wide value that names it.
void forgetIconGlobally(Icon* icon);
