/*
 * Reports the width and height it was built with as its desired size, and takes on the requested
 * border style when it is inserted.
 */
#include "app/windows/TKrSeparatorGadget.h"

TKrSeparatorGadget::TKrSeparatorGadget(int width, int height, TBorderStyle insertedBorderStyle)
    : TSeparatorGadget(width, 0, true)
    , insertedBorderStyle(insertedBorderStyle)
    , width_(width)
    , height_(height)
{
    Bounds.right = Bounds.left + width;
    Bounds.bottom = Bounds.top + height;
}

void TKrSeparatorGadget::Inserted() { BorderStyle = insertedBorderStyle; }

void TKrSeparatorGadget::GetDesiredSize(TSize& size) { size = TSize(width_, height_); }
