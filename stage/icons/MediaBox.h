#pragma once
// The grey box in which the image and image-cycle icons show what they do not draw as a
// picture: light grey, a raised inner edge, and inside it, shrunk by 2 on every side,
// what the caller writes in black ANSI_VAR_FONT on a transparent background.

#include "platform/gdi/GdiPlus.h"

#include <functional>

class Actor;
class TDC;

using MediaBoxContents = std::function<void(TDC& dc, RECT& inside)>;

// The actor's current box: (round X, round Y, round(X + W), round(Y + H)), halves up.
RECT currentMediaBox(Actor& actor);

// Paints the box on a context in plain GDI, without the graphics' transform; the
// context's font, text colour and background mode are put back.
void paintMediaBox(TDC& dc, const RECT& box, const MediaBoxContents& contents);

// The same box painted into a picture of its size and drawn under the graphics' world
// transform, so that it sits with its actor inside groups and when turned.
void drawMediaBox(Gdiplus::Graphics& graphics, const RECT& box, const MediaBoxContents& contents);
