#pragma once
// The root of a design: the scenes in playing order, the two common layers that scenes
// may include, and the settings publishing and the player read. Its rectangle is the
// stage: width and height are the stage size.

#include "model/tree/CompositeActor.h"

#include <cstdint>
#include <string>

class Layer;
class Scene;

class Production : public CompositeActor {
public:
    // Stage 500 x 260, no scene, two empty common layers, named "作品"; the modified
    // flag is cleared at the end.
    Production();
    explicit Production(ObjInputStream& in);
    Production(const Production&) = delete;
    Production& operator=(const Production&) = delete;

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    // Takes the common layers out of the scenes, then destroys the common layers and
    // the scenes. The undo history stays: only replacing the current design discards it.
    ~Production() override;

    bool acceptsActionKind(bool timed, int kind) const override;
    // The composite walk, then the scenes, the common background and foreground layers.
    void accept(DesignVisitor& visitor) override;
    Script* findScriptUsing(DesignElement* element, bool excludeTrigger, bool detach) override;
    void relinkScripts() override;

    // The last scene that contains the element, or none.
    virtual Scene* findSceneContaining(const DesignElement* element) const;
    virtual void setStageSize(std::int16_t width, std::int16_t height);
    virtual void getStageSize(std::int16_t& width, std::int16_t& height) const;
    // Takes ownership; a negative index or one past the end appends.
    virtual void insertScene(Scene* scene, int index);
    // A scene of this production: discards the undo history, announces Removed with the
    // scene, then deletes its scripts and destroys it. Any other scene is left alone.
    virtual void removeScene(Scene* scene);
    virtual bool isReferenced(DesignElement* element);
    virtual void reservedHook();
    virtual Scene* sceneAt(int index) const;
    virtual int indexOfScene(const Scene* scene) const;
    virtual void setRepeatCount(std::uint8_t count);
    virtual std::uint8_t getRepeatCount() const;
    virtual void setLockedToStageWindow(bool locked);
    virtual bool isLockedToStageWindow() const;
    virtual void setGraphicsFolder(const std::string& folder);
    virtual std::string getGraphicsFolder() const;
    virtual void setAudioFolder(const std::string& folder);
    virtual std::string getAudioFolder() const;
    virtual void setFreeServer(bool freeServer);
    virtual bool isFreeServer() const;
    virtual void setQuickStart(bool quickStart);
    virtual bool isQuickStart() const;
    virtual void setReservedOption(std::uint8_t value);
    virtual std::uint8_t getReservedOption() const;
    virtual std::uint8_t getEmbeddingStyle() const;
    virtual void setEmbeddingStyle(std::uint8_t style);
    virtual bool isTransparentBackground() const;
    virtual void setTransparentBackground(bool transparent);
    virtual std::string getAlternativeText() const;
    virtual void setAlternativeText(const std::string& text);

    const OwnedPtrVector<Scene>& scenes() const { return scenes_; }
    // The list itself, for reordering in place (nothing is announced).
    OwnedPtrVector<Scene>& scenes() { return scenes_; }
    int sceneCount() const { return int(scenes_.size()); }
    Layer* getCommonForegroundLayer() const { return commonForegroundLayer_; }
    Layer* getCommonBackgroundLayer() const { return commonBackgroundLayer_; }

    // Set directly by the production dialog and read by publishing.
    COLORREF backgroundColour = 0xFFFFFF;
    COLORREF foregroundColour = 0;

private:
    void nameCommonLayers();

    COLORREF reservedColour_ = 0xFFFFFF;
    std::string reservedText_;
    std::uint8_t repeatCount_ = 0;
    bool lockedToStageWindow_ = false;
    std::string graphicsFolder_;
    std::string audioFolder_;
    bool freeServer_ = false;
    bool quickStart_ = false;
    std::uint8_t reservedOption_ = 0;
    std::uint8_t embeddingStyle_ = 0;
    bool transparentBackground_ = false;
    std::string alternativeText_;
    OwnedPtrVector<Scene> scenes_{true};
    // Owned; destroyed with the production.
    Layer* commonForegroundLayer_ = nullptr;
    Layer* commonBackgroundLayer_ = nullptr;
};

// One object reference, kept when it is a production (else none).
ObjInputStream& readProduction(ObjInputStream& in, Production*& production);

// The production an element belongs to, found through the tree: the element itself, or
// the production of the first scene among it and its parents. None outside a production.
Production* productionOf(const DesignElement* element);
