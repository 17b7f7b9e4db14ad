#pragma once
// Copying a file over another: the copy is written beside the target and takes its
// place only once complete, so a failed copy leaves the old target as it was.

#include <string>

// Native paths. False when the source is not a readable regular file or any step of
// writing the copy failed.
bool copyFileReplacing(const std::string& nativeSource, const std::string& nativeTarget);

// The same, and the copy then carries the source's last-write time, so that a later look
// at the times finds the copy current. False when the copy failed; a time that cannot be
// carried over leaves the copy in place with its own time.
bool copyFileKeepingTime(const std::string& nativeSource, const std::string& nativeTarget);
