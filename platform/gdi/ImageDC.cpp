/*
 * Registers contexts over 32-bit images, refusing others with null, and sets or resets the clip on
 * handles deviceContext resolves.
 */
#include "platform/gdi/ImageDC.h"

#include "platform/gdi/GdiObjects.h"

HDC createImageDC(QImage* image)
{
    if (!image || image->isNull() || image->depth() != 32)
        return nullptr;
    return registerDeviceContext(image);
}

void setDeviceClip(HDC hdc, const QRect* clip)
{
    if (HDC__* dc = deviceContext(hdc)) {
        if (clip)
            dc->clip = *clip;
        else
            dc->clip.reset();
    }
}
