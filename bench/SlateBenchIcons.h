#pragma once
// The icons of the slate benchmarks: rectangles that fill their bounds, scattered over a
// screen by a fixed sequence, every tenth one selected.

#include "platform/gdi/Dc.h"
#include "slate/core/KrSlateCore.h"
#include "slate/icons/Icon.h"

class FilledIcon : public Icon {
public:
    FilledIcon(KrSlateCore* core, RECT bounds, COLORREF colour)
        : Icon(core, bounds, nullptr)
        , brush_(CreateSolidBrush(colour))
    {
    }
    ~FilledIcon() override { DeleteObject(brush_); }
    void draw(TDC& dc, const RECT*, int) override { dc.FillRect(bounds_, brush_); }

private:
    HBRUSH brush_;
};

// count icons of 20 to 80 by 15 to 55 pixels with their top-left corners inside
// (width - 200) x (height - 200).
inline void addBenchIcons(KrSlateCore& core, int count, int width, int height)
{
    unsigned seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % unsigned(range));
    };
    for (int i = 0; i < count; ++i) {
        const int x = next(width - 200), y = next(height - 200);
        auto* icon = new FilledIcon(&core, {x, y, x + 20 + next(60), y + 15 + next(40)}, RGB(next(256), next(256), next(256)));
        core.addIcon(icon, false);
        if (i % 10 == 0)
            core.selection().select(icon, true);
    }
}
