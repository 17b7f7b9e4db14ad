#pragma once
// A primitive stream that collects what is written in memory, for content that is put in
// place whole once it is complete.

#include "framework/streams/OutputStream.h"

#include <string>

class StringOutputStream : public OutputStream {
public:
    StringOutputStream()
        : OutputStream(false)
    {
    }
    bool isOpen() const override { return true; }
    void writeBytes(const void* bytes, std::size_t count) override
    {
        addToChecksum(bytes, count);
        content_.append(static_cast<const char*>(bytes), count);
    }
    const std::string& content() const { return content_; }

private:
    std::string content_;
};
