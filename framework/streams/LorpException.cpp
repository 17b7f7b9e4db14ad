/*
 * Holds the message in a fixed array inside the exception, so copying or throwing it needs no
 * separate memory for the text.
 */
#include "framework/streams/LorpException.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

LorpException::LorpException()
{
    setMessage("Unexpected");
}

LorpException::LorpException(const char* message)
{
    setMessage(message);
}

void LorpException::setMessage(const char* text)
{
    // strncpy leaves a text of 199 characters or more unterminated, hence the next line.
    std::strncpy(message_, text ? text : "", sizeof message_ - 1);
    message_[sizeof message_ - 1] = '\0';
}

const char* LorpException::what() const noexcept
{
    return message_;
}

LorpException lorpError(const char* format, ...)
{
    char text[200];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return LorpException(text);
}
