#pragma once
// Icons that follow one subject (typically a design element) and react to its
// announcements: IconObserver for a single icon, IconGroupObserver for a group. An
// observing icon is attached to exactly the subject it holds, so it can never be left
// holding one that went away.

#include "framework/observers/IObserver.h"
#include "slate/icons/IconGroup.h"

// The subject of an observing icon, attached while held.
class ObservedSubject {
public:
    explicit ObservedSubject(IObserver* observer)
        : observer_(observer)
    {
    }
    ~ObservedSubject() { set(nullptr); }
    ObservedSubject(const ObservedSubject&) = delete;
    ObservedSubject& operator=(const ObservedSubject&) = delete;

    Subject* get() const { return subject_; }
    // Detaches from the old subject, attaches to the new one.
    void set(Subject* subject);
    // Lets go of a subject that announced it is going away (it detaches nothing more).
    void forgetGone() { subject_ = nullptr; }

private:
    IObserver* observer_;
    Subject* subject_ = nullptr;
};

class IconObserver : public Icon, public virtual IObserver {
public:
    IconObserver(KrSlateCore* core, Subject* subject, const RECT& bounds, IconGroup* owner);
    explicit IconObserver(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::IconObserver; }
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~IconObserver() override;
    Subject* getSubject() override { return subject_.get(); }
    // Kind 1: the icon removes itself; kind 5: redraw and deselect; others: redraw.
    void update(UpdateData* data) override;
    using Icon::isSame;
    using IObserver::isSame;

    // Follows another subject (or none); answers it.
    virtual Subject* setSubject(Subject* subject);

private:
    ObservedSubject subject_{this};
};

class IconGroupObserver : public IconGroup, public virtual IObserver {
public:
    IconGroupObserver(KrSlateCore* core, Subject* subject, const RECT& bounds, IconGroup* owner);
    explicit IconGroupObserver(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::IconGroupObserver; }
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~IconGroupObserver() override;
    Subject* getSubject() override { return subject_.get(); }
    // As IconObserver, and kind 4 removes the children that show the removed object.
    void update(UpdateData* data) override;
    using Icon::isSame;
    using IObserver::isSame;

    virtual Subject* setSubject(Subject* subject);
    // True for groups that leave lock announcements (kind 5) alone.
    virtual bool ignoresLocking() { return false; }

private:
    ObservedSubject subject_{this};
};
