#include "platform/owl/PictureWindow.h"

#include "platform/gdi/PixelTarget.h"
#include "platform/window/Resources.h"

#include <QImage>
#include <QPainter>
#include <map>

namespace {

const QImage& bitmapImage(int id)
{
    static std::map<int, QImage> images;
    auto it = images.find(id);
    if (it == images.end()) {
        QImage image;
        if (const ImageResource* resource = findImageResource(ResourceType::Bitmap, id))
            image.loadFromData(resource->bytes.data(), int(resource->bytes.size()));
        it = images.emplace(id, image).first;
    }
    return it->second;
}

} // namespace

TPictureWindow::TPictureWindow(TWindow* parent, int bitmapId, int x, int y)
    : TWindow(parent)
    , bitmapId_(bitmapId)
{
    Attr.X = x;
    Attr.Y = y;
    Attr.W = BitmapWidth();
    Attr.H = BitmapHeight();
}

int TPictureWindow::BitmapWidth() const { return bitmapImage(bitmapId_).width(); }
int TPictureWindow::BitmapHeight() const { return bitmapImage(bitmapId_).height(); }

void TPictureWindow::Paint(HDC dc, bool, TRect&)
{
    const QImage& image = bitmapImage(bitmapId_);
    PixelTarget target(dc);
    if (!target || image.isNull())
        return;
    const TRect client = GetClientRect();
    QPainter painter(target.image());
    painter.setClipRect(target.bounds());
    painter.drawImage(QRect(target.offset().x, target.offset().y, client.Width(), client.Height()), image);
}
