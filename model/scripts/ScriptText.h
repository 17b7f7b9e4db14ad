#pragma once
// printf-style formatting of the scripts' GB2312 texts (the format's own bytes pass
// through unchanged; only ASCII conversion specifiers are interpreted).

#include <string>

std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
