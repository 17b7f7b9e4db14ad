/*
 * Connects the stream interfaces to byte vectors, so tests can inspect what was written and feed
 * chosen bytes back. A writer fills a vector the test keeps, while a reader walks its own data
 * from the start and remembers failure.
 */
#pragma once
// In-memory primitive streams and small stream helpers for tests.

#include "framework/streams/InputStream.h"
#include "framework/streams/OutputStream.h"

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

class MemoryOutputStream : public OutputStream {
public:
    explicit MemoryOutputStream(Bytes& target, bool textMode = false)
        : OutputStream(textMode)
        , target_(target)
    {
    }
    bool isOpen() const override { return true; }
    void writeBytes(const void* bytes, std::size_t count) override;

private:
    // A reference, so the vector must outlive the stream; new bytes go after any it already holds.
    Bytes& target_;
};

class MemoryInputStream : public InputStream {
public:
    explicit MemoryInputStream(Bytes data, bool textMode = false)
        : InputStream(textMode)
        , data_(std::move(data))
    {
    }
    void readBytes(void* buffer, std::size_t count) override;
    bool good() const override { return !failed_; }
    // Failure leaves this count as it was, so check good() as well.
    std::int64_t remaining() const override { return std::int64_t(data_.size() - position_); }
    void fail() override { failed_ = true; }

private:
    Bytes data_;
    std::size_t position_ = 0;
    // Set by a short read or fail() and not cleared again, so one check after several reads is
    // enough.
    bool failed_ = false;
};

Bytes bytesOf(std::initializer_list<int> values);
std::string hexOf(const Bytes& bytes);
Bytes readFileBytes(const std::string& path);
void writeFileBytes(const std::string& path, const Bytes& bytes);

// A fresh folder under the test temporary folder, removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    // Only joins the names; no file is created.
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
