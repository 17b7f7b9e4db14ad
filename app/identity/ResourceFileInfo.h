#pragma once
// The version information of a module's file, read once: its first translation and an
// owned copy of the version block.

#include "platform/win32/FileVersion.h"

#include <cstdint>
#include <string>
#include <vector>

class ResourceFileInfo {
public:
    // Null: the program's own file.
    explicit ResourceFileInfo(HMODULE module = nullptr);

    // The FileVersion text of the first translation; false without one.
    bool getFileVersion(std::string& out) const;

    // Language in the high 16 bits, code page in the low.
    std::uint32_t translation() const { return translation_; }
    bool hasVersionBlock() const { return !versionBlock_.empty(); }

private:
    std::uint32_t translation_ = 0;
    std::vector<unsigned char> versionBlock_;
};
