#include "framework/streams/FileInputStream.h"

#include <cstring>

namespace {
constexpr std::size_t bufferCapacity = 64 * 1024;
}

FileInputStream::FileInputStream(const std::string& path, bool textMode)
    : InputStream(textMode)
{
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) {
        failed_ = true;
        return;
    }
    if (std::fseek(file_, 0, SEEK_END) == 0) {
        left_ = std::ftell(file_);
        std::fseek(file_, 0, SEEK_SET);
    }
    if (left_ < 0) {
        left_ = 0;
        failed_ = true;
    }
}

FileInputStream::~FileInputStream()
{
    if (file_)
        std::fclose(file_);
}

bool FileInputStream::refill()
{
    buffer_.resize(bufferCapacity);
    const std::size_t got = std::fread(buffer_.data(), 1, bufferCapacity, file_);
    buffer_.resize(got);
    position_ = 0;
    return got > 0;
}

void FileInputStream::readBytes(void* out, std::size_t count)
{
    auto* dst = static_cast<unsigned char*>(out);
    if (!failed_ && count <= buffer_.size() - position_) {
        std::memcpy(dst, buffer_.data() + position_, count);
        position_ += count;
        left_ -= std::int64_t(count);
        addToChecksum(dst, count);
        return;
    }
    if (failed_ || std::int64_t(count) > left_) {
        // Past the end: the stream is no longer good and the values are zero.
        std::memset(dst, 0, count);
        failed_ = true;
        return;
    }
    std::size_t done = 0;
    while (done < count) {
        if (position_ == buffer_.size() && !refill()) {
            std::memset(dst + done, 0, count - done);
            failed_ = true;
            return;
        }
        const std::size_t take = std::min(count - done, buffer_.size() - position_);
        std::memcpy(dst + done, buffer_.data() + position_, take);
        position_ += take;
        done += take;
    }
    left_ -= std::int64_t(count);
    addToChecksum(dst, count);
}

bool FileInputStream::good() const
{
    return file_ && !failed_;
}

std::int64_t FileInputStream::remaining() const
{
    return left_;
}

void FileInputStream::fail()
{
    failed_ = true;
}
