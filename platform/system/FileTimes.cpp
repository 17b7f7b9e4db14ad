/*
 * Reads a file's modification time through stat and converts it to local calendar fields; the
 * comparison works on two such results.
 */
#include "platform/system/FileTimes.h"

#include <ctime>
#include <sys/stat.h>

std::optional<SYSTEMTIME> fileLastWriteTime(const std::string& nativePath)
{
    struct stat info;
    if (::stat(nativePath.c_str(), &info) != 0)
        return std::nullopt;
    std::tm local{};
    const std::time_t seconds = info.st_mtim.tv_sec;
    if (!::localtime_r(&seconds, &local))
        return std::nullopt;
    SYSTEMTIME time;
    // tm_year counts from 1900 and tm_mon from 0: 124 and 0 mean January 2024.
    time.wYear = WORD(local.tm_year + 1900);
    time.wMonth = WORD(local.tm_mon + 1);
    time.wDayOfWeek = WORD(local.tm_wday);
    time.wDay = WORD(local.tm_mday);
    time.wHour = WORD(local.tm_hour);
    time.wMinute = WORD(local.tm_min);
    time.wSecond = WORD(local.tm_sec);
    time.wMilliseconds = WORD(info.st_mtim.tv_nsec / 1000000);
    return time;
}

bool sameLastWriteMinute(const std::string& nativeA, const std::string& nativeB)
{
    const std::optional<SYSTEMTIME> a = fileLastWriteTime(nativeA);
    const std::optional<SYSTEMTIME> b = fileLastWriteTime(nativeB);
    // Calendar fields are compared, not distances: 10:41:00 and 10:41:59 on one day agree,
    // 10:41:59 and 10:42:00 do not.
    return a && b && a->wYear == b->wYear && a->wMonth == b->wMonth && a->wDay == b->wDay && a->wHour == b->wHour
           && a->wMinute == b->wMinute;
}
