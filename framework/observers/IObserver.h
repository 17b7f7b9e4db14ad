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
};
