#pragma once
// The recent-file list, a mix-in of the application. It keeps the paths of the last
// saved or opened files (native, UTF-8), most recent first, in the ini file given:
//
//     [Recent File List]
//     File1=/home/user/designs/last.tvd
//     File2=...
//
// keys "File1" to "FileN" for N = the number of files kept, nothing else in the section.
// Missing, empty and repeated entries are skipped when the list is read.
//
// The main frame shows the entries in the popup that holds the exit command, above it,
// with the command ids FirstCommandId onwards and a shown name of at most the given
// length. Choosing one sends the registered message "MRUFILEMESSAGE" (MruFileMessage())
// to the main window with the entry's command id in WPARAM.

#include "platform/owl/EventHandler.h"

#include <string>
#include <vector>

class TRecentFiles : public virtual TEventHandler {
public:
    static constexpr UINT FirstCommandId = 31990;
    static constexpr int MaxMenuItems = 10;

    TRecentFiles(const char* iniName, int numSavedFiles = 4, int nameLength = 30, bool useRegistry = false);

    // Puts the path at the top (moving it when it is there already), drops what goes
    // beyond the number kept, and saves the list.
    void SaveMenuChoice(const char* path);
    void RemoveMenuChoice(const char* path);
    // The path of the entry with that command id; false (and "") when there is none.
    bool GetMenuText(int id, char* text, int maxChars) const;
    std::string GetMenuText(int id) const;
    int GetMruCount() const { return int(files_.size()); }
    int GetMaxMruItems() const { return maxFiles_; }

    // The entries as the menu shows them, shortened to the name length.
    std::vector<std::string> MenuTexts() const;

    static UINT MruFileMessage();

    void CmFile(UINT id);
    void CeFile(TCommandEnabler& enabler);

private:
    void save() const;

    std::string iniName_;
    int maxFiles_;
    int nameLength_;
    std::vector<std::string> files_;

    DECLARE_RESPONSE_TABLE(TRecentFiles);
};
