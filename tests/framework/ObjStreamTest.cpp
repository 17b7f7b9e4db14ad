/*
 * Checks what object streams write and read: the header, the values behind it and the errors on
 * the way. A writer puts out its header as soon as it is constructed from a magic number and a
 * version table; a reader is given the magic it expects and takes the versions from the header.
 * The memory cases share one byte vector between writer and reader, so values must be read in the
 * order they were written. Most checks compare exact bytes or ask ok() and hasError(), but a
 * string cut short is reported by an exception.
 */
#include "framework/streams/FileOutputStream.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "framework/streams/VersionManager.h"
#include "support/MemoryStreams.h"
#include "support/StreamRoundTrip.h"

#include <gtest/gtest.h>

namespace {

// Constructing the stream is enough to write the header, so nothing else is sent. The vector is
// declared first because the stream writes into it and must not outlive it.
Bytes headerOf(std::uint32_t magic, VersionManager* versions)
{
    Bytes bytes;
    ObjOutputStream out(new MemoryOutputStream(bytes), magic, versions);
    return bytes;
}

TEST(StreamHeader, FourKindsOfStreamBeginAsTheFormatSays)
{
    // Each header starts with the magic, high byte first. The presentation header follows it with
    // the bare version 00 71, where the others have 7F FE, the value a design reader returns from
    // versionWord(). The last four bytes of the presentation header are the kind word that
    // ReferenceManagerKindWord varies.
    const struct {
        const char* name;
        std::uint32_t magic;
        VersionManager* versions;
        const char* expected;
    } cases[] = {
        {"design", DesignMagic, designVersions(),
         "CA FE DE 51 7F FE 00 00 00 00 00 00 02 00 00 00 01 00 00 00 02 00 72 00 00 00 00"},
        {"presentation", PresentationMagic, presentationVersions(), "CA FE BE EF 00 71 00 00 00 00"},
        {"selection copy", SelectionMagic, selectionVersions(),
         "00 00 0C BD 7F FE 00 00 01 FF FF FF FF 00 00 00 00 00 00 00 00"},
        {"slate clipboard", SlateClipboardMagic, slateClipboardVersions(),
         "10 2F EE DA 7F FE 00 00 01 FF FF FF FF 00 00 00 00 00 00 00 00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hexOf(headerOf(c.magic, c.versions)), c.expected) << c.name;
}

TEST(StreamHeader, ReaderTakesTheVersionsOfTheHeader)
{
    {
        ObjInputStream in(new MemoryInputStream(headerOf(PresentationMagic, presentationVersions())),
                          PresentationMagic, 2);
        EXPECT_TRUE(in.ok());
        // Key -1 asks for the default version. The bare version in this header is found under key
        // 2, the number given to the reader, and a key without an entry gives -1.
        EXPECT_EQ(in.getVersion(-1), 0x71);
        EXPECT_EQ(in.getVersion(2), 0x71);
        EXPECT_EQ(in.getVersion(5), -1);
    }
    {
        ObjInputStream in(new MemoryInputStream(headerOf(DesignMagic, designVersions())), DesignMagic, 2);
        EXPECT_TRUE(in.ok());
        EXPECT_EQ(in.getVersion(-1), 0x72);
        EXPECT_EQ(in.versionWord(), 0x7FFE);
    }
    {
        ObjInputStream in(new MemoryInputStream(headerOf(SelectionMagic, selectionVersions())), SelectionMagic, 2);
        EXPECT_EQ(in.getVersion(-1), 0x7FFF);
        // A selection header answers with 0x7FFF even for a key it has no entry for, as a table
        // does after setLatest().
        EXPECT_EQ(in.getVersion(1234), 0x7FFF);
    }
    {
        // A wrong magic does not throw; the caller has to ask ok().
        ObjInputStream in(new MemoryInputStream(headerOf(DesignMagic, designVersions())), PresentationMagic, 2);
        EXPECT_FALSE(in.ok());
    }
}

TEST(StreamHeader, VersionTableRules)
{
    // The first version added for a key stays, so 7 keeps 10 and the later 20 is ignored. After
    // setLatest() a key without an entry gives 0x7FFF instead of -1. reset() keeps the entries but
    // forgets the default key and the latest setting, so -1 gives -1 again.
    VersionManager table;
    table.add(7, 10);
    table.add(7, 20);
    table.setDefaultKey(7);
    EXPECT_EQ(table.getVersion(7), 10);
    EXPECT_EQ(table.getVersion(-1), 10);
    EXPECT_EQ(table.getVersion(8), -1);
    table.setLatest();
    EXPECT_EQ(table.getVersion(8), 0x7FFF);
    table.reset();
    EXPECT_EQ(table.getVersion(7), 10);
    EXPECT_EQ(table.getVersion(-1), -1);
}

TEST(StreamHeader, ReferenceManagerKindWord)
{
    // This is the presentation header without its last four bytes, so that each case can supply
    // its own kind word.
    const Bytes start = bytesOf({0xCA, 0xFE, 0xBE, 0xEF, 0x00, 0x71});
    const struct {
        Bytes kind;
        bool ok;
    } cases[] = {
        {bytesOf({0, 0, 0, 0}), true},
        {bytesOf({1, 0, 0, 0}), true}, // top bits set: taken as kind 0
        {bytesOf({0, 0, 2, 0}), false},
        {bytesOf({0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 9, 1}), true}, // uoid manager with its header
    };
    for (const auto& c : cases) {
        Bytes bytes = start;
        bytes.insert(bytes.end(), c.kind.begin(), c.kind.end());
        ObjInputStream in(new MemoryInputStream(bytes), PresentationMagic, 2);
        EXPECT_EQ(in.ok(), c.ok) << hexOf(c.kind);
    }
}

TEST(StreamHeader, UnopenedFileWritesNothing)
{
    TempDir dir;
    // The folder does not exist, so the open fails and the header written by the constructor has
    // nowhere to go. This shows as an error state, not as an exception.
    ObjOutputStream out(new FileOutputStream(dir.file("missing/x.tvd")), DesignMagic, designVersions());
    EXPECT_FALSE(out.isOpen());
    EXPECT_TRUE(out.hasError());
}

TEST(ObjStream, OperatorsUseTheirTypesWidths)
{
    Bytes bytes;
    {
        ObjOutputStream out(new MemoryOutputStream(bytes), PresentationMagic, presentationVersions());
        out << std::uint64_t(0x0102030405060708ull) << true << std::uint8_t(0xFE) << std::int8_t(-2)
            << std::uint16_t(40000) << std::int16_t(-2) << std::int32_t(-2) << std::string("ab");
    }
    // The first 10 bytes are the header: 4 of magic, 2 of version and 4 of kind word. The values
    // follow without type marks: uint8 0xFE and int8 -2 are the same byte FE, and only the type on
    // the reading side tells them apart. The string has a one-byte length before its text.
    EXPECT_EQ(hexOf(Bytes(bytes.begin() + 10, bytes.end())),
              "01 02 03 04 05 06 07 08 01 FE FE 9C 40 FF FE FF FF FF FE 02 61 62");
    ObjInputStream in(new MemoryInputStream(bytes), PresentationMagic, 2);
    std::uint64_t u64 = 0;
    bool flag = false;
    std::uint8_t u8 = 0;
    std::int8_t s8 = 0;
    std::uint16_t u16 = 0;
    std::int16_t s16 = 0;
    std::int32_t s32 = 0;
    std::string text = "unchanged";
    in >> u64 >> flag >> u8 >> s8 >> u16 >> s16 >> s32 >> text;
    EXPECT_EQ(u64, 0x0102030405060708ull);
    EXPECT_TRUE(flag);
    EXPECT_EQ(u8, 0xFE);
    EXPECT_EQ(s8, -2);
    EXPECT_EQ(u16, 40000);
    EXPECT_EQ(s16, -2);
    EXPECT_EQ(s32, -2);
    EXPECT_EQ(text, "ab");
}

TEST(ObjStream, StringReadPastTheEndThrowsTheStreamError)
{
    Bytes bytes = headerOf(PresentationMagic, presentationVersions());
    bytes.push_back(0x40); // a length of 64 with no text behind it
    ObjInputStream in(new MemoryInputStream(bytes), PresentationMagic, 2);
    std::string text;
    // The primitive readString() reports the same damage through good() and an empty text, whereas
    // this operator throws.
    EXPECT_THROW(in >> text, LorpException);
}

TEST(ObjStream, ACountThatDoesNotFitItsFieldIsAWriteError)
{
    // Null elements, so only the count matters.
    for (const std::size_t count : {std::size_t(0), std::size_t(65535), std::size_t(65536), std::size_t(70000)}) {
        OwnedPtrVector<Pobject> list(false);
        // Filling raw() directly sets the count without allocating an object per element.
        list.raw().assign(count, nullptr);
        Bytes bytes;
        ObjOutputStream out(new MemoryOutputStream(bytes), DesignMagic, designVersions());
        // Taken before the array is written, so that its count can be found right behind the
        // header.
        const std::size_t header = bytes.size();
        writePointerArray(out, &list);
        EXPECT_EQ(out.hasError(), count > 65535) << count;
        if (count <= 65535) {
            EXPECT_EQ(hexOf(Bytes(bytes.begin() + std::ptrdiff_t(header), bytes.begin() + std::ptrdiff_t(header) + 2)),
                      count ? "FF FF" : "00 00");
        }
    }
    struct Case {
        std::int64_t value;
        bool fitsUnsigned;
        bool fitsSigned;
    };
    // The values lie at the edges of the two types: -1 fits only the signed field, 32768 only the
    // unsigned one, and 65536 neither.
    const Case cases[] = {{-1, false, true}, {32767, true, true}, {32768, true, false}, {65536, false, false}};
    for (const Case& c : cases) {
        Bytes bytes;
        ObjOutputStream unsignedField(new MemoryOutputStream(bytes), DesignMagic, designVersions());
        unsignedField << unsignedField.fitted<std::uint16_t>(c.value);
        EXPECT_EQ(unsignedField.hasError(), !c.fitsUnsigned) << c.value;
        // A second stream is used so that an error from the unsigned field cannot show up in the
        // signed check.
        ObjOutputStream signedField(new MemoryOutputStream(bytes), DesignMagic, designVersions());
        signedField << signedField.fitted<std::int16_t>(c.value);
        EXPECT_EQ(signedField.hasError(), !c.fitsSigned) << c.value;
    }
}

} // namespace
