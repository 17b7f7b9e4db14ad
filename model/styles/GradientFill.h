#pragma once
// Fills that blend colours along a line (at an angle) or outward from a centre. A
// gradient always holds at least two stops; a presentation stream keeps only the colour
// of the first.

#include "model/styles/FillStyle.h"
#include "model/styles/GradientStop.h"

class GradientFill : public FillStyle {
public:
    GradientFill() = default;
    explicit GradientFill(ObjInputStream& in);
    GradientFill(const GradientFill& other);

    void write(ObjOutputStream& out) override;
    // Stops that are not gradient stops are dropped; a stored gradient with fewer than
    // two gets the default stops of its first stop's colour (or black).
    Pobject* read(ObjInputStream& in) override;
    ~GradientFill() override;

    // The colour of the first stop in position order.
    const COLORREF& getColour() const override;
    // Adds the default stops of the colour.
    void setColour(COLORREF colour) override;

    // Sorted, unless a bulk add is open.
    virtual GradientStopList& getStops();
    // The index-th stop, or none outside the list.
    virtual GradientStop* stopAt(int index) const;

    // Appends (colour, opacity 1.0, position 0.0) and (colour, opacity 0.3, position 1.0).
    void addDefaultStops(COLORREF colour);

private:
    GradientStopList stops_;
};

class LinearGradientFill : public GradientFill {
public:
    // The default stops of the colour, angle 0.
    explicit LinearGradientFill(COLORREF colour);
    explicit LinearGradientFill(ObjInputStream& in);
    LinearGradientFill(const LinearGradientFill& other);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~LinearGradientFill() override;

    FillStyle* clone() const override;
    int getKind() const override;

    // Degrees.
    virtual std::int16_t getAngle() const;
    virtual void setAngle(std::int16_t angle);

private:
    std::int16_t angle_ = 0;
};

class RadialGradientFill : public GradientFill {
public:
    // The default stops of the colour, centre 50, 50.
    explicit RadialGradientFill(COLORREF colour);
    explicit RadialGradientFill(ObjInputStream& in);
    RadialGradientFill(const RadialGradientFill& other);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~RadialGradientFill() override;

    FillStyle* clone() const override;
    int getKind() const override;

    // Percent of the shape's width and height.
    virtual std::int16_t getCentreX() const;
    virtual void setCentreX(std::int16_t x);
    virtual std::int16_t getCentreY() const;
    virtual void setCentreY(std::int16_t y);

private:
    std::int16_t centreX_ = 50;
    std::int16_t centreY_ = 50;
};
