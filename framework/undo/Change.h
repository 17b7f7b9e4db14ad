#pragma once
// One recorded edit of the undo history.

#include "framework/observers/ObserverRef.h"
#include "framework/streams/Pobject.h"

#include <cstdint>
#include <string>

class ChangeGroup;
class Subject;

class Change : public Pobject {
public:
    Change() = default;
    explicit Change(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::Change; }
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~Change() override = default;
    // A negative result means the step failed; callers stop at it.
    virtual std::int32_t undo() = 0;
    virtual std::int32_t redo() = 0;
    // The very same object.
    virtual bool equals(Change* other);
    // Orders by address.
    virtual bool lessThan(Change* other);
    // The text for the Edit menu.
    virtual void description(std::string& out);

    // The group that holds the change (not owned), or none.
    ChangeGroup* parentGroup() const { return parent_; }
    void setParentGroup(ChangeGroup* parent) { parent_ = parent; }

private:
    ChangeGroup* parent_ = nullptr;
};

// A change of one subject (not owned); the model's concrete changes derive from it.
// The change watches its subject: once the subject is gone, subject() is none and the
// concrete changes answer -1 instead of touching it.
class SubjectChange : public Change {
public:
    explicit SubjectChange(Subject* subject);
    explicit SubjectChange(ObjInputStream& in);
    SubjectChange(const SubjectChange&) = delete;
    SubjectChange& operator=(const SubjectChange&) = delete;

    ClassId classId() const override { return ClassIds::SubjectChange; }
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~SubjectChange() override = default;

    Subject* subject() { return subject_.getSubject(); }

private:
    ObserverRef subject_;
};
