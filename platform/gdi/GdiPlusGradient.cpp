#include "platform/gdi/GdiPlusGradient.h"

#include "platform/gdi/GdiPlusPaint.h"
#include "platform/gdi/PixelBlend.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Gdiplus {

namespace {

// How finely a gradient's blend is sampled for painting.
constexpr int blendSamples = 1024;

// The device-to-brush mapping in double precision; false when the brush is squeezed onto
// a line or a point.
bool inverse(const Matrix& m, double out[6])
{
    REAL e[6];
    m.GetElements(e);
    const double det = double(e[0]) * e[3] - double(e[1]) * e[2];
    if (det == 0 || !std::isfinite(det))
        return false;
    out[0] = e[3] / det;
    out[1] = -e[1] / det;
    out[2] = -e[2] / det;
    out[3] = e[0] / det;
    out[4] = -(e[4] * out[0] + e[5] * out[2]);
    out[5] = -(e[4] * out[1] + e[5] * out[3]);
    return true;
}

// Where a fill lands: the pixels it may touch, the brush path on the device (path
// gradients only) and the device-to-brush mapping.
struct Placement {
    QRect box;
    QPainterPath inside;
    double toBrush[6];
};

bool place(const QPainterPath& area, const GradientBrush& brush, const Matrix& toDevice, const QRect& bounds, Placement& out)
{
    const Matrix brushToDevice = product(brush.transform(), toDevice);
    out.box = area.boundingRect().toAlignedRect() & bounds;
    if (brush.GetType() == BrushTypePathGradient) {
        const auto& pathBrush = static_cast<const PathGradientBrush&>(brush);
        out.inside = qtTransform(brushToDevice).map(qtPath(pathBrush.path()));
        out.box &= out.inside.boundingRect().toAlignedRect();
    }
    return !out.box.isEmpty() && inverse(brushToDevice, out.toBrush);
}

// The brush's premultiplied colours at the centres of the box's pixels, row by row.
void brushPixels(const GradientBrush& brush, const Placement& at, QRgb* pixels, std::size_t stride)
{
    const double* m = at.toBrush;
    const QRect& box = at.box;
    // The blend's samples, each made when a pixel first needs it: a small figure uses few.
    std::vector<QRgb> blend(blendSamples);
    std::vector<std::uint8_t> made(blendSamples, 0);
    auto sample = [&](std::size_t i) {
        if (!made[i]) {
            blend[i] = qPremultiply(brush.colourAt(double(i) / (blendSamples - 1)));
            made[i] = 1;
        }
        return blend[i];
    };
    std::vector<float> positions(std::size_t(box.width()));
    for (int y = 0; y < box.height(); ++y) {
        const double dx = box.x() + 0.5, dy = box.y() + y + 0.5;
        brush.positionsAlong(dx * m[0] + dy * m[2] + m[4], dx * m[1] + dy * m[3] + m[5], m[0], m[1], box.width(), positions.data());
        QRgb* line = pixels + std::size_t(y) * stride;
        for (int x = 0; x < box.width(); ++x) {
            const float position = positions[std::size_t(x)];
            line[x] = !(position >= 0) ? 0 : sample(std::size_t(std::min(position, 1.0f) * (blendSamples - 1) + 0.5f));
        }
    }
}

// The painter's coverage of a device area over the box, one byte a pixel.
std::vector<std::uint8_t> coverage(const QPainterPath& area, const QRect& box, bool smoothed)
{
    // Opaque white over transparent black leaves the coverage in every channel.
    QImage mask(box.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing, smoothed);
        painter.fillPath(area.translated(-box.topLeft()), Qt::white);
    }
    std::vector<std::uint8_t> out(std::size_t(box.width()) * std::size_t(box.height()));
    for (int y = 0; y < box.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < box.width(); ++x)
            out[std::size_t(y) * std::size_t(box.width()) + std::size_t(x)] = std::uint8_t(qAlpha(line[x]));
    }
    return out;
}

// A coverage within a clip's coverage, as the painter combines them.
std::uint8_t clipped(unsigned coverage, unsigned clip)
{
    const unsigned x = coverage * clip;
    return std::uint8_t((x + (x >> 8) + 0x80) >> 8);
}

// What a fill lays on its box: the brush's pixels times the coverage.
std::vector<QRgb> layerOf(const QPainterPath& area, const GradientBrush& brush, const Placement& at, bool smoothed)
{
    const std::size_t width = std::size_t(at.box.width());
    std::vector<QRgb> pixels(width * std::size_t(at.box.height()));
    brushPixels(brush, at, pixels.data(), width);
    const std::vector<std::uint8_t> covered = coverage(area, at.box, smoothed);
    std::vector<std::uint8_t> inside;
    if (!at.inside.isEmpty())
        inside = coverage(at.inside, at.box, smoothed);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const unsigned c = inside.empty() ? covered[i] : clipped(covered[i], inside[i]);
        pixels[i] = c == 255 ? pixels[i] : c == 0 ? 0 : byteMul(pixels[i], c);
    }
    return pixels;
}

void lay(QImage& surface, const QRect& box, const std::vector<QRgb>& pixels)
{
    const std::size_t width = std::size_t(box.width());
    for (int y = 0; y < box.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(surface.scanLine(box.y() + y)) + box.x();
        blendRun(line, pixels.data() + std::size_t(y) * width, width);
    }
}

template <typename T>
void appendValue(std::string& key, const T& value)
{
    key.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// Everything that decides a fill's pixels.
std::string keyOf(const QPainterPath& area, const GradientBrush& brush, const Placement& at, bool smoothed)
{
    std::string key;
    key.reserve(512);
    brush.appendKey(key);
    for (double v : at.toBrush)
        appendValue(key, v);
    for (int v : {at.box.x(), at.box.y(), at.box.width(), at.box.height()})
        appendValue(key, v);
    appendValue(key, smoothed);
    appendValue(key, area.fillRule());
    const int count = area.elementCount();
    appendValue(key, count);
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = area.elementAt(i);
        appendValue(key, e.type);
        appendValue(key, e.x);
        appendValue(key, e.y);
    }
    return key;
}

// The kept fills, most recently used first.
class KeptFills {
public:
    const std::vector<QRgb>* find(const std::string& key)
    {
        const auto found = index_.find(key);
        if (found == index_.end())
            return nullptr;
        fills_.splice(fills_.begin(), fills_, found->second);
        found->second->pass = pass_;
        return &found->second->pixels;
    }
    // Keeps the fill unless the store is full of fills from this pass and the one before.
    void keep(std::string key, std::vector<QRgb> pixels)
    {
        const std::size_t size = bytesOf(key, pixels);
        if (size > limit_)
            return;
        while (bytes_ + size > limit_ && !fills_.empty() && fills_.back().pass + 1 < pass_)
            drop();
        if (bytes_ + size > limit_)
            return;
        fills_.push_front({std::move(key), std::move(pixels), pass_});
        index_.emplace(fills_.front().key, fills_.begin());
        bytes_ += size;
    }
    void beginPass() { ++pass_; }
    std::size_t bytes() const { return bytes_; }
    std::size_t setLimit(std::size_t bytes)
    {
        const std::size_t before = limit_;
        limit_ = bytes;
        while (bytes_ > limit_)
            drop();
        return before;
    }

private:
    struct Fill {
        std::string key;
        std::vector<QRgb> pixels;
        std::uint64_t pass;
    };
    static std::size_t bytesOf(const std::string& key, const std::vector<QRgb>& pixels)
    {
        return key.size() + pixels.size() * sizeof(QRgb) + 128;
    }
    void drop()
    {
        const Fill& last = fills_.back();
        bytes_ -= bytesOf(last.key, last.pixels);
        index_.erase(std::string_view(last.key));
        fills_.pop_back();
    }

    std::list<Fill> fills_;
    std::unordered_map<std::string_view, std::list<Fill>::iterator> index_;
    std::size_t bytes_ = 0;
    std::size_t limit_ = 48u << 20;
    std::uint64_t pass_ = 0;
};

bool directFillsOn = true;

KeptFills& keptFills()
{
    static KeptFills* kept = new KeptFills;
    return *kept;
}

// The texture placed by the brush origin (a plain offset, no brush transform), the
// painter clipped to the brush path for a path gradient.
void fillThroughPainter(QPainter& painter, const QPainterPath& area, const GradientBrush& brush, const Placement& at)
{
    QImage texture(at.box.size(), QImage::Format_ARGB32_Premultiplied);
    brushPixels(brush, at, reinterpret_cast<QRgb*>(texture.bits()), std::size_t(texture.bytesPerLine() / 4));
    const QBrush fill(texture);
    painter.save();
    painter.setBrushOrigin(at.box.topLeft());
    if (!at.inside.isEmpty())
        painter.setClipPath(at.inside, Qt::IntersectClip);
    painter.fillPath(area, fill);
    painter.restore();
}

} // namespace

void fillGradient(QPainter& painter, const QPainterPath& deviceArea, const GradientBrush& brush, const Matrix& toDevice, const QRect& bounds)
{
    Placement at;
    if (!place(deviceArea, brush, toDevice, bounds, at))
        return;
    QPaintDevice* device = painter.device();
    auto* surface = device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    if (!surface || !blendsDirectly(*surface) || !directFillsOn) {
        fillThroughPainter(painter, deviceArea, brush, at);
        return;
    }
    const bool smoothed = painter.testRenderHint(QPainter::Antialiasing);
    std::string key = keyOf(deviceArea, brush, at, smoothed);
    KeptFills& kept = keptFills();
    if (const std::vector<QRgb>* pixels = kept.find(key)) {
        lay(*surface, at.box, *pixels);
        return;
    }
    std::vector<QRgb> pixels = layerOf(deviceArea, brush, at, smoothed);
    lay(*surface, at.box, pixels);
    kept.keep(std::move(key), std::move(pixels));
}

bool setDirectFills(bool on)
{
    const bool before = directFillsOn;
    directFillsOn = on;
    return before;
}

bool directFills() { return directFillsOn; }

void beginGradientPass() { keptFills().beginPass(); }

std::size_t keptGradientBytes() { return keptFills().bytes(); }

std::size_t setKeptGradientLimit(std::size_t bytes) { return keptFills().setLimit(bytes); }

} // namespace Gdiplus
