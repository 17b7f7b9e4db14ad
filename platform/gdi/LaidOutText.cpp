#include "platform/gdi/LaidOutText.h"

#include "platform/app/LibraryAllocations.h"
#include "platform/gdi/QtFont.h"

#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QTransform>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace {

bool laidOutOn = true;

constexpr std::size_t keptLimit = 2048;
constexpr int room = 1 << 20;

// One drawTextItem call the painter makes: the run's origin, text and width.
struct RecordedRun {
    QPointF origin;
    QString text;
};

// A paint engine that draws nothing and records the text items it is handed.
class RunRecorder : public QPaintEngine {
public:
    RunRecorder()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override { runs.push_back({p, item.text()}); }
    Type type() const override { return QPaintEngine::User; }

    std::vector<RecordedRun> runs;
};

// A 96 dpi device for the recorder.
class RecordingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RunRecorder engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return room;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }
};

// Characters drawn one after another left to right, each by itself: no controls,
// format characters, marks, surrogates or right-to-left characters.
bool plainText(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.isSurrogate())
            return false;
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return false;
        default:
            break;
        }
        switch (c.direction()) {
        case QChar::DirL:
        case QChar::DirEN:
        case QChar::DirES:
        case QChar::DirET:
        case QChar::DirCS:
        case QChar::DirON:
        case QChar::DirWS:
            break;
        default:
            return false;
        }
    }
    return true;
}

// The glyphs of each recorded run, from one layout of the whole line: a run's glyphs
// are those of its characters, which must come from one engine and start at the run's
// origin.
std::optional<LaidOutText> runsFor(const QFont& font, const QString& text, const std::vector<RecordedRun>& recorded, bool fromBaseline)
{
    QTextLayout layout(text, font, const_cast<QPaintDevice*>(device96()));
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid())
        return std::nullopt;
    line.setLineWidth(room);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    if (line.textLength() != text.size())
        return std::nullopt;
    LaidOutText runs;
    int start = 0;
    for (const RecordedRun& r : recorded) {
        const int length = int(r.text.size());
        if (length == 0 || QStringView(text).mid(start, length) != r.text)
            return std::nullopt;
        const QList<QGlyphRun> found = line.glyphRuns(start, length);
        start += length;
        if (found.size() != 1 || found[0].glyphIndexes().isEmpty())
            return std::nullopt;
        QGlyphRun run = found[0];
        QList<QPointF> positions = run.positions();
        const QPointF first = positions[0];
        // The layout's line against the painter's: the same origin for the run.
        if (first.x() != r.origin.x() || (!fromBaseline && first.y() != r.origin.y()))
            return std::nullopt;
        for (QPointF& p : positions)
            p = QPointF(p.x() - first.x(), p.y() - first.y());
        run.setPositions(positions);
        run.setUnderline(false);
        run.setOverline(false);
        run.setStrikeOut(false);
        runs.push_back({run, r.origin, nullptr});
    }
    if (start != text.size())
        return std::nullopt;
    return runs;
}

using Record = std::function<void(QPainter&)>;
using Kept = std::optional<LaidOutText>;

// The text met last, found again without its key: a repaint draws one text in one font
// many times over (the start points' marks).
struct LastText {
    LOGFONT logFont;
    char kind = 0;
    int flags = 0;
    QString text;
    const Kept* kept = nullptr;

    bool is(const LOGFONT& f, char k, int fl, const QString& t) const
    {
        return kept && kind == k && flags == fl && std::memcmp(&logFont, &f, sizeof f) == 0 && text == t;
    }
};

const Kept& layOut(std::unordered_map<std::u16string, Kept>& kept, const std::u16string& key, const QFont& font, const QString& text,
                   char kind, const Record& record)
{
    LibraryAllocations qtCaches;
    RecordingDevice device;
    {
        QPainter painter(&device);
        painter.setFont(font);
        painter.setPen(Qt::black);
        record(painter);
    }
    Kept runs = runsFor(font, text, device.engine.runs, kind == 'L');
    if (kept.size() >= keptLimit)
        kept.clear();
    return kept.emplace(key, std::move(runs)).first->second;
}

const LaidOutText* laidOut(const LOGFONT& logFont, const QFont& font, const QString& text, char kind, int flags, const Record& record)
{
    if (!laidOutOn)
        return nullptr;
    // Kept for the life of the process; made on the heap so that no font engine outlives
    // the application at exit.
    static auto* kept = new std::unordered_map<std::u16string, Kept>;
    static auto* last = new LastText;
    if (last->is(logFont, kind, flags, text))
        return *last->kept ? &**last->kept : nullptr;
    if (text.isEmpty() || font.underline() || font.strikeOut() || font.overline() || !plainText(text))
        return nullptr;
    static std::u16string key;
    key.clear();
    for (const char c : logFontKey(logFont))
        key += char16_t(static_cast<unsigned char>(c));
    key += {char16_t(kind), char16_t(flags & 0xFFFF), char16_t(unsigned(flags) >> 16)};
    key.append(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
    const Kept* found = nullptr;
    if (const auto it = kept->find(key); it != kept->end())
        found = &it->second;
    else
        found = &layOut(*kept, key, font, text, kind, record);
    *last = LastText{logFont, kind, flags, text, found};
    return *found ? &**found : nullptr;
}

// QFixed::fromReal: a position in 64ths of a pixel, truncated.
qreal fixedPosition(qreal v) { return qreal(int(v * qreal(64))) / 64; }

} // namespace

const LaidOutText* laidOutLine(const LOGFONT& logFont, const QFont& font, const QString& text)
{
    return laidOut(logFont, font, text, 'L', 0, [&](QPainter& p) { p.drawText(QPointF(0, 0), text); });
}

const LaidOutText* laidOutBox(const LOGFONT& logFont, const QFont& font, const QString& text, int qtFlags)
{
    // (Qt::AlignBaseline is the bit of Qt::TextSingleLine.)
    const int placement = Qt::AlignHorizontal_Mask | Qt::AlignTop | Qt::AlignBottom | Qt::AlignVCenter;
    const int allowed = placement | Qt::TextSingleLine | Qt::TextShowMnemonic;
    if ((qtFlags & ~allowed) != 0 || (qtFlags & placement) != (Qt::AlignLeft | Qt::AlignTop) || !(qtFlags & Qt::TextSingleLine)
        || ((qtFlags & Qt::TextShowMnemonic) && text.contains(QLatin1Char('&'))))
        return nullptr;
    return laidOut(logFont, font, text, 'B', qtFlags,
                   [&](QPainter& p) { p.drawText(QRect(0, 0, room, room), qtFlags, text); });
}

bool drawsFromGlyphCache(const QFont& font, const QTransform& transform, bool antialiased)
{
    // Without anti-aliasing the painter turns it on for scaled or turned text.
    if (!transform.isAffine() || (!antialiased && transform.type() >= QTransform::TxScale))
        return false;
    // The raster engine's own test: glyphs up to 64 pixels square (the pixel size squared
    // times the transform's scale, or the size Qt is told) come from its cache; larger
    // ones are filled as paths.
    static const int limit = [] {
        const int told = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return told ? told : 64;
    }();
    const qreal pixels = font.pixelSize();
    return pixels > 0 && pixels * pixels * qAbs(transform.determinant()) <= qreal(limit) * limit;
}

void drawLaidOut(QPainter& painter, const LaidOutText& text, const QTransform& transform, QPointF shift)
{
    for (const LaidOutRun& run : text) {
        // The raster engine's placement: the transform moved to the run's origin, then
        // each glyph's offset through it, or, without scaling or turning, added to the
        // moved origin taken to 64ths.
        QTransform at = transform;
        at.translate(run.origin.x() + shift.x(), run.origin.y() + shift.y());
        if (at.type() > QTransform::TxTranslate) {
            painter.setTransform(at);
            painter.drawGlyphRun(QPointF(0, 0), run.glyphs);
            continue;
        }
        const qreal x = fixedPosition(at.dx()), y = fixedPosition(at.dy());
        QGlyphRun placed = run.glyphs;
        QList<QPointF> positions = placed.positions();
        for (QPointF& p : positions)
            p = QPointF(x + p.x(), y + p.y());
        placed.setPositions(positions);
        painter.setTransform(QTransform());
        painter.drawGlyphRun(QPointF(0, 0), placed);
    }
}

bool setLaidOutTexts(bool on)
{
    const bool before = laidOutOn;
    laidOutOn = on;
    return before;
}

bool laidOutTexts() { return laidOutOn; }
