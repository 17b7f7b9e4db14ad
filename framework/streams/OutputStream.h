#pragma once
// Byte layer under the object streams: big-endian integers, length-prefixed strings,
// UTF-16 wide strings and blobs, with a running byte checksum and a text dump mode.

#include <cstddef>
#include <cstdint>
#include <string_view>

class OutputStream {
public:
    explicit OutputStream(bool textMode);
    virtual ~OutputStream();
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    virtual std::int32_t checksum() const;
    virtual bool isOpen() const = 0;
    virtual int depth() const;
    virtual void enterObject();
    virtual void leaveObject();
    virtual bool isTextMode() const;
    virtual void writeComment(const char* text);
    virtual void newline();
    virtual void block(bool open);
    virtual void writeIndent();
    virtual void writeBytes(const void* bytes, std::size_t count) = 0;
    // A null text is a missing one and is written as length 0.
    virtual void writeWString(const char16_t* text, std::size_t length);
    virtual void writeString(const char* text, std::size_t length);
    virtual void writeBlob(const void* bytes, std::uint32_t length);
    virtual void writeUByte(std::uint8_t value);
    virtual void writeUShort(std::uint16_t value);
    virtual void writeULong(std::uint32_t value);
    virtual void writeByte(std::int8_t value);
    virtual void writeShort(std::int16_t value);
    virtual void writeLong(std::int32_t value);
    virtual void writeInt64(std::int64_t value);

    void writeString(const char* text);
    void writeString(std::string_view text) { writeString(text.data(), text.size()); }
    void writeWString(const char16_t* text);
    void writeWString(std::u16string_view text) { writeWString(text.data(), text.size()); }

    // Sticky: set by a short write, a failed flush or close, or writing to a stream that did not open.
    virtual bool hasError() const { return false; }

protected:
    // Adds bytes that went out to the running checksum.
    void addToChecksum(const void* bytes, std::size_t count);
    // Text mode: writes a token, indenting at the start of a line.
    void writeText(std::string_view text);
    void writeLengthPrefix(std::size_t length);

private:
    std::int32_t checksum_ = 0;
    bool textMode_;
    int depth_ = 0;
    bool atLineStart_ = false;
};
