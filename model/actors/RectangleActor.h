#pragma once
// A rectangle with optionally rounded corners; the stage also makes its horizontal and
// vertical lines from thin rectangles.

#include "model/actors/ColouredShape.h"

class RectangleActor : public ColouredShape {
public:
    // Square corners.
    RectangleActor(const COLORREF& colour, int x, int y, int width, int height);
    explicit RectangleActor(ObjInputStream& in);
    RectangleActor(const RectangleActor& other);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~RectangleActor() override;

    // "矩形  %s" with the coloured shape's text.
    void description(std::string& out) override;
    // Also the corners (owner RectangleActor, 1 width, 2 height), each announced.
    void applyProperty(PropertyDescriptor& descriptor) override;
    Actor* clone() const override;

    // The corner radii in pixels; a negative height follows the width. Announces.
    virtual void setCornerRounding(std::int8_t width, std::int8_t height);
    virtual std::int8_t cornerWidth() const;
    virtual std::int8_t cornerHeight() const;

    // The vertical radius to draw with.
    int roundedCornerHeight() const { return cornerHeight_ < 0 ? cornerWidth_ : cornerHeight_; }

private:
    std::int8_t cornerWidth_ = 0;
    std::int8_t cornerHeight_ = 0;
};
