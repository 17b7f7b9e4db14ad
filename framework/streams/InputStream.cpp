/*
 * Decodes numbers, strings and blobs from a byte source that a subclass supplies through
 * readBytes(), in one of two forms fixed at construction. In binary form numbers are big-endian,
 * and lengths are checked before memory is allocated. In text form each value starts from
 * nextToken(), which fills one shared token buffer, so its content must be used before the next
 * token is read. Errors go to fail() and the methods return a zero, empty or null value; callers
 * find out through good().
 */
#include "framework/streams/InputStream.h"

#include <cctype>
#include <cstring>

// The extra character holds the terminator of a token that fills all 5000 places.
InputStream::InputStream(bool textMode)
    : textMode_(textMode)
    , tokenBuffer_(new char[tokenBufferSize + 1]())
{
}

InputStream::~InputStream() = default;

std::int32_t InputStream::checksum() const { return checksum_; }
bool InputStream::isTextMode() const { return textMode_; }

// Bytes are added as signed values, so 0xFF lowers the sum by 1. The sum runs in unsigned
// arithmetic because it may wrap, which is undefined for signed integers.
void InputStream::addToChecksum(const void* bytes, std::size_t count)
{
    const auto* p = static_cast<const std::int8_t*>(bytes);
    std::uint32_t sum = std::uint32_t(checksum_);
    for (std::size_t i = 0; i < count; ++i)
        sum += std::uint32_t(std::int32_t(p[i]));
    checksum_ = std::int32_t(sum);
}

std::uint8_t InputStream::readRawByte()
{
    if (pendingByte_ >= 0) {
        std::uint8_t b = std::uint8_t(pendingByte_);
        pendingByte_ = -1;
        return b;
    }
    std::uint8_t b = 0;
    readBytes(&b, 1);
    return b;
}

// Looks one byte ahead by holding it in pendingByte_, where -1 means none; returns -1 once the
// stream is no longer good. Only readRawByte() takes the held byte, so a direct readBytes() call
// after a peek would miss it.
int InputStream::peekRaw()
{
    if (pendingByte_ < 0) {
        std::uint8_t b = 0;
        readBytes(&b, 1);
        if (!good())
            return -1;
        pendingByte_ = b;
    }
    return pendingByte_;
}

// Keeps the two bytes in the machine's own order, unlike readUShort(), which puts the first byte
// on top.
std::uint16_t InputStream::readRawWord()
{
    std::uint8_t bytes[2] = {};
    bytes[0] = readRawByte();
    bytes[1] = readRawByte();
    std::uint16_t word;
    std::memcpy(&word, bytes, 2);
    return word;
}

int InputStream::nextToken()
{
    // A pushed back token is still in the buffer with its length, so returning its kind is enough.
    // Just one token can be pushed back.
    if (tokenPushedBack_) {
        tokenPushedBack_ = false;
        return lastTokenKind_;
    }
    char* buffer = tokenBuffer_.get();
    tokenLength_ = 0;
    // Characters past the buffer's size are dropped but still consumed, so the next token starts
    // in the right place.
    auto append = [&](char c) {
        if (tokenLength_ < tokenBufferSize)
            buffer[tokenLength_++] = c;
    };
    int c = peekRaw();
    while (c >= 0 && std::isspace(c)) {
        readRawByte();
        c = peekRaw();
    }
    int kind;
    if (c < 0) {
        kind = EndToken;
    } else if (c == '/' || c == '"' || c == '^') {
        readRawByte();
        // A wide string opens with ^ alone and closes with a quote.
        const char close = c == '/' ? '/' : '"';
        kind = c == '/' ? CommentToken : c == '"' ? StringToken : WideStringToken;
        for (int d = peekRaw(); d >= 0; d = peekRaw()) {
            readRawByte();
            if (d == close)
                break;
            if (d == '\\' && kind != CommentToken) {
                int e = peekRaw();
                if (e < 0)
                    break;
                readRawByte();
                append(char(e));
            } else if (d == '_' && kind == WideStringToken) {
                // In a wide string an underscore stands for a zero byte; a real underscore needs a
                // backslash before it.
                append('\0');
            } else {
                append(char(d));
            }
        }
    } else if (c == '[' || c == ']' || c == '{' || c == '}') {
        readRawByte();
        append(char(c));
        kind = c == '[' ? BlobOpenToken : c == ']' ? BlobCloseToken : c == '{' ? BlockOpenToken : BlockCloseToken;
    } else {
        kind = WordToken;
        while (c >= 0 && !std::isspace(c)) {
            readRawByte();
            append(char(c));
            c = peekRaw();
        }
    }
    buffer[tokenLength_] = '\0';
    lastTokenKind_ = kind;
    return kind;
}

void InputStream::ungetToken()
{
    tokenPushedBack_ = true;
}

int InputStream::nextValueToken()
{
    int kind = nextToken();
    while (kind == CommentToken)
        kind = nextToken();
    return kind;
}

int InputStream::nextTokenKind()
{
    int kind = nextValueToken();
    ungetToken();
    return kind;
}

// Builds the value four bits per digit: "1F" gives 1, then 1 * 16 + 15 = 31. A token of another
// kind is pushed back before the failure is marked.
std::uint32_t InputStream::readHexWord()
{
    if (nextValueToken() != WordToken) {
        ungetToken();
        fail();
        return 0;
    }
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < tokenLength_; ++i) {
        const int c = std::tolower(static_cast<unsigned char>(tokenBuffer_[i]));
        if (!std::isxdigit(c)) {
            fail();
            return 0;
        }
        value = (value << 4) | std::uint32_t(c <= '9' ? c - '0' : c - 'a' + 10);
    }
    return value;
}

std::uint8_t InputStream::readUByte()
{
    if (textMode_)
        return std::uint8_t(readHexWord());
    std::uint8_t b = 0;
    readBytes(&b, 1);
    return b;
}

std::uint16_t InputStream::readUShort()
{
    if (textMode_)
        return std::uint16_t(readHexWord());
    std::uint8_t bytes[2] = {};
    readBytes(bytes, 2);
    return std::uint16_t((bytes[0] << 8) | bytes[1]);
}

std::uint32_t InputStream::readULong()
{
    if (textMode_)
        return readHexWord();
    std::uint8_t bytes[4] = {};
    readBytes(bytes, 4);
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8) | bytes[3];
}

std::int8_t InputStream::readByte() { return std::int8_t(readUByte()); }
std::int16_t InputStream::readShort() { return std::int16_t(readUShort()); }

std::int32_t InputStream::readLong()
{
    if (textMode_)
        return std::int32_t(readHexWord());
    return std::int32_t(readULong());
}

std::int64_t InputStream::readInt64()
{
    const std::int64_t high = readLong();
    // The low half is read unsigned; a sign-extended one could overwrite the high half with ones.
    const std::uint64_t low = readULong();
    return std::int64_t((std::uint64_t(high) << 32) | low);
}

// Dividing the bytes left avoids the overflow that multiplying the length could cause: with 7
// bytes left and units of 2, a length of 3 passes and 4 fails. An unknown remainder (-1) lets any
// non-negative length through.
bool InputStream::lengthFits(std::int64_t length, std::size_t unitSize)
{
    if (!good() || length < 0) {
        fail();
        return false;
    }
    const std::int64_t left = remaining();
    if (left >= 0 && length > left / std::int64_t(unitSize)) {
        fail();
        return false;
    }
    return true;
}

// Lengths 0 to 127 take one byte; 0xFF says that a four-byte length follows. The -1 for a reserved
// prefix is turned into a failure by lengthFits().
std::int64_t InputStream::readLengthPrefix()
{
    const std::int8_t prefix = readByte();
    if (prefix == -1)
        return readLong();
    if (prefix < 0)
        return -1; // 0x80 to 0xFE are never written
    return prefix;
}

std::unique_ptr<char[]> InputStream::readString(std::size_t* length)
{
    if (length)
        *length = 0;
    if (textMode_) {
        if (nextValueToken() != StringToken) {
            ungetToken();
            fail();
            return std::unique_ptr<char[]>(new char[1]());
        }
        std::unique_ptr<char[]> text(new char[tokenLength_ + 1]);
        std::memcpy(text.get(), tokenBuffer_.get(), tokenLength_ + 1);
        if (length)
            *length = tokenLength_;
        return text;
    }
    const std::int64_t size = readLengthPrefix();
    if (!lengthFits(size, 1))
        return std::unique_ptr<char[]>(new char[1]());
    std::unique_ptr<char[]> text(new char[std::size_t(size) + 1]);
    readBytes(text.get(), std::size_t(size));
    text[std::size_t(size)] = '\0';
    if (length)
        *length = std::size_t(size);
    return text;
}

std::unique_ptr<char16_t[]> InputStream::readWString(std::size_t* length)
{
    if (length)
        *length = 0;
    if (textMode_) {
        if (nextValueToken() != WideStringToken) {
            ungetToken();
            fail();
            return std::unique_ptr<char16_t[]>(new char16_t[1]());
        }
        // Two token bytes make one unit, low byte first: ^A_B_" holds 41 00 42 00 and gives AB.
        const std::size_t units = tokenLength_ / 2;
        std::unique_ptr<char16_t[]> text(new char16_t[units + 1]);
        for (std::size_t i = 0; i < units; ++i)
            text[i] = char16_t(static_cast<unsigned char>(tokenBuffer_[2 * i]) |
                               (static_cast<unsigned char>(tokenBuffer_[2 * i + 1]) << 8));
        text[units] = u'\0';
        if (length)
            *length = units;
        return text;
    }
    const std::int64_t units = readLengthPrefix();
    if (!lengthFits(units, 2))
        return std::unique_ptr<char16_t[]>(new char16_t[1]());
    std::unique_ptr<char16_t[]> text(new char16_t[std::size_t(units) + 1]);
    for (std::int64_t i = 0; i < units; ++i) {
        std::uint8_t unit[2] = {};
        readBytes(unit, 2);
        text[std::size_t(i)] = char16_t(unit[0] | (unit[1] << 8));
    }
    text[std::size_t(units)] = u'\0';
    if (length)
        *length = std::size_t(units);
    return text;
}

// The text form is an opening bracket, the size in hex, a second hex word, the digits as one word
// unless the size is 0, and a closing bracket. There, length stays 0 until the whole blob has been
// accepted.
std::unique_ptr<std::uint8_t[]> InputStream::readBlob(std::uint32_t& length)
{
    length = 0;
    if (textMode_) {
        if (nextValueToken() != BlobOpenToken) {
            ungetToken();
            fail();
            return nullptr;
        }
        const std::uint32_t size = readHexWord();
        readHexWord(); // the zero byte after the length
        std::unique_ptr<std::uint8_t[]> bytes;
        if (size > 0) {
            // The digit count must match the size before decoding, which keeps the loop inside the
            // token.
            if (nextValueToken() != WordToken || tokenLength_ != std::size_t(size) * 2) {
                fail();
                return nullptr;
            }
            bytes.reset(new std::uint8_t[size]);
            for (std::uint32_t i = 0; i < size; ++i) {
                auto digit = [](char c) {
                    return c <= '9' ? c - '0' : (std::toupper(static_cast<unsigned char>(c)) - 'A' + 10);
                };
                bytes[i] = std::uint8_t(digit(tokenBuffer_[2 * i]) * 16 + digit(tokenBuffer_[2 * i + 1]));
            }
        }
        if (nextValueToken() != BlobCloseToken) {
            fail();
            return nullptr;
        }
        length = size;
        return bytes;
    }
    const std::uint32_t size = readULong();
    if (!lengthFits(std::int64_t(size), 1))
        return nullptr;
    length = size;
    if (size == 0)
        return nullptr;
    std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[size]);
    readBytes(bytes.get(), size);
    return bytes;
}
