/*
 * Holds two sets of nine cursors, one entry for each handle number from 0 to 8.
 */
#include "slate/core/CursorSpec.h"

#include "platform/win32/Cursor.h"

namespace {
constexpr CursorSpec move{false, IDC_SLATE_MOVE};
constexpr CursorSpec nwse{true, IDC_SIZENWSE};
constexpr CursorSpec nesw{true, IDC_SIZENESW};
constexpr CursorSpec ns{true, IDC_SIZENS};
constexpr CursorSpec we{true, IDC_SIZEWE};
} // namespace

// Entry 9 starts the second set, which departs from the first only in its last two.
const CursorSpec handleCursorTable[18] = {
    move, nwse, nesw, nesw, nwse, ns, ns, we, we,
    move, nwse, nesw, nesw, nwse, ns, ns, {false, IDC_SLATE_LEFT_EDGE}, {false, IDC_SLATE_RIGHT_EDGE},
};
