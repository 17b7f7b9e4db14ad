/*
 * Checks what the program can learn about its own file, and how starts of GDI+ are counted.
 * Version data takes a fixed path: a registered resource gives the program's file a block size,
 * the block is filled, and values are then looked up in it by name. The resource registry and the
 * start count belong to the whole process, so the tests undo what they add and compare counts with
 * the one found at the start.
 */
#include "platform/gdi/GdiPlusStartup.h"
#include "platform/system/ProgramFolder.h"
#include "platform/win32/FileVersion.h"
#include "platform/window/Resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(ProgramFile, TheModuleNameIsCutToTheBufferAndAnswersItsSize)
{
    const std::string path = getProgramPath();
    std::vector<char> full(path.size() + 1);
    EXPECT_EQ(GetModuleFileNameA(nullptr, full.data(), DWORD(full.size())), DWORD(path.size()));
    EXPECT_EQ(std::string(full.data()), path);
    char small[5];
    // Five bytes hold four characters and the terminator. Returning the full buffer size, not the
    // length, tells the caller that the name was cut.
    EXPECT_EQ(GetModuleFileNameA(programInstance(), small, sizeof small), DWORD(sizeof small));
    EXPECT_EQ(std::string(small), path.substr(0, 4));
    // The address of a local variable serves as a handle that can't be the program's own.
    int other = 0;
    EXPECT_EQ(GetModuleFileNameA(reinterpret_cast<HMODULE>(&other), small, sizeof small), 0u);
}

TEST(ProgramFile, OnlyTheProgramsOwnFileCarriesTheRegisteredVersion)
{
    VersionResource version;
    version.translations = {{0x0409, 0x04E4}, {0x0804, 0x03A8}};
    version.stringTables = {{0x0409, 0x04E4, {{"FileVersion", "1.2.3.4"}}}};
    registerVersionResource(version);
    const std::string path = getProgramPath();
    // A value other than zero, so that the call is seen to clear it.
    DWORD handle = 7;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    EXPECT_EQ(handle, 0u);
    ASSERT_GT(size, 0u);
    std::vector<unsigned char> block(size);
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, block.data()));
    EXPECT_FALSE(GetFileVersionInfoA(path.c_str(), 0, size - 1, block.data())) << "too small";

    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length));
    // Two translations of four bytes each, language first and then code page, as little-endian
    // words: 0x0409 is stored as 09 04.
    ASSERT_EQ(length, 8u);
    const unsigned char expected[] = {0x09, 0x04, 0xE4, 0x04, 0x04, 0x08, 0xA8, 0x03};
    EXPECT_EQ(std::memcmp(value, expected, 8), 0);
    // Names in the query match whatever their case. The length of 8 counts the seven characters
    // and the terminator.
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\stringfileinfo\\040904E4\\fileversion", &value, &length));
    EXPECT_STREQ(static_cast<const char*>(value), "1.2.3.4");
    EXPECT_EQ(length, 8u);
    // This translation is listed, but no string table was registered for it.
    EXPECT_FALSE(VerQueryValueA(block.data(), "\\StringFileInfo\\080403a8\\FileVersion", &value, &length));

    EXPECT_EQ(GetFileVersionInfoSizeA("/bin/sh", &handle), 0u);
    unregisterResource(ResourceType::Version, VS_VERSION_INFO);
    EXPECT_EQ(GetFileVersionInfoSizeA(path.c_str(), &handle), 0u);
}

TEST(ProgramFile, GdiPlusStartsOnlyInVersionOneAndEachTokenEndsOnce)
{
    using namespace Gdiplus;
    const int before = gdiplusStartCount();
    GdiplusStartupInput input;
    ULONG_PTR first = 0, second = 0;
    EXPECT_EQ(GdiplusStartup(&first, &input, nullptr), Ok);
    EXPECT_EQ(GdiplusStartup(&second, &input, nullptr), Ok);
    EXPECT_NE(first, second);
    input.GdiplusVersion = 2;
    // Starts at 9 so that a refused start is seen to reset the token.
    ULONG_PTR refused = 9;
    EXPECT_EQ(GdiplusStartup(&refused, &input, nullptr), UnsupportedGdiplusVersion);
    EXPECT_EQ(refused, 0u);
    GdiplusShutdown(first);
    // Ending the same token twice must not use up the second start, so the count stays one above
    // where it began.
    GdiplusShutdown(first);
    EXPECT_EQ(gdiplusStartCount(), before + 1);
    GdiplusShutdown(second);
    EXPECT_EQ(gdiplusStartCount(), before);
}

} // namespace
