// Last-write times as the installer compares them: local calendar fields, read without
// opening the file.

#include "platform/system/FileTimes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Gives a file a known time and expects the same calendar fields back. The month differs by one
// between the two structures: tm_mon counts from 0, so 2 is March and comes back as wMonth 3.
TEST(FileTimesTest, TheLastWriteTimeComesInLocalFieldsAndAMissingFileHasNone)
{
    const fs::path file = fs::temp_directory_path() / ("times-" + std::to_string(::getpid()) + ".cab");
    std::ofstream(file) << "archive";
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 14;
    local.tm_min = 7;
    local.tm_sec = 33;
    // Lets mktime find out whether summer time applies, so the hour survives in any time zone.
    local.tm_isdst = -1;
    // The second entry is the last write; only it has 250000000 ns, which must come back as 250
    // ms.
    const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 250000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    // No permission to read the content is needed.
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);

    const std::optional<SYSTEMTIME> time = fileLastWriteTime(file.string());
    ASSERT_TRUE(time.has_value());
    EXPECT_EQ(time->wYear, 2024);
    EXPECT_EQ(time->wMonth, 3);
    EXPECT_EQ(time->wDay, 5);
    EXPECT_EQ(time->wHour, 14);
    EXPECT_EQ(time->wMinute, 7);
    EXPECT_EQ(time->wSecond, 33);
    EXPECT_EQ(time->wMilliseconds, 250);
    fs::remove(file);
    EXPECT_FALSE(fileLastWriteTime(file.string()).has_value());
}
