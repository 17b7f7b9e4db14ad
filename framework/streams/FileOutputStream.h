#pragma once

#include "framework/streams/OutputStream.h"

#include <cstdio>
#include <string>
#include <vector>

class FileOutputStream : public OutputStream {
public:
    // Opens "a+b" when appending, else "w+b" (created or truncated).
    FileOutputStream(const std::string& path, bool append = false, bool textMode = false);
    ~FileOutputStream() override;

    bool isOpen() const override;
    void writeBytes(const void* bytes, std::size_t count) override;
    bool hasError() const override;

    virtual void seek(long position);
    virtual long tell();

    // Flushes and closes the file; answers false when anything written was lost.
    bool close();

private:
    bool flushBuffer();

    std::FILE* file_ = nullptr;
    std::vector<unsigned char> buffer_;
    bool error_ = false;
};
