#pragma once
// A separator of the tool bars that keeps a border once inserted: a raised bevel at a
// bar's start, an etched line between groups.

#include "platform/owl/Gadget.h"

class TKrSeparatorGadget : public TSeparatorGadget {
public:
    TKrSeparatorGadget(int width, int height, TBorderStyle insertedBorderStyle);

    void Inserted() override;
    void GetDesiredSize(TSize& size) override;

    TBorderStyle insertedBorderStyle;

private:
    int width_;
    int height_;
};
