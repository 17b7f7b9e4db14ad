#pragma once
// Platform-internal: device contexts on a window's client area, which draw into its
// backing image (windowSurface). Each is an image device context over that image; a
// window whose class style has CS_OWNDC has one, made at its first use and kept with
// its state (origins, selected objects, colours, modes) until the window goes, the
// others a fresh one per use.

#include "platform/gdi/Gdi.h"
#include "platform/window/WindowMessages.h"

#include <QRect>
#include <optional>
#include <vector>

// A device context on the window's client area, origin at its top left, drawing limited
// to clip (client coordinates; null: the whole client area) until it is released. Null
// when the window has no backing image.
HDC createWindowDC(HWND window, const RECT* clip);
// Ends what createWindowDC began: a fresh context is deleted, the window's own one
// keeps its state and gets back the clip it had before. Contexts not made for the
// window are left alone.
void releaseWindowDC(HWND window, HDC dc);

// The device contexts a window's peer holds; they go before its backing image does.
struct WindowDCs {
    WindowDCs() = default;
    ~WindowDCs() { clear(); }
    WindowDCs(const WindowDCs&) = delete;
    WindowDCs& operator=(const WindowDCs&) = delete;
    // Deletes them all: handles still in use fail from here on.
    void clear();

    HDC own = nullptr;
    std::vector<std::optional<QRect>> ownClips; // the uses of the own one, outermost first
    std::vector<HDC> fresh;                     // fresh ones not yet released
};
