#include "platform/gdi/PixelRuns.h"

#include "platform/gdi/PixelBlend.h"

#include <algorithm>
#include <cstring>

namespace {

enum class Kind : std::uint8_t { none, whole, mixed };

// Whole stretches, and stretches left out between others, shorter than this go with
// the mixed pixels around them: a run of their own would cost more than it saves.
constexpr int shortest = 8;

struct Stretch {
    int x = 0, length = 0;
    Kind kind = Kind::none;
};

// Cuts each row of a box into runs by the kind of its pixels (kindOf(y, x)) and hands
// every run that is not left out to take(y, x, length, whole).
template <typename KindOf, typename Take>
void cutRows(int width, int height, KindOf kindOf, Take take)
{
    std::vector<Stretch> stretches;
    for (int y = 0; y < height; ++y) {
        stretches.clear();
        for (int x = 0; x < width;) {
            const Kind kind = kindOf(y, x);
            int end = x + 1;
            while (end < width && kindOf(y, end) == kind)
                ++end;
            // A short stretch within the row goes with the mixed pixels; a stretch left
            // out at either end of the row stays out.
            const bool atEnd = x == 0 || end == width;
            const Kind kept = end - x < shortest && kind != Kind::mixed && !(kind == Kind::none && atEnd) ? Kind::mixed : kind;
            if (kept == Kind::mixed && !stretches.empty() && stretches.back().kind == Kind::mixed)
                stretches.back().length += end - x;
            else
                stretches.push_back({x, end - x, kept});
            x = end;
        }
        for (const Stretch& s : stretches)
            if (s.kind != Kind::none)
                take(y, s.x, s.length, s.kind == Kind::whole);
    }
}

// Each run's first pixels are fetched while the runs this many before it are laid: a
// row's runs start a row below the last, where the cache has nothing yet.
constexpr std::size_t fetchAhead = 4;

// Hands each run and its first pixel on the surface to lay(run, line), in order.
template <typename Lay>
void layRuns(const std::vector<PixelRun>& runs, QRgb* first, std::size_t stride, Lay lay)
{
    const auto at = [&](std::size_t i) { return first + std::size_t(runs[i].y) * stride + std::size_t(runs[i].x); };
    for (std::size_t i = 0; i < fetchAhead && i < runs.size(); ++i)
        __builtin_prefetch(at(i), 1);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (i + fetchAhead < runs.size())
            __builtin_prefetch(at(i + fetchAhead), 1);
        lay(runs[i], at(i));
    }
}

template <typename Value>
std::size_t bytesOf(const std::vector<PixelRun>& runs, const std::vector<Value>& values)
{
    return runs.size() * sizeof(PixelRun) + values.size() * sizeof(Value);
}

} // namespace

CoverageRuns::CoverageRuns(const std::uint8_t* coverage, int width, int height)
{
    const auto at = [&](int y, int x) { return coverage + std::size_t(y) * std::size_t(width) + std::size_t(x); };
    cutRows(
        width, height,
        [&](int y, int x) {
            const unsigned c = *at(y, x);
            return c == 0 ? Kind::none : c == 255 ? Kind::whole : Kind::mixed;
        },
        [&](int y, int x, int length, bool whole) {
            runs_.push_back({y, x, length, std::uint32_t(values_.size()), whole});
            if (!whole)
                values_.insert(values_.end(), at(y, x), at(y, x) + length);
        });
    runs_.shrink_to_fit();
    values_.shrink_to_fit();
}

void CoverageRuns::lay(QRgb* first, std::size_t stride, QRgb colour) const
{
    const bool opaque = qAlpha(colour) == 255;
    layRuns(runs_, first, stride, [&](const PixelRun& run, QRgb* line) {
        const std::size_t length = std::size_t(run.length);
        if (!run.whole)
            blendCoveredRun(line, values_.data() + run.value, length, colour);
        else if (opaque)
            std::fill_n(line, length, colour);
        else
            blendColourRun(line, length, colour);
    });
}

std::size_t CoverageRuns::bytes() const { return bytesOf(runs_, values_); }

PremultipliedRuns::PremultipliedRuns(const QRgb* pixels, int width, int height)
{
    const auto at = [&](int y, int x) { return pixels + std::size_t(y) * std::size_t(width) + std::size_t(x); };
    cutRows(
        width, height,
        [&](int y, int x) {
            const QRgb p = *at(y, x);
            return p == 0 ? Kind::none : qAlpha(p) == 255 ? Kind::whole : Kind::mixed;
        },
        [&](int y, int x, int length, bool whole) {
            runs_.push_back({y, x, length, std::uint32_t(values_.size()), whole});
            values_.insert(values_.end(), at(y, x), at(y, x) + length);
        });
    runs_.shrink_to_fit();
    values_.shrink_to_fit();
}

void PremultipliedRuns::lay(QRgb* first, std::size_t stride) const
{
    layRuns(runs_, first, stride, [&](const PixelRun& run, QRgb* line) {
        const QRgb* values = values_.data() + run.value;
        if (run.whole)
            std::memcpy(line, values, std::size_t(run.length) * sizeof(QRgb));
        else
            blendPixelRun(line, values, std::size_t(run.length));
    });
}

std::size_t PremultipliedRuns::bytes() const { return bytesOf(runs_, values_); }
