#include "platform/win32/SystemMetrics.h"

#include "platform/text/Gb2312.h"

namespace {

LOGFONTA systemFace(LONG height, LONG weight)
{
    LOGFONTA font;
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = GB2312_CHARSET;
    gbText(u8"宋体").copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

} // namespace

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN: return 1024;
    case SM_CYSCREEN: return 768;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CYMENU: return 19;
    default: return 0;
    }
}

BOOL SystemParametersInfoA(UINT action, UINT param, void* value, UINT)
{
    if (action != SPI_GETNONCLIENTMETRICS || !value)
        return FALSE;
    auto* metrics = static_cast<NONCLIENTMETRICSA*>(value);
    if (param != sizeof(NONCLIENTMETRICSA) || metrics->cbSize != sizeof(NONCLIENTMETRICSA))
        return FALSE;
    metrics->iBorderWidth = 1;
    metrics->iScrollWidth = 16;
    metrics->iScrollHeight = 16;
    metrics->iCaptionWidth = 18;
    metrics->iCaptionHeight = 18;
    metrics->lfCaptionFont = systemFace(-12, FW_BOLD);
    metrics->iSmCaptionWidth = 12;
    metrics->iSmCaptionHeight = 15;
    metrics->lfSmCaptionFont = systemFace(-12, FW_BOLD);
    metrics->iMenuWidth = 18;
    metrics->iMenuHeight = 18;
    metrics->lfMenuFont = systemFace(-12, FW_NORMAL);
    metrics->lfStatusFont = systemFace(-12, FW_NORMAL);
    metrics->lfMessageFont = systemFace(-12, FW_NORMAL);
    return TRUE;
}
