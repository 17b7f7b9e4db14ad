#pragma once

#include "framework/streams/InputStream.h"

#include <string>
#include <vector>

class FileInputStream : public InputStream {
public:
    // path: native. Only a regular file is read; anything else (a pipe, a device, a
    // folder) leaves the stream not good, without waiting.
    explicit FileInputStream(const std::string& path, bool textMode = false);
    ~FileInputStream() override;

    void readBytes(void* buffer, std::size_t count) override;
    bool good() const override;
    std::int64_t remaining() const override;
    void fail() override;

private:
    bool refill();

    int fd_ = -1;
    std::vector<unsigned char> buffer_;
    std::size_t position_ = 0;
    std::int64_t left_ = 0; // bytes of the file not yet handed out
    bool failed_ = false;
};
