#pragma once
// The local calendar date and time. While a ManualDate lives, GetLocalTime answers the
// date it holds instead (at midnight), so tests can set "today".

#include "platform/win32/Types.h"

struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0; // 1 to 12
    WORD wDayOfWeek = 0; // 0 Sunday
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};

void GetLocalTime(SYSTEMTIME* time);

// Test hook; hooks nest, the innermost one answers.
class ManualDate {
public:
    ManualDate(WORD year, WORD month, WORD day);
    ~ManualDate();
    ManualDate(const ManualDate&) = delete;
    ManualDate& operator=(const ManualDate&) = delete;

    void set(WORD year, WORD month, WORD day);

private:
    SYSTEMTIME date_;
    ManualDate* previous_;
    friend void GetLocalTime(SYSTEMTIME* time);
};
