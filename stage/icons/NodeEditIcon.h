#pragma once
// The start point of a node shape. Outside node-edit mode it is a plain start point. In
// node-edit mode (the production manager's program-wide switch) it cannot be resized
// and draws no selection frame; while selected it draws the shape's path and its nodes
// by inverting (the first node an "S", the last an "E", the selected node filled, the
// active curve control points with arrows from their nodes), picks a node or active
// control point under the mouse, drags it as an inverted band and moves it on release,
// and its menu adds, deletes, places, curves and straightens nodes. Node edits record
// no undo step; the actor announces them.

#include "stage/icons/StartPointIcon.h"

class NodeShapeActor;
class StageProductionManager;

namespace NodeCommands {
constexpr int AddOrDelete = 23001; // "删除节点" on a node, "添加节点以结束" elsewhere
constexpr int Position = 23002;
constexpr int EditMode = 23017;
constexpr int CurveBefore = 23090;
constexpr int StraightBefore = 23091;
constexpr int CurveAfter = 23092;
constexpr int StraightAfter = 23093;
constexpr int AddBefore = 23094;
constexpr int AddAfter = 23095;
} // namespace NodeCommands

class NodeEditIcon : public StartPointIcon {
public:
    NodeEditIcon(StageSlateCore* slate, NodeShapeActor* actor, ActorIcon* owner);
    explicit NodeEditIcon(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::NodeEditIcon; }
    ~NodeEditIcon() override;
    // In node-edit mode the node items by what lies under the menu point; always the
    // mode item; the start point's menu unless a node or control point was hit.
    int buildContextMenu(HMENU menu) override;
    // The rectangle, at least 1 x 1.
    void getBounds(RECT& rect) override;
    int onCommand(KrSlateCore* core, int command) override;
    void drawSelection(TDC& dc) override;
    int hitHandle(TDC& dc, POINT point) override;
    // Ignored in the slate's pan mode 6. A press on a node of the selected handle selects
    // the point and starts its drag (1); otherwise no point is selected and the start
    // point's click applies.
    int onClick(TDC& dc, const POINT& point, UINT keys) override;
    // With a point selected in node-edit mode: the band from the point before through the
    // moved point to the one after, inverted; the point moved at the end.
    int drawDragFeedback(TDC& dc, const POINT& point, UINT keys, int oldDx, int oldDy, int newDx, int newDy, int flags) override;
    void draw(TDC& dc, const RECT* update, int flag) override;
    UINT getCapabilities() override;
    void setCursorForHandle(const POINT& point) override;
    std::string getClassName() override { return "NodeEditIcon"; }

    // Added, in slot order. (x, y) in the owner icon's coordinates: the point index of
    // the active control point or, failing that, the node whose ±3 square holds it; -1.
    virtual int hitNode(int x, int y);
    // No segment is ever hit.
    virtual int hitSegment(int x, int y);

    NodeShapeActor* nodeShape();
    // What the last menu was opened on: 0 no point, 1 a node or control point.
    int lastHitKind() const { return lastHitKind_; }

private:
    bool inNodeEditMode();
    StageProductionManager* productionManager();
    // The slate's last press, in the owner icon's coordinates.
    POINT menuPoint();
    // The point's place after the design size's layout, relative to the actor.
    void layOut();
    void drawNodes(TDC& dc);
    int deleteSelectedNode(KrSlateCore* core, NodeShapeActor* shape);
    int addNodeAtEnd(NodeShapeActor* shape, const POINT& at);
    int editPointPosition(KrSlateCore* core, NodeShapeActor* shape);
    int insertBeside(NodeShapeActor* shape, bool after);

    int lastHitKind_ = 0;
};
