#pragma once
// Moves the colour of a shape channel by channel from the colour it finds there to a
// target colour.

#include "model/scripts/PropertyAnimation.h"

#include "platform/win32/Types.h"

class ColourAnimation : public PropertyAnimation {
public:
    // A colour animation (kind 2) with target and start colour 0.
    ColourAnimation();
    explicit ColourAnimation(ObjInputStream& in);
    ColourAnimation(const ColourAnimation& other);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~ColourAnimation() override;

    // "设置颜色到 RGB（%d，%d，%d）"
    void description(std::string& out) override;
    void readKindValue(ObjInputStream& in) override;
    void writeKindValue(ObjOutputStream& out) override;
    void applyAt(std::int32_t ms) override;
    void captureStartValue() override;
    int trend() const override;

    // Each channel along the curve, rounded and kept to 8 bits.
    virtual COLORREF colourAt(COLORREF from, COLORREF to, std::int32_t ms) const;

    COLORREF getTargetColour() const { return targetColour_; }
    void setTargetColour(COLORREF colour) { targetColour_ = colour; }
    COLORREF getStartColour() const { return startColour_; }

private:
    COLORREF targetColour_ = 0;
    COLORREF startColour_ = 0;
};
