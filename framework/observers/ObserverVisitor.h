#pragma once
// Walks the observers of a subject (Subject::visitObservers); a subclass sets done to stop.

class IObserver;

class ObserverVisitor {
public:
    virtual ~ObserverVisitor() = default;
    virtual bool isDone() { return done_; }
    virtual void visit(IObserver* observer) = 0;

protected:
    void setDone(bool done) { done_ = done; }

private:
    bool done_ = false;
};
