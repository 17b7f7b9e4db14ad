/*
 * Turns the program's icon and bitmap resources into handles and paints icons pixel by pixel.
 * LoadIconA decodes an image, brings it to ICON_SIDE and keeps it in a map that lives as long as
 * the process; DrawIconEx accepts only handles found in that map and blends them through a
 * PixelTarget. LoadBitmapA keeps nothing: each successful call makes a fresh bitmap that belongs
 * to the caller.
 */
#include "platform/window/Icons.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PixelTarget.h"
#include "platform/window/Resources.h"

#include <QImage>
#include <map>
#include <memory>

struct HICON__ {
    QImage image;                 // ICON_SIDE x ICON_SIDE, ARGB32, not premultiplied
    // Compared by address only, to tell whether the cached picture still belongs to the current
    // resource.
    const void* source = nullptr; // the resource bytes it was read from
};

namespace {

std::map<UINT, std::unique_ptr<HICON__>>& icons()
{
    static std::map<UINT, std::unique_ptr<HICON__>> loaded;
    return loaded;
}

// Compares addresses without dereferencing, so a pointer that was never an icon can be tested too.
bool isLive(HICON icon)
{
    for (const auto& [id, held] : icons())
        if (held.get() == icon)
            return true;
    return false;
}

// One colour channel; the 127 rounds to nearest. Over 200, under 100, alpha 128: (25600 + 12700 +
// 127) / 255 = 150. Alpha 255 gives exactly the upper value.
int blend(int over, int under, int alpha) { return (over * alpha + under * (255 - alpha) + 127) / 255; }

} // namespace

HICON LoadIconA(HINSTANCE instance, UINT id)
{
    if (!instance || instance != programInstance())
        return nullptr;
    const ImageResource* resource = findImageResource(ResourceType::Icon, int(id));
    if (!resource || resource->bytes.empty())
        return nullptr;
    // Creates an empty slot for a new id; it stays null if decoding fails below.
    std::unique_ptr<HICON__>& icon = icons()[id];
    if (icon && icon->source == resource->bytes.data())
        return icon.get();
    QImage image;
    // A failed decode keeps the earlier picture, if there was one.
    if (!image.loadFromData(resource->bytes.data(), int(resource->bytes.size())))
        return icon ? icon.get() : nullptr;
    if (image.size() != QSize(ICON_SIDE, ICON_SIDE))
        image = image.scaled(ICON_SIDE, ICON_SIDE, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // An existing object is refilled, not replaced, so handles already given out stay valid and
    // show the new picture.
    if (!icon)
        icon = std::make_unique<HICON__>();
    icon->image = image.convertToFormat(QImage::Format_ARGB32);
    icon->source = resource->bytes.data();
    return icon.get();
}

HBITMAP LoadBitmapA(HINSTANCE instance, UINT id)
{
    if (!instance || instance != programInstance())
        return nullptr;
    const ImageResource* resource = findImageResource(ResourceType::Bitmap, int(id));
    QImage image;
    if (!resource || !image.loadFromData(resource->bytes.data(), int(resource->bytes.size())))
        return nullptr;
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, image.width(), image.height());
    if (bitmap)
        bitmap->image = image.convertToFormat(QImage::Format_RGB32);
    return bitmap;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) { return DrawIconEx(hdc, x, y, icon, ICON_SIDE, ICON_SIDE); }

BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height)
{
    PixelTarget target(hdc);
    // The null test must come before isLive, because an empty slot in the map would match a null
    // handle.
    if (!target || !icon || !isLive(icon) || width <= 0 || height <= 0)
        return FALSE;
    // Smooth scaling may return another pixel format, while the loop below reads plain,
    // non-premultiplied QRgb values.
    const QImage image = width == ICON_SIDE && height == ICON_SIDE
        ? icon->image
        : icon->image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < height; ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
        for (int col = 0; col < width; ++col) {
            const QRgb over = line[col];
            const int alpha = qAlpha(over);
            const std::int64_t px = x + col, py = y + row;
            if (alpha == 0 || !target.contains(px, py))
                continue;
            const QRgb under = target.get(px, py);
            target.set(px, py, qRgb(blend(qRed(over), qRed(under), alpha), blend(qGreen(over), qGreen(under), alpha),
                                    blend(qBlue(over), qBlue(under), alpha)));
        }
    }
    return TRUE;
}
