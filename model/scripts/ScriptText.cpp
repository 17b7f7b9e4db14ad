/*
 * Formats printf-style text of any length by measuring the result first and then writing it into a
 * buffer of that size.
 */
#include "model/scripts/ScriptText.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

std::string formatList(const char* format, std::va_list args)
{
    std::va_list copy;
    // Measuring consumes an argument list, so it works on a copy and leaves args intact for the
    // writing pass.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0)
        return {};
    std::vector<char> buffer(std::size_t(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), std::size_t(length));
}

} // namespace

std::string formatText(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::string text = formatList(format, args);
    va_end(args);
    return text;
}
