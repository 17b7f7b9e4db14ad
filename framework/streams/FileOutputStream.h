#pragma once

#include "framework/streams/OutputStream.h"

#include <cstdio>
#include <string>
#include <memory>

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
    std::unique_ptr<unsigned char[]> buffer_;
    std::size_t used_ = 0;
    bool error_ = false;
};
