#pragma once

#include "framework/streams/InputStream.h"

#include <cstdio>
#include <string>
#include <vector>

class FileInputStream : public InputStream {
public:
    explicit FileInputStream(const std::string& path, bool textMode = false);
    ~FileInputStream() override;

    void readBytes(void* buffer, std::size_t count) override;
    bool good() const override;
    std::int64_t remaining() const override;
    void fail() override;

private:
    bool refill();

    std::FILE* file_ = nullptr;
    std::vector<unsigned char> buffer_;
    std::size_t position_ = 0;
    std::int64_t left_ = 0; // bytes of the file not yet handed out
    bool failed_ = false;
};
