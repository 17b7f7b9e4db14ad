/*
 * Keeps a time either as a fixed value or as an offset from another holder's time, so that moving
 * a base also moves what depends on it. A TimeRefHolder owns its inner reference, while an
 * OffsetTimeRef merely points at its base holder and is listed in that holder's dependents_. Times
 * are added up on demand along the chain, so no change has to be announced. setTime goes down the
 * same chain until some reference can take the new value.
 */
#include "model/effects/TimeRefs.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/effects/EffectMath.h"

#include <algorithm>

TAVU_REGISTER_CLASS(FixedTimeRef)
TAVU_REGISTER_CLASS(OffsetTimeRef)
TAVU_REGISTER_CLASS(TimeRefHolder)

using effectmath::add;
using effectmath::sub;

TimeRef::TimeRef(ObjInputStream& in)
    : Pobject(in)
{
}

ClassId TimeRef::classId() const { return ClassIds::TimeRef; }
TimeRef::~TimeRef() = default;

FixedTimeRef::FixedTimeRef(std::int32_t ms)
    : value_(ms)
{
}

FixedTimeRef::FixedTimeRef(ObjInputStream& in)
    : TimeRef(in)
{
}

ClassId FixedTimeRef::classId() const { return ClassIds::FixedTimeRef; }
FixedTimeRef::~FixedTimeRef() = default;

void FixedTimeRef::write(ObjOutputStream& out) { out << value_; }

Pobject* FixedTimeRef::read(ObjInputStream& in)
{
    in >> value_;
    return this;
}

std::int32_t FixedTimeRef::getTime() const { return value_; }
void FixedTimeRef::setTime(std::int32_t ms) { value_ = ms; }
void FixedTimeRef::setValue(std::int32_t ms) { value_ = ms; }

OffsetTimeRef::OffsetTimeRef(TimeRefHolder* base, std::int32_t offset, bool locked)
    : offset_(offset)
    , locked_(locked)
{
    // Goes through setBase so that the new reference is also entered in the base's dependents_.
    setBase(base);
}

OffsetTimeRef::OffsetTimeRef(ObjInputStream& in)
    : TimeRef(in)
{
}

ClassId OffsetTimeRef::classId() const { return ClassIds::OffsetTimeRef; }

// Takes this out of the base's list, which would otherwise keep a dangling pointer.
OffsetTimeRef::~OffsetTimeRef() { setBase(nullptr); }

void OffsetTimeRef::write(ObjOutputStream& out)
{
    out << offset_ << locked_;
    out.writeObject(base_);
}

Pobject* OffsetTimeRef::read(ObjInputStream& in)
{
    in >> offset_ >> locked_;
    // The base is only referred to, whereas TimeRefHolder::read takes ownership of its inner
    // reference.
    setBase(in.readRef<TimeRefHolder>());
    return this;
}

void OffsetTimeRef::setBase(TimeRefHolder* base)
{
    if (base_) {
        auto& list = base_->dependents_;
        // Relies on the invariant that a reference with a base stands in that base's list; base_
        // and dependents_ must change together.
        list.erase(std::find(list.begin(), list.end(), this));
    }
    base_ = base;
    if (base_)
        base_->dependents_.push_back(this);
}

const OffsetTimeRef* OffsetTimeRef::next() const
{
    // Null ends the walk: there is no base, or the base's inner reference is not an offset.
    return base_ ? dynamic_cast<const OffsetTimeRef*>(base_->inner_) : nullptr;
}

// The chains are walked, not recursed into: a stored chain may be long, or closed into a
// circle, which a second walker going twice as fast meets.
std::int32_t OffsetTimeRef::getTime() const
{
    std::int32_t sum = 0;
    const OffsetTimeRef* fast = this;
    for (const OffsetTimeRef* at = this;;) {
        sum = add(sum, at->offset_);
        const OffsetTimeRef* following = at->next();
        if (!following) {
            // Offsets 100 and 50 above a fixed 1000 give 1150. When the last offset has no base,
            // it counts as a time in itself and the sum is complete.
            const TimeRef* end = at->base_ ? at->base_->inner_ : nullptr;
            return end ? add(sum, end->getTime()) : sum;
        }
        at = following;
        // Once fast has run off the end it stays null and can't equal at, so an open chain is
        // always walked to its end. In a circle the result is the sum of the offsets passed until
        // the two meet.
        fast = fast ? fast->next() : nullptr;
        fast = fast ? fast->next() : nullptr;
        if (fast == at)
            return sum;
    }
}

// Moves this reference to ms by changing as little of the chain as possible. With the base at
// 1000, an unlocked offset set to 1500 becomes 500 and the base stays. Set to 900 it would be
// negative, so it becomes 0 and the base moves to 900. A locked offset of 200 is kept, and 1500
// moves the base to 1300. Moving a base also moves its other dependents.
void OffsetTimeRef::setTime(std::int32_t ms)
{
    const OffsetTimeRef* fast = this;
    for (OffsetTimeRef* at = this;;) {
        TimeRefHolder* base = at->base_;
        if (!base) {
            // Without a base the offset is the time itself.
            at->offset_ = ms;
            return;
        }
        if (at->locked_) {
            ms = sub(ms, at->offset_);
        } else {
            const std::int32_t d = sub(ms, base->getTime());
            if (d >= 0) {
                at->offset_ = d;
                return;
            }
            at->offset_ = 0;
        }
        // The base moves to ms.
        auto* following = dynamic_cast<OffsetTimeRef*>(base->inner_);
        if (!following) {
            if (base->inner_)
                base->inner_->setTime(ms);
            return;
        }
        at = following;
        fast = fast ? fast->next() : nullptr;
        fast = fast ? fast->next() : nullptr;
        // In a circle the walk stops here, and offsets already set to 0 stay so.
        if (fast == at)
            return;
    }
}

void OffsetTimeRef::setOffset(std::int32_t ms) { offset_ = ms; }
std::int32_t OffsetTimeRef::getOffset() const { return offset_; }

TimeRefHolder::TimeRefHolder(std::int32_t ms)
    : inner_(new FixedTimeRef(ms))
{
}

TimeRefHolder::TimeRefHolder(TimeRefHolder* base, std::int32_t offset, bool locked)
    : inner_(new OffsetTimeRef(base, offset, locked))
{
}

TimeRefHolder::TimeRefHolder(ObjInputStream& in)
    : Pobject(in)
{
}

ClassId TimeRefHolder::classId() const { return ClassIds::TimeRefHolder; }

TimeRefHolder::~TimeRefHolder()
{
    // Taken first, while inner_ still exists. Each dependent then keeps its present time without a
    // base: with the holder at 1000, an offset of 200 becomes 1200.
    const std::int32_t time = getTime();
    for (OffsetTimeRef* dependent : dependents_) {
        dependent->offset_ = add(time, dependent->offset_);
        // Set directly, since setBase would erase from the list this loop is walking.
        dependent->base_ = nullptr;
    }
    dependents_.clear();
    // Comes last: an inner OffsetTimeRef leaves its own base's list as it is deleted, and if that
    // base was this holder, the loop has already cut the link.
    delete inner_;
}

void TimeRefHolder::write(ObjOutputStream& out) { out.writeObject(inner_); }

Pobject* TimeRefHolder::read(ObjInputStream& in)
{
    TimeRef* inner = in.readOwnedOrNone<TimeRef>();
    delete inner_;
    // A stream without a usable reference gives time 0, so inner_ is never null after read.
    inner_ = inner ? inner : new FixedTimeRef(0);
    return this;
}

std::int32_t TimeRefHolder::getTime() const { return inner_ ? inner_->getTime() : 0; }

void TimeRefHolder::setTime(std::int32_t ms)
{
    if (inner_)
        inner_->setTime(ms);
}
