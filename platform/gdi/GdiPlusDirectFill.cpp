#include "platform/gdi/GdiPlusDirectFill.h"

#include "platform/gdi/GdiPlusPaint.h"
#include "platform/gdi/PixelBlend.h"
#include "platform/gdi/PixelRuns.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// The box's first pixel on the surface, and the pixels from one row to the next.
struct Pixels {
    QRgb* first;
    std::size_t stride;
};

Pixels pixelsOf(QImage& surface, const QRect& box)
{
    const std::size_t stride = std::size_t(surface.bytesPerLine()) / sizeof(QRgb);
    return {reinterpret_cast<QRgb*>(surface.bits()) + std::size_t(box.y()) * stride + std::size_t(box.x()), stride};
}

template <typename T>
void appendValue(std::string& key, const T& value)
{
    key.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// The box, the smoothing and the area's figures, written in one go.
void appendArea(std::string& key, const QPainterPath& area, const QRect& box, bool smoothed)
{
    struct Head {
        int box[4];
        int fillRule;
        int count;
        bool smoothed;
    };
    const int count = area.elementCount();
    Head head;
    std::memset(&head, 0, sizeof head);
    head.box[0] = box.x();
    head.box[1] = box.y();
    head.box[2] = box.width();
    head.box[3] = box.height();
    head.fillRule = area.fillRule();
    head.count = count;
    head.smoothed = smoothed;
    const std::size_t start = key.size();
    key.resize(start + sizeof(Head) + std::size_t(count) * (sizeof(int) + 2 * sizeof(double)));
    char* out = key.data() + start;
    std::memcpy(out, &head, sizeof head);
    out += sizeof head;
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element& e = area.elementAt(i);
        const int type = e.type;
        std::memcpy(out, &type, sizeof type);
        std::memcpy(out + sizeof type, &e.x, sizeof e.x);
        std::memcpy(out + sizeof type + sizeof e.x, &e.y, sizeof e.y);
        out += sizeof type + 2 * sizeof(double);
    }
}

// Where a path's figures land on the device, the pixels that may be drawn and the
// smoothing.
void appendPlacement(std::string& key, const Matrix& toDevice, const QRect& bounds, bool smoothed)
{
    struct Placed {
        REAL toDevice[6];
        int bounds[4];
        bool smoothed;
    };
    Placed placed;
    std::memset(&placed, 0, sizeof placed);
    toDevice.GetElements(placed.toDevice);
    placed.bounds[0] = bounds.x();
    placed.bounds[1] = bounds.y();
    placed.bounds[2] = bounds.width();
    placed.bounds[3] = bounds.height();
    placed.smoothed = smoothed;
    appendValue(key, placed);
}

// A path's figures and fill mode: with their placement, all that decides the area the
// path fills, without making it.
void appendFigures(std::string& key, const GraphicsPath& path)
{
    const std::vector<PointF>& points = path.points();
    const std::vector<BYTE>& types = path.types();
    appendValue(key, path.GetFillMode());
    appendValue(key, std::uint32_t(points.size()));
    const std::size_t start = key.size();
    key.resize(start + points.size() * sizeof(PointF) + types.size());
    if (!points.empty())
        std::memcpy(key.data() + start, points.data(), points.size() * sizeof(PointF));
    if (!types.empty())
        std::memcpy(key.data() + start + points.size() * sizeof(PointF), types.data(), types.size());
}

// What a fill is keyed by, besides its brush and placement: the area on the device, a
// path's figures, or the name of the shape a call makes.
enum class KeyedBy : char { area, figure, shape };

// The key a fill is looked for under, written over the one before: a lookup allocates
// nothing once the key's room has grown.
std::string& scratchKey()
{
    static std::string* key = new std::string;
    key->clear();
    return *key;
}

// Everything that decides a gradient fill's pixels.
void appendGradientKey(std::string& key, const QPainterPath& area, const GradientBrush& brush, const Placement& at, bool smoothed)
{
    brush.appendKey(key);
    for (double v : at.toBrush)
        appendValue(key, v);
    appendArea(key, area, at.box, smoothed);
}

// What a kept fill lays: premultiplied pixels (a gradient's) or coverage (a solid's).
struct Laid {
    QRect box;
    PremultipliedRuns pixels;
    CoverageRuns coverage;
    std::size_t bytes() const { return pixels.bytes() + coverage.bytes(); }
};

// The kept fills, most recently kept (or passed over as recent when room was made) first.
class KeptFills {
public:
    const Laid* find(std::string_view key)
    {
        const auto found = index_.find(key);
        if (found == index_.end())
            return nullptr;
        found->second->pass = pass_;
        return &found->second->laid;
    }
    // The bytes a kept fill takes, with a key and pixels of the given sizes.
    static std::size_t bytesOf(std::size_t key, std::size_t laid) { return key + laid + 128; }
    // Whether a fill of the size would be kept: unless the store is full of fills from
    // this pass and the one before. Older ones give way, the longest kept first; recent
    // ones met on the way go to the front (a lookup leaves the order as it is).
    bool makeRoom(std::size_t size)
    {
        if (size > limit_)
            return false;
        if (bytes_ + size > limit_ && fullOfRecent_ != pass_) {
            for (std::size_t looked = 0, count = fills_.size(); bytes_ + size > limit_ && looked < count; ++looked) {
                if (fills_.back().pass + 1 < pass_)
                    drop();
                else
                    fills_.splice(fills_.begin(), fills_, std::prev(fills_.end()));
            }
            if (bytes_ + size > limit_)
                fullOfRecent_ = pass_;
        }
        return bytes_ + size <= limit_;
    }
    void keep(std::string_view key, Laid laid)
    {
        const std::size_t size = bytesOf(key, laid);
        if (!makeRoom(size))
            return;
        fills_.push_front({std::string(key), std::move(laid), pass_});
        index_.emplace(fills_.front().key, fills_.begin());
        bytes_ += size;
    }
    // Whether a key was asked for in this pass or the one before (and not kept); asking
    // marks it.
    bool seenBefore(std::string_view key)
    {
        const std::size_t hash = std::hash<std::string_view>()(key);
        if (seen_.size() > seenLimit)
            seen_.clear();
        auto [at, added] = seen_.try_emplace(hash, pass_);
        const bool recent = !added && at->second + 1 >= pass_;
        at->second = pass_;
        return recent;
    }
    void beginPass() { ++pass_; }
    std::size_t bytes() const { return bytes_; }
    std::size_t setLimit(std::size_t bytes)
    {
        const std::size_t before = limit_;
        limit_ = bytes;
        fullOfRecent_ = noPass;
        while (bytes_ > limit_)
            drop();
        return before;
    }

private:
    struct Fill {
        std::string key;
        Laid laid;
        std::uint64_t pass;
    };
    static constexpr std::size_t seenLimit = 1 << 16;
    static std::size_t bytesOf(std::string_view key, const Laid& laid) { return bytesOf(key.size(), laid.bytes()); }
    void drop()
    {
        const Fill& last = fills_.back();
        bytes_ -= bytesOf(last.key, last.laid);
        index_.erase(std::string_view(last.key));
        fills_.pop_back();
    }

    std::list<Fill> fills_;
    std::unordered_map<std::string_view, std::list<Fill>::iterator> index_;
    std::unordered_map<std::size_t, std::uint64_t> seen_;
    std::size_t bytes_ = 0;
    std::size_t limit_ = 48u << 20;
    std::uint64_t pass_ = 0;
    // The pass in which every fill was found recent when room was made, if this one.
    static constexpr std::uint64_t noPass = ~std::uint64_t(0);
    std::uint64_t fullOfRecent_ = noPass;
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

bool laysDirectly(const QImage* surface) { return surface && blendsDirectly(*surface) && directFillsOn; }

// Lays a kept fill on its box, a solid one in the colour (ARGB).
void layOn(QImage& surface, const Laid& laid, ARGB colour)
{
    const Pixels target = pixelsOf(surface, laid.box);
    laid.pixels.lay(target.first, target.stride);
    laid.coverage.lay(target.first, target.stride, premultipliedSolid(colour));
}

// A gradient fill met under a key for the first time, laid and kept.
void fillGradientUnder(QImage& surface, std::string_view key, const QPainterPath& deviceArea, const GradientBrush& brush,
                       const Placement& at, bool smoothed)
{
    Laid laid{at.box, PremultipliedRuns(layerOf(deviceArea, brush, at, smoothed).data(), at.box.width(), at.box.height()), {}};
    layOn(surface, laid, 0);
    keptFills().keep(key, std::move(laid));
}

// A solid fill not kept under its key: the painter's, unless the key was met in a pass
// just before (a figure met once, a moving one's, is not worth its coverage), and there
// is room to keep it.
void fillSolidUnder(FillDevice& device, QImage& surface, std::string_view key, const QPainterPath& deviceArea, const QRect& box,
                    ARGB colour)
{
    KeptFills& kept = keptFills();
    if (!kept.seenBefore(key) || !kept.makeRoom(KeptFills::bytesOf(key.size(), std::size_t(box.width()) * std::size_t(box.height())))) {
        device.painter().fillPath(deviceArea, QColor::fromRgba(colour));
        return;
    }
    Laid laid{box, {}, CoverageRuns(coverage(deviceArea, box, device.smoothed()).data(), box.width(), box.height())};
    layOn(surface, laid, colour);
    kept.keep(key, std::move(laid));
}

} // namespace

void fillGradient(FillDevice& device, const QPainterPath& deviceArea, const GradientBrush& brush, const Matrix& toDevice)
{
    Placement at;
    if (!place(deviceArea, brush, toDevice, device.bounds(), at))
        return;
    QImage* surface = device.image();
    if (!laysDirectly(surface)) {
        fillThroughPainter(device.painter(), deviceArea, brush, at);
        return;
    }
    std::string& key = scratchKey();
    appendValue(key, KeyedBy::area);
    appendGradientKey(key, deviceArea, brush, at, device.smoothed());
    if (const Laid* laid = keptFills().find(key))
        layOn(*surface, *laid, 0);
    else
        fillGradientUnder(*surface, key, deviceArea, brush, at, device.smoothed());
}

void fillSolid(FillDevice& device, const QPainterPath& deviceArea, ARGB colour)
{
    QImage* surface = device.image();
    const QRect box = deviceArea.boundingRect().toAlignedRect() & device.bounds();
    if (!laysDirectly(surface) || box.isEmpty()) {
        device.painter().fillPath(deviceArea, QColor::fromRgba(colour));
        return;
    }
    std::string& key = scratchKey();
    appendValue(key, KeyedBy::area);
    appendValue(key, BrushTypeSolidColor);
    appendArea(key, deviceArea, box, device.smoothed());
    if (const Laid* laid = keptFills().find(key))
        layOn(*surface, *laid, colour);
    else
        fillSolidUnder(device, *surface, key, deviceArea, box, colour);
}

namespace {

// A fill found by what makes its area (keyedBy, written by appendFigure) with its brush
// and placement. make(storage, path) points path at the path when no kept fill is found
// (made in storage, or one given), answering whether it could.
template <typename AppendFigure, typename Make>
Status fillFound(FillDevice& device, const Brush& brush, const Matrix& toDevice, KeyedBy keyedBy, AppendFigure appendFigure, Make make)
{
    QImage* surface = device.image();
    const BrushType type = brush.GetType();
    const bool gradient = type == BrushTypeLinearGradient || type == BrushTypePathGradient;
    const auto areaOf = [&](const GraphicsPath& path) { return qtTransform(toDevice).map(qtPath(path)); };
    GraphicsPath storage;
    const GraphicsPath* path = nullptr;
    if (!laysDirectly(surface) || !(gradient || type == BrushTypeSolidColor)) {
        if (const Status made = make(storage, path); made != Ok)
            return made;
        paintArea(device, areaOf(*path), brush, toDevice);
        return Ok;
    }
    std::string& key = scratchKey();
    appendValue(key, keyedBy);
    appendValue(key, type);
    if (gradient) {
        const auto& gradientBrush = static_cast<const GradientBrush&>(brush);
        gradientBrush.appendKey(key);
        REAL brushTransform[6];
        gradientBrush.transform().GetElements(brushTransform);
        appendValue(key, brushTransform);
    }
    appendPlacement(key, toDevice, device.bounds(), device.smoothed());
    appendFigure(key);
    const ARGB colour = gradient ? 0 : static_cast<const SolidBrush&>(brush).GetColor().GetValue();
    if (const Laid* laid = keptFills().find(key)) {
        layOn(*surface, *laid, colour);
        return Ok;
    }
    if (const Status made = make(storage, path); made != Ok)
        return made;
    const QPainterPath deviceArea = areaOf(*path);
    if (gradient) {
        const auto& gradientBrush = static_cast<const GradientBrush&>(brush);
        Placement at;
        if (place(deviceArea, gradientBrush, toDevice, device.bounds(), at))
            fillGradientUnder(*surface, key, deviceArea, gradientBrush, at, device.smoothed());
        return Ok;
    }
    const QRect box = deviceArea.boundingRect().toAlignedRect() & device.bounds();
    if (box.isEmpty())
        device.painter().fillPath(deviceArea, QColor::fromRgba(colour));
    else
        fillSolidUnder(device, *surface, key, deviceArea, box, colour);
    return Ok;
}

} // namespace

void fillFigure(FillDevice& device, const GraphicsPath& path, const Brush& brush, const Matrix& toDevice)
{
    fillFound(
        device, brush, toDevice, KeyedBy::figure, [&](std::string& key) { appendFigures(key, path); },
        [&](GraphicsPath&, const GraphicsPath*& given) {
            given = &path;
            return Ok;
        });
}

Status fillShape(FillDevice& device, const ShapeName& shape, const std::function<Status(GraphicsPath&)>& make, const Brush& brush,
                 const Matrix& toDevice)
{
    return fillFound(
        device, brush, toDevice, KeyedBy::shape,
        [&](std::string& key) {
            appendValue(key, shape.kind);
            appendValue(key, shape.numbers);
        },
        [&](GraphicsPath& storage, const GraphicsPath*& made) {
            made = &storage;
            return make(storage);
        });
}

bool setDirectFills(bool on)
{
    const bool before = directFillsOn;
    directFillsOn = on;
    return before;
}

bool directFills() { return directFillsOn; }

void beginFillPass() { keptFills().beginPass(); }

std::size_t keptFillBytes() { return keptFills().bytes(); }

std::size_t setKeptFillLimit(std::size_t bytes) { return keptFills().setLimit(bytes); }

} // namespace Gdiplus
