#pragma once
// The installation record: the settings file, the program's version text and the
// reminder to look for a newer version, kept in the settings file as the Julian day
// number of the last check (section "版本", key "lastChecked").

#include <string>

class Installation {
public:
    // Becomes the instance.
    explicit Installation(std::string settingsFile);
    ~Installation();
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    static Installation* instance();

    // The program file's FileVersion, else "0.0".
    std::string versionText() const { return versionText_; }
    // 0 no check recorded, 1 a check less than the interval ago, 2 time for another.
    int reminderState() const;
    // Records today as the last check.
    void recordCheck() const;
    int reminderInterval() const { return reminderInterval_; }

    // The Julian Day Number of a Gregorian date (month 1 to 12; a year below 100 is
    // 1900 plus the year).
    static long julianDayNumber(int day, int month, int year);
    // Of today's local date.
    static long today();

private:
    std::string settingsFile_;
    std::string versionText_ = "0.0";
    int reminderInterval_ = 7;
    std::string reminderKey_ = "lastChecked";
};
