#pragma once
// The stage core a movie is drawn with: the page at the origin, no grid, and with the
// production's transparent option no page background (the image stays transparent).

#include "stage/core/StageSlateCore.h"

class MovieStageCore : public StageSlateCore {
public:
    void setTransparentPage(bool transparent) { transparent_ = transparent; }
    void drawPageBackground(TDC& dc, bool erase, const RECT& clip) override;

private:
    bool transparent_ = false;
};
