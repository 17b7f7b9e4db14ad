#pragma once
// A non-owning reference to a design element that clears itself when the element
// announces that it is going away, so its holder never dereferences a freed element.
// The element tells it of nothing else. A script that holds one names itself, so the
// scripts that use an element can be found from the element's observers.

#include "framework/observers/ObserverRef.h"

class Actor;
class DesignElement;
class Script;
class ShapeActor;

class ElementWatch : public ObserverRef {
public:
    ElementWatch() = default;
    explicit ElementWatch(DesignElement* element);
    ElementWatch(Script* holder, DesignElement* element);
    ElementWatch(const ElementWatch&) = delete;
    ElementWatch& operator=(const ElementWatch&) = delete;
    ~ElementWatch() override;

    DesignElement* get() const { return element_; }
    // The element when it is an actor (kept so playback need not ask each frame).
    Actor* actor() const { return actor_; }
    ShapeActor* shape() const { return shape_; }
    void set(DesignElement* element);

    // The script that holds the watch, or none.
    Script* holder() const { return holder_; }

    void update(UpdateData* data) final;
    bool hearsOnlyGone() const final { return true; }

private:
    Script* holder_ = nullptr;
    DesignElement* element_ = nullptr;
    Actor* actor_ = nullptr;
    ShapeActor* shape_ = nullptr;
};
