#pragma once
// The one error of the object-stream library: a stream that cannot be read.

#include <exception>

class LorpException : public std::exception {
public:
    LorpException();
    explicit LorpException(const char* message);

    virtual void setMessage(const char* text);
    const char* what() const noexcept override;

private:
    char message_[200];
};

// A LorpException whose message is formatted like printf.
[[gnu::format(printf, 1, 2)]] LorpException lorpError(const char* format, ...);
