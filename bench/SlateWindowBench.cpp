// A double-buffered slate window with a 1920 x 1080 client area (both scroll bars
// showing) holding the slate paint benchmark's page-mode slate: grid 25, 1000 icons that
// fill their bounds, a tenth of them selected, and an extent twice the window's so that
// it scrolls. Measured: the core's paint alone into a memory context of the client's
// size; one WM_PAINT of the whole window (the core's paint into the off-screen bitmap and
// the copy out); one scroll step of a 20-pixel line, down then up (the scroll, and the
// paint of the strip that comes into view).

#include "SlateBenchIcons.h"

#include "platform/app/GuiApplication.h"
#include "platform/gdi/Dc.h"
#include "platform/owl/Window.h"
#include "platform/win32/SystemMetrics.h"
#include "platform/window/Messaging.h"
#include "slate/core/KrSlateCore.h"
#include "slate/host/KrOwlSlate.h"

#include "WidgetBenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int clientWidth = 1920;
constexpr int clientHeight = 1080;
constexpr int iconCount = 1000;

class WindowCore : public KrSlateCore {
public:
    WindowCore()
    {
        scrollable_ = true;
        doubleBuffered_ = true;
    }
    void getExtent(SIZE& size) override { size = {2 * clientWidth, 2 * clientHeight}; }
};

struct SlateWindow {
    SlateWindow()
    {
        const int bars = GetSystemMetrics(SM_CXVSCROLL);
        frame.Attr.W = clientWidth + 2 + bars;
        frame.Attr.H = clientHeight + 2 + bars;
        slate = new KrOwlSlate(&frame, &core, "slate", 0, 0, frame.Attr.W, frame.Attr.H, false);
        frame.Create();
        frame.ShowWindow(SW_SHOW);
        core.setPageSize(clientWidth - 80, clientHeight - 80, true);
        core.setGridSize({25, 25});
        core.setGridVisible(true);
        addBenchIcons(core, iconCount, clientWidth, clientHeight);
        core.setScrollUnits(20, 20);
        slate->Invalidate();
        PumpWaitingMessages();
    }

    TWindow frame{nullptr, "frame"};
    WindowCore core;
    KrOwlSlate* slate = nullptr;
};

SlateWindow& window()
{
    static SlateWindow* w = new SlateWindow;
    return *w;
}

void BM_CorePaintAlone(benchmark::State& state)
{
    SlateWindow& w = window();
    TMemoryDC dc;
    TBitmap bitmap(dc, clientWidth, clientHeight);
    HGDIOBJ old = dc.SelectObject(bitmap);
    RECT clip;
    for (auto _ : state) {
        w.core.setPageOrigin(dc);
        dc.GetClipBox(clip);
        w.core.paintContents(dc, false, clip);
    }
    dc.SelectObject(old);
    const TRect client = w.slate->GetClientRect();
    state.counters["client_w"] = client.Width();
    state.counters["client_h"] = client.Height();
}
BENCHMARK(BM_CorePaintAlone)->Unit(benchmark::kMillisecond);

void BM_WindowPaint(benchmark::State& state)
{
    SlateWindow& w = window();
    for (auto _ : state) {
        w.slate->Invalidate(false);
        w.slate->UpdateWindow();
        state.PauseTiming();
        PumpWaitingMessages();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowPaint)->Unit(benchmark::kMillisecond);

void BM_ScrollStep(benchmark::State& state)
{
    SlateWindow& w = window();
    bool down = true;
    for (auto _ : state) {
        SendMessage(*w.slate, WM_VSCROLL, MAKEWPARAM(down ? SB_LINEDOWN : SB_LINEUP, 0));
        w.slate->UpdateWindow();
        down = !down;
        state.PauseTiming();
        PumpWaitingMessages();
        state.ResumeTiming();
    }
    state.counters["line_px"] = double(w.slate->Scroller->YUnit * w.slate->Scroller->YLine);
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv); }
