#pragma once
// Whole-number settings of a private-profile file, checked against the range their users
// take.

// The key's number, read as the profile's integer reader reads it (a sign, then the digits
// up to the first other character); a missing key, or a number outside lowest..highest,
// gives the fallback.
int readSettingInRange(const char* section, const char* key, int fallback, int lowest, int highest,
                       const char* fileName);
