#pragma once
// The design copies that running previewers read: each is removed when its previewer
// ends, and those still there when the studio exits are removed then.

#include <memory>
#include <string>

class ChildProcess;

namespace PreviewCopies {

// Keeps the copy (native path) until the process ends.
void keep(const std::string& copy, std::shared_ptr<ChildProcess> process);
// The copies still kept.
std::size_t count();
// Removes every kept copy now (the studio's exit).
void removeAll();

} // namespace PreviewCopies
