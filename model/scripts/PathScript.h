#pragma once
// Moves and resizes its target actor to a waypoint reached at the script's end time:
// x and width follow the horizontal curve (the animation's timing byte and word),
// y and height the vertical one. A plain path script, as older files hold, moves nothing.

#include "model/scripts/PropertyAnimation.h"

class PathScript : public PropertyAnimation {
public:
    // Modes of the waypoint setters.
    enum Mode : int { Record = 0, Undo = 1, Redo = 2, Store = 3 };

    PathScript(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height);
    explicit PathScript(ObjInputStream& in);
    PathScript(const PathScript& other);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~PathScript() override;

    void readKindValue(ObjInputStream& in) override;
    void writeKindValue(ObjOutputStream& out) override;
    void captureStartValue() override;
    int trend() const override;

    virtual void getWaypointPosition(int& x, int& y) const;
    // Mode 0 records a PositionChange of the delta, 1 subtracts (x, y) as a delta,
    // 2 adds it, 3 stores without a record; any other mode changes nothing.
    virtual void setWaypointPosition(int x, int y, int mode);
    virtual void getWaypointSize(int& width, int& height) const;
    virtual void setWaypointSize(int width, int height, int mode);
    virtual void setTimingBytes(std::uint8_t horizontal, std::uint8_t vertical);
    virtual int getVerticalCurve() const;
    virtual void setVerticalTimingByte(std::uint8_t timingByte);
    virtual void saveVerticalCurveSettings(const RateCurveSettings& settings);
    virtual void loadVerticalCurveSettings(RateCurveSettings& settings) const;
    virtual std::int32_t getVerticalPeriod() const;
    virtual void setVerticalPeriod(std::int32_t ms);
    virtual void setVerticalPeriodic(bool periodic);
    virtual bool isVerticalPeriodic() const;
    virtual void setWaypointIndex(std::int32_t index);
    virtual std::int32_t getWaypointIndex() const;

    std::uint8_t getVerticalTimingByte() const { return verticalByte_; }
    std::uint16_t getVerticalTimingWord() const { return verticalWord_; }
    void setVerticalTimingWord(std::uint16_t word) { verticalWord_ = word; }
    void getStartRect(int& x, int& y, int& width, int& height) const;

protected:
    std::int16_t startX_ = 0;
    std::int16_t startY_ = 0;
    std::int16_t startWidth_ = 0;
    std::int16_t startHeight_ = 0;
    std::int16_t waypointX_ = 0;
    std::int16_t waypointY_ = 0;
    std::int16_t waypointWidth_ = 0;
    std::int16_t waypointHeight_ = 0;
    std::uint8_t verticalByte_ = 0;
    std::uint16_t verticalWord_ = 1000;
    std::int32_t waypointIndex_ = 0;

private:
    void waypointChanged();
};

ObjInputStream& readPathScriptRef(ObjInputStream& in, PathScript*& script);
