/*
 * Builds the three panes of the main frame and keeps a pointer to each while the pane exists.
 * SetupWindow makes and splits them one after another, ChildRemoved forgets a pane that goes
 * early, and the destructor deletes those that are left.
 */
#include "app/windows/TavuSplitter.h"

#include "app/TraceScope.h"
#include "app/identity/Signage.h"
#include "app/tavuApp.h"
#include "app/windows/PanePlaceholder.h"
#include "app/windows/StudioStageWindow.h"
#include "framework/observers/Modified.h"
#include "platform/text/Gb2312.h"
#include "app/windows/StudioSequencerPane.h"
#include "stage/manager/SceneManager.h"

#include <utility>

namespace {
constexpr int programAccelerators = 100;
TavuSplitter::PaneMaker* paneMaker = nullptr;
} // namespace

void TavuSplitter::setPaneMaker(PaneMaker* maker) { paneMaker = maker; }

TavuSplitter::TavuSplitter(TWindow* parent)
    : TPaneSplitter(parent, nullptr, 3)
{
    TraceScope trace("TavuSplitter:TavuSplitter");
}

TavuSplitter::~TavuSplitter()
{
    TraceScope trace("TavuSplitter:~TavuSplitter");
    // Each pointer is cleared before its pane is deleted, so a ChildRemoved call during the delete
    // finds no match. Deleting a null entry does nothing.
    for (TWindow** pane : {&sceneManagerPane_, &stagePane_, &sequencerPane_})
        delete std::exchange(*pane, nullptr);
}

void TavuSplitter::ChildRemoved(TWindow* child)
{
    for (TWindow** pane : {&sceneManagerPane_, &stagePane_, &sequencerPane_})
        if (*pane == child)
            *pane = nullptr;
    TPaneSplitter::ChildRemoved(child);
}

void TavuSplitter::SetupWindow()
{
    TraceScope trace("TavuSplitter:SetupWindow");
    TPaneSplitter::SetupWindow();

    sequencerPane_ = paneMaker ? paneMaker->makeSequencerPane() : new StudioSequencerPane;
    // The order of the splits matters: each later one names a pane that has already been placed.
    SplitPane(sequencerPane_, nullptr, psNone, 0.5f);

    sceneManagerPane_ = new SceneManager(nullptr, gbText(u8"布景管理器").c_str());
    sceneManagerPane_->Attr.AccelTable = programAccelerators;
    SplitPane(sequencerPane_, sceneManagerPane_, psHorizontal, 0.25f);

    Signage* signage = Signage::instance();
    const std::string title = (signage ? signage->productName() : std::string()) + gbText(u8" 布景");
    stagePane_ = paneMaker ? paneMaker->makeStagePane(title.c_str())
                           : new StudioStageWindow(nullptr, title.c_str(), dynamic_cast<tavuApp*>(GetApplication()));
    // This also registers a pane that came from the pane maker, which need not register itself.
    if (auto* app = dynamic_cast<tavuApp*>(GetApplication()))
        app->setStageWindow(stagePane_);
    stagePane_->Attr.AccelTable = programAccelerators;
    SplitPane(sceneManagerPane_, stagePane_, psVertical, 0.23f);

    // Done last, so that changes announced while the panes were built do not leave the design
    // marked as modified.
    setModified(false);
}
