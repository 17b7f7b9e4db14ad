// DrawText: GB2312 text drawn with the context's font, colours and background mode.

#include "platform/app/LibraryAllocations.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GlyphCoverage.h"
#include "platform/gdi/LaidOutText.h"
#include "platform/gdi/PixelBlend.h"
#include "platform/gdi/PixelTarget.h"
#include "platform/gdi/QtFont.h"
#include "platform/text/Gb2312.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTransform>
#include <QString>
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

namespace {

// Bounds shownText's map and each font's extents alike; a full map is emptied outright, not
// trimmed entry by entry.
constexpr std::size_t recentLimit = 512;

int qtTextFlags(UINT format)
{
    int flags = 0;
    // DT_CENTER wins when DT_RIGHT is set too.
    if (format & DT_CENTER)
        flags |= Qt::AlignHCenter;
    else if (format & DT_RIGHT)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    // Vertical placement applies to single lines only, as in GDI.
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        flags |= Qt::AlignVCenter;
    else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM))
        flags |= Qt::AlignBottom;
    else
        flags |= Qt::AlignTop;
    if (format & DT_SINGLELINE)
        flags |= Qt::TextSingleLine;
    if (format & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    // GDI treats & as marking the next character for underlining unless told otherwise, which is
    // Qt's mnemonic display.
    if (!(format & DT_NOPREFIX))
        flags |= Qt::TextShowMnemonic;
    return flags;
}

QString shownText(const char* text, int count, UINT format)
{
    // Recent texts, converted: a repaint draws the same ones again.
    static std::unordered_map<std::string, QString> recent;
    // DT_SINGLELINE is the one format bit that changes the converted string, so it leads the key;
    // the same bytes may be kept once for each setting.
    std::string key(1, (format & DT_SINGLELINE) ? '1' : '0');
    key.append(text, std::size_t(count));
    if (const auto found = recent.find(key); found != recent.end())
        return found->second;
    QString s = QString::fromStdU16String(utf16FromGb2312(std::string_view(text, std::size_t(count))));
    // Pairs are folded first, so that a CR LF ends up as one space on a single line.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (format & DT_SINGLELINE)
        s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (recent.size() >= recentLimit)
        recent.clear();
    recent.emplace(std::move(key), s);
    return s;
}

// The text's bounding rectangle laid out in the layout rectangle, through the font's
// recent measures.
QRect measured(HFONT__& font, const QFontMetrics& metrics, const QRect& layout, int flags, const QString& s)
{
    // The key is six units of numbers, then the text. Each number is split low half first: a width
    // of 1 << 20 (0x100000) becomes 0x0000, 0x0010. The layout's position is left out because
    // extents are stored relative to its corner and moved back on a hit.
    std::u16string key;
    for (unsigned v : {unsigned(flags), unsigned(layout.width()), unsigned(layout.height())})
        key += {char16_t(v & 0xFFFF), char16_t(v >> 16)};
    key.append(reinterpret_cast<const char16_t*>(s.utf16()), std::size_t(s.size()));
    if (const auto found = font.extents.find(key); found != font.extents.end())
        return found->second.translated(layout.topLeft());
    const QRect extent = metrics.boundingRect(layout, flags, s);
    if (font.extents.size() >= recentLimit)
        font.extents.clear();
    font.extents.emplace(std::move(key), extent.translated(-layout.topLeft()));
    return extent;
}

} // namespace

int DrawTextA(HDC hdc, const char* text, int count, RECT* rect, UINT format)
{
    HDC__* dc = deviceContext(hdc);
    if (!dc || !rect || (!text && count != 0))
        return 0;
    // A negative count means NUL-terminated text; null text with such a count was refused above.
    if (count < 0)
        count = int(std::strlen(text));
    HFONT__* font = resolvedFont(dc->state.font);
    if (!font)
        return 0;
    LibraryAllocations qtCaches;
    QString s = shownText(text, count, format);
    const int flags = qtTextFlags(format);
    const QFontMetrics metrics(font->font, device96());
    // RECT's right and bottom are exclusive but QRect's are inclusive, hence the sizes: 10 to 30
    // gives width 20 and right() 29.
    const QRect logical(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    // Shortened before measuring, so DT_CALCRECT and the returned height describe the text with
    // its ellipsis. An inverted rectangle counts as width 0.
    if ((format & DT_END_ELLIPSIS) && (format & DT_SINGLELINE))
        s = metrics.elidedText(s, Qt::ElideRight, std::max(0, logical.width()));
    // Without word breaks the text takes the room it needs from the rectangle's corner.
    const QRect layout = (format & DT_WORDBREAK) ? logical : QRect(logical.topLeft(), QSize(1 << 20, 1 << 20));
    // Only the extent's size is used below, so alignment is dropped and differently aligned texts
    // share one measure.
    QRect extent = measured(*font, metrics, layout, flags & ~(Qt::AlignHCenter | Qt::AlignRight | Qt::AlignVCenter | Qt::AlignBottom), s);
    // Measuring moves only right and bottom, and returns before a pixel target is needed.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + extent.width();
        rect->bottom = rect->top + extent.height();
        return extent.height();
    }
    PixelTarget target(hdc);
    if (!target)
        return 0;
    const POINT offset = target.offset();
    const QRect device = logical.translated(offset.x, offset.y);
    // Qt clips a text that leaves its rectangle to it: laid out, only within its own clip
    // or in room it cannot leave.
    const bool clipped = !(format & DT_NOCLIP) || (logical.width() >= (1 << 19) && logical.height() >= (1 << 19));
    // Null here, as for centred text or several lines, leaves the work to drawText below.
    const LaidOutText* laidOut = clipped ? laidOutBox(font->logFont, font->font, s, flags) : nullptr;
    if (laidOut && !drawsFromGlyphCache(font->font, QTransform(), true))
        laidOut = nullptr;
    const QColor pen = qColourOf(dc->state.textColour);
    // An opaque background must be filled before the glyphs, which only the painter path does. A
    // clipped text with an empty rectangle goes there too.
    if (laidOut && dc->state.bkMode != OPAQUE && ((format & DT_NOCLIP) || device.isValid())) {
        const QRect area = (format & DT_NOCLIP) ? target.bounds() : target.bounds() & device;
        // A false result means no pixel was touched, so the painter can draw the whole text
        // without blending any glyph twice.
        if (layLaidOut(*target.image(), area, *laidOut, QTransform(), QPointF(device.left(), device.top()), premultipliedSolid(pen.rgba()), false))
            return extent.height();
    }
    QPainter painter(target.image());
    painter.setClipRect(target.bounds());
    if (!(format & DT_NOCLIP))
        painter.setClipRect(device, Qt::IntersectClip);
    if (dc->state.bkMode == OPAQUE) {
        // The fill covers the aligned text's own box, not the caller's whole rectangle.
        const QRect placed = metrics.boundingRect(device, flags, s);
        painter.fillRect(placed, qColourOf(dc->state.bkColour));
    }
    painter.setPen(pen);
    if (laidOut) {
        drawLaidOut(painter, *laidOut, QTransform(), QPointF(device.left(), device.top()));
        return extent.height();
    }
    painter.setFont(font->font);
    painter.drawText(device, flags, s);
    return extent.height();
}

BOOL TextOutA(HDC hdc, int x, int y, const char* text, int count)
{
    // Room of 1 << 20 passes DrawTextA's 1 << 19 test, so this unclipped text can still use the
    // laid-out path.
    RECT room{x, y, x + (1 << 20), y + (1 << 20)};
    return DrawTextA(hdc, text, count, &room, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP) > 0 ? TRUE : FALSE;
}
