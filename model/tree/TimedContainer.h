#pragma once
// A composite with a duration in milliseconds: the base of scenes.

#include "model/tree/CompositeActor.h"

#include <cstdint>

class TimedContainer : public CompositeActor {
public:
    // A duration that means the scene never ends.
    static constexpr std::int32_t NeverEnds = 0x7FFFFFFF;
    // The longest time the timeline and the current time use.
    static constexpr std::int32_t MaxTimelineMs = 600000;

    // Duration 10000; announces Changed once.
    TimedContainer(int x, int y, int width, int height);
    explicit TimedContainer(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~TimedContainer() override;

    // The duration; capped, at most MaxTimelineMs.
    virtual std::int32_t getDuration(bool capped) const;
    // Stores it and announces Changed.
    virtual void setDuration(std::int32_t ms);

protected:
    std::int32_t duration_ = 10000;
};
