/*
 * Shows help topics as HTML pages in the desktop's own opener. Registered topic sets sit in one
 * process-wide map, keyed by name. WinHelpA turns the help file's name into such a key, checks the
 * topic asked for, creates the page folder, rewrites the index and the pages that have text, and
 * then hands one page to shellOpenNative. A failure on the way puts up a message box, except for
 * an unsupported command or a failed open, and answers FALSE.
 */
#include "platform/shell/Help.h"

#include "platform/shell/Shell.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/TempFolder.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

#include <cstdio>
#include <map>
#include <sys/stat.h>

namespace {

// A function-local static is built on first use, so a set can be registered even from another
// file's static initializer.
std::map<std::string, HelpSet>& helpSets()
{
    static std::map<std::string, HelpSet> sets;
    return sets;
}

// Converts to UTF-8 first and then replaces byte by byte: the bytes of a multi-byte UTF-8
// character are all above 127, so none can be mistaken for a markup character.
std::string escaped(const std::string& gbText)
{
    std::string out;
    for (char c : utf8FromGb2312(gbText)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        case '\n': out += "<br>\n"; break;
        default: out += c; break;
        }
    }
    return out;
}

// Title and body go in as they are, so callers pass text that has been through escaped.
std::string page(const std::string& title, const std::string& body)
{
    return "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + title
        + "</title>\n<style>body{font-family:sans-serif;margin:2em;max-width:40em}h1{font-size:1.4em}</style>\n"
          "</head>\n<body>\n"
        + body + "</body>\n</html>\n";
}

const HelpTopic* findTopic(const HelpSet& set, DWORD number)
{
    for (const HelpTopic& topic : set.topics)
        if (topic.number == number)
            return &topic;
    return nullptr;
}

std::string pageName(DWORD topic) { return topic ? std::to_string(topic) + ".html" : std::string("index.html"); }

bool makeFolder(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    return ::mkdir(path.c_str(), 0700) == 0;
}

// Writes the index and every page with text; false (after the box naming the page)
// when one cannot be written.
bool writePages(HWND window, const std::string& folder, const HelpSet& set)
{
    // 0 stands for the index, which is written even when no topic has text.
    std::vector<DWORD> pages{0};
    for (const HelpTopic& topic : set.topics)
        if (!topic.text.empty())
            pages.push_back(topic.number);
    for (DWORD topic : pages) {
        const std::string path = folder + pageName(topic);
        if (!replaceFileContent(path, helpPageHtml(set, topic))) {
            MessageBox(window, gbText(u8"文件不能被修改"), gb2312FromUtf8(path), MB_OK);
            return false;
        }
    }
    return true;
}

} // namespace

void registerHelpSet(const std::string& name, HelpSet set) { helpSets()[name] = std::move(set); }

// The pointer leads into the map: nothing here erases entries, so it stays valid, but registering
// the same name again changes the set behind it.
const HelpSet* findHelpSet(const std::string& name)
{
    const auto found = helpSets().find(name);
    return found == helpSets().end() ? nullptr : &found->second;
}

std::string helpSetName(const std::string& helpFile)
{
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // name. "help\Tavu.HLP" becomes "Tavu": the extension matches in either case, the rest keeps
    // its case.
    std::string name = helpFile.substr(helpFile.find_last_of("/\\") + 1);
    if (name.size() >= 4) {
        std::string extension = name.substr(name.size() - 4);
        for (char& c : extension)
            c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (extension == ".hlp")
            name.resize(name.size() - 4);
    }
    return name;
}

std::string helpPageFolder(const std::string& setName)
{
    const std::string temp = privateTempFolder();
    // The names "." and ".." would place the pages outside a folder of the set's own under help/.
    if (temp.empty() || setName.empty() || setName == "." || setName == "..")
        return {};
    return temp + "help/" + setName + "/";
}

std::string helpPageHtml(const HelpSet& set, DWORD topic)
{
    const std::string setTitle = escaped(set.title);
    // An unknown number falls through to the index, as 0 does.
    if (const HelpTopic* shown = topic ? findTopic(set, topic) : nullptr) {
        const std::string title = escaped(shown->title);
        return page(title + " - " + setTitle, "<h1>" + title + "</h1>\n<p>" + escaped(shown->text)
                                                  + "</p>\n<p><a href=\"index.html\">" + escaped(gbText(u8"目录"))
                                                  + "</a></p>\n");
    }
    std::string list;
    for (const HelpTopic& entry : set.topics)
        if (!entry.text.empty())
            list += "<li><a href=\"" + pageName(entry.number) + "\">" + escaped(entry.title) + "</a></li>\n";
    return page(setTitle, "<h1>" + setTitle + "</h1>\n<ul>\n" + list + "</ul>\n");
}

BOOL WinHelpA(HWND window, const char* helpFile, UINT command, std::uintptr_t data)
{
    if (command == HELP_QUIT)
        return TRUE;
    if (command != HELP_CONTEXT && command != HELP_CONTENTS && command != HELP_FINDER)
        return FALSE;
    const std::string file = helpFile ? helpFile : "";
    const std::string name = helpSetName(file);
    const HelpSet* found = findHelpSet(name);
    if (!found) {
        // What a viewer says of a help file it cannot find.
        MessageBox(window, gbText(u8"找不到帮助文件“") + gb2312FromUtf8(file) + gbText(u8"”。"), gbText(u8"帮助"),
                   MB_OK);
        return FALSE;
    }
    const HelpSet& set = *found;
    DWORD topic = 0;
    if (command == HELP_CONTEXT) {
        topic = DWORD(data);
        const HelpTopic* entry = findTopic(set, topic);
        if (!entry || entry->text.empty()) {
            char text[128];
            std::snprintf(text, sizeof text, gbText(u8"该帮助主题（%d）还没有内容。").c_str(), int(topic));
            MessageBox(window, text, gbText(u8"帮助").c_str(), MB_OK);
            return FALSE;
        }
    }
    const std::string folder = helpPageFolder(name);
    // mkdir makes one level at a time, so the parent comes first: for the set "tavu", cutting 4 +
    // 1 characters off ".../help/tavu/" leaves ".../help/".
    if (folder.empty() || !makeFolder(folder.substr(0, folder.size() - name.size() - 1)) || !makeFolder(folder)) {
        MessageBox(window, gbText(u8"文件不能被修改"), gb2312FromUtf8(folder.empty() ? name : folder), MB_OK);
        return FALSE;
    }
    if (!writePages(window, folder, set))
        return FALSE;
    // TRUE means only that the opener started; no late-failure report is passed, so a later
    // failure goes unreported.
    return shellOpenNative(folder + pageName(topic)) > 32 ? TRUE : FALSE;
}
