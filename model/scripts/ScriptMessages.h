#pragma once
// The messages with which the script tables report refused and repaired scripts.

#include <string>

// The support address that the messages name (a setting; a default until one is set).
const std::string& scriptSupportAddress();
void setScriptSupportAddress(const std::string& address);

// Adding a script that its table already holds.
void showDuplicateScriptRefused();
// A group's list held a script more than once.
void showDuplicateScriptsRepaired();
// A stored group named one script twice.
void showDuplicateScriptOnLoad();
// A stored table held a null or foreign script reference.
void showInvalidScriptInFile();
// The plain system beep.
void scriptBeep();
