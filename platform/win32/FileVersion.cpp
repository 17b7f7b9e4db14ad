/*
 * Answers the program's own path and packs its registered version resource into one block of bytes
 * that can be searched by name. GetFileVersionInfoSizeA and GetFileVersionInfoA both build the
 * block afresh through versionBlock, so a caller asks for the size, supplies a buffer at least
 * that large and passes the filled buffer to VerQueryValueA. Writer and reader share one layout:
 * four magic bytes, then key and value records, then an empty key as the end mark.
 */
#include "platform/win32/FileVersion.h"

#include "platform/system/ProgramFolder.h"
#include "platform/window/Resources.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr char blockMagic[4] = {'T', 'V', 'V', 'I'};

std::string lowered(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Writes the low bytes of value, lowest first, so 0x0804 in 2 bytes becomes 04 08. getWord must
// read with the same width.
void putWord(std::vector<unsigned char>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

std::uint32_t getWord(const unsigned char* in, int bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= std::uint32_t(in[i]) << (8 * i);
    return value;
}

// Records of (key, value), the keys lower-cased; a zero-length key ends the block.
void putRecord(std::vector<unsigned char>& out, const std::string& key, const void* value, std::size_t size)
{
    const std::string k = lowered(key);
    putWord(out, std::uint32_t(k.size()), 2);
    out.insert(out.end(), k.begin(), k.end());
    putWord(out, std::uint32_t(size), 4);
    const auto* bytes = static_cast<const unsigned char*>(value);
    out.insert(out.end(), bytes, bytes + size);
}

std::vector<unsigned char> versionBlock(const VersionResource& version)
{
    std::vector<unsigned char> block(blockMagic, blockMagic + 4);
    std::vector<unsigned char> translations;
    for (const auto& [language, codePage] : version.translations) {
        putWord(translations, language, 2);
        putWord(translations, codePage, 2);
    }
    putRecord(block, "\\VarFileInfo\\Translation", translations.data(), translations.size());
    for (const VersionStringTable& table : version.stringTables) {
        char id[9];
        // Four digits each, padded with zeros: language 2052 and code page 1200 give 080404b0. The
        // ninth char holds the NUL.
        std::snprintf(id, sizeof id, "%04x%04x", unsigned(table.language), unsigned(table.codePage));
        for (const auto& [name, value] : table.values)
            putRecord(block, std::string("\\StringFileInfo\\") + id + "\\" + name, value.c_str(), value.size() + 1);
    }
    putWord(block, 0, 2);
    return block;
}

bool isProgramFile(const char* path)
{
    if (!path || !*path)
        return false;
    // Compares the files themselves, not the spelling of the paths. With the error argument a
    // missing file gives false instead of an exception.
    std::error_code error;
    return std::filesystem::equivalent(std::filesystem::path(path), std::filesystem::path(getProgramPath()), error);
}

} // namespace

DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size)
{
    if (module && module != programInstance())
        return 0;
    if (!buffer || size == 0)
        return 0;
    const std::string path = getProgramPath();
    if (path.empty())
        return 0;
    // One byte is kept for the NUL. With size 10, a path of 12 bytes is cut to 9 and answers 10,
    // while one of 9 bytes fits and answers 9.
    const std::size_t n = std::min<std::size_t>(path.size(), size - 1);
    std::memcpy(buffer, path.data(), n);
    buffer[n] = '\0';
    return n < path.size() ? size : DWORD(n);
}

DWORD GetFileVersionInfoSizeA(const char* path, DWORD* handle)
{
    if (handle)
        *handle = 0;
    const VersionResource* version = findVersionResource();
    if (!version || !isProgramFile(path))
        return 0;
    return DWORD(versionBlock(*version).size());
}

BOOL GetFileVersionInfoA(const char* path, DWORD, DWORD size, void* data)
{
    const VersionResource* version = findVersionResource();
    if (!version || !data || !isProgramFile(path))
        return FALSE;
    const std::vector<unsigned char> block = versionBlock(*version);
    if (size < block.size())
        return FALSE;
    std::memcpy(data, block.data(), block.size());
    return TRUE;
}

BOOL VerQueryValueA(const void* block, const char* subBlock, void** buffer, UINT* length)
{
    if (!block || !subBlock || !buffer || !length)
        return FALSE;
    const auto* at = static_cast<const unsigned char*>(block);
    if (std::memcmp(at, blockMagic, 4) != 0)
        return FALSE;
    at += 4;
    const std::string wanted = lowered(subBlock);
    // No block size is passed in, so the walk ends at a matching key or at the zero key length
    // that versionBlock writes last.
    for (;;) {
        const std::uint32_t keySize = getWord(at, 2);
        if (keySize == 0)
            return FALSE;
        const std::string key(reinterpret_cast<const char*>(at + 2), keySize);
        const std::uint32_t valueSize = getWord(at + 2 + keySize, 4);
        // The value follows two length bytes, the key and four length bytes. The pointer handed
        // out lies inside the caller's block and lasts only as long as that block.
        const unsigned char* value = at + 2 + keySize + 4;
        if (key == wanted) {
            *buffer = const_cast<unsigned char*>(value);
            // Bytes; for a string value the same as its characters with the NUL.
            *length = UINT(valueSize);
            return TRUE;
        }
        at = value + valueSize;
    }
}
