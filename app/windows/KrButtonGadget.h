#pragma once
// The tool bars' flat button: no border until the mouse is over it (a raised bevel
// when it is enabled) or it is pressed or down (a sunken bevel).

#include "platform/owl/Gadget.h"

class KrButtonGadget : public TButtonGadget {
public:
    KrButtonGadget(int glyphResId, int id, TType type = Command, bool enabled = false, TState state = Up,
                   bool sharedGlyph = false);
    ~KrButtonGadget() override;

    void Paint(TDC& dc) override;
    void MouseEnter(UINT modKeys, const TPoint& point) override;
    void MouseLeave(UINT modKeys, const TPoint& point) override;

    bool isHot() const { return hot; }

private:
    bool hot = false;
};
