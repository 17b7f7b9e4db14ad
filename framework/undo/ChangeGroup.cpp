/*
 * Holds a list of changes, replays it as one step and streams it after the base part.
 */
#include "framework/undo/ChangeGroup.h"

#include "framework/observers/Subject.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"

ChangeGroup::ChangeGroup(ObjInputStream& in)
    : Change(in)
{
}

void ChangeGroup::write(ObjOutputStream& out)
{
    Change::write(out);
    writePointerArray(out, &children_);
}

Pobject* ChangeGroup::read(ObjInputStream& in)
{
    Change::read(in);
    children_.clear();
    readPointerArray(in, &children_);
    return this;
}

ChangeGroup::~ChangeGroup()
{
    while (!children_.empty()) {
        // The child leaves the vector before it goes, so children_ never keeps a pointer to a
        // deleted change.
        std::unique_ptr<Change> child(children_.release(children_.size() - 1));
        if (auto* subject = dynamic_cast<Subject*>(child.get())) {
            // destroy() does the removal here, so the unique_ptr must let go first or it would
            // delete the child as well.
            child.release();
            subject->destroy();
        }
    }
}

std::int32_t ChangeGroup::undo()
{
    std::int32_t result = 0;
    // With results 0, -1, 0 the third child is not run and -1 is returned; the first child is not
    // rolled back.
    for (std::size_t i = 0; i < children_.size() && result >= 0; ++i)
        result = children_[i]->undo();
    return result;
}

std::int32_t ChangeGroup::redo()
{
    std::int32_t result = 0;
    for (std::size_t i = 0; i < children_.size() && result >= 0; ++i)
        result = children_[i]->redo();
    return result;
}

void ChangeGroup::description(std::string& out)
{
    out.clear();
    std::string previous = "Bet it won't be this!";
    bool first = true;
    for (Change* child : children_) {
        std::string text;
        child->description(text);
        // Only neighbours are compared: A, A, B, A gives "A/B/A".
        if (text == previous)
            continue;
        if (!first)
            out += '/';
        out += text;
        first = false;
        previous = text;
    }
}

ChangeGroup* readChangeGroup(ObjInputStream& in)
{
    return in.readRef<ChangeGroup>();
}
