/*
 * Paints a bitmap resource scaled to the client area, whatever its proportions. The constructor
 * takes the window's size from the bitmap, so it is drawn unscaled until the window is resized.
 */
#include "platform/owl/PictureWindow.h"

#include "platform/gdi/PixelTarget.h"
#include "platform/window/BitmapImages.h"

#include <QPainter>

TPictureWindow::TPictureWindow(TWindow* parent, int bitmapId, int x, int y)
    : TWindow(parent)
    , bitmapId_(bitmapId)
{
    Attr.X = x;
    Attr.Y = y;
    Attr.W = BitmapWidth();
    Attr.H = BitmapHeight();
}

int TPictureWindow::BitmapWidth() const { return bitmapResourceImage(bitmapId_).width(); }
int TPictureWindow::BitmapHeight() const { return bitmapResourceImage(bitmapId_).height(); }

void TPictureWindow::Paint(HDC dc, bool, TRect&)
{
    const QImage& image = bitmapResourceImage(bitmapId_);
    PixelTarget target(dc);
    if (!target || image.isNull())
        return;
    const TRect client = GetClientRect();
    QPainter painter(target.image());
    painter.setClipRect(target.bounds());
    // The target's offset maps the window's origin into the shared image, and the clip keeps the
    // scaled picture inside the target's bounds.
    painter.drawImage(QRect(target.offset().x, target.offset().y, client.Width(), client.Height()), image);
}
