/*
 * Copies a module's version resource into an owned buffer and looks up the FileVersion text in it.
 * The constructor loads the block and its first translation, from which getFileVersion builds the
 * query key; an empty block means that loading failed.
 */
#include "app/identity/ResourceFileInfo.h"

#include <cstdio>

namespace {

// The module's file path, of any length.
std::string moduleFileName(HMODULE module)
{
    std::vector<char> buffer(256);
    for (;;) {
        const DWORD n = GetModuleFileNameA(module, buffer.data(), DWORD(buffer.size()));
        if (n == 0)
            return std::string();
        // A result as long as the buffer means the path was cut off, so the buffer doubles, from
        // 256 to 512 and on, until the path fits.
        if (n < buffer.size())
            return std::string(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

ResourceFileInfo::ResourceFileInfo(HMODULE module)
{
    const std::string path = moduleFileName(module);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    if (size == 0)
        return;
    versionBlock_.resize(size);
    void* value = nullptr;
    UINT length = 0;
    if (GetFileVersionInfoA(path.c_str(), handle, size, versionBlock_.data())
        && VerQueryValueA(versionBlock_.data(), "\\VarFileInfo\\Translation", &value, &length) && length >= 4) {
        const auto* words = static_cast<const unsigned char*>(value);
        // Both words are little-endian: bytes 09 04 B0 04 give 0x040904B0, and the key then
        // contains 040904b0.
        const std::uint32_t language = std::uint32_t(words[0]) | std::uint32_t(words[1]) << 8;
        const std::uint32_t codePage = std::uint32_t(words[2]) | std::uint32_t(words[3]) << 8;
        translation_ = language << 16 | codePage;
        return;
    }
    // A block without a usable translation is dropped, so hasVersionBlock reports false.
    versionBlock_.clear();
}

bool ResourceFileInfo::getFileVersion(std::string& out) const
{
    if (versionBlock_.empty())
        return false;
    char key[64];
    std::snprintf(key, sizeof key, "\\StringFileInfo\\%08lx\\%s", static_cast<unsigned long>(translation_),
                  "FileVersion");
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(versionBlock_.data(), key, &value, &length) || !value)
        return false;
    out.assign(static_cast<const char*>(value));
    return true;
}
