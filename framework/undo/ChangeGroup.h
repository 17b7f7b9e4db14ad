#pragma once
// Changes recorded as one step: undone and redone together, in recorded order.

#include "framework/OwnedPtrVector.h"
#include "framework/undo/Change.h"

class ChangeGroup : public Change {
public:
    ChangeGroup() = default;
    explicit ChangeGroup(ObjInputStream& in);
    ChangeGroup(const ChangeGroup&) = delete;
    ChangeGroup& operator=(const ChangeGroup&) = delete;

    ClassId classId() const override { return ClassIds::ChangeGroup; }
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    // A child that is also a Subject is removed with Subject::destroy; others are deleted.
    ~ChangeGroup() override;
    // Children from the first recorded to the last, stopping at the first negative result;
    // the result of the last child run (0 without children).
    std::int32_t undo() override;
    std::int32_t redo() override;
    // The children's descriptions joined with "/", runs of one text given once.
    void description(std::string& out) override;

    OwnedPtrVector<Change>& children() { return children_; }
    const OwnedPtrVector<Change>& children() const { return children_; }

private:
    OwnedPtrVector<Change> children_{true};
};

// A non-owning reference read as a ChangeGroup; an object of another class reads as none.
ChangeGroup* readChangeGroup(ObjInputStream& in);
