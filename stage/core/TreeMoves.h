#pragma once
// Moving an element within the design tree without the removal that detaches the
// actions aimed at it: the parent announces the removal (kind 4), so that icons and
// rows follow, and lets go of the child, whose parent is then none.

class Actor;
class CompositeActor;

// False when the child is not the parent's.
bool takeChildOut(CompositeActor* parent, Actor* child);
