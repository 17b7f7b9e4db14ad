#pragma once
// The stage's clipboard: whole actors of one layer as an object stream (magic 0xCBD,
// every class in its latest layout, objects numbered by an index reference manager) in
// the file "_tvp_cb_.tmp" of the user's private temporary folder. The file is never
// deleted, so it lasts from one run of the program to the next.

#include <string>
#include <vector>

class Actor;

// The clipboard file's native path; empty when there is no private temporary folder.
std::string stageClipboardFileName();

// Puts the actors, in order, in place of the clipboard's content: mode 0600, written
// beside the name and renamed over it (a symbolic link at the name is replaced, its
// target left alone). False when any step failed: the old content stays.
bool writeStageClipboard(const std::vector<Actor*>& actors);
