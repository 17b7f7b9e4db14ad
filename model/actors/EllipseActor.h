#pragma once
// An ellipse, or an arc or pie when its sweep angle is below 360 degrees. The current
// sweep angle is animated as property kind 8.

#include "model/actors/ColouredShape.h"

class EllipseActor : public ColouredShape {
public:
    // A full ellipse (360 degrees).
    EllipseActor(const COLORREF& colour, int x, int y, int width, int height);
    explicit EllipseActor(ObjInputStream& in);
    EllipseActor(const EllipseActor& other);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~EllipseActor() override;

    // "椭圆形  %s" with the coloured shape's text.
    void description(std::string& out) override;
    // Also: the current sweep angle becomes the design one.
    void resetScripts() override;
    // Also the timed kinds 7 (rotation) and 8 (sweep angle).
    bool acceptsActionKind(bool timed, int kind) const override;
    // The coloured shape's, then the sweep angle (owner EllipseActor, index 1).
    void appendProperties(PropertyList& list) override;
    void applyProperty(PropertyDescriptor& descriptor) override;
    void setCurrentProperty(int id, std::int16_t value) override;
    std::int16_t getCurrentProperty(int id) const override;
    Actor* clone() const override;

    // Degrees, 0 to 360.
    std::int16_t getSweepAngle() const { return sweepAngle_; }
    void setSweepAngle(std::int16_t angle) { sweepAngle_ = angle; }
    std::int16_t getCurrentSweepAngle() const { return currentSweepAngle_; }

private:
    std::int16_t sweepAngle_ = 360;
    std::int16_t currentSweepAngle_ = 360;
};
