#pragma once
// The program's one undo history: an undo and a redo stack of changes it owns, and the
// group that edits are recorded into while one is open. Deleting the manager clears the
// whole history.

#include "framework/OwnedPtrVector.h"
#include "framework/streams/Pobject.h"

#include <cstdint>
#include <memory>
#include <string>

class Change;
class ChangeGroup;

class ChangeManager : public Pobject {
public:
    // Becomes the program's instance.
    ChangeManager();
    explicit ChangeManager(ObjInputStream& in);
    ChangeManager(const ChangeManager&) = delete;
    ChangeManager& operator=(const ChangeManager&) = delete;

    ClassId classId() const override { return ClassIds::ChangeManager; }
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    // Deletes every change on both stacks and stops being the instance.
    ~ChangeManager() override;
    // Takes ownership of change: into the open group, or onto the undo stack. Empties
    // the redo stack. While a change is being undone or redone, what it causes is no
    // step of its own: the change is deleted and the history stays as it is.
    virtual void record(Change* change);
    // -1 when there is nothing to undo; otherwise the change's result (it has moved to
    // the redo stack even when it failed).
    virtual std::int32_t undo();
    virtual std::int32_t redo();
    virtual bool canUndo();
    virtual bool canRedo();
    // The top change's description, or the empty text.
    virtual void undoDescription(std::string& out);
    virtual void redoDescription(std::string& out);
    // Records a new group (inside the open one, if any) and opens it; nothing while a
    // change is being undone or redone.
    virtual void beginGroup();
    // Closes the open group, taking it out of the history when it stayed empty. Does
    // nothing when no group is open.
    virtual void endGroup();

    void record(std::unique_ptr<Change> change);
    ChangeGroup* openGroup() const { return openGroup_; }

    // The program's manager, made empty when there is none.
    static ChangeManager* instance();
    static bool hasInstance();
    // Deletes the instance, clearing the whole history; the next instance() is empty.
    static void discardHistory();

private:
    void clearHistory();

    OwnedPtrVector<Change> undoStack_{true}; // top at the end
    OwnedPtrVector<Change> redoStack_{true};
    ChangeGroup* openGroup_ = nullptr; // not owned: it lies inside the history
    int replaying_ = 0;      // undo or redo calls under way
    int ignoredGroups_ = 0;  // groups begun while replaying, not yet ended
};
