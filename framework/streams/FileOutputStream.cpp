#include "framework/streams/FileOutputStream.h"

#include <cstring>

namespace {
constexpr std::size_t bufferCapacity = 64 * 1024;
}

FileOutputStream::FileOutputStream(const std::string& path, bool append, bool textMode)
    : OutputStream(textMode)
{
    file_ = std::fopen(path.c_str(), append ? "a+b" : "w+b");
    if (!file_)
        error_ = true;
    buffer_.reserve(bufferCapacity);
}

FileOutputStream::~FileOutputStream()
{
    close();
}

bool FileOutputStream::isOpen() const
{
    return file_ != nullptr;
}

bool FileOutputStream::hasError() const
{
    return error_;
}

void FileOutputStream::writeBytes(const void* bytes, std::size_t count)
{
    if (!file_)
        return;
    addToChecksum(bytes, count);
    const auto* p = static_cast<const unsigned char*>(bytes);
    if (buffer_.size() + count > bufferCapacity) {
        flushBuffer();
        if (count >= bufferCapacity) {
            if (std::fwrite(p, 1, count, file_) != count)
                error_ = true;
            return;
        }
    }
    buffer_.insert(buffer_.end(), p, p + count);
}

bool FileOutputStream::flushBuffer()
{
    if (!file_ || buffer_.empty())
        return !error_;
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
        error_ = true;
    buffer_.clear();
    return !error_;
}

void FileOutputStream::seek(long position)
{
    if (!file_)
        return;
    flushBuffer();
    if (std::fseek(file_, position, SEEK_SET) != 0)
        error_ = true;
}

long FileOutputStream::tell()
{
    if (!file_)
        return -1;
    flushBuffer();
    return std::ftell(file_);
}

bool FileOutputStream::close()
{
    if (!file_)
        return !error_;
    flushBuffer();
    if (std::fflush(file_) != 0 || std::ferror(file_))
        error_ = true;
    if (std::fclose(file_) != 0)
        error_ = true;
    file_ = nullptr;
    return !error_;
}
