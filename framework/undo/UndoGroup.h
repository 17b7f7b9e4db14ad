#pragma once
// One user action's undo group, open for the lifetime of the scope: the changes
// recorded meanwhile undo and redo as one step, and an early return or a throw cannot
// leave the group open.

#include "framework/undo/ChangeManager.h"

class UndoGroup {
public:
    UndoGroup()
        : changes_(ChangeManager::instance())
    {
        changes_->beginGroup();
    }
    ~UndoGroup() { changes_->endGroup(); }
    UndoGroup(const UndoGroup&) = delete;
    UndoGroup& operator=(const UndoGroup&) = delete;

private:
    ChangeManager* changes_;
};
