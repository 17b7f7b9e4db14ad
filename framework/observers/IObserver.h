#pragma once
// Something that a subject tells about its changes.

class Subject;
class UpdateData;

class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void update(UpdateData* data) = 0;
    virtual Subject* getSubject() = 0;
    // True when other is this very observer.
    virtual bool isSame(IObserver* other) { return other == this; }
    // True for an observer that acts only on its subject's going away and is attached at
    // most once: the subject tells it of nothing else, so frequent announcements do not
    // walk past every such observer. Asked once, when it is attached.
    virtual bool hearsOnlyGone() const { return false; }
};
