/*
 * Decodes each bitmap resource on first request and caches it by id. A missing or undecodable one
 * is cached as a null image; std::map keeps returned references valid as others are added.
 */
#include "platform/window/BitmapImages.h"

#include "platform/window/Resources.h"

#include <map>

const QImage& bitmapResourceImage(int id)
{
    static std::map<int, QImage> images;
    auto it = images.find(id);
    if (it == images.end()) {
        QImage image;
        if (const ImageResource* resource = findImageResource(ResourceType::Bitmap, id))
            image.loadFromData(resource->bytes.data(), int(resource->bytes.size()));
        it = images.emplace(id, image.convertToFormat(QImage::Format_ARGB32)).first;
    }
    return it->second;
}
