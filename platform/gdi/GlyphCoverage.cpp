#include "platform/gdi/GlyphCoverage.h"

#include "platform/app/LibraryAllocations.h"
#include "platform/gdi/PixelBlend.h"
#include "platform/gdi/PixelRuns.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

bool laidOn = true;

// Room around a glyph's outline in the image its coverage is taken from: the glyph
// cache's margin and the anti-aliased edge.
constexpr int captureMargin = 8;

// What decides a glyph's coverage: the font engine (held by the raw font), the glyph, the
// transform's linear part, the 64ths of its horizontal position and the smoothing.
struct GlyphKey {
    QRawFont font;
    quint32 glyph = 0;
    qreal m11 = 1, m12 = 0, m21 = 0, m22 = 1;
    int fraction = 0;
    bool antialiased = false;

    bool operator==(const GlyphKey& o) const
    {
        return glyph == o.glyph && m11 == o.m11 && m12 == o.m12 && m21 == o.m21 && m22 == o.m22 && fraction == o.fraction
            && antialiased == o.antialiased && font == o.font;
    }
};

struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& k) const
    {
        std::size_t h = qHash(k.font);
        for (const std::size_t v : {std::size_t(k.glyph), std::hash<qreal>()(k.m11), std::hash<qreal>()(k.m12), std::hash<qreal>()(k.m21),
                                    std::hash<qreal>()(k.m22), std::size_t(k.fraction * 2 + (k.antialiased ? 1 : 0))})
            h ^= v + 0x9e3779b97f4a7c15u + (h << 6) + (h >> 2);
        return h;
    }
};

// A glyph's coverage, one byte a pixel, placed from its whole-pixel position; in runs for
// a glyph laid whole, as bytes for one the clip cuts.
struct Coverage {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> bytes;
    CoverageRuns runs;
};

class KeptGlyphs {
public:
    const Coverage* find(const GlyphKey& key)
    {
        const auto found = kept_.find(key);
        return found == kept_.end() ? nullptr : &found->second;
    }
    // Kept coverages stay where they are (a text holds on to its glyphs' while it is
    // laid); a store beyond its limit is emptied before the next text.
    const Coverage& keep(GlyphKey key, Coverage coverage)
    {
        bytes_ += bytesOf(coverage);
        return kept_.insert_or_assign(std::move(key), std::move(coverage)).first->second;
    }
    void makeRoom()
    {
        if (bytes_ > limit_)
            clear();
    }
    // Counts the times the store was emptied: coverages found before another count are gone.
    std::uint64_t generation() const { return generation_; }
    std::size_t bytes() const { return bytes_; }
    std::size_t setLimit(std::size_t bytes)
    {
        const std::size_t before = limit_;
        limit_ = bytes;
        if (bytes_ > limit_)
            clear();
        return before;
    }

private:
    static std::size_t bytesOf(const Coverage& c) { return c.bytes.size() + c.runs.bytes() + sizeof(Coverage) + sizeof(GlyphKey) + 32; }

    void clear()
    {
        kept_.clear();
        bytes_ = 0;
        ++generation_;
    }

    std::unordered_map<GlyphKey, Coverage, GlyphKeyHash> kept_;
    std::size_t bytes_ = 0;
    std::uint64_t generation_ = 0;
    std::size_t limit_ = 16u << 20;
};

// Kept for the life of the process; made on the heap so that no font engine outlives the
// application at exit.
KeptGlyphs& keptGlyphs()
{
    static auto* kept = new KeptGlyphs;
    return *kept;
}

// QFixed::fromReal: 64ths of a pixel, truncated.
int sixtyFourths(qreal v) { return int(v * qreal(64)); }

// The coverage of the glyph drawn alone by the painter with the transform's linear part,
// at a whole pixel plus the fraction; nothing when it cannot be told whole.
std::optional<Coverage> capture(const GlyphKey& key, const QTransform& linear)
{
    LibraryAllocations qtCaches;
    const QRectF outline = linear.mapRect(key.font.boundingRect(key.glyph));
    const qreal reach = std::max({std::abs(outline.left()), std::abs(outline.right()), std::abs(outline.top()), std::abs(outline.bottom())});
    if (!std::isfinite(reach) || reach > 4096)
        return std::nullopt;
    const int middle = int(std::ceil(reach)) + captureMargin;
    const int side = 2 * middle + 1;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, key.antialiased);
        painter.setPen(Qt::white);
        const qreal x = middle + key.fraction / qreal(64);
        QGlyphRun run;
        run.setRawFont(key.font);
        run.setGlyphIndexes({key.glyph});
        if (linear.type() > QTransform::TxTranslate) {
            painter.setTransform(QTransform(linear.m11(), linear.m12(), linear.m21(), linear.m22(), x, middle));
            run.setPositions({QPointF(0, 0)});
        } else {
            run.setPositions({QPointF(x, middle)});
        }
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    int left = side, right = -1, top = side, bottom = -1;
    for (int y = 0; y < side; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < side; ++x)
            if (qAlpha(line[x]) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    Coverage coverage;
    if (right < 0)
        return coverage;
    // Coverage on the edge may have gone on beyond it.
    if (left == 0 || top == 0 || right == side - 1 || bottom == side - 1)
        return std::nullopt;
    coverage.left = left - middle;
    coverage.top = top - middle;
    coverage.width = right - left + 1;
    coverage.height = bottom - top + 1;
    coverage.bytes.resize(std::size_t(coverage.width) * std::size_t(coverage.height));
    for (int y = 0; y < coverage.height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(top + y)) + left;
        for (int x = 0; x < coverage.width; ++x)
            coverage.bytes[std::size_t(y) * std::size_t(coverage.width) + std::size_t(x)] = std::uint8_t(qAlpha(line[x]));
    }
    coverage.runs = CoverageRuns(coverage.bytes.data(), coverage.width, coverage.height);
    return coverage;
}

// One glyph to lay: its coverage and the whole pixel it is placed from.
struct Placed {
    const Coverage* coverage;
    int x, y;
};

} // namespace

// A run's coverages as last found, for the same transform (its linear part, and the
// translation or, without turning, its 64ths within a pixel) and smoothing.
struct LaidGlyphs {
    std::uint64_t generation = 0;
    qreal m[6] = {};
    bool antialiased = false;
    std::vector<const Coverage*> coverages;

    bool matches(std::uint64_t g, const qreal (&key)[6], bool aa) const
    {
        return generation == g && antialiased == aa && std::equal(std::begin(m), std::end(m), std::begin(key));
    }
};

bool layLaidOut(QImage& surface, const QRect& clip, const LaidOutText& text, const QTransform& transform, QPointF shift,
                QRgb premultiplied, bool antialiased)
{
    if (!laidOn || !blendsDirectly(surface))
        return false;
    KeptGlyphs& kept = keptGlyphs();
    kept.makeRoom();
    // Every glyph's coverage first: a text lays all of its glyphs or none.
    std::vector<Placed> placed;
    for (const LaidOutRun& run : text) {
        QTransform at = transform;
        at.translate(run.origin.x() + shift.x(), run.origin.y() + shift.y());
        const bool turned = at.type() > QTransform::TxTranslate;
        const QTransform linear = turned ? QTransform(at.m11(), at.m12(), at.m21(), at.m22(), 0, 0) : QTransform();
        // The device positions drawLaidOut hands the painter, in 64ths.
        const qreal x0 = qreal(sixtyFourths(at.dx())) / 64, y0 = qreal(sixtyFourths(at.dy())) / 64;
        const QList<quint32> glyphs = run.glyphs.glyphIndexes();
        const QList<QPointF> positions = run.glyphs.positions();
        // Without turning, a glyph's coverage follows from the translation's 64ths alone.
        const qreal memoKey[6] = {linear.m11(), linear.m12(), linear.m21(), linear.m22(),
                                  turned ? at.dx() : qreal(sixtyFourths(at.dx()) & 63), turned ? at.dy() : 0};
        if (!run.laid)
            run.laid = std::make_shared<LaidGlyphs>();
        LaidGlyphs& memo = *run.laid;
        const bool known = memo.matches(kept.generation(), memoKey, antialiased) && memo.coverages.size() == std::size_t(glyphs.size());
        std::optional<GlyphKey> key;
        const std::size_t first = placed.size();
        for (qsizetype i = 0; i < std::min(glyphs.size(), positions.size()); ++i) {
            const QPointF device = turned ? at.map(positions[i]) : QPointF(x0 + positions[i].x(), y0 + positions[i].y());
            const int fx = sixtyFourths(device.x()), fy = sixtyFourths(device.y());
            const Coverage* coverage = known ? memo.coverages[std::size_t(i)] : nullptr;
            if (!coverage) {
                if (!key)
                    key = GlyphKey{run.glyphs.rawFont(), 0, linear.m11(), linear.m12(), linear.m21(), linear.m22(), 0, antialiased};
                key->glyph = glyphs[i];
                key->fraction = fx & 63;
                coverage = kept.find(*key);
            }
            if (!coverage) {
                std::optional<Coverage> taken = capture(*key, linear);
                if (!taken)
                    return false;
                coverage = &kept.keep(*key, std::move(*taken));
            }
            // The glyph cache's placement: the position's whole pixel across, rounded down.
            placed.push_back({coverage, fx >> 6, (fy + 32) >> 6});
        }
        if (!known) {
            memo.generation = kept.generation();
            std::copy(std::begin(memoKey), std::end(memoKey), std::begin(memo.m));
            memo.antialiased = antialiased;
            memo.coverages.clear();
            for (std::size_t i = first; i < placed.size(); ++i)
                memo.coverages.push_back(placed[i].coverage);
        }
    }
    const QRect bounds = clip & surface.rect();
    auto* bits = reinterpret_cast<QRgb*>(surface.bits());
    const std::size_t stride = std::size_t(surface.bytesPerLine()) / sizeof(QRgb);
    for (const Placed& p : placed) {
        const Coverage& c = *p.coverage;
        const QRect whole(p.x + c.left, p.y + c.top, c.width, c.height);
        if (bounds.contains(whole)) {
            c.runs.lay(bits + std::size_t(whole.top()) * stride + std::size_t(whole.left()), stride, premultiplied);
            continue;
        }
        const QRect box = whole & bounds;
        if (box.isEmpty())
            continue;
        const int dx = box.left() - (p.x + c.left), dy = box.top() - (p.y + c.top);
        for (int y = 0; y < box.height(); ++y)
            blendCoveredRun(bits + std::size_t(box.top() + y) * stride + std::size_t(box.left()),
                            c.bytes.data() + std::size_t(dy + y) * std::size_t(c.width) + std::size_t(dx), std::size_t(box.width()),
                            premultiplied);
    }
    return true;
}

bool setLaidGlyphs(bool on)
{
    const bool before = laidOn;
    laidOn = on;
    return before;
}

std::size_t keptGlyphBytes() { return keptGlyphs().bytes(); }

std::size_t setKeptGlyphLimit(std::size_t bytes) { return keptGlyphs().setLimit(bytes); }
