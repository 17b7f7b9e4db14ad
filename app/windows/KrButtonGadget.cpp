/*
 * Keeps a hover flag from the mouse messages and paints the button from that flag, the pressed
 * state and the button state. Entering and leaving both repaint at once.
 */
#include "app/windows/KrButtonGadget.h"

#include "platform/gdi/Dc.h"
#include "platform/win32/SysColors.h"
#include "slate/icons/Icon.h"

KrButtonGadget::KrButtonGadget(int glyphResId, int id, TType type, bool enabled, TState state, bool sharedGlyph)
    : TButtonGadget(glyphResId, id, type, enabled, state, sharedGlyph)
{
}

KrButtonGadget::~KrButtonGadget() = default;

void KrButtonGadget::MouseEnter(UINT modKeys, const TPoint& point)
{
    hot = true;
    TButtonGadget::MouseEnter(modKeys, point);
    Invalidate();
    Update();
}

void KrButtonGadget::MouseLeave(UINT modKeys, const TPoint& point)
{
    hot = false;
    TButtonGadget::MouseLeave(modKeys, point);
    Invalidate();
    Update();
}

void KrButtonGadget::Paint(TDC& dc)
{
    const TState state = GetButtonState();
    // Pressed or down is tested first, so a disabled button that is down still looks sunken; a
    // disabled one that is up stays flat under the mouse.
    const TBorderStyle style = IsPressed() || state == Down ? Recessed : !hot || !GetEnabled() ? None : ButtonUp;
    // Filling comes first: the flat style draws no frame, so this is what removes an earlier
    // bevel.
    dc.FillRect(Bounds, GetSysColorBrush(COLOR_BTNFACE));
    if (style == Recessed)
        draw3dFrame(dc, Bounds, FrameSunken);
    else if (style == ButtonUp)
        draw3dFrame(dc, Bounds, FrameRaised);
    const TFaceState face = !GetEnabled()              ? Disabled
                            : state == Indeterminate   ? FaceIndeterminate
                            : state == Down && !IsPressed() ? FaceDown
                                                            : Normal;
    PaintGlyph(dc, face, IsPressed());
}
