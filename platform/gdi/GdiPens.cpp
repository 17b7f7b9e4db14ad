/*
 * Checks the kind of the object behind a handle and carries out the painting that direct pixel
 * fills can't do. paintFigure runs a caller's drawing either straight on the surface or, under
 * R2_NOT, into a mask whose covered pixels are then inverted. invertStroke does the same for
 * joined lines, with a byte mask of its own instead of a painter. Both move logical coordinates by
 * the target's offset and cut them to its bounds before they touch the surface.
 */
#include "platform/gdi/GdiPens.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// The kind is checked before the cast, so a live handle to a font, pen or bitmap gives null
// instead of being read as a brush.
HBRUSH__* brushObject(HGDIOBJ handle)
{
    GdiObject* object = gdiObject(handle);
    return object && object->kind == GdiObject::Kind::Brush ? static_cast<HBRUSH__*>(object) : nullptr;
}

HPEN__* penObject(HGDIOBJ handle)
{
    GdiObject* object = gdiObject(handle);
    return object && object->kind == GdiObject::Kind::Pen ? static_cast<HPEN__*>(object) : nullptr;
}

bool onePixelSolid(const HPEN__& pen) { return (pen.style == PS_SOLID || pen.style == PS_INSIDEFRAME) && pen.width <= 1; }

QPen qtPen(const HPEN__& pen)
{
    QPen qPen(qColourOf(pen.colour));
    // Qt treats a width of 0 as a cosmetic pen that ignores the transform, so 0 is raised to 1.
    qPen.setWidth(std::max(pen.width, 1));
    qPen.setCapStyle(Qt::RoundCap);
    qPen.setJoinStyle(Qt::RoundJoin);
    // Styles other than dash and dot stay solid. PS_NULL is dealt with in setUp, before this is
    // called.
    if (pen.style == PS_DASH)
        qPen.setStyle(Qt::DashLine);
    else if (pen.style == PS_DOT)
        qPen.setStyle(Qt::DotLine);
    return qPen;
}

namespace {

void setUp(QPainter& painter, const HPEN__* pen, const HBRUSH__* brush)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (pen && pen->style != PS_NULL)
        painter.setPen(qtPen(*pen));
    else
        painter.setPen(Qt::NoPen);
    painter.setBrush(brush && !brush->hollow ? QBrush(qColourOf(brush->colour)) : QBrush(Qt::NoBrush));
}

} // namespace

void paintFigure(HDC__& dc, PixelTarget& target, const HPEN__* pen, const HBRUSH__* brush, const QRect& logicalBox,
                 const std::function<void(QPainter&)>& draw)
{
    const POINT offset = target.offset();
    if (dc.state.rop2 != R2_NOT) {
        QPainter painter(target.image());
        // Set before the translation, because the bounds are in device pixels.
        painter.setClipRect(target.bounds());
        setUp(painter, pen, brush);
        painter.translate(offset.x, offset.y);
        draw(painter);
        return;
    }
    // A pen reaches half its width past the box, so its full width plus one leaves room: a width
    // of 5 gives a margin of 6.
    const int margin = (pen ? std::max(pen->width, 1) : 1) + 1;
    const QRect area = logicalBox.translated(offset.x, offset.y).adjusted(-margin, -margin, margin, margin) & target.bounds();
    if (area.isEmpty())
        return;
    QImage mask(area.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        // The block ends the painter before the mask is read.
        QPainter painter(&mask);
        setUp(painter, pen, brush);
        // Puts the area's corner at the mask's pixel (0, 0).
        painter.translate(offset.x - area.left(), offset.y - area.top());
        draw(painter);
    }
    QImage* surface = target.image();
    for (int y = 0; y < area.height(); ++y) {
        const auto* covered = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(surface->scanLine(area.top() + y)) + area.left();
        // Coverage is read from alpha, so the pen's and brush's colours don't matter, and
        // overlapping strokes still invert a pixel once. The XOR flips the colour channels and
        // leaves the surface's alpha as it is.
        for (int x = 0; x < area.width(); ++x)
            if (qAlpha(covered[x]) != 0)
                line[x] ^= 0x00FFFFFFu;
    }
}

void invertStroke(PixelTarget& target, const std::vector<QPoint>& points, int width)
{
    if (points.empty())
        return;
    // A width of 5 covers x - 2 to x + 2; an even width of 4 covers x - 2 to x + 1.
    const int w = std::max(width, 1), before = w / 2;
    const POINT offset = target.offset();
    QRect box;
    for (const QPoint& p : points)
        box |= QRect(p.x() - before, p.y() - before, w, w);
    const QRect area = box.translated(offset.x, offset.y) & target.bounds();
    if (area.isEmpty())
        return;
    // A coverage byte a pixel of the area: the pen's square stamped along each line.
    const int stride = area.width();
    std::vector<std::uint8_t> mask(std::size_t(stride) * std::size_t(area.height()), 0);
    auto stamp = [&](int x, int y) {
        // The stamp's corner within the mask, negative where the pen hangs over the edge. With
        // left at -2 and a width of 5, dx runs from 2 to 4 and marks columns 0 to 2.
        const int left = x - before + offset.x - area.left(), top = y - before + offset.y - area.top();
        for (int dy = std::max(0, -top); dy < w && top + dy < area.height(); ++dy)
            for (int dx = std::max(0, -left); dx < w && left + dx < stride; ++dx)
                mask[std::size_t(top + dy) * std::size_t(stride) + std::size_t(left + dx)] = 1;
    };
    for (std::size_t i = 1; i < points.size(); ++i)
        walkLine(points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y(),
                 [&](std::int64_t x, std::int64_t y, std::int64_t) { stamp(int(x), int(y)); });
    // walkLine leaves out each line's end, which the next line stamps as its start; the last point
    // has no next line. A single point gets its one square here.
    stamp(points.back().x(), points.back().y());
    QImage* surface = target.image();
    for (int y = 0; y < area.height(); ++y) {
        const std::uint8_t* covered = mask.data() + std::size_t(y) * std::size_t(stride);
        auto* line = reinterpret_cast<QRgb*>(surface->scanLine(area.top() + y)) + area.left();
        int x = 0;
        // Runs of eight uncovered pixels are skipped at once.
        for (; x + 8 <= stride; x += 8) {
            std::uint64_t eight;
            // Copying the bytes avoids any alignment requirement on the mask's address.
            std::memcpy(&eight, covered + x, sizeof eight);
            if (eight == 0)
                continue;
            for (int i = x; i < x + 8; ++i)
                if (covered[i])
                    line[i] ^= 0x00FFFFFFu;
        }
        for (; x < stride; ++x)
            if (covered[x])
                line[x] ^= 0x00FFFFFFu;
    }
}
