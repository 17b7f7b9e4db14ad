/*
 * Lists a cursor for each handle of an icon, in two sets of nine.
 */
#include "slate/core/CursorChoice.h"

#include "platform/win32/Cursor.h"

namespace {
constexpr CursorChoice move{false, IDC_SLATE_MOVE};
constexpr CursorChoice nwse{true, IDC_SIZENWSE};
constexpr CursorChoice nesw{true, IDC_SIZENESW};
constexpr CursorChoice ns{true, IDC_SIZENS};
constexpr CursorChoice we{true, IDC_SIZEWE};
} // namespace

// The sets differ only at handles 7 and 8, entries 16 and 17 in the second.
const CursorChoice handleCursorTable[18] = {
    move, nwse, nesw, nesw, nwse, ns, ns, we, we,
    move, nwse, nesw, nesw, nwse, ns, ns, {false, IDC_SLATE_LEFT_EDGE}, {false, IDC_SLATE_RIGHT_EDGE},
};
