/*
 * Hands out image device contexts that draw into a window's backing image and records them in the
 * peer's WindowDCs until they are released. A CS_OWNDC window reuses one context with a stack of
 * clips, other windows get a new context per use.
 */
#include "platform/window/WindowDC.h"

#include "platform/gdi/ImageDC.h"
#include "platform/owl/Window.h"
#include "platform/window/WindowPeer.h"

#include <algorithm>

namespace {

void applyClip(HDC dc, const std::optional<QRect>& clip)
{
    setDeviceClip(dc, clip ? &*clip : nullptr);
}

} // namespace

void WindowDCs::clear()
{
    if (own)
        DeleteDC(own);
    own = nullptr;
    ownClips.clear();
    for (HDC dc : fresh)
        DeleteDC(dc);
    fresh.clear();
}

HDC createWindowDC(HWND window, const RECT* clip)
{
    TWindow* w = GetWindowPtr(window);
    WindowPeer* peer = w ? w->Peer() : nullptr;
    QImage* image = peer ? peer->surface() : nullptr;
    if (!image)
        return nullptr;
    std::optional<QRect> deviceClip;
    if (clip)
        deviceClip = QRect(clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top);
    WindowDCs& dcs = peer->dcs;
    if (w->GetClassStyle() & CS_OWNDC) {
        if (!dcs.own)
            dcs.own = createImageDC(image);
        if (!dcs.own)
            return nullptr;
        // An unlimited use is pushed too, as nullopt, so each release pops exactly one entry.
        dcs.ownClips.push_back(deviceClip);
        applyClip(dcs.own, deviceClip);
        return dcs.own;
    }
    HDC dc = createImageDC(image);
    if (!dc)
        return nullptr;
    applyClip(dc, deviceClip);
    dcs.fresh.push_back(dc);
    return dc;
}

void releaseWindowDC(HWND window, HDC dc)
{
    WindowPeer* peer = peerOf(window);
    if (!peer || !dc)
        return;
    WindowDCs& dcs = peer->dcs;
    if (dc == dcs.own) {
        if (!dcs.ownClips.empty())
            dcs.ownClips.pop_back();
        // If GetDC is followed by BeginPaint, ending the paint brings back the unlimited clip of
        // GetDC.
        applyClip(dc, dcs.ownClips.empty() ? std::nullopt : dcs.ownClips.back());
        return;
    }
    // A context not listed here is never deleted, so a second release does nothing.
    auto it = std::find(dcs.fresh.begin(), dcs.fresh.end(), dc);
    if (it == dcs.fresh.end())
        return;
    dcs.fresh.erase(it);
    DeleteDC(dc);
}
