#pragma once
// The main frame's client: the sequencer across the top, below it the scene manager
// beside the stage. The lower panes are empty placeholders until their windows exist.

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

    // Test hook: makes the sequencer and stage panes in place of the program's own while
    // it is set (title: the stage window's, GB2312).
    struct PaneMaker {
        virtual ~PaneMaker() = default;
        virtual TWindow* makeSequencerPane() = 0;
        virtual TWindow* makeStagePane(const char* title) = 0;
    };
    static void setPaneMaker(PaneMaker* maker);

protected:
    void ChildRemoved(TWindow* child) override;

private:
    // Children of the splitter, deleted by its destructor in the order scene manager,
    // stage, sequencer.
    TWindow* sequencerPane_ = nullptr;
    TWindow* sceneManagerPane_ = nullptr;
    TWindow* stagePane_ = nullptr;
};
