/*
 * Collects written bytes in a 64 KB buffer and passes them to a C file handle when the buffer
 * would overflow or the file position matters. Failures set error_, which nothing here clears, so
 * close() also reports earlier ones. Without an open file, writes do nothing.
 */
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
    buffer_.reset(new unsigned char[bufferCapacity]);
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
    // Flushing comes first even for a block written directly, so the bytes keep their order. With
    // used_ at 65000, 1000 more bytes cause a flush and then start the buffer again.
    if (used_ + count > bufferCapacity) {
        flushBuffer();
        if (count >= bufferCapacity) {
            if (std::fwrite(bytes, 1, count, file_) != count)
                error_ = true;
            return;
        }
    }
    std::memcpy(buffer_.get() + used_, bytes, count);
    used_ += count;
}

bool FileOutputStream::flushBuffer()
{
    if (!file_ || used_ == 0)
        return !error_;
    if (std::fwrite(buffer_.get(), 1, used_, file_) != used_)
        error_ = true;
    used_ = 0;
    return !error_;
}

void FileOutputStream::seek(long position)
{
    if (!file_)
        return;
    // Buffered bytes belong at the old position, so they go out before it moves.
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
