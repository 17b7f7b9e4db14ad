#pragma once
// The undo steps of moving and resizing actors and waypoints. The subject is the actor
// or the path script that changed (not owned); the history owns the steps.

#include "framework/undo/Change.h"

#include <cstdint>

class PositionChange : public SubjectChange {
public:
    // (dx, dy): the offset of the move.
    PositionChange(Subject* subject, std::int32_t dx, std::int32_t dy);
    ~PositionChange() override;

    ClassId classId() const override;
    // 0 after moving back by the offset; -1 when the subject is neither an actor nor a path script.
    std::int32_t undo() override;
    std::int32_t redo() override;
    // "位置"
    void description(std::string& out) override;

    std::int32_t getDx() const { return dx_; }
    std::int32_t getDy() const { return dy_; }

private:
    std::int32_t dx_;
    std::int32_t dy_;
};

class SizeChange : public SubjectChange {
public:
    // (dx, dy): the change of width and height.
    SizeChange(Subject* subject, std::int32_t dx, std::int32_t dy);
    ~SizeChange() override;

    ClassId classId() const override;
    std::int32_t undo() override;
    std::int32_t redo() override;
    // "大小"
    void description(std::string& out) override;

    std::int32_t getDx() const { return dx_; }
    std::int32_t getDy() const { return dy_; }

private:
    std::int32_t dx_;
    std::int32_t dy_;
};
