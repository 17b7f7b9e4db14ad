// A page-mode slate with grid 25 on a 1920 x 1080 backing image, N top-level icons that
// fill their bounds, a tenth of them selected (100 of 1000): a full paint (page, grid,
// icons, frames and handles), a hover hit test over empty canvas (every icon asked), and
// one mouse move of the drag of the selection (XOR frames erased and drawn again).

#include "SlateBenchIcons.h"

#include "platform/gdi/Dc.h"
#include "platform/win32/Messages.h"
#include "slate/core/KrSlateCore.h"
#include "slate/core/WindowServices.h"
#include "slate/icons/Icon.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int screenWidth = 1920;
constexpr int screenHeight = 1080;

class Screen : public TMemoryDC {
public:
    Screen()
        : bitmap_(CreateCompatibleBitmap(nullptr, screenWidth, screenHeight))
        , old_(SelectObject(bitmap_))
    {
    }
    ~Screen() override
    {
        SelectObject(old_);
        DeleteObject(bitmap_);
    }

private:
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

// A window that only keeps its screen.
class BenchServices : public WindowServices {
public:
    BenchServices()
        : WindowServices(false)
    {
    }
    void detachCore() override {}
    bool invalidateAll() override { return true; }
    HWND getHandle() override { return reinterpret_cast<HWND>(this); }
    TWindow* getWindow() override { return nullptr; }
    void showGridOptions(KrSlateCore*) override {}
    void showAlignmentDialog(int) override {}
    void showFontDialog(int, int) override {}
    void setTitle(const std::string&) override {}
    void updateWindow() override {}
    void setSystemCursor(UINT) override {}
    void captureMouse() override {}
    void releaseMouse() override {}
    void fitScrollRange() override {}
    void setScrollUnits(int, int) override {}
    bool hasScroller() override { return false; }
    void scrollTo(const POINT&) override {}
    void centreView() override {}
    void closeWindow() override {}
    void bringToTop() override {}
    RECT clientRect() override { return {0, 0, screenWidth, screenHeight}; }
    POINT clientToScreen(POINT p) override { return p; }
    POINT screenToClient(HWND, POINT p) override { return p; }
    HWND slateWindowAt(POINT) override { return nullptr; }
    LRESULT sendMessage(HWND, UINT, WPARAM, LPARAM) override { return 0; }

protected:
    bool invalidateDeviceRect(const RECT&, bool) override { return true; }
    std::unique_ptr<TDC> createDC() override { return std::make_unique<Screen>(); }
};

struct Slate {
    explicit Slate(int count)
    {
        core.setServices(&services);
        core.setupWindow();
        core.setPageSize(screenWidth - 80, screenHeight - 80, true);
        core.setGridSize({25, 25});
        core.setGridVisible(true);
        addBenchIcons(core, count, screenWidth, screenHeight);
        dc = services.getDC();
        core.setPageOrigin(*dc);
    }
    ~Slate() { core.setServices(nullptr); }

    // Device point of a logical one.
    POINT device(POINT logical) const
    {
        dc->LPtoDP(&logical);
        return logical;
    }

    BenchServices services;
    KrSlateCore core;
    TDC* dc = nullptr;
};

void BM_PaintContents(benchmark::State& state)
{
    Slate slate(int(state.range(0)));
    RECT clip;
    for (auto _ : state) {
        slate.core.setPageOrigin(*slate.dc);
        slate.dc->GetClipBox(clip);
        slate.core.paintContents(*slate.dc, false, clip);
    }
}
BENCHMARK(BM_PaintContents)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_HoverHitTest(benchmark::State& state)
{
    Slate slate(int(state.range(0)));
    const POINT empty{-30, -30}; // in the margin: no icon answers, every one is asked
    for (auto _ : state)
        benchmark::DoNotOptimize(slate.core.iconAt(empty));
}
BENCHMARK(BM_HoverHitTest)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_DragMove(benchmark::State& state)
{
    Slate slate(int(state.range(0)));
    Icon* first = slate.core.firstSelectedIcon();
    RECT b;
    first->getBounds(b);
    const POINT from = slate.device({(b.left + b.right) / 2, (b.top + b.bottom) / 2});
    POINT p = from;
    slate.core.EvLButtonDown(MK_LBUTTON, p);
    p = {from.x + 3, from.y + 2};
    slate.core.EvMouseMove(MK_LBUTTON, p);
    int step = 0;
    for (auto _ : state) {
        ++step;
        POINT to{from.x + 5 + step % 7, from.y + 4 + step % 5};
        slate.core.EvMouseMove(MK_LBUTTON, to);
    }
    state.counters["selected"] = double(slate.core.selection().count());
}
BENCHMARK(BM_DragMove)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
