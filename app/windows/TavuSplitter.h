#pragma once
// The main frame's client: the sequencer across the top, below it the scene manager
// beside the stage. The panes are empty placeholders until their windows exist.

#include "platform/owl/PaneSplitter.h"

class TavuSplitter : public TPaneSplitter {
public:
    // Splitter bars 3 pixels wide.
    explicit TavuSplitter(TWindow* parent);
    ~TavuSplitter() override;

    void SetupWindow() override;

    TWindow* getSequencerPane() const { return sequencerPane_; }
    TWindow* getSceneManagerPane() const { return sceneManagerPane_; }
    TWindow* getStagePane() const { return stagePane_; }

protected:
    void ChildRemoved(TWindow* child) override;

private:
    // Children of the splitter, deleted by its destructor in the order scene manager,
    // stage, sequencer.
    TWindow* sequencerPane_ = nullptr;
    TWindow* sceneManagerPane_ = nullptr;
    TWindow* stagePane_ = nullptr;
};
