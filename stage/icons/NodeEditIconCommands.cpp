// The node handle's menu and commands. A command that changes the shape lets the actor
// announce it (no undo step); after a model call that announces, only locals are used:
// the announcement may have rebuilt the icons.

#include "stage/icons/NodeEditIcon.h"

#include "framework/helpers/GeometryHelpers.h"
#include "model/actors/NodeShapeActor.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "slate/core/KrSlateCore.h"
#include "slate/menus/PopupMenuItems.h"
#include "stage/core/StageProductionManager.h"
#include "stage/icons/ActorIcon.h"

#include <vector>

namespace {

constexpr int offersNodes = 1;

// The actor's announcement, and the answer of a command that changed it.
int announced(NodeShapeActor* shape)
{
    shape->notifyChanged();
    return IconChanged;
}

// The shape's node handle as the stage has it now, or none.
NodeEditIcon* nodeHandleOf(NodeShapeActor* shape)
{
    // The handle is looked up through the actor and not through this, because an announcement may
    // already have replaced the icon that is running the command. It is expected as the owner's
    // first child; a missing icon, an empty child list or a first child of another class gives
    // none.
    ActorIcon* owner = findActorIcon(shape);
    const OwnedPtrVector<Icon>* kids = owner ? owner->children() : nullptr;
    return kids && !kids->empty() ? dynamic_cast<NodeEditIcon*>((*kids)[0]) : nullptr;
}

// What the start point does with the command: it hands it to the shape's icon.
int passToShapeIcon(KrSlateCore* core, NodeShapeActor* shape, int command)
{
    ActorIcon* owner = findActorIcon(shape);
    return owner ? owner->onCommand(core, command) : IconUnchanged;
}

} // namespace

// Subtracts the owner's absolute origin from the slate's last press: a press at (250, 140) with
// the owner at (200, 100) gives (50, 40). Without a core or an owner the missing term counts as
// zero. The menu and the add-or-delete command both ask here, so both test the same place.
POINT NodeEditIcon::menuPoint()
{
    POINT pressed{0, 0}, origin{0, 0};
    if (KrSlateCore* core = getSlateCore())
        core->getPressPoint(pressed);
    if (IconGroup* owner = getOwner())
        owner->getAbsoluteOrigin(origin);
    return {pressed.x - origin.x, pressed.y - origin.y};
}

// Opening the menu also changes state: the point hit becomes the shape's selected point, and the
// position, curve, straight and insert commands later work on that selection, not on the mouse. A
// miss stores -1, which clears an earlier selection so that none of them can act on a stale point.
int NodeEditIcon::buildContextMenu(HMENU menu)
{
    using namespace NodeCommands;
    lastHitKind_ = 0;
    NodeShapeActor* shape = nodeShape();
    const bool editing = inNodeEditMode();
    if (editing && shape) {
        const POINT at = menuPoint();
        const int hit = hitNode(at.x, at.y);
        if (hit >= 0)
            lastHitKind_ = offersNodes;
        shape->setSelectedPoint(hit);
        redraw();
        if (lastHitKind_ == offersNodes) {
            appendMenuItem(menu, Position, u8"方位节点...");
            // A hit may also be a control point, which gets the position item alone; only a point
            // of kind 1 is a node with neighbours to insert, delete or reshape.
            if (shape->pointKind(hit) == 1) {
                const int node = shape->pointToNode(hit);
                // An open path has no segment before its first node or after its last.
                const bool open = shape->isOpen();
                // With four nodes in an open path, node 0 gets no item for adding before it and
                // node 3 none for adding after it. insertBeside applies the same rule again.
                if (!open || node > 0)
                    appendMenuItem(menu, AddBefore, u8"添加节点前于");
                if (!open || node < shape->nodeCount() - 1)
                    appendMenuItem(menu, AddAfter, u8"添加节点后于");
                appendMenuItem(menu, AddOrDelete, u8"删除节点");
                appendMenuSeparator(menu);
                if (shape->canMakeCurve(node))
                    appendMenuItem(menu, CurveBefore, u8"曲线前于");
                if (shape->canMakeStraight(node))
                    appendMenuItem(menu, StraightBefore, u8"直线前于");
                // A segment is addressed by the node it leads to, so the items for the segment
                // after this node ask about the next node. At -1 no such segment exists and both
                // items are left out.
                const int next = shape->nextNode(node, true);
                if (next != -1) {
                    if (shape->canMakeCurve(next))
                        appendMenuItem(menu, CurveAfter, u8"曲线后于");
                    if (shape->canMakeStraight(next))
                        appendMenuItem(menu, StraightAfter, u8"直线后于");
                }
            }
        } else {
            appendMenuItem(menu, AddOrDelete, u8"添加节点以结束");
        }
    }
    appendMenuItem(menu, EditMode, u8"节点编辑模式", editing ? MenuItemChecked : MenuItemPlain);
    appendMenuSeparator(menu);
    if (lastHitKind_ != offersNodes)
        StartPointIcon::buildContextMenu(menu);
    return 1;
}

int NodeEditIcon::onCommand(KrSlateCore* core, int command)
{
    using namespace NodeCommands;
    NodeShapeActor* shape = nodeShape();
    if (!shape)
        return StartPointIcon::onCommand(core, command);
    switch (command) {
    case EditMode:
        if (StageProductionManager* pm = productionManager())
            pm->setNodeEditMode(!pm->isNodeEditMode());
        return passToShapeIcon(core, shape, command);
    case Position:
        editPointPosition(core, shape);
        return passToShapeIcon(core, shape, command);
    // One command number serves two menu items, so the hit test is repeated to tell them apart.
    // The selection has to be stored before deleteSelectedNode runs, since that method takes its
    // node from the shape's selection.
    case AddOrDelete: {
        const POINT at = menuPoint();
        const int hit = hitNode(at.x, at.y);
        shape->setSelectedPoint(hit);
        lastHitKind_ = hit >= 0 ? offersNodes : 0;
        return hit >= 0 ? deleteSelectedNode(core, shape) : addNodeAtEnd(shape, at);
    }
    case CurveBefore:
    case StraightBefore:
    case CurveAfter:
    case StraightAfter: {
        const int point = shape->getSelectedPoint();
        if (point < 0)
            return IconUnchanged;
        // Turns the After commands into the Before case of the following node, so that one call to
        // makeCurve or makeStraight covers both. The menu offers the After pair only where
        // nextNode finds a node.
        int node = shape->pointToNode(point);
        if (command == CurveAfter || command == StraightAfter)
            node = shape->nextNode(node, true);
        redraw();
        if (command == CurveBefore || command == CurveAfter)
            shape->makeCurve(node);
        else
            shape->makeStraight(node);
        return announced(shape);
    }
    case AddBefore:
    case AddAfter: return insertBeside(shape, command == AddAfter);
    default: return StartPointIcon::onCommand(core, command);
    }
}

// Refuses with a message in two cases: a closed shape of exactly three nodes, and the first or
// last node of any shape. An open path of two nodes therefore keeps both. Both refusals return 0
// and leave the shape as it was.
int NodeEditIcon::deleteSelectedNode(KrSlateCore* core, NodeShapeActor* shape)
{
    const int count = shape->nodeCount();
    const std::string caption = gbText(u8"节点未被删除");
    if (!shape->isOpen() && count == 3) {
        if (core)
            core->messageBox(gbText(u8"一个闭合的形状至少需要三个点。删除一个节点将创建一个仅有两个节点的闭合形状。").c_str(),
                             caption.c_str(), MB_ICONEXCLAMATION);
        return 0;
    }
    const int node = shape->selectedNode();
    // As unsigned values: no selection (-1) counts as out of range.
    if (unsigned(node) > 0u && unsigned(node) < unsigned(count - 1)) {
        redraw();
        return shape->deleteNode(node) ? announced(shape) : 0;
    }
    if (core)
        core->messageBox(gbText(u8"你不能删除开始节点和结束节点").c_str(), caption.c_str(), MB_ICONEXCLAMATION);
    return 0;
}

int NodeEditIcon::addNodeAtEnd(NodeShapeActor* shape, const POINT& at)
{
    selectOnly(true);
    // The menu point is in the owner icon's coordinates; the node's is the actor's.
    const POINT onActor{at.x - bounds_.left, at.y - bounds_.top};
    return shape->addNode(onActor, -1) ? announced(shape) : 0;
}

int NodeEditIcon::editPointPosition(KrSlateCore*, NodeShapeActor* shape)
{
    const int point = shape->getSelectedPoint();
    if (point < 0)
        return IconUnchanged;
    // The pixel points are shared with the list preview, which fits them to its own rectangle.
    // They must be laid out for the stage again before one is read as the dialog's starting value.
    layOut();
    const POINT was = shape->pixelPoints()[std::size_t(point)];
    int x = was.x, y = was.y;
    if (!askTwoValues(u8"输入新的 X 和 Y 方位", u8"", x, u8"从演员左边的像素", y, u8"从演员上边的像素"))
        return IconUnchanged;
    redraw();
    // The dialog works with absolute places but movePoint takes offsets: from (40, 25) to (55, 20)
    // gives dx 15 and dy -5.
    const int dx = x - was.x, dy = y - was.y;
    shape->movePoint(point, &dx, &dy);
    shape->setSelectedPoint(-1);
    // The move may have rebuilt the icons, so the repaint goes to the handle found now, if there
    // is one.
    if (NodeEditIcon* handle = nodeHandleOf(shape))
        handle->redraw();
    return IconChanged;
}

int NodeEditIcon::insertBeside(NodeShapeActor* shape, bool after)
{
    const int point = shape->getSelectedPoint();
    if (point < 0)
        return IconUnchanged;
    const int node = shape->pointToNode(point);
    if (shape->isOpen() && (after ? node == shape->nodeCount() - 1 : node == 0))
        return IconUnchanged;
    const int other = after ? shape->nextNode(node, true) : shape->previousNode(node, true);
    // The midpoint is taken from the shape's own points, not from the pixel points, and is handed
    // back to insertNode in the same units. It is computed before the insertion because this
    // reference looks into the list that the insertion changes.
    const std::vector<POINT>& scaled = shape->points();
    const POINT middle = midPoint(scaled[std::size_t(point)], scaled[std::size_t(shape->nodeToPoint(other))]);
    redraw();
    // The index names the node the new one goes in front of: beside node 1, adding before passes 1
    // and adding after passes 2.
    shape->insertNode(middle.x, middle.y, after ? other : node, true);
    return announced(shape);
}
