#pragma once
// The start and end times of effect scripts: a fixed time, or an offset from the time of
// a holder. The text-effect actor chains its three phases through offsets, so moving one
// time moves those that follow it. A holder knows the offsets based on it: when it goes,
// they keep the times they had, counted from 0, so none points at a freed holder.

#include "framework/streams/Pobject.h"

#include <cstdint>
#include <vector>

class TimeRefHolder;

class TimeRef : public Pobject {
public:
    TimeRef() = default;
    explicit TimeRef(ObjInputStream& in);
    TimeRef(const TimeRef&) = delete;
    TimeRef& operator=(const TimeRef&) = delete;

    ClassId classId() const override;
    ~TimeRef() override;

    virtual std::int32_t getTime() const = 0;
    virtual void setTime(std::int32_t ms) = 0;
};

class FixedTimeRef : public TimeRef {
public:
    explicit FixedTimeRef(std::int32_t ms);
    explicit FixedTimeRef(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~FixedTimeRef() override;

    std::int32_t getTime() const override;
    void setTime(std::int32_t ms) override;
    virtual void setValue(std::int32_t ms);

private:
    std::int32_t value_ = 0;
};

class OffsetTimeRef : public TimeRef {
public:
    // The base is not owned.
    OffsetTimeRef(TimeRefHolder* base, std::int32_t offset, bool locked);
    explicit OffsetTimeRef(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~OffsetTimeRef() override;

    // The base's time plus the offset; without a base, the offset. A chain of offsets
    // that comes round to itself (only a stored one can) ends where it closes.
    std::int32_t getTime() const override;
    // Locked: the base moves and the offset stays. Unlocked: the offset follows, but a
    // time before the base's drags the base along and leaves an offset of 0. Without a
    // base the offset becomes the time.
    void setTime(std::int32_t ms) override;
    virtual void setOffset(std::int32_t ms);
    virtual std::int32_t getOffset() const;

    TimeRefHolder* getBase() const { return base_; }
    bool isLocked() const { return locked_; }

private:
    friend class TimeRefHolder;
    void setBase(TimeRefHolder* base);
    // The offset that the base's inner reference is, or none.
    const OffsetTimeRef* next() const;

    std::int32_t offset_ = 0;
    bool locked_ = false;
    TimeRefHolder* base_ = nullptr;
};

class TimeRefHolder : public Pobject {
public:
    // Owns a new FixedTimeRef(ms).
    explicit TimeRefHolder(std::int32_t ms);
    // Owns a new OffsetTimeRef(base, offset, locked).
    TimeRefHolder(TimeRefHolder* base, std::int32_t offset, bool locked);
    explicit TimeRefHolder(ObjInputStream& in);
    TimeRefHolder(const TimeRefHolder&) = delete;
    TimeRefHolder& operator=(const TimeRefHolder&) = delete;

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    // An inner reference that reads as none, or of another class, becomes FixedTimeRef(0).
    Pobject* read(ObjInputStream& in) override;
    // Destroys the inner reference; the offsets based here keep their times.
    ~TimeRefHolder() override;

    virtual std::int32_t getTime() const;
    virtual void setTime(std::int32_t ms);

    TimeRef* getInner() const { return inner_; }

private:
    friend class OffsetTimeRef;
    TimeRef* inner_ = nullptr;
    std::vector<OffsetTimeRef*> dependents_;
};
