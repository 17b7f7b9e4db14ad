#pragma once
// One stretch of the production's playback, holding its layers from back to front: the
// production's common background layer when included, the main layer "主层" and any
// further layers, the common foreground layer when included. The common layers stay
// the production's; the scene only lists them among its children.

#include "model/tree/TimedContainer.h"

#include <cstdint>
#include <memory>
#include <string>

class Layer;
class Production;
class TargetedScript;

class Scene : public TimedContainer {
public:
    // At 0, 0 of 32000 x 32000 with a new main layer; the background colour is the
    // production's (white without one).
    explicit Scene(Production* production);
    explicit Scene(ObjInputStream& in);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    // Deletes the end action and the scene's own layers (the undo history stays).
    ~Scene() override;

    // "布景：“%s”" with the title.
    void description(std::string& out) override;
    bool acceptsActionKind(bool timed, int kind) const override;
    // Also sets the trace flag and calls the production manager's stage refresh hook.
    void resetScripts() override;
    Script* findScriptUsing(DesignElement* element, bool excludeTrigger, bool detach) override;
    void relinkScripts() override;
    // Excludes the common layers first, then deletes the end action and the rest.
    void deleteScripts() override;
    // An actor of a deeper container is removed by its own parent.
    bool removeChild(Actor* actor, bool ask) override;
    // The title; setting it announces nothing.
    void setName(const std::string& name) override;
    std::string getName() const override;

    // Includes or excludes the production's common layers; nothing when the state matches.
    virtual void setUseForegroundLayer(bool include);
    virtual void setUseBackgroundLayer(bool include);
    // True when none of the scene's layers holds an actor.
    virtual bool isEmpty() const;
    // Appends the actor to composite, or to the production manager's current layer.
    virtual void appendTo(Actor* actor, CompositeActor* composite);
    virtual std::string getTitle() const;
    virtual void setTitle(const std::string& title);
    virtual COLORREF getBackgroundColour() const;
    // Announces Changed.
    virtual void setBackgroundColour(COLORREF colour);
    virtual COLORREF getTransitionColour() const;
    virtual void setTransitionColour(COLORREF colour);
    virtual std::int16_t getFrameInterval() const;
    virtual void setFrameInterval(std::int16_t ms);
    virtual std::uint8_t getRepeatCount() const;
    virtual void setRepeatCount(std::uint8_t count);
    virtual std::uint8_t getTransitionKind() const;
    virtual void setTransitionKind(std::uint8_t kind);
    virtual std::uint8_t getTransitionSpeed() const;
    virtual void setTransitionSpeed(std::uint8_t speed);

    Layer* getMainLayer() const { return mainLayer_; }
    Layer* getForegroundLayer() const { return foregroundLayer_; }
    Layer* getBackgroundLayer() const { return backgroundLayer_; }
    Production* getProduction() const { return production_; }
    void setProduction(Production* production) { production_ = production; }
    // The action performed when the scene has ended, or none (go on to the next scene).
    TargetedScript* getEndAction() const { return endAction_.get(); }
    // Takes ownership; the end action's trigger actor becomes the scene. The old one is destroyed.
    void setEndAction(TargetedScript* action);
    std::uint8_t getTraceFlag() const { return traceFlag_; }
    void setTraceFlag(std::uint8_t flag) { traceFlag_ = flag; }
    // Takes the common layers out of the children without touching them (used while the
    // production is taken down, when nothing may be announced).
    void releaseCommonLayers();

protected:
    void readChildren(ObjInputStream& in) override;

private:
    bool isCommonLayer(const Actor* actor) const;
    void adoptReadChildren(ObjInputStream& in);
    void readEndAction(ObjInputStream& in, int version);

    std::uint8_t traceFlag_ = 0;
    std::unique_ptr<TargetedScript> endAction_;
    std::int16_t frameInterval_ = 40;
    std::string title_;
    COLORREF backgroundColour_ = 0xFFFFFF;
    std::uint8_t repeatCount_ = 1;
    std::uint8_t transitionKind_ = 0;
    std::uint8_t transitionSpeed_ = 1;
    COLORREF transitionColour_ = 0xFFFFFF;
    // Not owned: the production holds the scene.
    Production* production_ = nullptr;
    // One of the children.
    Layer* mainLayer_ = nullptr;
    // The production's, while included; among the children but not owned.
    Layer* foregroundLayer_ = nullptr;
    Layer* backgroundLayer_ = nullptr;
    // Children read from a stream until the scene knows which of them it owns.
    OwnedPtrVector<Actor> readChildren_{false};
};

// One object reference, kept when it is a scene (else none).
ObjInputStream& readSceneRef(ObjInputStream& in, Scene*& scene);
