#pragma once
// The command ids a slate window answers: the editing commands of the menus and tool
// bars, and the range of ids that context menus hand out.

#include "slate/menus/KrMenuContextMgr.h"

enum : unsigned {
    CM_EDITUNDO = 24321,
    CM_EDITCUT = 24322,
    CM_EDITCOPY = 24323,
    CM_EDITPASTE = 24324,
    CM_EDITDELETE = 24325,
    CM_EDITREDO = 24329,
    CM_ALIGNLEFT = 25070,
    CM_ALIGNCENTRE = 25071,
    CM_ALIGNRIGHT = 25072,
    CM_SENDTOBACK = 25500,
    CM_BRINGTOFRONT = 25501,
    CM_GRIDOPTIONS = 25600,
    // Context-menu commands routed back to the core; ids beyond are not.
    CM_SLATEMENUFIRST = KrMenuContextMgr::firstId,
    CM_SLATEMENULAST = KrMenuContextMgr::firstId + 99,
};
