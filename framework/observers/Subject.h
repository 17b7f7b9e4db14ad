#pragma once
// A model object that announces its changes to its observers. Every announcement marks
// the design as modified.

#include "framework/BlockPool.h"
#include "framework/streams/Pobject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IObserver;
class ObserverVisitor;
class UpdateData;

class Subject : public Pobject {
public:
    Subject() = default;
    // A copy starts with no observers.
    Subject(const Subject& other);
    Subject& operator=(const Subject& other);
    explicit Subject(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::Subject; }
    // Observers are never stored: nothing is written or read.
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    // Announces Gone to the observers still attached.
    ~Subject() override;
    // Announces Gone, then deletes the subject.
    virtual void destroy();
    virtual void notifyGone();
    virtual void notifyChanged();
    // Tells every observer, the most recently attached first; safe against observers
    // detaching themselves or others meanwhile.
    virtual void notify(UpdateData* data);
    virtual void visitObservers(ObserverVisitor* visitor);
    // No duplicate check: an observer attached twice is told twice.
    virtual void attach(IObserver* observer);
    // Removes the first entry of observer; one not attached is ignored.
    virtual void detach(IObserver* observer);
    // A short text naming the subject for menus and dialogs.
    virtual void description(std::string& out);

private:
    struct Walk;
    struct Entry {
        IObserver* observer; // not owned
        std::uint64_t order; // when it was attached
    };
    struct Lists : PooledAllocation<Lists> {
        std::vector<Entry> observers;
        // Observers that hear only Gone (IObserver::hearsOnlyGone).
        std::vector<Entry> goneOnly;
        std::uint64_t attachments = 0;
    };
    // Most recently attached first over both lists, or over the observers alone.
    template <class Visit>
    void walkObservers(bool everyone, Visit&& visit);

    // Made at the first attach and kept: most subjects (the scripts among them) are
    // never observed, and playback walks many of them, so a subject stays small.
    std::unique_ptr<Lists> lists_;
    Walk* walks_ = nullptr; // the walks over the lists now running, innermost first
};

// A non-owning reference read as a Subject; an object of another class reads as none.
Subject* readSubject(ObjInputStream& in);
