#pragma once
// A non-owning reference to a design element that clears itself when the element
// announces that it is going away, so its holder never dereferences a freed element.

#include "framework/observers/ObserverRef.h"

class Actor;
class DesignElement;
class ShapeActor;

class ElementWatch : public ObserverRef {
public:
    ElementWatch() = default;
    explicit ElementWatch(DesignElement* element);
    ElementWatch(const ElementWatch&) = delete;
    ElementWatch& operator=(const ElementWatch&) = delete;
    ~ElementWatch() override;

    DesignElement* get() const { return element_; }
    // The element when it is an actor (kept so playback need not ask each frame).
    Actor* actor() const { return actor_; }
    ShapeActor* shape() const { return shape_; }
    void set(DesignElement* element);

    void update(UpdateData* data) override;

private:
    DesignElement* element_ = nullptr;
    Actor* actor_ = nullptr;
    ShapeActor* shape_ = nullptr;
};
