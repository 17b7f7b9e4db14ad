#pragma once
// A design element that occupies a rectangle on the stage. It keeps the design state
// (edited and stored) and the current state (changed by playback, drawn by the stage);
// every reset copies the design state into the current state.

#include "model/tree/DesignElement.h"

#include <cstdint>

class CompositeActor;
class PathScript;
class Scene;

// Animated property ids shared by actors, animations and actions.
namespace ActorProperties {
constexpr int Brightness = 3;
constexpr int Shadow = 4;
constexpr int Jitter = 5;
constexpr int Rotation = 7;
constexpr int Visibility = 9;
// What the property getters answer for an id they do not know.
constexpr std::int16_t Unknown = 5000;
} // namespace ActorProperties

class Actor : public DesignElement {
public:
    // Modes of setPosition and setSize: record an undo step, undo an offset, redo an
    // offset, store without a record.
    enum Mode : int { Record = 0, Undo = 1, Redo = 2, Store = 3 };

    // The rectangle given, brightness 10000, visible, origin at the centre; the current
    // state equals the design state.
    Actor(int x, int y, int width, int height);
    // Copies every actor field, current state and parent included (no scripts).
    Actor(const Actor& other);
    explicit Actor(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~Actor() override;

    // "'%s' x: %d y: %d w: %d h: %d" with the name and the current rectangle.
    void description(std::string& out) override;
    // Also: the current state becomes the design state, the current rotation 0.
    void resetScripts() override;
    bool acceptsActionKind(bool timed, int kind) const override;
    void appendProperties(PropertyList& list) override;
    void applyProperty(PropertyDescriptor& descriptor) override;

    // A heap copy for the classes that can be copied directly; none otherwise.
    virtual Actor* clone() const;
    virtual void setColour(COLORREF colour);
    virtual void setParent(CompositeActor* parent);
    virtual CompositeActor* getParent() const;
    // The nearest ancestor that is a scene, or none.
    virtual Scene* findScene() const;
    // A script that refers to element; with detach every such script loses its target
    // and the answer is none.
    virtual Script* findScriptUsing(DesignElement* element, bool excludeTrigger, bool detach);
    virtual bool hasSingleColour() const;
    // Advances the active scripts and drops those that finished.
    virtual void advanceTo(std::int32_t time);
    // The design rectangle relative to the parent; withWaypoints adds the scene-start waypoints.
    virtual void getBounds(RECT& out, bool withWaypoints);
    // Whether element is this actor (or, for composites, inside it); index receives the
    // position of the child that holds it.
    virtual bool contains(const DesignElement* element, int* index = nullptr) const;
    virtual void setCurrentProperty(int id, std::int16_t value);
    virtual std::int16_t getCurrentProperty(int id) const;
    virtual void setProperty(int id, std::int16_t value);
    virtual std::int16_t getProperty(int id) const;
    virtual void getCurrentPositionRounded(int& x, int& y) const;
    // The current position, shaken by the jitter while the scene plays.
    virtual void getCurrentPosition(float& x, float& y) const;
    virtual void getAbsoluteCurrentPosition(float& x, float& y) const;
    virtual void setCurrentPosition(float x, float y);
    virtual void getCurrentSizeRounded(int& width, int& height) const;
    virtual void getCurrentSize(float& width, float& height) const;
    virtual void setCurrentSize(float width, float height);
    // The first path script of the trigger's table that moves this actor, or none.
    virtual PathScript* findPathScript(std::uint8_t trigger) const;
    virtual void getPosition(int& x, int& y) const;
    virtual void getAbsolutePosition(int& x, int& y) const;
    virtual void getSize(int& width, int& height) const;
    // Mode Record records a PositionChange; Undo and Redo take (x, y) as the offset.
    // moveWaypoints moves the waypoints of the actor's paths by the same offset.
    // Always announces Changed.
    virtual void setPosition(int x, int y, int mode, bool moveWaypoints);
    virtual void setSize(int width, int height, int mode);
    virtual std::int16_t getBrightness() const;
    virtual void setBrightness(std::int16_t value);
    virtual std::uint8_t getShadow() const;
    virtual void setShadow(std::uint8_t value);
    virtual std::uint8_t getJitter() const;
    virtual void setJitter(std::uint8_t value);
    virtual std::int16_t getRotation() const;
    virtual void setRotation(std::int16_t value);
    virtual bool isVisible() const;
    virtual void setVisible(bool visible);
    virtual void setCurrentFontStyle(std::uint8_t style);
    virtual bool isSame(const DesignElement* element) const;
    virtual void getOriginOffset(POINT& out, bool useDesignSize) const;
    virtual void originOffsetFor(POINT& out, float width, float height) const;
    virtual std::int16_t getOriginX() const;
    virtual void setOriginX(std::int16_t value);
    virtual std::int16_t getOriginY() const;
    virtual void setOriginY(std::int16_t value);
    virtual bool isOriginCentred() const;

    // The current (animated) state, for drawing.
    std::int16_t getCurrentBrightness() const { return currentBrightness_; }
    std::uint8_t getCurrentShadow() const { return currentShadow_; }
    std::uint8_t getCurrentJitter() const { return currentJitter_; }
    std::int16_t getCurrentRotation() const { return currentRotation_; }
    bool isCurrentVisible() const { return currentVisible_; }

protected:
    std::int16_t x_ = 0;
    std::int16_t y_ = 0;
    std::int16_t width_ = 0;
    std::int16_t height_ = 0;
    std::int16_t currentBrightness_ = 10000;
    std::uint8_t currentShadow_ = 0;
    std::uint8_t currentJitter_ = 0;
    std::int16_t currentRotation_ = 0;
    bool currentVisible_ = true;
    bool visible_ = true;
    // Not owned; cleared by the composite when the actor leaves it.
    CompositeActor* parent_ = nullptr;
    float currentX_ = 0;
    float currentY_ = 0;
    float currentWidth_ = 0;
    float currentHeight_ = 0;
    std::int16_t brightness_ = 10000;
    std::uint8_t jitter_ = 0;
    std::uint8_t shadow_ = 0;
    std::int16_t rotation_ = 0;
    std::int16_t originX_ = 500;
    std::int16_t originY_ = 500;
};

// One object reference, kept when it is an actor of any class (else none).
ObjInputStream& readActorRef(ObjInputStream& in, Actor*& actor);
