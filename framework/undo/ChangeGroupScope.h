#pragma once
// One undo step for a scope: opens a group of the program's history on construction and
// closes it on destruction (an empty group disappears), whatever way the scope is left.

#include "framework/undo/ChangeManager.h"

class ChangeGroupScope {
public:
    ChangeGroupScope()
        : changes_(ChangeManager::instance())
    {
        changes_->beginGroup();
    }
    ~ChangeGroupScope() { changes_->endGroup(); }
    ChangeGroupScope(const ChangeGroupScope&) = delete;
    ChangeGroupScope& operator=(const ChangeGroupScope&) = delete;

private:
    ChangeManager* changes_;
};
