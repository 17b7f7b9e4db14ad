// The frame's two tool bars, the node-edit button's state and the status bar's text.

#include "app/StudioProductionManager.h"
#include "app/TraceScope.h"
#include "app/tavuApp.h"
#include "app/windows/KrButtonGadget.h"
#include "app/windows/TKrSeparatorGadget.h"
#include "platform/owl/GadgetWindow.h"

#include <initializer_list>
#include <vector>

namespace {

// The number stands both in the button table and in the test that makes this button a toggle, so
// the two can't drift apart.
constexpr int nodeEditCommand = 11810;
constexpr int barFontPoints = 10;

using Groups = std::initializer_list<std::initializer_list<int>>;

// Each inner list is one group of buttons and the order is that on the bar from left to right. To
// move a button or start a new group it is enough to edit the table.
const Groups toolbarGroups = {
    {24331, 24332, 24333},
    {24322, 24323, 24324, 24321, 24329},
    {11869, 11906, 11876, 11875, 11860},
    {25600},
    {11872, 11871, 11873},
    {25000, 25001, 25002},
    {25005, 25006, 25007, 25008},
    {11866, 11867, nodeEditCommand},
    {25003},
    {11861},
};

const Groups sequencerGroups = {
    {11855, 11857, 11856, 11859},
    {3332, 3333, 3330, 3331, 3334, 3335},
    {2003},
    {11862, 11849},
    {25070, 25071, 25072},
    {2001, 12309},
};

} // namespace

void tavuApp::setupSpeedBar(TDecoratedFrame& frame)
{
    TraceScope trace("tavuApp:setupSpeedBar");
    // The harbor must exist before the bars are built, since each finished bar is inserted into
    // it.
    harbor_ = std::make_unique<THarbor>(frame);
    const auto build = [&](const char* caption, const Groups& groups) {
        auto* bar = new TDockableControlBar(&frame, TGadgetWindow::Horizontal, barFontPoints);
        // Gadgets are added after the ones already there, so the order of the calls below is the
        // order on the bar.
        const auto add = [bar](TGadget* gadget) { bar->Insert(*gadget, TGadgetWindow::After); };
        add(new TKrSeparatorGadget(3, 24, TGadget::ButtonUp));
        add(new TKrSeparatorGadget(3, 24, TGadget::ButtonUp));
        add(new TSeparatorGadget(2));
        bool first = true;
        for (const auto& group : groups) {
            // The divider goes in front of each group but the first, so the ten groups of the tool
            // bar get nine dividers and the six of the sequencer bar five, with none at either
            // end.
            if (!first) {
                add(new TSeparatorGadget(2));
                add(new TKrSeparatorGadget(2, 24, TGadget::Recessed));
                add(new TSeparatorGadget(2));
            }
            first = false;
            for (int id : group) {
                const bool toggle = id == nodeEditCommand;
                // The command number is passed twice, so a button's picture and its command share
                // one number. The node-edit button is non-exclusive and stays down once pressed;
                // the others are plain push buttons.
                auto* button = new KrButtonGadget(id, id, toggle ? TButtonGadget::NonExclusive : TButtonGadget::Command,
                                                  false, TButtonGadget::Up);
                if (toggle)
                    nodeEditButton_ = button;
                add(button);
            }
        }
        bar->SetCaption(caption);
        harbor_->Insert(*bar, THarbor::alTop);
    };
    build("Toolbar", toolbarGroups);
    build("Sequencer", sequencerGroups);
}

void tavuApp::updateNodeEditButton()
{
    // The state is read from the production manager each time, so the button is right whichever
    // command changed the mode.
    if (nodeEditButton_)
        nodeEditButton_->SetButtonState(getProductionManager()->isNodeEditMode() ? TButtonGadget::Down
                                                                                 : TButtonGadget::Up);
    // The stage is repainted along with the button, provided its window has been created.
    if (stageWindow_ && stageWindow_->GetHandle())
        stageWindow_->Invalidate(true);
}

void tavuApp::setMessageText(const char* text)
{
    TraceScope trace("tavuApp:setMessageText");
    if (statusBar_)
        statusBar_->SetText(text);
}
