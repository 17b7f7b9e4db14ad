/*
 * Unhooks a child from its parent's list; observers hear of it while the child is still listed and
 * still has its parent.
 */
#include "stage/core/TreeMoves.h"

#include "framework/observers/UpdateData.h"
#include "model/tree/CompositeActor.h"

bool takeChildOut(CompositeActor* parent, Actor* child)
{
    const int index = parent && child ? parent->children().indexOf(child) : -1;
    if (index < 0)
        return false;
    UpdateData removed(child, UpdateData::Removed);
    parent->notify(&removed);
    parent->children().release(std::size_t(parent->children().indexOf(child)));
    child->setParent(nullptr);
    return true;
}
