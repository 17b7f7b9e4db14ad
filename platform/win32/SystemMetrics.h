#pragma once
// System metrics of the classic desktop at 96 dpi: fixed, the same on every machine,
// but for the screen's size.

#include "platform/win32/Types.h"

enum : int {
    SM_CXSCREEN = 0,
    SM_CYSCREEN = 1,
    SM_CXVSCROLL = 2,
    SM_CYHSCROLL = 3,
    SM_CYCAPTION = 4,
    SM_CXBORDER = 5,
    SM_CYBORDER = 6,
    SM_CYMENU = 15,
    SM_CXFULLSCREEN = 16, // the work area
    SM_CYFULLSCREEN = 17,
};

enum : UINT {
    SPI_GETNONCLIENTMETRICS = 0x0029,
};

struct NONCLIENTMETRICSA {
    UINT cbSize = sizeof(NONCLIENTMETRICSA);
    int iBorderWidth = 0;
    int iScrollWidth = 0;
    int iScrollHeight = 0;
    int iCaptionWidth = 0;
    int iCaptionHeight = 0;
    LOGFONTA lfCaptionFont;
    int iSmCaptionWidth = 0;
    int iSmCaptionHeight = 0;
    LOGFONTA lfSmCaptionFont;
    int iMenuWidth = 0;
    int iMenuHeight = 0;
    LOGFONTA lfMenuFont;
    LOGFONTA lfStatusFont;
    LOGFONTA lfMessageFont;
};
static_assert(sizeof(NONCLIENTMETRICSA) == 340, "the layout callers size it by");

int GetSystemMetrics(int index);
// SPI_GETNONCLIENTMETRICS fills a NONCLIENTMETRICSA whose size is given; other
// questions fail.
BOOL SystemParametersInfoA(UINT action, UINT param, void* value, UINT winIni);
