/*
 * Answers metric queries with fixed sizes, except for the screen's, which come from Qt's primary
 * screen. GetSystemMetrics passes the four screen indexes to screenMetric and gives 0 for an index
 * it does not list. SystemParametersInfoA fills the caller's structure from the same kind of
 * constants, sharing scrollBarExtent so that both report equal scroll bars.
 */
#include "platform/win32/SystemMetrics.h"

#include "platform/app/GuiApplication.h"
#include "platform/text/Gb2312.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr int scrollBarExtent = 17;

// The screen's size and work area in pixels; the classic 1024 x 768 without a screen.
int screenMetric(int index)
{
    // The application must exist before Qt is asked for a screen, so primaryScreen() is called
    // only after ensureGuiApplication() succeeds.
    QScreen* screen = ensureGuiApplication() ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return index == SM_CXSCREEN || index == SM_CXFULLSCREEN ? 1024 : 768;
    switch (index) {
    case SM_CXSCREEN: return screen->geometry().width();
    case SM_CYSCREEN: return screen->geometry().height();
    case SM_CXFULLSCREEN: return screen->availableGeometry().width();
    default: return screen->availableGeometry().height();
    }
}

LOGFONTA systemFace(LONG height, LONG weight)
{
    LOGFONTA font;
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = GB2312_CHARSET;
    // copy() writes no terminator. Stopping at 31 bytes leaves the last byte of the
    // zero-initialized lfFaceName as the NUL.
    gbText(u8"宋体").copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

} // namespace

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CYFULLSCREEN: return screenMetric(index);
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return scrollBarExtent;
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
    // Both sizes must be 340 before anything is written, so a caller with another layout gets
    // FALSE and an untouched structure.
    if (param != sizeof(NONCLIENTMETRICSA) || metrics->cbSize != sizeof(NONCLIENTMETRICSA))
        return FALSE;
    metrics->iBorderWidth = 1;
    metrics->iScrollWidth = scrollBarExtent;
    metrics->iScrollHeight = scrollBarExtent;
    metrics->iCaptionWidth = 18;
    metrics->iCaptionHeight = 18;
    // A negative height means character height, not cell height: 12 pixels at 96 dpi are 9 points.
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
