/*
 * Checks how primitive values become bytes and come back, first in memory and then in files.
 * Binary data has no type marks, so the reads must repeat the order and the types of the writes;
 * text mode writes readable tokens and blocks instead. Both directions keep a checksum. The
 * streams tested here report failure through state such as good(), hasError() and isOpen(), which
 * the tests ask after bad lengths, missing paths, a full device and paths that are not regular
 * files.
 */
#include "framework/streams/FileInputStream.h"
#include "framework/streams/FileOutputStream.h"
#include "support/MemoryStreams.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Collects what the callback writes to a fresh binary stream. The vector is declared before the
// stream that writes into it.
Bytes encode(const std::function<void(OutputStream&)>& write)
{
    Bytes bytes;
    MemoryOutputStream out(bytes);
    write(out);
    return bytes;
}

struct EncodingCase {
    const char* name;
    std::function<void(OutputStream&)> write;
    Bytes expected;
};

TEST(PrimitiveStream, EncodesValuesByteForByte)
{
    const std::string s127(127, 'a'), s128(128, 'b');
    const std::u16string wide = u"\u4E2D\u6587";
    // Integers and blob lengths are written high byte first. A wide string has its count of units
    // first and then each unit low byte first, so U+4E2D becomes 2D 4E. A null string is written
    // like an empty one, so a reader cannot tell them apart.
    const EncodingCase cases[] = {
        {"long -2", [](OutputStream& o) { o.writeLong(-2); }, bytesOf({0xFF, 0xFF, 0xFF, 0xFE})},
        {"short 0x1234", [](OutputStream& o) { o.writeShort(0x1234); }, bytesOf({0x12, 0x34})},
        {"int64 1:2", [](OutputStream& o) { o.writeInt64((std::int64_t(1) << 32) | 2); },
         bytesOf({0, 0, 0, 1, 0, 0, 0, 2})},
        {"ulong", [](OutputStream& o) { o.writeULong(0xCAFEDE51u); }, bytesOf({0xCA, 0xFE, 0xDE, 0x51})},
        {"byte -1", [](OutputStream& o) { o.writeByte(-1); }, bytesOf({0xFF})},
        {"missing string", [](OutputStream& o) { o.writeString(static_cast<const char*>(nullptr)); }, bytesOf({0})},
        {"empty string", [](OutputStream& o) { o.writeString(""); }, bytesOf({0})},
        {"wide string", [&](OutputStream& o) { o.writeWString(wide); }, bytesOf({0x02, 0x2D, 0x4E, 0x87, 0x65})},
        {"empty blob", [](OutputStream& o) { o.writeBlob(nullptr, 0); }, bytesOf({0, 0, 0, 0})},
        {"blob", [](OutputStream& o) { o.writeBlob("\x01\x02", 2); }, bytesOf({0, 0, 0, 2, 1, 2})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hexOf(encode(c.write)), hexOf(c.expected)) << c.name;

    // 127 is the longest text with a one-byte length, which makes 1 + 127 = 128 bytes. From 128
    // on, the length is the byte FF and four more bytes, which makes 5 + 128 = 133.
    const Bytes b127 = encode([&](OutputStream& o) { o.writeString(s127); });
    ASSERT_EQ(b127.size(), 128u);
    EXPECT_EQ(b127[0], 0x7F);
    const Bytes b128 = encode([&](OutputStream& o) { o.writeString(s128); });
    ASSERT_EQ(b128.size(), 133u);
    EXPECT_EQ(hexOf(Bytes(b128.begin(), b128.begin() + 5)), "FF 00 00 00 80");
}

TEST(PrimitiveStream, ChecksumAddsSignedBytes)
{
    Bytes bytes;
    MemoryOutputStream out(bytes);
    out.writeUByte(0xFF);
    out.writeUByte(0x01);
    // The bytes count as -1 and 1, so the sum is 0; the 0x80 below then adds -128. Added as
    // unsigned bytes they would give 256 and 384.
    EXPECT_EQ(out.checksum(), 0);
    out.writeUByte(0x80);
    EXPECT_EQ(out.checksum(), -128);

    MemoryInputStream in(bytes);
    in.readUByte();
    in.readUByte();
    in.readUByte();
    EXPECT_EQ(in.checksum(), -128);
}

TEST(PrimitiveStream, ValuesRoundTripWithFullUnsignedRanges)
{
    // The text has bytes above 0x7F, quotes and a backslash, none of which binary mode may change.
    const std::string text = "\xD6\xD0\xCE\xC4 \"quoted\" \\ text";
    const std::u16string wide = u"\u4E2D\u6587";
    Bytes bytes = encode([&](OutputStream& o) {
        o.writeUByte(200);
        o.writeUShort(40000);
        o.writeULong(0xFFFFFFF0u);
        o.writeByte(-5);
        o.writeShort(-30000);
        o.writeLong(-123456789);
        o.writeInt64(-9876543210123LL);
        o.writeString(text);
        o.writeWString(wide);
        o.writeBlob("xyz", 3);
    });
    MemoryInputStream in(bytes);
    EXPECT_EQ(in.readUByte(), 200);
    EXPECT_EQ(in.readUShort(), 40000);
    EXPECT_EQ(in.readULong(), 0xFFFFFFF0u);
    EXPECT_EQ(in.readByte(), -5);
    EXPECT_EQ(in.readShort(), -30000);
    EXPECT_EQ(in.readLong(), -123456789);
    EXPECT_EQ(in.readInt64(), -9876543210123LL);
    // The length is handed back separately, so the text can be compared without looking for its
    // terminator.
    std::size_t length = 0;
    auto s = in.readString(&length);
    EXPECT_EQ(std::string(s.get(), length), text);
    auto w = in.readWString(&length);
    EXPECT_EQ(std::u16string(w.get(), length), wide);
    std::uint32_t blobLength = 0;
    auto blob = in.readBlob(blobLength);
    ASSERT_EQ(blobLength, 3u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(blob.get()), 3), "xyz");
    EXPECT_TRUE(in.good());

    MemoryInputStream empty(bytesOf({0, 0, 0, 0}));
    std::uint32_t n = 99;
    // An empty blob gives no buffer, and the 99 set before shows that the length is really
    // overwritten with 0.
    EXPECT_EQ(empty.readBlob(n), nullptr);
    EXPECT_EQ(n, 0u);
}

TEST(PrimitiveStream, BadLengthsFailWithoutReadingPastTheData)
{
    // 0x80 and 0xFE are neither a one-byte length nor the FF prefix. FF FF FF F0 is -16 as a
    // signed length, and 7F FF FF FF is over two thousand million. A wide length counts units: 2
    // needs four bytes where three are left, and 0x40000000 units would need 0x80000000 bytes,
    // beyond a signed 32-bit size.
    const struct {
        const char* name;
        Bytes data;
        bool wide;
    } cases[] = {
        {"reserved prefix 0x80", bytesOf({0x80, 'a'}), false},
        {"reserved prefix 0xFE", bytesOf({0xFE, 'a'}), false},
        {"negative length", bytesOf({0xFF, 0xFF, 0xFF, 0xFF, 0xF0}), false},
        {"huge length", bytesOf({0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 'a'}), false},
        {"longer than the data", bytesOf({5, 'a', 'b'}), false},
        {"wide longer than the data", bytesOf({2, 'a', 0, 'b'}), true},
        {"wide huge", bytesOf({0xFF, 0x40, 0, 0, 0}), true},
    };
    for (const auto& c : cases) {
        MemoryInputStream in(c.data);
        // Starts at 7 so that a failed read which leaves it alone is noticed.
        std::size_t length = 7;
        if (c.wide) {
            auto text = in.readWString(&length);
            // After a failure the caller still gets an empty, terminated text and not null, so it
            // can be used before good() is asked.
            EXPECT_EQ(text[0], u'\0') << c.name;
        } else {
            auto text = in.readString(&length);
            EXPECT_EQ(text[0], '\0') << c.name;
        }
        EXPECT_EQ(length, 0u) << c.name;
        EXPECT_FALSE(in.good()) << c.name;
    }
    MemoryInputStream blob(bytesOf({0xFF, 0xFF, 0xFF, 0xF0, 1, 2}));
    std::uint32_t n = 0;
    // Unlike the strings, a blob that fails gives null.
    EXPECT_EQ(blob.readBlob(n), nullptr);
    EXPECT_EQ(n, 0u);
    EXPECT_FALSE(blob.good());
}

TEST(PrimitiveStream, TextModeDumpsReadableValuesAndReadsThemBack)
{
    Bytes bytes;
    {
        // The second argument turns on text mode, and the reader below must be given the same
        // mode.
        MemoryOutputStream out(bytes, true);
        out.writeComment("hello");
        out.writeUByte(0xAB);
        out.writeUShort(0x1234);
        out.writeLong(-2);
        out.writeString("say \"hi\"");
        out.block(true);
        out.writeWString(u"A_");
        out.writeBlob("\x01\xFE", 2);
        out.block(false);
    }
    const std::string text(bytes.begin(), bytes.end());
    // Numbers are written in hex with the full width of their type, so -2 as a long becomes
    // fffffffe. Comments stand between slashes, quotes inside a string get a backslash, and the
    // contents of a block are indented by a tab.
    EXPECT_NE(text.find("/hello/ ab 1234 fffffffe "), std::string::npos) << text;
    EXPECT_NE(text.find("\"say \\\"hi\\\"\"\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("{\r\n\t^A_\\__\" "), std::string::npos) << text;
    EXPECT_NE(text.find("01FE"), std::string::npos) << text;

    MemoryInputStream in(bytes, true);
    // This looks ahead without taking the token: it passes over the comment, and 0xAB is still
    // there for the next read. nextToken() further down does take the braces.
    EXPECT_EQ(in.nextTokenKind(), InputStream::WordToken);
    EXPECT_EQ(in.readUByte(), 0xAB);
    EXPECT_EQ(in.readUShort(), 0x1234);
    EXPECT_EQ(in.readLong(), -2);
    EXPECT_STREQ(in.readString().get(), "say \"hi\"");
    EXPECT_EQ(in.nextToken(), InputStream::BlockOpenToken);
    std::size_t length = 0;
    auto wide = in.readWString(&length);
    // The dump has more underscores than the data, so the reader must tell the escaped one from
    // those the format adds.
    EXPECT_EQ(std::u16string(wide.get(), length), u"A_");
    std::uint32_t n = 0;
    auto blob = in.readBlob(n);
    ASSERT_EQ(n, 2u);
    EXPECT_EQ(blob[1], 0xFE);
    EXPECT_EQ(in.nextToken(), InputStream::BlockCloseToken);
    EXPECT_EQ(in.nextToken(), InputStream::EndToken);
}

TEST(FileStreams, WriteSeekAndReadBack)
{
    TempDir dir;
    const std::string path = dir.file("data.bin");
    {
        FileOutputStream out(path);
        ASSERT_TRUE(out.isOpen());
        // Holds the place of a value that is known only later. The end is 4 + 1 + 3 = 8 bytes, and
        // that number is written over this 0.
        out.writeLong(0);
        out.writeString("abc");
        const long end = out.tell();
        out.seek(0);
        out.writeLong(std::int32_t(end));
        // Without going back to the end, the 9 would overwrite the start of the string.
        out.seek(end);
        out.writeUByte(9);
        EXPECT_TRUE(out.close());
        EXPECT_FALSE(out.hasError());
    }
    FileInputStream in(path);
    EXPECT_EQ(in.readLong(), 8);
    EXPECT_STREQ(in.readString().get(), "abc");
    EXPECT_EQ(in.readUByte(), 9);
    // Reading exactly up to the end is no error; only the read after it turns good() false.
    EXPECT_TRUE(in.good());
    EXPECT_EQ(in.remaining(), 0);
    in.readUByte();
    EXPECT_FALSE(in.good());
}

TEST(FileStreams, FailuresAreReported)
{
    TempDir dir;
    FileOutputStream missing(dir.file("no/such/folder/x.bin"));
    EXPECT_FALSE(missing.isOpen());
    missing.writeLong(5);
    EXPECT_TRUE(missing.hasError());
    // A value that could not be written is not added to the checksum.
    EXPECT_EQ(missing.checksum(), 0);

    FileInputStream absent(dir.file("absent.bin"));
    EXPECT_FALSE(absent.good());

    // A full device: the loss shows at flush or close, and stays reported.
    FileOutputStream full("/dev/full");
    ASSERT_TRUE(full.isOpen());
    // These 400000 bytes are meant to outgrow a buffer, though the loss need not show before
    // close().
    for (int i = 0; i < 100000; ++i)
        full.writeLong(i);
    EXPECT_FALSE(full.close());
    EXPECT_TRUE(full.hasError());
}

TEST(FileStreams, OnlyARegularFileIsRead)
{
    TempDir dir;
    const std::string pipe = dir.file("show.tvd");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(dir.file("folder"));
    // Should an open wait for a writer, one comes after a while, so the test ends either way.
    std::atomic<bool> done{false};
    // Opening a pipe for reading normally waits for a writer. This thread comes after about 2
    // seconds, so a reader that waits is set free but misses the limit of one second below, and
    // the test fails instead of hanging.
    std::thread writer([&] {
        for (int i = 0; i < 200 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // With O_NONBLOCK this fails at once when nobody reads the pipe, so the thread always
        // ends; a negative descriptor is normal here.
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    });
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& path : {pipe, dir.file("folder"), std::string("/dev/null")}) {
        FileInputStream in(path);
        // The checks in this loop do not end the test on failure, because returning with the
        // thread still unjoined would terminate the program.
        EXPECT_FALSE(in.good()) << path;
        EXPECT_EQ(in.remaining(), 0) << path;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // Lets the writer stop waiting early, so that the join does not take the full 2 seconds.
    done = true;
    writer.join();
}

} // namespace
