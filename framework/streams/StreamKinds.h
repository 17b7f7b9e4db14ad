#pragma once
// The four kinds of object stream the system writes, and their version tables.

#include <cstdint>

class VersionManager;

constexpr std::uint32_t DesignMagic = 0xCAFEDE51u;       // design file (.tvd)
constexpr std::uint32_t PresentationMagic = 0xCAFEBEEFu; // presentation file (.tvp)
constexpr std::uint32_t SelectionMagic = 0x00000CBDu;    // the stage's selection copy
constexpr std::uint32_t SlateClipboardMagic = 0x102FEEDAu;

constexpr std::int32_t DesignVersionKey = 2;
constexpr std::int16_t DesignFormatVersion = 0x72;
constexpr std::int16_t PresentationFormatVersion = 0x71;

// New tables, owned by the caller (an ObjOutputStream takes them).
VersionManager* designVersions();        // full table, default key 2, entry (2, 0x72), latest off
VersionManager* presentationVersions();  // single version 0x71
VersionManager* selectionVersions();     // full table, no entries, default key -1, latest on
VersionManager* slateClipboardVersions(); // as the selection copy
