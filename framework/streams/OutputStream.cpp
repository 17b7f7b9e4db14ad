/*
 * Turns values into bytes for a derived class's writeBytes, in one of two forms fixed at
 * construction: compact binary or a readable text dump. Text tokens go through writeText, which
 * lets writeIndent put tabs in front of the first token of a line, so atLineStart_ and depth_
 * carry the layout from one call to the next. The checksum changes only when a derived class
 * passes its bytes to addToChecksum.
 */
#include "framework/streams/OutputStream.h"

#include <cstdio>
#include <cstring>
#include <string>

OutputStream::OutputStream(bool textMode)
    : textMode_(textMode)
{
}

OutputStream::~OutputStream() = default;

std::int32_t OutputStream::checksum() const { return checksum_; }
int OutputStream::depth() const { return depth_; }
void OutputStream::enterObject() { ++depth_; }
void OutputStream::leaveObject() { --depth_; }
bool OutputStream::isTextMode() const { return textMode_; }

// Adds each byte as a signed value, so 01 FF 80 gives 1 - 1 - 128 = -128. The sum is kept unsigned
// because it may wrap, which signed arithmetic must not.
void OutputStream::addToChecksum(const void* bytes, std::size_t count)
{
    const auto* p = static_cast<const std::int8_t*>(bytes);
    std::uint32_t sum = std::uint32_t(checksum_);
    for (std::size_t i = 0; i < count; ++i)
        sum += std::uint32_t(std::int32_t(p[i]));
    checksum_ = std::int32_t(sum);
}

void OutputStream::writeIndent()
{
    if (!textMode_ || !atLineStart_)
        return;
    // Cleared before the tabs go out, so a line is indented once however many tokens follow.
    atLineStart_ = false;
    for (int i = 0; i < depth_; ++i)
        writeBytes("\t", 1);
}

void OutputStream::writeText(std::string_view text)
{
    writeIndent();
    atLineStart_ = false;
    writeBytes(text.data(), text.size());
}

void OutputStream::writeComment(const char* text)
{
    if (!textMode_)
        return;
    std::string line = "/";
    line += text ? text : "";
    line += "/ ";
    writeText(line);
}

void OutputStream::newline()
{
    // At a line start nothing is written, so repeated calls leave no blank lines.
    if (!textMode_ || atLineStart_)
        return;
    writeBytes("\r\n", 2);
    atLineStart_ = true;
}

void OutputStream::block(bool open)
{
    if (!textMode_)
        return;
    newline();
    // The closing brace is written one level shallower, to line up with its opening brace, which
    // went out before the level was raised.
    if (!open)
        --depth_;
    writeText(open ? "{" : "}");
    newline();
    if (open)
        ++depth_;
}

// Lengths up to 127 take one byte; longer ones take the marker FF and four big-endian bytes, so
// 200 becomes FF 00 00 00 C8.
void OutputStream::writeLengthPrefix(std::size_t length)
{
    if (length <= 127) {
        writeUByte(std::uint8_t(length));
    } else {
        writeUByte(0xFF);
        writeLong(std::int32_t(length));
    }
}

void OutputStream::writeString(const char* text)
{
    writeString(text, text ? std::strlen(text) : 0);
}

void OutputStream::writeWString(const char16_t* text)
{
    std::size_t length = 0;
    if (text)
        while (text[length])
            ++length;
    writeWString(text, length);
}

void OutputStream::writeString(const char* text, std::size_t length)
{
    if (!text)
        length = 0;
    if (textMode_) {
        newline();
        std::string quoted = "\"";
        for (std::size_t i = 0; i < length; ++i) {
            // Quotes and backslashes are escaped so that a quote inside the text cannot end the
            // token: a"b is written as "a\"b".
            if (text[i] == '"' || text[i] == '\\')
                quoted += '\\';
            quoted += text[i];
        }
        quoted += "\"";
        writeText(quoted);
        newline();
        return;
    }
    writeLengthPrefix(length);
    if (length > 0)
        writeBytes(text, length);
}

// The length counts 16-bit units, not bytes: in binary, three units are the prefix 3 and six
// bytes, low byte first, unlike the big-endian integers.
void OutputStream::writeWString(const char16_t* text, std::size_t length)
{
    if (!text)
        length = 0;
    if (textMode_) {
        std::string quoted = "^";
        for (std::size_t i = 0; i < length; ++i) {
            for (char c : {char(text[i] & 0xFF), char(text[i] >> 8)}) {
                // A zero byte shows as an underscore, so a real underscore is escaped: 0x0041
                // becomes A_ and 0x005F becomes \__.
                if (c == 0) {
                    quoted += '_';
                    continue;
                }
                if (c == '"' || c == '\\' || c == '_')
                    quoted += '\\';
                quoted += c;
            }
        }
        quoted += "\" ";
        writeText(quoted);
        return;
    }
    writeLengthPrefix(length);
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t unit[2] = {std::uint8_t(text[i] & 0xFF), std::uint8_t(text[i] >> 8)};
        writeBytes(unit, 2);
    }
}

// Text mode dumps the bytes 0A FF as [ 00000002 00 0AFF ]. Binary mode has no 00 byte there, and
// uses a fixed four-byte length rather than the variable prefix of strings.
void OutputStream::writeBlob(const void* bytes, std::uint32_t length)
{
    if (!bytes)
        length = 0;
    if (textMode_) {
        newline();
        writeText("[ ");
        writeULong(length);
        writeUByte(0);
        std::string hex;
        const auto* p = static_cast<const std::uint8_t*>(bytes);
        char digits[3];
        for (std::uint32_t i = 0; i < length; ++i) {
            std::snprintf(digits, sizeof digits, "%02X", p[i]);
            hex += digits;
        }
        if (!hex.empty())
            writeText(hex + " ");
        writeText("]");
        newline();
        return;
    }
    writeULong(length);
    if (length > 0)
        writeBytes(bytes, length);
}

void OutputStream::writeUByte(std::uint8_t value)
{
    if (textMode_) {
        char text[8];
        std::snprintf(text, sizeof text, "%02x ", value);
        writeText(text);
        return;
    }
    writeBytes(&value, 1);
}

void OutputStream::writeUShort(std::uint16_t value)
{
    if (textMode_) {
        char text[8];
        std::snprintf(text, sizeof text, "%04x ", value);
        writeText(text);
        return;
    }
    // Big-endian, handed to writeBytes in one piece.
    const std::uint8_t bytes[2] = {std::uint8_t(value >> 8), std::uint8_t(value)};
    writeBytes(bytes, 2);
}

void OutputStream::writeULong(std::uint32_t value)
{
    if (textMode_) {
        char text[12];
        std::snprintf(text, sizeof text, "%08x ", value);
        writeText(text);
        return;
    }
    const std::uint8_t bytes[4] = {std::uint8_t(value >> 24), std::uint8_t(value >> 16), std::uint8_t(value >> 8),
                                   std::uint8_t(value)};
    writeBytes(bytes, 4);
}

void OutputStream::writeByte(std::int8_t value) { writeUByte(std::uint8_t(value)); }
void OutputStream::writeShort(std::int16_t value) { writeUShort(std::uint16_t(value)); }
void OutputStream::writeLong(std::int32_t value) { writeULong(std::uint32_t(value)); }

void OutputStream::writeInt64(std::int64_t value)
{
    if (!textMode_) {
        std::uint8_t bytes[8];
        for (int i = 0; i < 8; ++i)
            bytes[i] = std::uint8_t(std::uint64_t(value) >> (56 - 8 * i));
        writeBytes(bytes, 8);
        return;
    }
    // Text mode shows two groups of eight digits, high half first: 1 becomes 00000000 00000001.
    writeLong(std::int32_t(std::uint64_t(value) >> 32));
    writeULong(std::uint32_t(std::uint64_t(value) & 0xFFFFFFFFu));
}
