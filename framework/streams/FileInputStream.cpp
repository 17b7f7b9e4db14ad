/*
 * Reads a regular file through a buffer and counts down the bytes left from the size found at
 * opening. readBytes serves a request from the buffer or loops over refill, then adds the
 * delivered bytes to the checksum. A failure is final: later reads give zeros.
 */
#include "framework/streams/FileInputStream.h"

#include "framework/helpers/FileHelpers.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr std::size_t bufferCapacity = 64 * 1024;
}

FileInputStream::FileInputStream(const std::string& path, bool textMode)
    : InputStream(textMode)
{
    fd_ = openRegularFile(path, O_RDONLY);
    struct stat info;
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
        // If only fstat failed, the descriptor stays in fd_ for the destructor to close.
        failed_ = true;
        return;
    }
    left_ = info.st_size;
}

FileInputStream::~FileInputStream()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool FileInputStream::refill()
{
    // Overwrites the buffer, so refill is called only once all of it has been handed out.
    buffer_.resize(bufferCapacity);
    ssize_t got;
    do
        got = ::read(fd_, buffer_.data(), bufferCapacity);
    while (got < 0 && errno == EINTR);
    buffer_.resize(got > 0 ? std::size_t(got) : 0);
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
    // All or nothing here: asking for 4 bytes with 3 left gives four zeros.
    if (failed_ || std::int64_t(count) > left_) {
        // Past the end: the stream is no longer good and the values are zero.
        std::memset(dst, 0, count);
        failed_ = true;
        return;
    }
    std::size_t done = 0;
    while (done < count) {
        if (position_ == buffer_.size() && !refill()) {
            // The file yielded less than its size promised, or the read failed: bytes already
            // copied stay, the rest become zero, and the checksum takes none of them.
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
    return fd_ >= 0 && !failed_;
}

std::int64_t FileInputStream::remaining() const
{
    return left_;
}

void FileInputStream::fail()
{
    failed_ = true;
}
