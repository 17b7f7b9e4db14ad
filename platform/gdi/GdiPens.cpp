#include "platform/gdi/GdiPens.h"

#include <algorithm>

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
    qPen.setWidth(std::max(pen.width, 1));
    qPen.setCapStyle(Qt::RoundCap);
    qPen.setJoinStyle(Qt::RoundJoin);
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
        painter.setClipRect(target.bounds());
        setUp(painter, pen, brush);
        painter.translate(offset.x, offset.y);
        draw(painter);
        return;
    }
    const int margin = (pen ? std::max(pen->width, 1) : 1) + 1;
    const QRect area = logicalBox.translated(offset.x, offset.y).adjusted(-margin, -margin, margin, margin) & target.bounds();
    if (area.isEmpty())
        return;
    QImage mask(area.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        setUp(painter, pen, brush);
        painter.translate(offset.x - area.left(), offset.y - area.top());
        draw(painter);
    }
    QImage* surface = target.image();
    for (int y = 0; y < area.height(); ++y) {
        const auto* covered = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(surface->scanLine(area.top() + y)) + area.left();
        for (int x = 0; x < area.width(); ++x)
            if (qAlpha(covered[x]) != 0)
                line[x] ^= 0x00FFFFFFu;
    }
}
