#pragma once
// The path script that the editors create: it moves and resizes its actor.

#include "model/scripts/PathScript.h"

class WaypointScript : public PathScript {
public:
    WaypointScript(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height);
    explicit WaypointScript(ObjInputStream& in);
    WaypointScript(const WaypointScript& other);

    ClassId classId() const override;
    ~WaypointScript() override;

    // "路径：移动到路点（%d，%d），调整大小到（%d，%d）"
    void description(std::string& out) override;
    void applyAt(std::int32_t ms) override;
};
