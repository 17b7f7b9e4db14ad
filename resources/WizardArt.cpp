// The wizards' page picture (bitmap 6, 90 x 285): a blue-to-teal evening sky over which
// three cards rise, each with a line of "text", and a wand's sparkle at the bottom.

#include "resources/BitmapFile.h"
#include "resources/StudioResources.h"
#include "resources/dialogs/WizardIds.h"

#include "platform/window/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int width = 90;
constexpr int height = 285;

std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    const auto channel = [&](int shift) {
        const double x = double((a >> shift) & 0xFF), y = double((b >> shift) & 0xFF);
        return std::uint32_t(std::lround(x + (y - x) * t)) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// A card: a rounded white panel with a coloured band for a line of text.
bool onCard(double x, double y, double left, double top, double w, double h, std::uint32_t band, std::uint32_t& out)
{
    const double r = 4;
    const double cx = std::clamp(x, left + r, left + w - r), cy = std::clamp(y, top + r, top + h - r);
    if (std::hypot(x - cx, y - cy) > r)
        return false;
    const bool edge = x < left + 1 || x > left + w - 1 || y < top + 1 || y > top + h - 1;
    const bool text = y > top + h * 0.35 && y < top + h * 0.6 && x > left + 6 && x < left + w - 8;
    out = edge ? 0xFF30486Cu : text ? band : 0xFFF4F6FAu;
    return true;
}

std::uint32_t pagePixel(double x, double y)
{
    std::uint32_t out = mix(0xFF1C3F8Cu, 0xFF2E9C9Au, y / height);
    if (onCard(x, y, 12, 40, 66, 34, 0xFFE0622Cu, out) || onCard(x, y, 16, 96, 62, 34, 0xFF3C7CD8u, out) ||
        onCard(x, y, 20, 152, 58, 34, 0xFF3AA05Au, out))
        return out;
    // The sparkle: a four-pointed star at (45, 232).
    const double dx = std::abs(x - 45), dy = std::abs(y - 232);
    if (dx * dy < 18 && dx + dy < 22)
        return 0xFFFFE680u;
    // A few stars in the sky.
    for (const auto& [sx, sy] : {std::pair{10.0, 14.0}, {70.0, 22.0}, {40.0, 8.0}, {80.0, 210.0}, {8.0, 260.0}})
        if (std::hypot(x - sx, y - sy) < 1.3)
            return 0xFFFFFFFFu;
    return out;
}

} // namespace

void registerWizardArt()
{
    registerImageResource(ResourceType::Bitmap, WizardIds::PageBitmap, {bitmapFile(width, height, pagePixel), {}});
}
