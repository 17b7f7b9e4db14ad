/*
 * Puts the path script's waypoint index on its bar as text; TargetedScriptIcon::draw calls
 * drawValueLabel once the body is filled, and dragging and editing are inherited unchanged.
 */
#include "sequencer/icons/PathScriptIcon.h"

#include "framework/ObjectFactory.h"
#include "model/scripts/PathScript.h"

#include <string>

TAVU_REGISTER_CLASS(PathScriptIcon)

PathScriptIcon::PathScriptIcon(KrSlateCore* core, Script* script, int top)
    : TargetedScriptIcon(core, script, top)
{
}

PathScriptIcon::PathScriptIcon(ObjInputStream& in)
    : TargetedScriptIcon(in)
{
}

void PathScriptIcon::drawValueLabel(TDC& dc)
{
    if (auto* path = dynamic_cast<PathScript*>(getScript()))
        drawLabelText(dc, std::to_string(path->getWaypointIndex()));
}
