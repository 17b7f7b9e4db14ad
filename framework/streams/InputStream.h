#pragma once
// Reading side of the byte layer. Lengths read from the data are outside input: a
// length that is negative, uses a reserved prefix byte or is longer than the bytes
// left allocates nothing and makes the stream not good.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class InputStream {
public:
    // Kinds of tokens of the text mode.
    enum TokenKind : int {
        EndToken = 0,
        CommentToken = 1,
        StringToken = 2,
        WideStringToken = 3,
        BlobOpenToken = 4,
        BlobCloseToken = 5,
        BlockOpenToken = 6,
        BlockCloseToken = 7,
        WordToken = 8,
    };
    static constexpr std::size_t tokenBufferSize = 5000;

    explicit InputStream(bool textMode);
    virtual ~InputStream();
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;

    virtual std::int32_t checksum() const;
    // Text mode: the kind of the next token, comments skipped; the token stays unread.
    virtual int nextTokenKind();
    virtual void ungetToken();
    virtual std::uint16_t readRawWord();
    virtual void readBytes(void* buffer, std::size_t count) = 0;
    virtual bool good() const = 0;
    virtual bool isTextMode() const;
    // A new NUL-terminated buffer; length (when asked) receives the text's length.
    virtual std::unique_ptr<char[]> readString(std::size_t* length = nullptr);
    virtual std::unique_ptr<char16_t[]> readWString(std::size_t* length = nullptr);
    // A new buffer of exactly length bytes, or none when the length is 0.
    virtual std::unique_ptr<std::uint8_t[]> readBlob(std::uint32_t& length);
    virtual std::int8_t readByte();
    virtual std::int16_t readShort();
    virtual std::int32_t readLong();
    virtual std::int64_t readInt64();
    virtual std::uint8_t readUByte();
    virtual std::uint16_t readUShort();
    virtual std::uint32_t readULong();
    // Text mode: reads the next token into the token buffer and answers its kind.
    virtual int nextToken();
    virtual std::uint8_t readRawByte();

    // Bytes left to read, or -1 when unknown.
    virtual std::int64_t remaining() const { return -1; }
    // Marks the stream not good (damaged input).
    virtual void fail() = 0;

    const char* token() const { return tokenBuffer_.get(); }
    std::size_t tokenLength() const { return tokenLength_; }

protected:
    void addToChecksum(const void* bytes, std::size_t count);

private:
    bool lengthFits(std::int64_t length, std::size_t unitSize);
    std::int64_t readLengthPrefix();
    std::uint32_t readHexWord();
    // Text mode: the next token that is not a comment.
    int nextValueToken();
    int peekRaw();

    std::int32_t checksum_ = 0;
    bool textMode_;
    std::unique_ptr<char[]> tokenBuffer_;
    int lastTokenKind_ = WordToken;
    bool tokenPushedBack_ = false;
    std::size_t tokenLength_ = 0;
    int pendingByte_ = -1;
};
