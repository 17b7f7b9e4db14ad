// The stage core's grouping, ungrouping and drawing-order commands.

#include "stage/core/StageSlateCore.h"

#include "framework/observers/Modified.h"
#include "framework/undo/ChangeManager.h"
#include "model/tree/GroupActor.h"
#include "model/tree/Layer.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "stage/core/TreeMoves.h"
#include "stage/icons/GroupActorIcon.h"
#include "stage/icons/LayerIcon.h"

#include <algorithm>

namespace {

bool anyLayer(const std::vector<Icon*>& icons)
{
    return std::any_of(icons.begin(), icons.end(), [](Icon* icon) { return dynamic_cast<LayerIcon*>(icon); });
}

// The actor icon a selected icon stands for: itself, or the actor that owns a handle.
ActorIcon* actorIconOf(Icon* icon)
{
    // The walk starts at the icon itself and climbs through the owners, so the nearest actor icon
    // wins.
    for (Icon* at = icon; at; at = at->getOwner())
        if (auto* actorIcon = dynamic_cast<ActorIcon*>(at))
            return actorIcon;
    return nullptr;
}

// Moves the item at from to the place to (clamped to the list) in place.
template <class T>
void moveWithin(OwnedPtrVector<T>& list, std::size_t from, std::size_t to)
{
    // The release shortens the list first, so the target counts places in the shortened list. With
    // A B C D, moving from 1 to 2 leaves A C D, and B goes in at 2: A C B D. A target of 4 is
    // clamped to 3, the end.
    T* item = list.release(from);
    list.insert(std::min(to, list.size()), item);
}

} // namespace

// Collects in the order of the layer's children, not in the order of selection, so a group keeps
// the actors' order among themselves. A null layer or one without children gives an empty list
// with complete still true; complete turns false only when a selected child is not an actor icon,
// and the list is then partial.
std::vector<Actor*> StageSlateCore::selectedActorsOf(IconGroup* layer, bool& complete)
{
    std::vector<Actor*> actors;
    complete = true;
    if (!layer || !layer->children())
        return actors;
    for (Icon* child : *layer->children()) {
        if (!child->isSelected())
            continue;
        auto* icon = dynamic_cast<ActorIcon*>(child);
        if (!icon) {
            messageBox(gbText(u8"非演员组合").c_str(), gbText(u8"程序错误").c_str(), MB_OK | MB_TASKMODAL);
            complete = false;
            break;
        }
        // An actor is listed once even if several selected icons stand for it; otherwise the
        // grouping would take it out of its parent twice.
        if (Actor* actor = icon->getActor(); actor && std::find(actors.begin(), actors.end(), actor) == actors.end())
            actors.push_back(actor);
    }
    return actors;
}

// Checks the whole selection before changing anything, so each refusal leaves the tree as it was.
// Then it computes the joint rectangle, creates a group of that size, moves the actors into it
// with positions relative to its corner, and appends the group to the layer.
void StageSlateCore::groupActors()
{
    // A copy of the selection, so the checks run over a fixed list.
    const std::vector<Icon*> selected = selection_.selected();
    if (selected.empty() || anyLayer(selected)) {
        messageBox(gbText(u8"没有选择演员").c_str(), gbText(u8"不能组合").c_str(), MB_OK);
        return;
    }
    IconGroup* owner = nullptr;
    for (std::size_t i = 0; i < selected.size(); ++i) {
        // Selected handles are refused here, not traced back to their actor as reorderSelected
        // does.
        if (!dynamic_cast<ActorIcon*>(selected[i])) {
            messageBox(gbText(u8"你只能在一个或多个完整的演员上执行组合操作，而不是在它们单个的路点上。\n"
                              u8"即使你可能选择了部分完整的演员，一个路点图标可能也被选择——在每个角上显示的正方形，"
                              u8"在空白处点击取消选择并重试。\n"
                              u8"要选择一个完整的演员则按下 Ctrl 键并在它的任一个路点上点击。\n"
                              u8"有用的提示——选择多个演员：\n"
                              u8"你可按下 Shift 和 Ctrl 键并在演员上点击来选择多个演员。\n")
                           .c_str(),
                       gbText(u8"选择整个演员").c_str(), MB_OK | MB_TASKMODAL);
            return;
        }
        // Actors inside a group have no layer icon as owner: refused as from another layer.
        if ((i > 0 && selected[i]->getOwner() != owner) || !dynamic_cast<LayerIcon*>(selected[i]->getOwner())) {
            messageBox(gbText(u8"要组合的演员必须全部都属于同一层。\n\n请重新选择仅属于相同层的演员。").c_str(),
                       gbText(u8"演员选择自不同的层").c_str(), MB_OK | MB_TASKMODAL);
            return;
        }
        owner = selected[i]->getOwner();
    }
    // The loop ran at least once and accepted only layer icons as owner, so the static cast holds.
    auto* layerIcon = static_cast<LayerIcon*>(owner);
    auto* layer = dynamic_cast<Layer*>(layerIcon->getActor());
    if (!layer || !layerIcon->children())
        return;

    bool complete = true;
    const std::vector<Actor*> actors = selectedActorsOf(layerIcon, complete);
    // After the program error no group is made, not even an empty one.
    if (!complete || actors.empty())
        return;

    RECT joint{0, 0, 0, 0};
    for (Actor* actor : actors) {
        RECT bounds;
        actor->getBounds(bounds, false);
        // An empty rectangle marks that nothing is joined yet, and the next bounds replace it, so
        // the initial zeros do not pull the group to the origin. Bounds 10,20,50,60 and
        // 30,10,90,40 join to 10,10,90,60, which gives a group at 10,10 of size 80 by 50.
        if (joint.left >= joint.right || joint.top >= joint.bottom) {
            joint = bounds;
        } else {
            joint.left = std::min(joint.left, bounds.left);
            joint.top = std::min(joint.top, bounds.top);
            joint.right = std::max(joint.right, bounds.right);
            joint.bottom = std::max(joint.bottom, bounds.bottom);
        }
    }
    auto* group = new GroupActor();
    group->setPosition(joint.left, joint.top, Actor::Record, false);
    group->setSize(joint.right - joint.left, joint.bottom - joint.top, Actor::Record);
    group->beginUpdate(true);
    for (Actor* actor : actors) {
        // Taken out, not removed: the actions aimed at the actor keep it.
        takeChildOut(actor->getParent(), actor);
        int x = 0, y = 0;
        actor->getPosition(x, y);
        // Turns the position into one relative to the group's corner: with the corner at 10,10, an
        // actor at 30,10 gets 20,0.
        actor->setPosition(x - joint.left, y - joint.top, Actor::Store, true);
        actor->resetScripts();
        group->appendChild(actor);
    }
    group->beginUpdate(false);
    // The group joins the layer only once it is filled, so the layer receives it with its children
    // in place.
    layer->appendChild(group);
    // Stays last, so that it also covers what the calls above may have put into the history.
    ChangeManager::discardHistory();
}

// The group icon does the work through its own Ungroup command; this method only makes sure that
// exactly one icon is selected and that it is a group. The two refusals share their text and
// differ in the title.
void StageSlateCore::ungroupActor()
{
    if (selection_.count() == 1) {
        Icon* only = firstSelectedIcon();
        if (dynamic_cast<GroupActorIcon*>(only)) {
            only->onCommand(this, ActorCommands::Ungroup);
            return;
        }
        messageBox(gbText(u8"你必须选择一个组合").c_str(), gbText(u8"选择的不是一个组合").c_str(), MB_OK);
        return;
    }
    messageBox(gbText(u8"你必须选择一个组合").c_str(), gbText(u8"无效的选择对取消组合操作").c_str(), MB_OK);
}

// Drawing order lives in two lists, the parent's actors and the owner icon's children, and both
// must be moved alike or the slate would show another order than the model. The end of the list is
// the top. Only the first selected icon counts, and a handle stands for its actor.
void StageSlateCore::reorderSelected(int step)
{
    Icon* first = firstSelectedIcon();
    if (!first || dynamic_cast<LayerIcon*>(first))
        return;
    ActorIcon* icon = actorIconOf(first);
    Actor* actor = icon ? icon->getActor() : nullptr;
    CompositeActor* parent = actor ? actor->getParent() : nullptr;
    IconGroup* owner = icon->getOwner();
    OwnedPtrVector<Icon>* icons = owner ? owner->children() : nullptr;
    if (!parent || !icons)
        return;
    OwnedPtrVector<Actor>& actors = parent->children();
    const int i = actors.indexOf(actor);
    const int at = icons->indexOf(icon);
    // Both places are looked up before either list changes, so an actor or icon that is not found
    // leaves both untouched.
    if (i < 0 || at < 0)
        return;
    std::size_t to = 0;
    switch (step) {
    case ToTop: to = actors.size() - 1; break;
    case ToBottom: to = 0; break;
    case UpOne:
        // Already on top: returning here avoids marking the document modified for nothing.
        if (std::size_t(i) + 1 >= actors.size())
            return;
        to = std::size_t(i) + 1;
        break;
    default:
        // Tested as a signed number, because index 0 minus one would wrap to a huge value as
        // size_t.
        if (i - 1 < 0)
            return;
        to = std::size_t(i) - 1;
        break;
    }
    moveWithin(actors, std::size_t(i), to);
    setModified(true);
    // For the top, the icon list's own length is used and clamped to its end. The other steps
    // reuse the actor's target, which relies on the icons lying in the same order as the actors.
    moveWithin(*icons, std::size_t(at), step == ToTop ? icons->size() : to);
    icon->redraw();
}

void StageSlateCore::bringToTop() { reorderSelected(ToTop); }
void StageSlateCore::sendToBottom() { reorderSelected(ToBottom); }
void StageSlateCore::moveUpOne() { reorderSelected(UpOne); }
void StageSlateCore::moveDownOne() { reorderSelected(DownOne); }
