/*
 * Shifts the window origin by the negated group origin and restores the saved one at the end.
 */
#include "slate/core/SpaceTranslator.h"

#include "platform/gdi/Dc.h"
#include "slate/icons/IconGroup.h"

SpaceTranslator::SpaceTranslator(TDC& dc, IconGroup* group, bool absolute)
    : dc_(dc)
    , absolute_(absolute)
    , group_(group)
{
    if (!group_)
        return;
    POINT origin;
    if (absolute_)
        group_->getAbsoluteOrigin(origin);
    else
        group_->getOrigin(origin);
    // A group at (30, 20) takes window origin (0, 0) to (-30, -20), so a child at (0, 0) lands
    // where (30, 20) did.
    dc_.OffsetWindowOrg({-origin.x, -origin.y}, &savedOrigin_);
    shiftedOrigin_ = dc_.GetWindowOrg();
}

SpaceTranslator::~SpaceTranslator()
{
    if (group_)
        dc_.SetWindowOrg(savedOrigin_);
}
