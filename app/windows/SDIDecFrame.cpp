#include "app/windows/SDIDecFrame.h"

#include "app/TraceScope.h"
#include "stage/StageProductionManager.h"

SDIDecFrame::SDIDecFrame(TWindow* parent, const char* title, TWindow* clientWnd, bool trackMenuSelection,
                         TModule* module)
    : TDecoratedFrame(parent, title, clientWnd, trackMenuSelection, module)
{
    TraceScope trace("SDIDecFrame:SDIDecFrame");
    Attr.Style |= WS_MAXIMIZE;
}

void SDIDecFrame::SetupWindow()
{
    TraceScope trace("SDIDecFrame:SetupWindow");
    TDecoratedFrame::SetupWindow();
    if (auto* manager = dynamic_cast<StageProductionManager*>(ProductionManager::instance()))
        manager->setNodeEditMode(true);
}
