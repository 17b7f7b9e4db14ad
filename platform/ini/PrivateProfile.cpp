/*
 * Reads and edits ini files through the Windows profile calls and two helpers of the same purpose.
 * Every call loads the whole file into a Profile, a list of parsed lines, so nothing is cached
 * between calls. Readers look names up in that list; writers go through edit(), which loads,
 * changes the lines and replaces the file only if its text came out different. Names and values
 * are UTF-8 in memory and in the file, and the A functions convert from and to GB2312 at their
 * edges. Lines that are not touched keep their text, comments included.
 */
#include "platform/ini/PrivateProfile.h"

#include "platform/system/FileReplacement.h"
#include "platform/text/Gb2312.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

// Strips blanks at both ends but not line breaks, which load() has already cut away. A text of
// blanks only comes out empty.
std::string trimmed(std::string_view text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

// Folds only the ASCII letters. The bytes of a multi-byte UTF-8 character are all 0x80 or above,
// so none is mistaken for a capital; other letters must match exactly.
bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

bool holdsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// One line of the file. The text is what gets written back; name and value are parsed from it for
// lookups, so a change must replace the whole Line, not one field.
struct Line {
    enum class Kind { Section, Key, Other };
    Kind kind = Kind::Other;
    std::string text; // as read (or as written)
    std::string name; // section or key name
    std::string value; // key value, trimmed, quotes kept
};

Line parseLine(std::string text)
{
    Line line;
    const std::string t = trimmed(text);
    if (!t.empty() && t[0] == '[') {
        // The name ends at the first bracket, and what follows it is ignored: "[ab] x" has close
        // at 3 and gives the two characters "ab". Without a closing bracket the rest of the line
        // is the name.
        const std::size_t close = t.find(']');
        line.kind = Line::Kind::Section;
        line.name = trimmed(std::string_view(t).substr(1, close == std::string::npos ? std::string::npos : close - 1));
    } else if (!t.empty() && t[0] != ';') {
        // Only the first equals sign separates, so "a=b=c" is key "a" with value "b=c".
        const std::size_t equals = t.find('=');
        if (equals != std::string::npos) {
            line.name = trimmed(std::string_view(t).substr(0, equals));
            line.value = trimmed(std::string_view(t).substr(equals + 1));
            // A line such as "=x" has no name to find it by; it stays Other and is just carried
            // along.
            if (!line.name.empty())
                line.kind = Line::Kind::Key;
        }
    }
    line.text = std::move(text);
    return line;
}

// Parsing the joined text gives the line the same name and value that the next load will see:
// blanks around the value are trimmed in memory too.
Line keyLine(const std::string& key, const std::string& value) { return parseLine(key + "=" + value); }

// One ini file in memory.
class Profile {
public:
    // False when the file exists but cannot be read.
    bool load(const std::string& path)
    {
        lines_.clear();
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            // A file that does not exist counts as an empty profile, so that the first write can
            // create it. Any other reason for the failed open is an error.
            struct stat info {};
            return ::stat(path.c_str(), &info) != 0 && errno == ENOENT;
        }
        std::ostringstream content;
        content << in.rdbuf();
        if (in.bad())
            return false;
        const std::string bytes = content.str();
        std::size_t start = 0;
        while (start < bytes.size()) {
            std::size_t end = bytes.find_first_of("\r\n", start);
            if (end == std::string::npos)
                end = bytes.size();
            lines_.push_back(parseLine(bytes.substr(start, end - start)));
            // A CR LF pair is one line break, while a lone CR or LF is one by itself: "a\r\nb\n"
            // gives the two lines "a" and "b", with no empty line after the last break.
            if (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n')
                ++end;
            start = end + 1;
        }
        return true;
    }

    // Each line ends in LF whatever ended it in the file, so a saved file has LF endings
    // throughout.
    std::string text() const
    {
        std::string out;
        for (const Line& line : lines_) {
            out += line.text;
            out += '\n';
        }
        return out;
    }

    // Index of the section's header, or -1.
    long section(const std::string& name) const
    {
        // The first header of that name wins; keys under a later header with the same name are not
        // found through it.
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (lines_[i].kind == Line::Kind::Section && sameName(lines_[i].name, name))
                return long(i);
        return -1;
    }
    // One past the section's last line.
    std::size_t sectionEnd(long header) const
    {
        // The header must be a valid index, not -1. The result may equal the number of lines when
        // the section is the last.
        std::size_t i = std::size_t(header) + 1;
        while (i < lines_.size() && lines_[i].kind != Line::Kind::Section)
            ++i;
        return i;
    }
    long key(long header, const std::string& name) const
    {
        for (std::size_t i = std::size_t(header) + 1, end = sectionEnd(header); i < end; ++i)
            if (lines_[i].kind == Line::Kind::Key && sameName(lines_[i].name, name))
                return long(i);
        return -1;
    }

    // Names that differ only in ASCII case are listed once, in the spelling met first.
    std::vector<std::string> sectionNames() const
    {
        std::vector<std::string> names;
        for (const Line& line : lines_)
            if (line.kind == Line::Kind::Section && !contains(names, line.name))
                names.push_back(line.name);
        return names;
    }
    std::vector<std::string> keyNames(long header) const
    {
        std::vector<std::string> names;
        for (std::size_t i = std::size_t(header) + 1, end = sectionEnd(header); i < end; ++i)
            if (lines_[i].kind == Line::Kind::Key && !contains(names, lines_[i].name))
                names.push_back(lines_[i].name);
        return names;
    }

    std::optional<std::string> value(const std::string& section, const std::string& key) const
    {
        // The parameters hide the methods of the same name, hence this->.
        const long header = this->section(section);
        const long line = header < 0 ? -1 : this->key(header, key);
        if (line < 0)
            return std::nullopt;
        std::string v = lines_[std::size_t(line)].value;
        // One pair of matching quotes comes off, which lets a value keep blanks at its ends. The
        // length test keeps a lone quote from being taken for both ends of a pair.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        return v;
    }

    void set(const std::string& section, const std::string& key, const std::string& value)
    {
        long header = this->section(section);
        if (header < 0) {
            lines_.push_back(parseLine("[" + section + "]"));
            lines_.push_back(keyLine(key, value));
            return;
        }
        const long line = this->key(header, key);
        if (line >= 0) {
            // The key keeps the spelling it has in the file, even if the caller's differs in case.
            // Blanks around the equals sign are not kept.
            lines_[std::size_t(line)] = keyLine(lines_[std::size_t(line)].name, value);
            return;
        }
        lines_.insert(lines_.begin() + long(endOfContent(header)), keyLine(key, value));
    }
    void removeKey(const std::string& section, const std::string& key)
    {
        const long header = this->section(section);
        const long line = header < 0 ? -1 : this->key(header, key);
        if (line >= 0)
            lines_.erase(lines_.begin() + line);
    }
    void removeSection(const std::string& section)
    {
        // Removes every section of that name. The search starts over each time because erasing
        // shifts the indexes behind it.
        for (long header = this->section(section); header >= 0; header = this->section(section))
            lines_.erase(lines_.begin() + header, lines_.begin() + long(sectionEnd(header)));
    }
    // Replaces the body of the first section of that name, comments within it included, and
    // appends the section if there is none. An empty list of entries removes the section
    // altogether.
    void replaceSection(const std::string& section, const std::vector<std::pair<std::string, std::string>>& entries)
    {
        long header = this->section(section);
        std::vector<Line> replacement;
        for (const auto& [key, value] : entries)
            replacement.push_back(keyLine(key, value));
        if (header < 0) {
            if (entries.empty())
                return;
            lines_.push_back(parseLine("[" + section + "]"));
            lines_.insert(lines_.end(), replacement.begin(), replacement.end());
            return;
        }
        if (entries.empty()) {
            removeSection(section);
            return;
        }
        // Blank lines that set the section apart from the next one lie past this end and survive
        // the replacement.
        const std::size_t end = endOfContent(header);
        lines_.erase(lines_.begin() + header + 1, lines_.begin() + long(end));
        lines_.insert(lines_.begin() + header + 1, replacement.begin(), replacement.end());
    }

private:
    static bool contains(const std::vector<std::string>& names, const std::string& name)
    {
        for (const std::string& n : names)
            if (sameName(n, name))
                return true;
        return false;
    }
    // One past the section's last line that is not blank.
    std::size_t endOfContent(long header) const
    {
        // With the header at 0, a key at 1, a blank line at 2 and the next header at 3, the result
        // is 2: a new key goes before the blank line. It never falls to the header itself.
        std::size_t end = sectionEnd(header);
        while (end > std::size_t(header) + 1 && trimmed(lines_[end - 1].text).empty())
            --end;
        return end;
    }

    std::vector<Line> lines_;
};

std::string configHome()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative path here is ignored, as the XDG base directory rules ask.
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : "/tmp";
    }
    return std::string(home) + "/.config";
}

bool makeFolders(const std::string& folder)
{
    // The search starts at 1 to pass over the root slash. "/a/b" makes "/a", then finds no further
    // slash and makes the whole "/a/b". Folders that exist already are fine.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

bool save(const std::string& path, const Profile& profile, const std::string& before)
{
    const std::string content = profile.text();
    // Comparing texts rather than bytes on disk means that an edit without effect writes nothing:
    // it neither creates a missing file nor converts line endings.
    if (content == before)
        return true;
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !makeFolders(path.substr(0, slash)))
        return false;
    FileReplacement replacement(path);
    if (!replacement.isOpen())
        return false;
    {
        std::ofstream out(replacement.temporaryPath(), std::ios::binary | std::ios::trunc);
        out << content;
        // Buffered output may fail only when flushed, so the flush comes before the test. The
        // block then closes the stream before the commit.
        out.flush();
        if (!out)
            return false;
    }
    return replacement.commit();
}

// Loads, lets change() edit, and saves when anything changed.
template <class Change>
bool edit(const std::string& fileName, Change change)
{
    const std::string path = profilePath(fileName);
    Profile profile;
    // Stopping here keeps a file that exists but could not be opened from being replaced by a
    // nearly empty one.
    if (!profile.load(path))
        return false;
    const std::string before = profile.text();
    change(profile);
    return save(path, profile, before);
}

std::string utf8(const char* gb) { return utf8FromGb2312(gb ? gb : ""); }

// The size must be at least 1, or size - 1 wraps round. Five characters into a buffer of 4 leave
// three and the terminator, and the answer is 3.
DWORD copyOut(const std::string& text, char* buffer, DWORD size)
{
    const DWORD n = DWORD(std::min<std::size_t>(text.size(), size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n;
}

// Each name ends in a zero and one more zero ends the list. "a" and "b" take 4 bytes plus 1; in a
// buffer of 4 the first 2 bytes are copied, two zeros follow, and the answer is 2.
DWORD copyList(const std::vector<std::string>& names, char* buffer, DWORD size)
{
    std::string list;
    for (const std::string& name : names) {
        list += gb2312FromUtf8(name);
        list += '\0';
    }
    if (list.size() + 1 <= size) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        return DWORD(list.size());
    }
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, list.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

} // namespace

// A name with a slash is used as a path as it stands; a bare name goes to the program's folder
// under the configuration home.
std::string profilePath(const std::string& fileName)
{
    if (fileName.find('/') != std::string::npos)
        return fileName;
    return configHome() + "/tavu/" + fileName;
}

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer,
                               DWORD size, const char* fileName)
{
    if (!buffer || size == 0)
        return 0;
    Profile profile;
    // A file that cannot be read acts like an empty one, so the caller gets the default or an
    // empty list.
    if (!fileName || !profile.load(profilePath(fileName)))
        profile = Profile();
    if (!section)
        return copyList(profile.sectionNames(), buffer, size);
    if (!key) {
        const long header = profile.section(utf8(section));
        return copyList(header < 0 ? std::vector<std::string>() : profile.keyNames(header), buffer, size);
    }
    // A key that is present with an empty value gives the empty text, not the default.
    if (std::optional<std::string> value = profile.value(utf8(section), utf8(key)))
        return copyOut(gb2312FromUtf8(*value), buffer, size);
    // The default is already in the caller's encoding, so it is not converted; only its trailing
    // blanks are dropped.
    std::string fallback = defaultValue ? defaultValue : "";
    while (!fallback.empty() && isBlank(fallback.back()))
        fallback.pop_back();
    return copyOut(fallback, buffer, size);
}

UINT GetPrivateProfileIntA(const char* section, const char* key, INT defaultValue, const char* fileName)
{
    if (!section || !key || !fileName)
        return UINT(defaultValue);
    Profile profile;
    if (!profile.load(profilePath(fileName)))
        return UINT(defaultValue);
    const std::optional<std::string> value = profile.value(utf8(section), utf8(key));
    // Here, unlike in the string call, an empty value gives the default.
    if (!value || value->empty())
        return UINT(defaultValue);
    std::size_t i = 0;
    bool negative = false;
    if ((*value)[i] == '-' || (*value)[i] == '+')
        negative = (*value)[i++] == '-';
    UINT result = 0;
    // Reading stops at the first character that is not a digit: "12px" gives 12, and "abc" gives 0
    // rather than the default. Too many digits wrap round in unsigned arithmetic.
    for (; i < value->size() && (*value)[i] >= '0' && (*value)[i] <= '9'; ++i)
        result = result * 10u + UINT((*value)[i] - '0');
    // A negative number comes back as its unsigned wrap, so "-5" converts to the INT -5.
    return negative ? 0u - result : result;
}

BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName)
{
    // A line break inside a name or value would be read back as further lines, so such texts are
    // refused before the file is touched.
    if (!section || !fileName || holdsLineBreak(section) || (key && holdsLineBreak(key)) ||
        (value && holdsLineBreak(value)))
        return FALSE;
    const std::string s = utf8(section);
    // A null key removes the section and a null value removes the key; removing what is not there
    // succeeds without writing.
    return edit(fileName, [&](Profile& profile) {
               if (!key)
                   profile.removeSection(s);
               else if (!value)
                   profile.removeKey(s, utf8(key));
               else
                   profile.set(s, utf8(key), utf8(value));
           })
               ? TRUE
               : FALSE;
}

// Takes and gives UTF-8 directly. The answer is none both for a missing key and for a file that
// cannot be read.
std::optional<std::string> readProfileValue(const std::string& fileName, const std::string& section,
                                            const std::string& key)
{
    Profile profile;
    if (!profile.load(profilePath(fileName)))
        return std::nullopt;
    return profile.value(section, key);
}

bool writeProfileSection(const std::string& fileName, const std::string& section,
                         const std::vector<std::pair<std::string, std::string>>& entries)
{
    if (holdsLineBreak(section))
        return false;
    // All entries are checked before the edit begins, so one bad entry leaves the whole section as
    // it was.
    for (const auto& [key, value] : entries)
        if (holdsLineBreak(key) || holdsLineBreak(value))
            return false;
    return edit(fileName, [&](Profile& profile) { profile.replaceSection(section, entries); });
}
