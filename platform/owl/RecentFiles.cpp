/*
 * Keeps a list of file paths, newest first, and stores it in an ini section after each change. A
 * menu command id is FirstCommandId plus the position in the list. Choosing an item sends that id
 * to the main window, which can turn it into a path with GetMenuText. MenuTexts gives the
 * shortened forms for display.
 */
#include "platform/owl/RecentFiles.h"

#include "platform/ini/PrivateProfile.h"
#include "platform/owl/Application.h"
#include "platform/owl/FrameWindow.h"
#include "platform/window/Messaging.h"

#include <algorithm>
#include <cstring>

DEFINE_RESPONSE_TABLE1(TRecentFiles, TEventHandler)
EV_COMMAND_AND_ID_RANGE(TRecentFiles::FirstCommandId, TRecentFiles::FirstCommandId + TRecentFiles::MaxMenuItems - 1, CmFile),
EV_COMMAND_ENABLE_RANGE(TRecentFiles::FirstCommandId, TRecentFiles::FirstCommandId + TRecentFiles::MaxMenuItems - 1, CeFile),
END_RESPONSE_TABLE;

namespace {

const char* const section = "Recent File List";

std::string keyOf(int index) { return "File" + std::to_string(index + 1); }

// Code points of UTF-8 text.
std::size_t length(const std::string& text)
{
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts the
    // characters.
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The first n code points.
std::string head(const std::string& text, std::size_t n)
{
    std::size_t i = 0;
    for (std::size_t seen = 0; i < text.size(); ++i) {
        // Stops at the byte that starts character n + 1, so the continuation bytes of the last one
        // kept are included.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == n)
            break;
    }
    return text.substr(0, i);
}

// The last n code points.
std::string tail(const std::string& text, std::size_t n)
{
    const std::size_t total = length(text);
    if (n >= total)
        return text;
    const std::string skipped = head(text, total - n);
    return text.substr(skipped.size());
}

} // namespace

TRecentFiles::TRecentFiles(const char* iniName, int numSavedFiles, int nameLength, bool)
    : iniName_(iniName ? iniName : "")
    , maxFiles_(std::clamp(numSavedFiles, 1, MaxMenuItems))
    , nameLength_(std::max(8, nameLength))
{
    for (int i = 0; i < maxFiles_; ++i) {
        const std::optional<std::string> path = readProfileValue(iniName_, section, keyOf(i));
        if (path && !path->empty() && std::find(files_.begin(), files_.end(), *path) == files_.end())
            files_.push_back(*path);
    }
}

// The number is assigned at run time, so receivers must compare against this call and can't use it
// as a case label.
UINT TRecentFiles::MruFileMessage() { return RegisterWindowMessageA("MRUFILEMESSAGE"); }

void TRecentFiles::save() const
{
    std::vector<std::pair<std::string, std::string>> entries;
    for (std::size_t i = 0; i < files_.size(); ++i)
        entries.emplace_back(keyOf(int(i)), files_[i]);
    writeProfileSection(iniName_, section, entries);
}

void TRecentFiles::SaveMenuChoice(const char* path)
{
    if (!path || !*path)
        return;
    // Copied before the erase because path may point into one of the stored strings.
    const std::string chosen = path;
    std::erase(files_, chosen);
    files_.insert(files_.begin(), chosen);
    if (int(files_.size()) > maxFiles_)
        files_.resize(std::size_t(maxFiles_));
    save();
}

void TRecentFiles::RemoveMenuChoice(const char* path)
{
    if (path && std::erase(files_, std::string(path)) > 0)
        save();
}

// Returns the full path, not the shortened menu text, and an empty string for an id outside the
// list.
std::string TRecentFiles::GetMenuText(int id) const
{
    const int index = id - int(FirstCommandId);
    return index >= 0 && index < int(files_.size()) ? files_[std::size_t(index)] : std::string();
}

bool TRecentFiles::GetMenuText(int id, char* text, int maxChars) const
{
    const std::string path = GetMenuText(id);
    if (text && maxChars > 0) {
        const std::size_t n = std::min<std::size_t>(path.size(), std::size_t(maxChars - 1));
        std::memcpy(text, path.data(), n);
        text[n] = '\0';
    }
    // Reports whether the id has a file, even when the text was truncated or no buffer was given.
    return !path.empty();
}

std::vector<std::string> TRecentFiles::MenuTexts() const
{
    std::vector<std::string> texts;
    const std::size_t limit = std::size_t(nameLength_);
    for (const std::string& path : files_) {
        if (length(path) <= limit) {
            texts.push_back(path);
            continue;
        }
        const std::size_t slash = path.rfind('/');
        const std::string name = slash == std::string::npos ? path : path.substr(slash);
        // With a limit of 20, "/home/user/docs/letter.txt" has an 11-character name including its
        // slash, leaving 6 for the start: "/home/.../letter.txt". With a limit of 8 the name
        // doesn't fit, so the last 5 characters are kept: "...r.txt".
        if (length(name) + 3 >= limit)
            texts.push_back("..." + tail(path, limit - 3));
        else
            texts.push_back(head(path, limit - 3 - length(name)) + "..." + name);
    }
    return texts;
}

void TRecentFiles::CmFile(UINT id)
{
    TApplication* app = TApplication::Current();
    // The id is valid for the current order; SaveMenuChoice moves entries, so the receiver has to
    // look the path up first.
    if (TWindow* main = app ? app->GetMainWindow() : nullptr)
        main->SendMessage(MruFileMessage(), id);
}

void TRecentFiles::CeFile(TCommandEnabler& enabler)
{
    enabler.Enable(!GetMenuText(int(enabler.GetId())).empty());
}
