#pragma once
// Announcements of the production manager to its observers, each of kind Changed and
// carrying one object as its subject; observers tell them apart by their class.
// They live on the caller's stack for one announcement.
// The other kinds of the design model (Added, Removed, Locked, Unlocked) are plain
// UpdateData records (framework/observers/UpdateData.h).

#include "framework/observers/UpdateData.h"

class DesignElement;
class Production;
class Scene;

// The target container (the element whose scripts the sequencer shows) changed.
class TargetContainerUpdate : public UpdateData {
public:
    explicit TargetContainerUpdate(DesignElement* target);
    ~TargetContainerUpdate() override;
    // The new target, or none.
    virtual DesignElement* carried() const { return target_; }

private:
    DesignElement* target_;
};

// A scene was attached to the stage.
class StageAttachedUpdate : public UpdateData {
public:
    explicit StageAttachedUpdate(Scene* scene);
    ~StageAttachedUpdate() override;
    virtual Scene* carried() const { return scene_; }

private:
    Scene* scene_;
};

// The production was replaced: none before the old one goes, the new one once it is set.
class ProductionReplacedUpdate : public UpdateData {
public:
    explicit ProductionReplacedUpdate(Production* production);
    ~ProductionReplacedUpdate() override;
    virtual Production* carried() const { return production_; }

private:
    Production* production_;
};
