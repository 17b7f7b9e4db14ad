/*
 * Appends written bytes to a caller's vector and serves reads from an owned one, passing
 * transferred bytes to the base streams' checksum. The free functions format bytes as hex and move
 * them to and from files. TempDir ties a uniquely named folder to an object's lifetime.
 */
#include "support/MemoryStreams.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

void MemoryOutputStream::writeBytes(const void* bytes, std::size_t count)
{
    addToChecksum(bytes, count);
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    target_.insert(target_.end(), p, p + count);
}

void MemoryInputStream::readBytes(void* buffer, std::size_t count)
{
    // Comparing with the bytes left avoids overflow. With 3 left, asking for 4 zeroes the whole
    // buffer, consumes nothing and makes later reads fail too.
    if (failed_ || count > data_.size() - position_) {
        std::memset(buffer, 0, count);
        failed_ = true;
        return;
    }
    std::memcpy(buffer, data_.data() + position_, count);
    position_ += count;
    addToChecksum(buffer, count);
}

Bytes bytesOf(std::initializer_list<int> values)
{
    Bytes bytes;
    for (int v : values)
        bytes.push_back(std::uint8_t(v));
    return bytes;
}

std::string hexOf(const Bytes& bytes)
{
    std::string text;
    char digits[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Bytes 1 and 171 give "01 AB"; a space, two digits and the terminator just fill the
        // array.
        std::snprintf(digits, sizeof digits, i ? " %02X" : "%02X", bytes[i]);
        text += digits;
    }
    return text;
}

Bytes readFileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeFileBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TempDir::TempDir()
{
    std::filesystem::path base = std::filesystem::temp_directory_path();
    std::string pattern = (base / "tavu-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern then holds the real name.
    if (!mkdtemp(pattern.data()))
        std::abort();
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // Removal needs the owner's rights on the folder, so they are restored first.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
}
