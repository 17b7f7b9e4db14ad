#include "platform/gdi/QtFont.h"

#include "platform/app/LibraryAllocations.h"
#include "platform/gdi/FontSubstitution.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace {

constexpr int maxPixels = 16384;
constexpr int defaultCellHeight = 16;
// "MS Sans Serif" was a bitmap face whose smallest size is 8 points, 11 pixels at 96 dpi:
// smaller requests get that size.
constexpr int smallestSansSerif = 11;

} // namespace

const QPaintDevice* device96()
{
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(3780);
        i.setDotsPerMeterY(3780);
        return i;
    }();
    return &image;
}

namespace {

int cellHeight(QFont font, int pixels)
{
    font.setPixelSize(pixels);
    LibraryAllocations qtCaches;
    QFontMetrics metrics(font, device96());
    return metrics.ascent() + metrics.descent();
}

// The largest character height whose cell is no taller than the given cell height.
int pixelsForCell(const QFont& font, int cell)
{
    const int atCell = std::max(1, cellHeight(font, cell));
    int pixels = std::clamp(int(std::int64_t(cell) * cell / atCell), 1, maxPixels);
    for (int guard = 0; guard < 64 && pixels > 1 && cellHeight(font, pixels) > cell; ++guard)
        --pixels;
    for (int guard = 0; guard < 64 && pixels < maxPixels && cellHeight(font, pixels + 1) <= cell; ++guard)
        ++pixels;
    return pixels;
}

} // namespace

QFont qFontFor(const LOGFONT& logFont)
{
    QFont font;
    const QString face = QString::fromStdString(installedFaceFor(faceNameOf(logFont), logFont.lfPitchAndFamily));
    // Characters the face lacks come from the Chinese face, as font linking does.
    font.setFamilies(QStringList{face, QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("DejaVu Sans")});
    font.setStyleStrategy(QFont::PreferOutline);
    // Unhinted outlines and no kerning: the same widths on every machine, and a text is
    // as wide as its characters.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    const LONG weight = logFont.lfWeight <= 0 ? FW_NORMAL : std::min<LONG>(logFont.lfWeight, 1000);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);

    const std::int64_t height = logFont.lfHeight;
    if (height < 0)
        font.setPixelSize(int(std::min<std::int64_t>(-height, maxPixels)));
    else
        font.setPixelSize(pixelsForCell(font, int(std::min<std::int64_t>(height == 0 ? defaultCellHeight : height, maxPixels))));
    if (font.pixelSize() < smallestSansSerif && faceNameOf(logFont) == "MS Sans Serif")
        font.setPixelSize(smallestSansSerif);
    return font;
}

std::string logFontKey(const LOGFONT& font)
{
    std::string key;
    auto add = [&](const auto& v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
    add(font.lfHeight);
    add(font.lfWidth);
    add(font.lfEscapement);
    add(font.lfOrientation);
    add(font.lfWeight);
    for (const BYTE b : {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision, font.lfClipPrecision,
                         font.lfQuality, font.lfPitchAndFamily})
        add(b);
    key += faceNameOf(font);
    return key;
}

QFont keptQFontFor(const LOGFONT& logFont)
{
    constexpr std::size_t keptLimit = 256;
    // On the heap and kept to the end, so that no font outlives the application.
    static auto* kept = new std::unordered_map<std::string, QFont>;
    std::string key = logFontKey(logFont);
    if (const auto found = kept->find(key); found != kept->end())
        return found->second;
    if (kept->size() >= keptLimit)
        kept->clear();
    return kept->emplace(std::move(key), qFontFor(logFont)).first->second;
}

int fullWidthAdvance(const QFont& font)
{
    LibraryAllocations qtCaches;
    const int advance = int(std::lround(QFontMetricsF(font, device96()).horizontalAdvance(QChar(0x4E00))));
    return advance > 0 ? advance : font.pixelSize();
}
