#include "framework/undo/ChangeManager.h"

#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/undo/ChangeGroup.h"

namespace {

// The program's instance, and the one instance() made (owned here). A manager made by
// its constructor elsewhere becomes the instance without being owned here.
ChangeManager* current = nullptr;
std::unique_ptr<ChangeManager> made;

// Counts an undo or redo under way for as long as it runs, a throw included.
class Replaying {
public:
    explicit Replaying(int& count)
        : count_(count)
    {
        ++count_;
    }
    ~Replaying() { --count_; }
    Replaying(const Replaying&) = delete;
    Replaying& operator=(const Replaying&) = delete;

private:
    int& count_;
};

ChangeGroup* outermostGroup(ChangeGroup* group)
{
    while (group && group->parentGroup())
        group = group->parentGroup();
    return group;
}

} // namespace

ChangeManager::ChangeManager()
{
    current = this;
}

ChangeManager::ChangeManager(ObjInputStream& in)
    : Pobject(in)
{
}

ChangeManager::~ChangeManager()
{
    if (current == this)
        current = nullptr;
    if (made.get() == this)
        made.release(); // deleted directly by its user
    clearHistory();
}

void ChangeManager::clearHistory()
{
    openGroup_ = nullptr;
    redoStack_.clear();
    undoStack_.clear();
}

void ChangeManager::write(ObjOutputStream& out)
{
    Pobject::write(out);
    out.writeObject(current);
    out.writeObject(openGroup_);
}

Pobject* ChangeManager::read(ObjInputStream& in)
{
    Pobject::read(in);
    if (ChangeManager* manager = in.readRef<ChangeManager>())
        current = manager;
    // The stacks are never stored, so a group read here belongs to no history: keeping
    // it open would leave a pointer to an object the stream deletes.
    in.readRef<ChangeGroup>();
    openGroup_ = nullptr;
    return this;
}

void ChangeManager::record(Change* change)
{
    if (!change)
        return;
    if (replaying_ > 0) {
        std::unique_ptr<Change> dropped(change);
        return;
    }
    if (openGroup_)
        openGroup_->children().push_back(change);
    else
        undoStack_.push_back(change);
    redoStack_.clear();
}

void ChangeManager::record(std::unique_ptr<Change> change)
{
    record(change.release());
}

std::int32_t ChangeManager::undo()
{
    if (undoStack_.empty())
        return -1;
    Change* change = undoStack_.release(undoStack_.size() - 1);
    redoStack_.push_back(change);
    // Undoing the step being recorded closes its groups: they now lie on the redo stack,
    // which the next record empties.
    if (openGroup_ && outermostGroup(openGroup_) == change)
        openGroup_ = nullptr;
    const Replaying scope(replaying_);
    return change->undo();
}

std::int32_t ChangeManager::redo()
{
    if (redoStack_.empty())
        return -1;
    Change* change = redoStack_.release(redoStack_.size() - 1);
    undoStack_.push_back(change);
    const Replaying scope(replaying_);
    return change->redo();
}

bool ChangeManager::canUndo()
{
    return !undoStack_.empty();
}

bool ChangeManager::canRedo()
{
    return !redoStack_.empty();
}

void ChangeManager::undoDescription(std::string& out)
{
    out.clear();
    if (!undoStack_.empty())
        undoStack_.back()->description(out);
}

void ChangeManager::redoDescription(std::string& out)
{
    out.clear();
    if (!redoStack_.empty())
        redoStack_.back()->description(out);
}

void ChangeManager::beginGroup()
{
    if (replaying_ > 0) {
        ++ignoredGroups_;
        return;
    }
    auto group = std::make_unique<ChangeGroup>();
    ChangeGroup* opened = group.get();
    opened->setParentGroup(openGroup_);
    record(std::move(group));
    openGroup_ = opened;
}

void ChangeManager::endGroup()
{
    if (ignoredGroups_ > 0) {
        --ignoredGroups_;
        return;
    }
    ChangeGroup* group = openGroup_;
    if (!group)
        return; // the history was discarded while the group was open
    ChangeGroup* parent = group->parentGroup();
    openGroup_ = parent;
    if (!group->children().empty())
        return;
    OwnedPtrVector<Change>& holder = parent ? parent->children() : undoStack_;
    const int index = holder.indexOf(group);
    if (index >= 0) {
        std::unique_ptr<Change> removed(holder.release(std::size_t(index)));
    }
}

ChangeManager* ChangeManager::instance()
{
    if (!current)
        made = std::make_unique<ChangeManager>();
    return current;
}

bool ChangeManager::hasInstance()
{
    return current != nullptr;
}

void ChangeManager::discardHistory()
{
    if (current && current != made.get())
        current->clearHistory(); // owned elsewhere: empty it instead
    made.reset();
}
