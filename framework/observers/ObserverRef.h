#pragma once
// An observer of one subject (or none); attached exactly while it holds a subject.

#include "framework/observers/IObserver.h"

class ObserverRef : public IObserver {
public:
    explicit ObserverRef(Subject* subject = nullptr);
    ~ObserverRef() override;
    ObserverRef(const ObserverRef&) = delete;
    ObserverRef& operator=(const ObserverRef&) = delete;

    // Lets go of a subject that announces it is going away, so the pointer never dangles.
    // Subclasses that override update call this one too.
    void update(UpdateData* data) override;
    Subject* getSubject() override { return subject_; }
    virtual void setSubject(Subject* subject);

private:
    Subject* subject_ = nullptr;
};
