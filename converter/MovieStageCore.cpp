/*
 * Leaves out the page background while the transparent setting is on.
 */
#include "converter/MovieStageCore.h"

void MovieStageCore::drawPageBackground(TDC& dc, bool erase, const RECT& clip)
{
    if (!transparent_)
        StageSlateCore::drawPageBackground(dc, erase, clip);
}
