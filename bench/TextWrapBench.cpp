// Text layout as the stage asks for it: wrapping a 4,000-byte paragraph of mixed Chinese
// and ASCII words into a 300-pixel multi-line actor (at every text, font or width edit),
// the width rule of a text actor with a 200-byte line (at every hand resize and text
// edit), and, for scale, one measure of the whole paragraph. LineByLine is the wrap as a
// loop that measures every candidate line whole; it must give the same lines.

#include "bench/LineByLineWrap.h"
#include "framework/helpers/FontHelpers.h"
#include "model/actors/MultiLineTextActor.h"
#include "model/actors/TextActor.h"
#include "model/fonts/Fonts.h"
#include "platform/text/Gb2312.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::string paragraph(std::size_t bytes)
{
    const std::string words[] = {"studio",         "actor",    "the",          "scene",         "timeline",
                                 gbText(u8"文字"), gbText(u8"演员"), gbText(u8"多行文字"), gbText(u8"布景，"), "animation",
                                 gbText(u8"作品。"), "a",        "presentation", gbText(u8"图形周期"), "layer"};
    std::string text;
    for (std::size_t i = 0;; ++i) {
        const std::string word = words[(i * 7 + i / 3) % std::size(words)] + ' ';
        if (text.size() + word.size() > bytes)
            break;
        text += word;
    }
    text.resize(bytes, '.');
    return text;
}

const std::string& longParagraph()
{
    static const std::string text = paragraph(4000);
    return text;
}

MultiLineTextActor& wrapActor()
{
    static MultiLineTextActor actor(0, 0, 0, 300, 30000);
    return actor;
}

LOGFONT measuringFont()
{
    LOGFONT font = wrapActor().inner().getFont();
    font.lfHeight = -pointsToPixels(font.lfHeight);
    return font;
}

void WrapText(benchmark::State& state)
{
    std::vector<std::string> lines;
    for (auto _ : state) {
        wrapActor().wrapText(longParagraph(), lines);
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["lines"] = double(lines.size());
}
BENCHMARK(WrapText)->Unit(benchmark::kMillisecond);

void WrapTextLineByLine(benchmark::State& state)
{
    std::vector<std::string> lines;
    for (auto _ : state) {
        lines = lineByLineWrap(measuringFont(), 300 * 97 / 100, longParagraph());
        benchmark::DoNotOptimize(lines.data());
    }
    std::vector<std::string> wrapped;
    wrapActor().wrapText(longParagraph(), wrapped);
    if (wrapped != lines)
        state.SkipWithError("the wrap and the line-by-line loop give different lines");
    state.counters["lines"] = double(lines.size());
}
BENCHMARK(WrapTextLineByLine)->Unit(benchmark::kMillisecond)->Iterations(1);

void WidthFor(benchmark::State& state)
{
    TextActor actor(paragraph(200), 0, 0, 0, 300, 24);
    actor.storeAlignment(TextAlignments::AutoWidth);
    for (auto _ : state)
        benchmark::DoNotOptimize(actor.widthFor(300, 24));
}
BENCHMARK(WidthFor)->Unit(benchmark::kMicrosecond);

void MeasureWholeParagraph(benchmark::State& state)
{
    const LOGFONT font = measuringFont();
    for (auto _ : state)
        benchmark::DoNotOptimize(measureTextExtent(font, longParagraph(), longParagraph().size()));
}
BENCHMARK(MeasureWholeParagraph)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
