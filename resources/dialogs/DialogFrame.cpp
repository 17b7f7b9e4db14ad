// The frame every property dialog's template starts from.

#include "resources/dialogs/DialogTemplates.h"

#include "platform/text/Gb2312.h"

DialogTemplate propertyDialogFrame(const char8_t* caption, int cx, int cy)
{
    DialogTemplate t;
    t.style |= DS_CENTER;
    t.caption = gbText(caption);
    t.fontFace = gbText(u8"宋体");
    t.pointSize = 9;
    t.cx = cx;
    t.cy = cy;
    return t;
}
