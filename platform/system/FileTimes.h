#pragma once
// When a file was last written, as the local calendar shows it. The file is only
// looked at: no access to its content is asked for.

#include "platform/win32/LocalTime.h"

#include <optional>
#include <string>

// Native path; none when the file does not exist or its time cannot be read.
std::optional<SYSTEMTIME> fileLastWriteTime(const std::string& nativePath);
