/*
 * Keeps the current installation record and decides whether an update reminder is due. recordCheck
 * stores today's day number and reminderState later compares it with the current day, so both must
 * use the same section and key.
 */
#include "app/identity/Installation.h"

#include "app/identity/ResourceFileInfo.h"
#include "framework/helpers/SettingsHelpers.h"
#include "platform/ini/PrivateProfile.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/LocalTime.h"

#include <climits>

namespace {

Installation* theInstance = nullptr;

std::string reminderSection() { return gbText(u8"版本"); }

} // namespace

Installation::Installation(std::string settingsFile)
    : settingsFile_(std::move(settingsFile))
{
    theInstance = this;
    std::string version;
    if (ResourceFileInfo().getFileVersion(version))
        versionText_ = version;
}

Installation::~Installation()
{
    // A record that a later one has replaced must not clear the newer instance.
    if (theInstance == this)
        theInstance = nullptr;
}

Installation* Installation::instance() { return theInstance; }

long Installation::julianDayNumber(int day, int month, int year)
{
    if (year < 100)
        year += 1900;
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // last. For 1 January 2000, a is 1, y is 6799 and m is 10, giving 2451545.
    const long a = (14 - month) / 12;
    const long y = year + 4800 - a;
    const long m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

long Installation::today()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return julianDayNumber(now.wDay, now.wMonth, now.wYear);
}

int Installation::reminderState() const
{
    // A day number is positive; anything else is no record.
    const int recorded =
        readSettingInRange(reminderSection().c_str(), reminderKey_.c_str(), 0, 1, INT_MAX, settingsFile_.c_str());
    if (recorded == 0)
        return 0;
    // With an interval of 7, a check on day 1000 gives 1 through day 1006 and 2 from day 1007.
    return today() < long(recorded) + reminderInterval_ ? 1 : 2;
}

void Installation::recordCheck() const
{
    WritePrivateProfileStringA(reminderSection().c_str(), reminderKey_.c_str(), std::to_string(today()).c_str(),
                               settingsFile_.c_str());
}
