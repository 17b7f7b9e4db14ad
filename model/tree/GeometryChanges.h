#pragma once
// The undo steps of moving and resizing actors and waypoints, and of moving a script in
// time. The subject is the actor or the script that changed (not owned); the history
// owns the steps.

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

class TimeSpanChange : public SubjectChange {
public:
    // The script's start and end before and after the change.
    TimeSpanChange(Subject* subject, std::int32_t oldStart, std::int32_t oldEnd, std::int32_t newStart, std::int32_t newEnd);
    ~TimeSpanChange() override;

    ClassId classId() const override;
    // 0 after the times are put back (or again); -1 when the subject is no script.
    std::int32_t undo() override;
    std::int32_t redo() override;
    // "时间"
    void description(std::string& out) override;

private:
    std::int32_t oldStart_;
    std::int32_t oldEnd_;
    std::int32_t newStart_;
    std::int32_t newEnd_;
};
