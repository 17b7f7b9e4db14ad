#pragma once
// The messages with which the script tables report refused and repaired scripts.

#include <map>
#include <string>

class ObjInputStream;

// The support address that the messages name (a setting; a default until one is set).
const std::string& scriptSupportAddress();
void setScriptSupportAddress(const std::string& address);

// Adding a script that its table already holds.
void showDuplicateScriptRefused();
// A group's list held a script more than once.
void showDuplicateScriptsRepaired();
// A stored group named one script twice.
void showDuplicateScriptOnLoad();
// A stored table held count null or foreign script references.
void showInvalidScriptsInFile(int count);

// The repairs that reading script lists makes to damaged data.
namespace ScriptRepairs {
constexpr int InvalidEntry = 1;     // a table's null or foreign entry, skipped
constexpr int HeldAlready = 2;      // a table's entry naming a script the table holds
constexpr int DuplicateInGroup = 3; // a stored group naming one script twice
} // namespace ScriptRepairs

// Counts a repair on the stream being read; the user is told once, after the read.
void noteScriptRepair(ObjInputStream& in, int kind);
// The message after a read: one repair shows its own message, more show their number
// in one warning.
void reportScriptRepairs(const std::map<int, int>& counts);
// The plain system beep.
void scriptBeep();
