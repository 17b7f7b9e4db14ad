#pragma once
// A cursor that is either a system cursor (an IDC_ id) or a cursor resource of the
// program.

#include <cstdint>

struct CursorChoice {
    bool system = true;
    std::uint32_t id = 0;
    friend bool operator==(const CursorChoice&, const CursorChoice&) = default;
};

// Indexed by handle number (0 the body, 1 to 8 the handles): the first nine for icons
// that may move both ways, the last nine for all others.
extern const CursorChoice handleCursorTable[18];
