#pragma once
// One colour of a gradient at a position along it, and the owning list of a gradient's
// stops, kept in ascending position order.

#include "framework/OwnedPtrVector.h"
#include "framework/streams/Pobject.h"
#include "platform/win32/Types.h"

#include <cstddef>

class GradientStop : public Pobject {
public:
    GradientStop(COLORREF colour, float opacity, float position);
    explicit GradientStop(ObjInputStream& in);
    GradientStop(const GradientStop& other);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~GradientStop() override;

    virtual GradientStop* clone() const;
    virtual const COLORREF& getColour() const;
    virtual void setColour(COLORREF colour);
    // 0.0 (transparent) to 1.0.
    virtual void setOpacity(float opacity);
    virtual float getOpacity() const;
    // 0.0 (start) to 1.0 (end).
    virtual void setPosition(float position);
    virtual float getPosition() const;
    virtual bool samePosition(const GradientStop& other) const;
    // This position is strictly below the other's.
    virtual bool isBefore(const GradientStop& other) const;

private:
    COLORREF colour_ = 0;
    float opacity_ = 1.0f;
    float position_ = 0.0f;
};

// Owns its stops. Every addition sorts the list again, except while a bulk add is open;
// closing the last one sorts once. Stops of equal position keep the order they came in.
class GradientStopList {
public:
    GradientStopList() = default;
    // Copies every stop with its clone.
    GradientStopList(const GradientStopList& other);
    GradientStopList& operator=(const GradientStopList&) = delete;

    void add(GradientStop* stop);
    void beginBulkAdd() { ++bulkAdd_; }
    void endBulkAdd();
    bool inBulkAdd() const { return bulkAdd_ > 0; }
    void sort();
    void clear() { stops_.clear(); }

    std::size_t size() const { return stops_.size(); }
    bool empty() const { return stops_.empty(); }
    GradientStop* at(std::size_t index) const { return stops_.at(index); }
    auto begin() const { return stops_.begin(); }
    auto end() const { return stops_.end(); }
    const OwnedPtrVector<GradientStop>& items() const { return stops_; }

private:
    OwnedPtrVector<GradientStop> stops_{true};
    int bulkAdd_ = 0;
};
