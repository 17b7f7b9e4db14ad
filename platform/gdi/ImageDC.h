#pragma once
// Device contexts on a caller's image, for the window layer: a window's context draws on
// its backing image. The context keeps its state (origins, mapping mode, selected
// objects, colours, modes) from one use to the next, as the context of a window class
// that asks for its own; it is released with DeleteDC, before the image goes away.

#include "platform/gdi/Gdi.h"

class QImage;
class QRect;

// Null unless the image is a 32-bit image. No bitmap can be selected into the context.
HDC createImageDC(QImage* image);

// The paint clip in device pixels (the box of the update region); null for the whole
// image.
void setDeviceClip(HDC hdc, const QRect* clip);
