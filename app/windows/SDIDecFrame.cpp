#include "app/windows/SDIDecFrame.h"

#include "app/TraceScope.h"
#include "app/tavuApp.h"
#include "app/windows/CommandPanes.h"
#include "app/windows/TavuSplitter.h"
#include "platform/owl/Gadget.h"
#include "platform/text/Gb2312.h"
#include "stage/StageProductionManager.h"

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
    Attr.Style |= WS_MAXIMIZE;
}

SDIDecFrame::~SDIDecFrame() = default;

SequencerPane* SDIDecFrame::sequencerPane() const
{
    auto* splitter = dynamic_cast<TavuSplitter*>(GetClientWindow());
    return splitter ? dynamic_cast<SequencerPane*>(splitter->getSequencerPane()) : nullptr;
}

StagePane* SDIDecFrame::stagePane() const
{
    auto* app = dynamic_cast<tavuApp*>(GetApplication());
    return app ? dynamic_cast<StagePane*>(app->getStageWindow()) : nullptr;
}

void SDIDecFrame::SetupWindow()
{
    TraceScope trace("SDIDecFrame:SetupWindow");
    TDecoratedFrame::SetupWindow();
    if (auto* manager = dynamic_cast<StageProductionManager*>(ProductionManager::instance()))
        manager->setNodeEditMode(true);
}

TResult SDIDecFrame::EvCommand(UINT id, HWND hWndCtl, UINT notifyCode)
{
    TraceScope trace("SDIDecFrame:EvCommand");
    if (!hWndCtl) {
        if (SequencerPane* pane = sequencerPane(); pane && pane->paneWindow().DispatchCommand(id))
            return 0;
        if (StagePane* pane = stagePane(); pane && pane->paneWindow().DispatchCommand(id))
            return 0;
    }
    return TDecoratedFrame::EvCommand(id, hWndCtl, notifyCode);
}

void SDIDecFrame::EvCommandEnable(TCommandEnabler& enabler)
{
    TraceScope trace("SDIDecFrame:EvCommandEnable");
    SequencerPane* sequencer = sequencerPane();
    StagePane* stage = stagePane();
    if (sequencer)
        RouteCommandEnable(sequencer->paneWindow().GetHandle(), enabler);
    if (!enabler.GetHandled() && stage)
        RouteCommandEnable(stage->paneWindow().GetHandle(), enabler);
    if (!sequencer && !stage && !enabler.GetHandled())
        TDecoratedFrame::EvCommandEnable(enabler);
    if (auto* tip = dynamic_cast<TTooltipEnabler*>(&enabler))
        if (const std::string text = GetTooltipText(enabler.GetId()); !text.empty())
            tip->SetText(text.c_str());
}

void SDIDecFrame::EvActivate(UINT active, bool minimized, HWND other)
{
    TraceScope trace("SDIDecFrame:EvActivate");
    TWindow::EvActivate(active, minimized, other);
}

void SDIDecFrame::EvEnterMenuLoop(bool) { DefaultProcessing(); }

void SDIDecFrame::EvExitMenuLoop(bool)
{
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
    if (SequencerPane* pane = sequencerPane())
        pane->selectTargetActor();
}

void SDIDecFrame::CmActorProperties()
{
    MessageBox(gbText(u8"要编辑一个对象的属性，则在表演区窗口中右击它并选择你想要编辑的属性。").c_str(),
               gbText(u8"对象属性").c_str(), MB_OK);
}
