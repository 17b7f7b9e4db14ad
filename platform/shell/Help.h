#pragma once
// The help service. There is no help viewer here: a help file names a set of topics
// ("tavu.hlp" the set "tavu"), registered by the program, from which the service writes
// HTML pages into "help/<set>/" of the private temporary folder, on every open, and
// opens them with the desktop's opener.
//   HELP_CONTENTS, HELP_FINDER: the set's index.html (the topics that have a text);
//   HELP_CONTEXT: <topic>.html; a topic without text says so in a box and opens nothing;
//   HELP_QUIT: nothing.
// A file whose set is not registered is reported as not found.
// Texts are GB2312 bytes; pages are UTF-8 with their texts HTML-escaped.

#include "platform/win32/Types.h"

#include <cstdint>
#include <string>
#include <vector>

enum : UINT {
    HELP_CONTEXT = 1,
    HELP_QUIT = 2,
    HELP_CONTENTS = 3,
    HELP_FINDER = 11,
};

struct HelpTopic {
    DWORD number = 0;
    std::string title;
    std::string text; // empty: the topic has no text yet
};

struct HelpSet {
    std::string title;
    std::vector<HelpTopic> topics; // in the index's order
};

// Registering a set again replaces it.
void registerHelpSet(const std::string& name, HelpSet set);
const HelpSet* findHelpSet(const std::string& name);

// The set of a help file: its name without folder (either separator) and without ".hlp".
std::string helpSetName(const std::string& helpFile);
// Where the pages of a set are written (native, trailing "/"); empty without a
// temporary folder.
std::string helpPageFolder(const std::string& setName);
// The page of a topic, or of the index (topic 0).
std::string helpPageHtml(const HelpSet& set, DWORD topic);

// helpFile: native path or bare name. TRUE when a page was opened (HELP_QUIT: always).
BOOL WinHelpA(HWND window, const char* helpFile, UINT command, std::uintptr_t data);
