#pragma once
// When a file was last written, as the local calendar shows it. The file is only
// looked at: no access to its content is asked for.

#include "platform/win32/LocalTime.h"

#include <optional>
#include <string>

// Native path; none when the file does not exist or its time cannot be read.
std::optional<SYSTEMTIME> fileLastWriteTime(const std::string& nativePath);

// Whether both files' last-write times, as the calendar shows them, agree in year, month,
// day, hour and minute; a time that cannot be read never agrees.
bool sameLastWriteMinute(const std::string& nativeA, const std::string& nativeB);
