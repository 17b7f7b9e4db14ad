/*
 * Fills a SYSTEMTIME from the innermost live ManualDate or, with none, from Qt's clock. The
 * ManualDate objects form a chain through previous_, so they must be destroyed in the reverse
 * order of their creation.
 */
#include "platform/win32/LocalTime.h"

#include <QDateTime>

namespace {

ManualDate*& currentHook()
{
    static ManualDate* hook = nullptr;
    return hook;
}

} // namespace

void GetLocalTime(SYSTEMTIME* time)
{
    if (!time)
        return;
    if (ManualDate* hook = currentHook()) {
        *time = hook->date_;
        return;
    }
    // The clock is read once, so date and time belong to the same moment even around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime clock = now.time();
    time->wYear = WORD(date.year());
    time->wMonth = WORD(date.month());
    // Qt counts Monday as 1 and Sunday as 7; the remainder turns Sunday into 0.
    time->wDayOfWeek = WORD(date.dayOfWeek() % 7);
    time->wDay = WORD(date.day());
    time->wHour = WORD(clock.hour());
    time->wMinute = WORD(clock.minute());
    time->wSecond = WORD(clock.second());
    time->wMilliseconds = WORD(clock.msec());
}

ManualDate::ManualDate(WORD year, WORD month, WORD day)
    : previous_(currentHook())
{
    set(year, month, day);
    currentHook() = this;
}

ManualDate::~ManualDate() { currentHook() = previous_; }

void ManualDate::set(WORD year, WORD month, WORD day)
{
    date_ = SYSTEMTIME{};
    date_.wYear = year;
    date_.wMonth = month;
    date_.wDay = day;
    const QDate date(year, month, day);
    date_.wDayOfWeek = WORD(date.isValid() ? date.dayOfWeek() % 7 : 0);
}
