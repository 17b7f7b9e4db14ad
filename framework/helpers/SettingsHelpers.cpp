/*
 * Reads the setting as text, parses an optional sign and the leading digits, and gives the
 * fallback unless the number lies in range.
 */
#include "framework/helpers/SettingsHelpers.h"

#include "platform/ini/PrivateProfile.h"

#include <cstring>

int readSettingInRange(const char* section, const char* key, int fallback, int lowest, int highest,
                       const char* fileName)
{
    char text[64] = "";
    GetPrivateProfileStringA(section, key, "", text, sizeof text, fileName);
    if (text[0] == '\0')
        return fallback;
    const char* at = text;
    const bool negative = *at == '-';
    if (*at == '-' || *at == '+')
        ++at;
    // A text without leading digits, such as "abc", leaves 0, which must pass the range check too.
    long long value = 0;
    for (; *at >= '0' && *at <= '9'; ++at) {
        value = value * 10 + (*at - '0');
        if (value > 1LL << 40)
            return fallback;
    }
    if (negative)
        value = -value;
    return value < lowest || value > highest ? fallback : int(value);
}
