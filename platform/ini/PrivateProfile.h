#pragma once
// Private-profile (ini) files with the Win32 semantics: "[section]" lines, "key=value"
// lines, section and key names compared without regard to ASCII case, the first of
// duplicate sections or keys taken, values trimmed of blanks and of one pair of
// matching quotes. Lines that are neither (comments, damage) are kept but mean nothing,
// so a damaged file never stops a reader: it answers the defaults.
//
// File names are native paths (UTF-8); a bare name (no '/') lives in
// $XDG_CONFIG_HOME/tavu/ (~/.config/tavu/ when that is unset). Sections, keys and values
// passed to the A functions are GB2312 bytes, as the studio keeps its texts; the file
// holds them as UTF-8. The writer replaces the whole file through a temporary file and
// a rename, so a reader never sees half a file.

#include "platform/win32/Types.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// section null: the section names, each ending in a NUL, with one more NUL at the end.
// key null: the key names of the section in the same form. Otherwise the key's value,
// or the default (null = "", trailing blanks removed). Answers the characters copied
// without the final NUL; a result cut to fit answers size - 1 (size - 2 for the lists).
DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer,
                               DWORD size, const char* fileName);
// The key's value read as a decimal integer: an optional sign, then digits up to the
// first character that is not one (none: 0). A missing key or an empty value answers the
// default. Values beyond 32 bits wrap.
UINT GetPrivateProfileIntA(const char* section, const char* key, INT defaultValue, const char* fileName);
// key null removes the section, value null removes the key; otherwise sets the value,
// adding the key at the end of its section and the section at the end of the file.
// FALSE when section is null, when a name or value holds a line break (it would make
// lines of its own), or when the file cannot be read or replaced.
BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName);

inline DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                                     DWORD size, const char* fileName)
{
    return GetPrivateProfileStringA(section, key, defaultValue, buffer, size, fileName);
}
inline UINT GetPrivateProfileInt(const char* section, const char* key, INT defaultValue, const char* fileName)
{
    return GetPrivateProfileIntA(section, key, defaultValue, fileName);
}
inline BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName)
{
    return WritePrivateProfileStringA(section, key, value, fileName);
}

// The path a profile name stands for.
std::string profilePath(const std::string& fileName);

// The same files with UTF-8 names and values, for settings that hold paths.
std::optional<std::string> readProfileValue(const std::string& fileName, const std::string& section,
                                            const std::string& key);
// Replaces the whole content of a section by the given keys and values, in order (an
// empty list removes it), in one replacement of the file.
bool writeProfileSection(const std::string& fileName, const std::string& section,
                         const std::vector<std::pair<std::string, std::string>>& entries);
