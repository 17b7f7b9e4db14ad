// The splash and about box: no caption; the picture goes above the version line and the
// product notice, which the window lays out itself.

#include "platform/text/Gb2312.h"
#include "resources/BitmapFile.h"
#include "resources/dialogs/StartDialogIds.h"

#include <algorithm>
#include <cmath>

DialogTemplate splashTemplate()
{
    using C = DialogItemClass;
    DialogTemplate t;
    t.style = DS_SETFONT | WS_POPUP | WS_BORDER;
    t.fontFace = gbText(u8"宋体");
    t.pointSize = 9;
    t.cx = 280;
    t.cy = 190;
    t.items = {
        {C::Static, SplashIds::Version, gbText(u8"版本"), SS_CENTER, 70, 150, 140, 10},
        {C::Static, SplashIds::Notice,
         gbText(u8"Tavu 工作室：为网页制作动画的作品、布景和演员。\n版权所有 (c) 2005 Norvale 软件。保留所有权利。"),
         SS_CENTER, 10, 164, 260, 20},
    };
    return t;
}

namespace {

std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    std::uint32_t out = 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        const double ca = double((a >> shift) & 0xFF), cb = double((b >> shift) & 0xFF);
        out |= std::uint32_t(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

// A night-blue stage between red curtains under a golden pelmet, a spotlight on the
// floor and a white play mark in its middle.
std::uint32_t splashPixel(double x, double y)
{
    constexpr double width = 400, height = 240;
    const double pelmet = 34 + 6 * std::sin(x / width * 3.14159 * 6);
    if (y < pelmet)
        return mix(0xFFF2C94Cu, 0xFFB8860Bu, y / pelmet);
    const double curtain = 70 - 30 * (y - pelmet) / (height - pelmet);
    const double fold = 0.5 + 0.5 * std::cos(std::min(x, width - x) / 9.0);
    if (x < curtain || x > width - curtain)
        return mix(0xFF8B0000u, 0xFFD02020u, fold);
    const double cx = width / 2, cy = height * 0.62;
    const double dx = (x - cx) / 120, dy = (y - cy) / 60;
    const double light = std::max(0.0, 1.0 - (dx * dx + dy * dy));
    // The play mark: a triangle pointing right around the spotlight's centre.
    const double px = x - (cx - 18), py = y - cy;
    if (px >= 0 && px <= 40 && std::abs(py) <= 22 * (1 - px / 40))
        return 0xFFFFFFFFu;
    const std::uint32_t back = y > height * 0.72 ? 0xFF3A2A1Au : mix(0xFF0B1A3Au, 0xFF1E3A7Au, (y - pelmet) / height);
    return mix(back, 0xFFFFF3C0u, light * 0.8);
}

} // namespace

void ensureSplashBitmap()
{
    if (!findImageResource(ResourceType::Bitmap, SplashIds::Bitmap))
        registerImageResource(ResourceType::Bitmap, SplashIds::Bitmap, {bitmapFile(400, 240, splashPixel), {}});
}
