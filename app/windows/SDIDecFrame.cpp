/*
 * Routes commands and enablers to the window's two panes before the frame's own handling. The
 * sequencer pane is found through the client splitter, the stage through the application, at each
 * request, so a replaced pane needs no registration here. Both lookups give null for a pane
 * without a window handle, and the callers then skip it.
 */
#include "app/windows/SDIDecFrame.h"

#include "app/TraceScope.h"
#include "app/tavuApp.h"
#include "app/windows/CommandPanes.h"
#include "app/windows/TavuSplitter.h"
#include "platform/owl/Gadget.h"
#include "platform/text/Gb2312.h"
#include "stage/core/StageProductionManager.h"

DEFINE_RESPONSE_TABLE1(SDIDecFrame, TDecoratedFrame)
EV_COMMAND(11851, CmActorProperties),
EV_COMMAND(11850, CmSelectActor),
EV_WM_ACTIVATE,
EV_WM_ENTERMENULOOP,
EV_WM_EXITMENULOOP,
END_RESPONSE_TABLE;

SDIDecFrame::SDIDecFrame(TWindow* parent, const char* title, TWindow* clientWnd, bool trackMenuSelection,
                         TModule* module)
    : TDecoratedFrame(parent, title, clientWnd, trackMenuSelection, module)
{
    TraceScope trace("SDIDecFrame:SDIDecFrame");
    // The style is set in the constructor, before the window is created from these attributes.
    Attr.Style |= WS_MAXIMIZE;
}

SDIDecFrame::~SDIDecFrame() = default;

TWindow* SDIDecFrame::sequencerWindow() const
{
    auto* splitter = dynamic_cast<TavuSplitter*>(GetClientWindow());
    TWindow* pane = splitter ? splitter->getSequencerPane() : nullptr;
    return pane && pane->GetHandle() ? pane : nullptr;
}

TWindow* SDIDecFrame::stageWindow() const
{
    auto* app = dynamic_cast<tavuApp*>(GetApplication());
    TWindow* stage = app ? app->getStageWindow() : nullptr;
    return stage && stage->GetHandle() ? stage : nullptr;
}

void SDIDecFrame::SetupWindow()
{
    TraceScope trace("SDIDecFrame:SetupWindow");
    TDecoratedFrame::SetupWindow();
    // Any other kind of manager, or none, leaves the mode alone.
    if (auto* manager = dynamic_cast<StageProductionManager*>(ProductionManager::instance()))
        manager->setNodeEditMode(true);
}

TResult SDIDecFrame::EvCommand(UINT id, HWND hWndCtl, UINT notifyCode)
{
    TraceScope trace("SDIDecFrame:EvCommand");
    // Bar buttons and accelerators in context-help mode open their topic instead.
    if (auto* app = dynamic_cast<tavuApp*>(GetApplication()); !hWndCtl && app && app->contextHelpCommand(id))
        return 0;
    // Only commands without a control handle are offered to the panes; the first pane that takes
    // one ends the search, so the sequencer wins an id both know.
    if (!hWndCtl)
        for (TWindow* pane : {sequencerWindow(), stageWindow()})
            if (pane && pane->DispatchCommand(id))
                return 0;
    return TDecoratedFrame::EvCommand(id, hWndCtl, notifyCode);
}

// The stage is asked only if the sequencer left the enabler unhandled. The base is called directly
// only when neither pane has a window, as routing from a pane starts at its window and goes up.
void SDIDecFrame::EvCommandEnable(TCommandEnabler& enabler)
{
    TraceScope trace("SDIDecFrame:EvCommandEnable");
    TWindow* sequencer = sequencerWindow();
    TWindow* stage = stageWindow();
    if (sequencer)
        RouteCommandEnable(sequencer->GetHandle(), enabler);
    if (!enabler.GetHandled() && stage)
        RouteCommandEnable(stage->GetHandle(), enabler);
    if (!sequencer && !stage && !enabler.GetHandled())
        TDecoratedFrame::EvCommandEnable(enabler);
    // The tip is set last and whether or not the command was handled; an id without a text leaves
    // the tip as it is.
    if (auto* tip = dynamic_cast<TTooltipEnabler*>(&enabler))
        if (const std::string text = GetTooltipText(enabler.GetId()); !text.empty())
            tip->SetText(text.c_str());
}

void SDIDecFrame::EvActivate(UINT active, bool minimized, HWND other)
{
    TraceScope trace("SDIDecFrame:EvActivate");
    // Calls TWindow's handling by name, passing over that of TDecoratedFrame.
    TWindow::EvActivate(active, minimized, other);
}

void SDIDecFrame::EvEnterMenuLoop(bool) { DefaultProcessing(); }

void SDIDecFrame::EvExitMenuLoop(bool)
{
    // Default processing comes first, so the focus set below is the last step of leaving the menu.
    DefaultProcessing();
    if (auto* app = dynamic_cast<tavuApp*>(GetApplication()))
        if (TWindow* stage = app->getStageWindow(); stage && stage->GetHandle())
            stage->SetFocus();
}

bool SDIDecFrame::IdleAction(long idleCount)
{
    TraceScope trace("SDIDecFrame:IdleAction");
    return TDecoratedFrame::IdleAction(idleCount);
}

void SDIDecFrame::CmSelectActor()
{
    // A sequencer window that does not implement SequencerPane ignores the command.
    if (auto* pane = dynamic_cast<SequencerPane*>(sequencerWindow()))
        pane->selectTargetActor();
}

void SDIDecFrame::CmActorProperties()
{
    MessageBox(gbText(u8"要编辑一个对象的属性，则在表演区窗口中右击它并选择你想要编辑的属性。").c_str(),
               gbText(u8"对象属性").c_str(), MB_OK);
}
