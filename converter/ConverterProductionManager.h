#pragma once
// The converter's production manager: the design read from its file, a stage core of
// its own (no window) rebuilt whenever a scene is attached, and one scene staged as the
// simulator plays it: from its start, with its scene-start scripts, playing.

#include "stage/core/StageProductionManager.h"

#include <string>

class MovieStageCore;
class Scene;

class ConverterProductionManager : public StageProductionManager {
public:
    ConverterProductionManager();

    // The model's messages are shown as boxes; false when the design cannot be read.
    bool openDesign(const std::string& path);
    void attachStage(Scene* scene, CompositeActor* layer) override;
    // Attaches the scene at time 0, playing, with its scene-start scripts.
    void stageScene(Scene* scene);

    MovieStageCore& movieCore() const { return *core_; }

private:
    MovieStageCore* core_; // owned by the base
};
