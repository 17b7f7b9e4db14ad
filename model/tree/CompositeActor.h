#pragma once
// An actor that owns an ordered list of child actors, from back (index 0, drawn first)
// to front (the last, drawn on top). Children stand relative to the composite.
// Resets, visits, script collection and playback pass on to the children.

#include "model/tree/Actor.h"

#include <cstdint>

class Layer;

class CompositeActor : public Actor {
public:
    CompositeActor(int x, int y, int width, int height);
    // The actor copy with a clone of each child that can be cloned.
    CompositeActor(const CompositeActor& other);
    explicit CompositeActor(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    // Destroys the children, front of the list first.
    ~CompositeActor() override;

    void resetScripts() override;
    void accept(DesignVisitor& visitor) override;
    void collectActiveScripts(std::uint8_t trigger) override;
    void relinkScripts() override;
    void deleteScripts() override;
    Script* findScriptUsing(DesignElement* element, bool excludeTrigger, bool detach) override;
    void advanceTo(std::int32_t time) override;
    bool contains(const DesignElement* element, int* index = nullptr) const override;
    void setColour(COLORREF colour) override;
    // Also each child's, then one more Changed.
    void setShown(bool shown) override;
    // Also each child's.
    void setLocked(bool locked) override;
    bool acceptsActionKind(bool timed, int kind) const override;

    // Replaces the children by clones of the other's children.
    virtual void copyChildrenFrom(const CompositeActor& other);
    // Brackets a batch of insertions; the closing call back at depth 0 fits once.
    virtual void beginUpdate(bool begin);
    // Takes ownership of actor; an index past the end (or negative) appends. Announces Added.
    virtual void insertChild(Actor* actor, unsigned index);
    virtual void appendChild(Actor* actor);
    // Asks first (with ask) when scripts use the actor; detaches those scripts, keeps the
    // actor's place on the stage, discards the undo history and hands the actor to the
    // caller. False when the user cancelled.
    virtual bool removeChild(Actor* actor, bool ask);
    // Removes the child and destroys it with its scripts.
    virtual void deleteChild(Actor* actor);
    // Current size over design size (a zero design size becomes 1 first).
    virtual void getScale(float& x, float& y);
    // Fits the rectangle around the children; answers whether it changed.
    virtual bool fitToChildren();
    // Whether inserting a child fits the rectangle.
    virtual bool fitsToChildren() const;

    const OwnedPtrVector<Actor>& children() const { return children_; }
    // For reordering (bring to top, send to bottom); the list keeps owning its elements.
    OwnedPtrVector<Actor>& children() { return children_; }
    std::int32_t getUpdateDepth() const { return updateDepth_; }

protected:
    // Reads the child list of the stream; a child that already has a parent is a damaged stream.
    virtual void readChildren(ObjInputStream& in);
    // Becomes the parent of a child read from a stream.
    void adoptReadChild(Actor* child);

    std::int32_t updateDepth_ = 0;
    OwnedPtrVector<Actor> children_{true};

private:
    bool copying_ = false;
};

// One object reference, kept when it is a layer (else none).
ObjInputStream& readLayerRef(ObjInputStream& in, Layer*& layer);
// One object reference, kept when it is a composite of any class (else none).
ObjInputStream& readCompositeRef(ObjInputStream& in, CompositeActor*& composite);
