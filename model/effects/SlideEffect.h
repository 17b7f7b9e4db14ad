#pragma once
// Slides its actor in from (arrival) or out to (leaving) a place off its own rectangle:
// beside, above or below the stage, its own rectangle scaled about its centre, or a
// point. The actor is put at the start of the slide at design time and a waypoint
// script takes it to the end.

#include "model/effects/InOutEffect.h"

class SlideEffect : public InOutEffect {
public:
    // x, y, width, height in the actor's own coordinates (relative to its parent).
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Rect&) const = default;
    };

    // Placement 13 (the own centre), point (0, 0), scales 1.0.
    explicit SlideEffect(LetterEffect* parent);
    explicit SlideEffect(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~SlideEffect() override;

    void applyTo(Actor* actor, std::int32_t start, std::int32_t end) override;
    // "滑入" or "滑出"
    std::string name() const override;

    virtual void setPlacement(std::int32_t code);
    virtual void setPoint(std::int32_t x, std::int32_t y);
    // The width factor first.
    virtual void setScale(float widthScale, float heightScale);
    // The slide's start (phase 0) or end (phase 1) for an actor at r: r itself at the
    // on-stage end, else the off-stage rectangle of the placement. Placements 14 to 16
    // and above 17 keep r's position.
    virtual Rect rectFor(int phase, const Rect& r) const;

    std::int32_t getPlacement() const { return placement_; }
    std::int32_t getPointX() const { return pointX_; }
    std::int32_t getPointY() const { return pointY_; }
    float getWidthScale() const { return widthScale_; }
    float getHeightScale() const { return heightScale_; }

private:
    std::int32_t placement_ = 13;
    std::int32_t pointX_ = 0;
    std::int32_t pointY_ = 0;
    float heightScale_ = 1.0f;
    float widthScale_ = 1.0f;
};
