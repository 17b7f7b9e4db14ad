#include "sequencer/icons/ActionScriptIcon.h"

#include "framework/ObjectFactory.h"
#include "framework/observers/UpdateData.h"
#include "platform/gdi/Dc.h"

TAVU_REGISTER_CLASS(ActionScriptIcon)

ActionScriptIcon::ActionScriptIcon(KrSlateCore* core, Script* script, int top)
    : ScriptIcon(core, script, top)
{
    bounds_.top = top + 2;
    bounds_.bottom = top + 2 + MarkSize;
    updateBoundsFromTimes();
}

ActionScriptIcon::ActionScriptIcon(ObjInputStream& in)
    : ScriptIcon(in)
{
}

int ActionScriptIcon::buildContextMenu(HMENU menu)
{
    ScriptIcon::buildContextMenu(menu);
    return 1;
}

void ActionScriptIcon::draw(TDC& dc, const RECT*, int)
{
    HBRUSH brush = CreateSolidBrush(isSelected() ? RGB(255, 255, 255) : RGB(192, 192, 192));
    dc.FillRect(bounds_, brush);
    DeleteObject(brush);
    draw3dFrame(dc, bounds_, FrameRaised);
}

UINT ActionScriptIcon::getCapabilities()
{
    return 0xF28;
}

void ActionScriptIcon::updateBoundsFromTimes()
{
    spanTimes(false);
    bounds_.right = bounds_.left + MarkSize;
}

void ActionScriptIcon::update(UpdateData* data)
{
    const bool changed = data->kind() == UpdateData::Changed;
    ScriptIcon::update(data);
    if (changed) {
        updateBoundsFromTimes();
        redraw();
    }
}

bool ActionScriptIcon::edit(TWindow* parent, bool quiet)
{
    ScriptIcon::edit(parent, quiet);
    return false;
}
