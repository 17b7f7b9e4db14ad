// The node handle: its hits, cursor and bounds, its menus by what lies under the menu
// point, deleting and adding nodes, the point drag as an inverted band, its drawing in
// and out of node-edit mode, and the mode item.

#include "StageMenuSupport.h"
#include "StageTestSupport.h"

#include "dialogs/UserInputDlg.h"
#include "model/styles/FillStyle.h"
#include "model/styles/LineStyle.h"
#include "framework/observers/IObserver.h"
#include "framework/observers/Subject.h"
#include "framework/observers/UpdateData.h"
#include "platform/win32/Cursor.h"
#include "slate/core/SlateGlobals.h"
#include "stage/icons/NodeEditIcon.h"
#include "stage/icons/NodeShapeActorIcon.h"

#include <algorithm>

namespace {

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);

class NodeEdit : public StageFixture {
protected:
    NodeEdit()
    {
        RECT page{0, 0, 640, 480};
        core().setPageRect(page, true);
        scene()->setBackgroundColour(white);
        manager.setNodeEditMode(true);
    }
    // A shape at (100, 100) of 100 x 100 through straight nodes at the pixels given in
    // its box (spanning it).
    NodeShapeActor* shapeOf(std::vector<POINT> nodes, bool open = false)
    {
        for (Actor* old : std::vector<Actor*>(shapes))
            mainLayer()->deleteChild(old);
        shapes.clear();
        NodeShapeActor* shape = placeNodeShape(100, 100, 100, 100, open);
        shape->setPoints(nodes.data(), int(nodes.size()));
        shape->updatePixelPoints(100, 100, true, true);
        shape->setSelectedPoint(-1);
        core().rebuildFromCurrentScene();
        shapes.push_back(shape);
        return shape;
    }
    std::vector<Actor*> shapes;
    NodeShapeActor* square() { return shapeOf({{0, 0}, {100, 0}, {100, 100}, {0, 100}}); }
    NodeEditIcon* handleOf(Actor* actor) { return dynamic_cast<NodeEditIcon*>((*iconOf(actor)->children())[0]); }
    // A point's place on the stage (the shape lies at 100, 100 at its design size).
    POINT onStage(NodeShapeActor* shape, int point)
    {
        const POINT p = shape->pixelPoints()[std::size_t(point)];
        return {100 + p.x, 100 + p.y};
    }
    void selectHandle(NodeShapeActor* shape) { core().selection().clear(nullptr), core().selection().select(handleOf(shape), true); }
    void paint() { core().paintContents(services.dc(), true, RECT{0, 0, services.width, services.height}); }
    // The menu a right-click at the stage point shows, as texts; a chosen command runs.
    std::vector<std::string> menuAt(POINT p, UINT choice = 0)
    {
        PopupMenuRecorder menus;
        if (choice)
            menus.choose(choice);
        core().EvRButtonDown(0, p);
        // The window hands a chosen command back to its core.
        if (!menus.delivered().empty())
            core().menuCommand(int(menus.delivered().back().command));
        return menus.shown().empty() ? std::vector<std::string>{} : menuItems(menus.shown().back().request.menu);
    }
    // A point a little inside the shape's box from a point on its edge, within its square.
    static POINT inward(POINT p) { return {p.x + (p.x >= 150 ? -2 : 2), p.y + (p.y >= 150 ? -2 : 2)}; }
};

TEST_F(NodeEdit, NodesAndActiveControlPointsAreHitWithinTheirSquares)
{
    NodeShapeActor* shape = shapeOf({{0, 0}, {100, 0}, {60, 60}, {0, 100}});
    NodeEditIcon* handle = handleOf(shape);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->getClassName(), "NodeEditIcon");
    EXPECT_EQ(iconOf(shape)->getClassName(), "NodeShapeActorIcon");
    const POINT node = shape->pixelPoints()[6];
    ASSERT_EQ(node, (POINT{60, 60}));
    struct Case {
        int dx, dy, hit;
    } cases[] = {{0, 0, 6}, {-3, -3, 6}, {2, 2, 6}, {3, 0, -1}, {0, 3, -1}, {-4, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(handle->hitNode(node.x + c.dx, node.y + c.dy), c.hit) << c.dx << "," << c.dy;

    // The curve into node 2 has control points 4 and 5; they count only while node 1,
    // 2 or 3 is selected, and then before the nodes.
    shape->makeCurve(2);
    shape->setSelectedPoint(-1);
    const POINT control = shape->pixelPoints()[5];
    EXPECT_EQ(handle->hitNode(control.x, control.y), -1) << "no node selected";
    shape->setSelectedPoint(9);
    EXPECT_EQ(handle->hitNode(control.x, control.y), 5);
    EXPECT_EQ(handle->hitSegment(control.x, control.y), -1);

    // Over a hit the node cursor, elsewhere the slate's.
    handle->setCursorForHandle(node);
    EXPECT_EQ(GetCursor(), LoadCursor(programInstance(), 30005));
    handle->setCursorForHandle({30, 80});
    EXPECT_NE(GetCursor(), LoadCursor(programInstance(), 30005));

    // In node-edit mode no resize handles; out of it the start point's.
    EXPECT_EQ(handle->getCapabilities(), 0xF68u);
    EXPECT_EQ(handle->hitHandle(services.dc(), {0, 0}), 0);
    manager.setNodeEditMode(false);
    EXPECT_EQ(handle->getCapabilities(), 0xF69u);

    // A shape of no width still has a handle a pixel wide.
    NodeShapeActor* flat = placeNodeShape(300, 100, 0, 40);
    RECT r;
    handleOf(flat)->getBounds(r);
    EXPECT_EQ(r.right - r.left, 1);
    EXPECT_EQ(r.bottom - r.top, 40);
}

TEST_F(NodeEdit, TheMenuOffersWhatTheHitPointAllows)
{
    const std::vector<std::string> tail = {"节点编辑模式 [x]", "-"};
    auto join = [](std::vector<std::string> head, const std::vector<std::string>& more) {
        head.insert(head.end(), more.begin(), more.end());
        return head;
    };
    // A closed shape's middle node: everything.
    NodeShapeActor* closed = square();
    selectHandle(closed);
    EXPECT_EQ(menuAt(inward(onStage(closed, 3))),
              join({"方位节点...", "添加节点前于", "添加节点后于", "删除节点", "-", "曲线前于", "曲线后于"}, tail));
    EXPECT_EQ(closed->getSelectedPoint(), 3);
    EXPECT_EQ(handleOf(closed)->lastHitKind(), 1);
    // Its first node too: the closing segment exists.
    EXPECT_EQ(menuAt(inward(onStage(closed, 0))),
              join({"方位节点...", "添加节点前于", "添加节点后于", "删除节点", "-", "曲线前于", "曲线后于"}, tail));

    // An open path has nothing before its first node and after its last.
    NodeShapeActor* open = shapeOf({{0, 0}, {50, 100}, {100, 0}}, true);
    selectHandle(open);
    EXPECT_EQ(menuAt(inward(onStage(open, 0))), join({"方位节点...", "添加节点后于", "删除节点", "-", "曲线后于"}, tail));
    EXPECT_EQ(menuAt(inward(onStage(open, 6))), join({"方位节点...", "添加节点前于", "删除节点", "-", "曲线前于"}, tail));
    open->makeCurve(1);
    EXPECT_EQ(menuAt(inward(onStage(open, 3))),
              join({"方位节点...", "添加节点前于", "添加节点后于", "删除节点", "-", "直线前于", "曲线后于"}, tail));

    // A control point: only its position.
    const POINT control = onStage(open, 2);
    EXPECT_EQ(menuAt(control), join({"方位节点..."}, tail));
    EXPECT_EQ(open->getSelectedPoint(), 2);

    // Empty room in the handle: a node at the end, then the start point's menu.
    const std::vector<std::string> empty = menuAt({180, 180});
    ASSERT_GE(empty.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(empty.begin(), empty.begin() + 6),
              (std::vector<std::string>{"添加节点以结束", "节点编辑模式 [x]", "-", "添加路点", "-", "方位..."}));
    EXPECT_EQ(open->getSelectedPoint(), -1);
    EXPECT_EQ(handleOf(open)->lastHitKind(), 0);

    // Outside node-edit mode: the mode item unchecked, then the start point's menu.
    manager.setNodeEditMode(false);
    const std::vector<std::string> plain = menuAt(inward(onStage(open, 3)));
    ASSERT_GE(plain.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(plain.begin(), plain.begin() + 4),
              (std::vector<std::string>{"节点编辑模式", "-", "添加路点", "-"}));
}

TEST_F(NodeEdit, OnlyMiddleNodesAreDeletedAndAClosedShapeKeepsThree)
{
    struct Case {
        int nodes;
        int point;
        int result;
        const char* message;
    } cases[] = {
        {3, 3, 0, "一个闭合的形状至少需要三个点。删除一个节点将创建一个仅有两个节点的闭合形状。"},
        {4, 6, 1, nullptr},
        {4, 0, 0, "你不能删除开始节点和结束节点"},
        {4, 9, 0, "你不能删除开始节点和结束节点"},
    };
    for (const Case& c : cases) {
        ChangeManager::discardHistory();
        std::vector<POINT> nodes = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
        nodes.resize(std::size_t(c.nodes));
        NodeShapeActor* shape = shapeOf(nodes);
        selectHandle(shape);
        const std::size_t shown = boxes.calls().size();
        const POINT at = inward(onStage(shape, c.point));
        menuAt(at);
        EXPECT_EQ(handleOf(shape)->onCommand(&core(), NodeCommands::AddOrDelete), c.result) << c.nodes << " " << c.point;
        EXPECT_EQ(shape->nodeCount(), c.result == 1 ? c.nodes - 1 : c.nodes);
        if (c.message) {
            ASSERT_EQ(boxes.calls().size(), shown + 1);
            EXPECT_EQ(boxes.calls().back().utf8Text(), c.message);
            EXPECT_EQ(boxes.calls().back().utf8Caption(), "节点未被删除");
            EXPECT_EQ(boxes.calls().back().type & 0xF0u, 0x30u);
        } else {
            EXPECT_EQ(boxes.calls().size(), shown);
            EXPECT_EQ(shape->pixelPoints()[6], (POINT{0, 100})) << "node 3 took its place";
        }
        EXPECT_FALSE(ChangeManager::instance()->canUndo()) << "no undo step";
    }
}

TEST_F(NodeEdit, ANodeAddedAtTheEndLandsWhereTheMenuWasOpened)
{
    NodeShapeActor* shape = square();
    selectHandle(shape);
    setModified(false);
    // Chosen from the menu opened at (150, 170): 50, 70 into the actor at (100, 100).
    menuAt({150, 170}, NodeCommands::AddOrDelete);
    ASSERT_EQ(shape->nodeCount(), 5);
    EXPECT_EQ(shape->pixelPoints()[12], (POINT{50, 70}));
    int x = 0, y = 0;
    shape->getPosition(x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100);
    EXPECT_TRUE(handleOf(shape)->isSelected());
    EXPECT_TRUE(isModified()) << "the actor announced";
    EXPECT_FALSE(ChangeManager::instance()->canUndo());

    // Inserting beside a node puts the new one halfway along the segment.
    menuAt(inward(onStage(shape, 3)), NodeCommands::AddAfter);
    ASSERT_EQ(shape->nodeCount(), 6);
    EXPECT_EQ(shape->pixelPoints()[6], (POINT{100, 50}));
    menuAt(inward(onStage(shape, 3)), NodeCommands::CurveAfter);
    EXPECT_TRUE(shape->getNodeFlags(2) & NodeFlags::Curve);

    // "方位节点..." shows the point's place in the actor and moves it there.
    std::string shown;
    dialogs.answer([&](DialogTester& t) {
        shown = t.text(UserInputDlg::FirstId) + "," + t.text(UserInputDlg::SecondId);
        t.setText(UserInputDlg::FirstId, "80");
        t.setText(UserInputDlg::SecondId, "20");
        t.press(IDOK);
    });
    menuAt(inward(onStage(shape, 3)), NodeCommands::Position);
    EXPECT_EQ(shown, "100,0");
    EXPECT_EQ(shape->pixelPoints()[3], (POINT{80, 20}));
    EXPECT_EQ(shape->getSelectedPoint(), -1);
    EXPECT_FALSE(ChangeManager::instance()->canUndo());
}

// Rebuilds the stage whenever its shape announces a change, as a rebuild of the scene
// would: the icons that ran the command are gone when the model call returns.
class Rebuilder : public IObserver {
public:
    Rebuilder(StageSlateCore& core, Subject* shape)
        : core_(core)
        , shape_(shape)
    {
        shape->attach(this);
    }
    ~Rebuilder() override { shape_->detach(this); }
    void update(UpdateData* data) override
    {
        if (data->kind() == UpdateData::Changed)
            core_.rebuildFromCurrentScene(), ++rebuilds;
    }
    Subject* getSubject() override { return shape_; }
    int rebuilds = 0;

private:
    StageSlateCore& core_;
    Subject* shape_;
};

TEST_F(NodeEdit, CommandsUseOnlyLocalsOnceTheIconsAreRebuilt)
{
    NodeShapeActor* shape = square();
    Rebuilder rebuilder(core(), shape);
    dialogs.answer([](DialogTester& t) {
        t.setText(UserInputDlg::FirstId, "90");
        t.press(IDOK);
    });
    const int commands[] = {NodeCommands::CurveBefore, NodeCommands::AddAfter, NodeCommands::Position, NodeCommands::AddOrDelete,
                            NodeCommands::EditMode};
    for (int command : commands) {
        selectHandle(shape);
        menuAt(inward(onStage(shape, 3)));
        ASSERT_EQ(shape->getSelectedPoint(), 3);
        const int before = rebuilder.rebuilds;
        handleOf(shape)->onCommand(&core(), command);
        EXPECT_GT(rebuilder.rebuilds, before) << command;
        if (command == NodeCommands::Position)
            EXPECT_EQ(shape->pixelPoints()[3].x, 90);
    }
    EXPECT_EQ(shape->nodeCount(), 4) << "one added, one deleted";
}

TEST_F(NodeEdit, ADraggedPointShowsAnInvertedBandAndMovesOnRelease)
{
    NodeShapeActor* shape = square();
    selectHandle(shape);
    const POINT node = onStage(shape, 3); // (200, 100)
    core().setPanMode(6);
    press(core(), node.x - 2, node.y + 2);
    EXPECT_EQ(shape->getSelectedPoint(), -1) << "the slate's mode 6 leaves the click";
    release(core(), node.x - 2, node.y + 2);
    core().setPanMode(0);
    selectHandle(shape);

    paint();
    press(core(), node.x - 2, node.y + 2);
    ASSERT_EQ(shape->getSelectedPoint(), 3);
    ASSERT_TRUE(handleOf(shape)->isSelected());
    paint();
    const std::vector<COLORREF> before = services.screenPixels();
    // The band runs from the point before (2) through the moved node to the one after (4).
    const int shown = services.drawingsShown;
    moveTo(core(), node.x - 22, node.y + 17);
    EXPECT_NE(services.screenPixels(), before);
    EXPECT_GT(services.drawingsShown, shown) << "put on the screen as the mouse moves";
    EXPECT_EQ(services.devicePixel(node.x - 20, node.y + 15), black);
    moveTo(core(), node.x - 42, node.y + 32);
    EXPECT_EQ(services.devicePixel(node.x - 20, node.y + 15), white) << "the old band erased";
    EXPECT_EQ(services.devicePixel(node.x - 40, node.y + 30), black);
    release(core(), node.x - 42, node.y + 32);
    EXPECT_EQ(services.screenPixels(), before) << "no band left";
    EXPECT_EQ(shape->pixelPoints()[3], (POINT{60, 30}));
    int x = 0, y = 0;
    shape->getPosition(x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100);
    EXPECT_FALSE(ChangeManager::instance()->canUndo()) << "no undo step";
}

TEST_F(NodeEdit, TheSelectedHandleDrawsTheShapeInsteadExceptInPlayAndInAGroup)
{
    NodeShapeActor* shape = square();
    shape->setLine(nullptr);
    shape->setFill(new SolidFill(RGB(255, 0, 0)));
    shape->notifyChanged();
    paint();
    EXPECT_EQ(services.devicePixel(150, 150), RGB(255, 0, 0)) << "drawn by its icon";
    selectHandle(shape);
    paint();
    EXPECT_EQ(services.devicePixel(150, 150), white) << "the handle shows it alone";
    EXPECT_EQ(services.devicePixel(150, 100), black) << "its path, inverted";
    EXPECT_EQ(services.devicePixel(200, 150), black);
    // The first node's "S" and the last's "E", the middle nodes' squares.
    EXPECT_EQ(services.devicePixel(97, 97), black);
    EXPECT_EQ(services.devicePixel(97, 100), black);
    EXPECT_EQ(services.devicePixel(97, 102), white) << "no square on the first node";
    EXPECT_EQ(services.devicePixel(202, 102), black);
    manager.setPlaying(true);
    paint();
    EXPECT_EQ(services.devicePixel(150, 150), RGB(255, 0, 0)) << "in play the icon draws it";
    EXPECT_EQ(services.devicePixel(202, 102), white) << "and the handle nothing";
    manager.setPlaying(false);

    // In a group the handle marks nothing and the shape stays drawn.
    mainLayer()->deleteChild(shape);
    shapes.clear();
    auto* group = new GroupActor();
    auto* inner = new NodeShapeActor(RGB(0, 0, 255), 300, 100, 100, 100, false);
    for (POINT p : std::vector<POINT>{{0, 0}, {100, 0}, {100, 100}, {0, 100}})
        inner->addNode(p, -1);
    inner->setLine(nullptr);
    group->appendChild(inner);
    mainLayer()->appendChild(group);
    core().rebuildFromCurrentScene();
    Icon* innerHandle = nullptr;
    for (Icon* icon : *dynamic_cast<IconGroup*>((*iconOf(group)->children())[0])->children())
        if (auto* part = dynamic_cast<ActorIcon*>(icon); part && part->getActor() == inner)
            innerHandle = (*part->children())[0];
    ASSERT_NE(dynamic_cast<NodeEditIcon*>(innerHandle), nullptr);
    core().selection().clear(nullptr);
    paint();
    const std::vector<COLORREF> unselected = services.screenPixels();
    EXPECT_NE(std::count(unselected.begin(), unselected.end(), RGB(0, 0, 255)), 0);
    core().selection().select(innerHandle, true);
    paint();
    EXPECT_EQ(services.screenPixels(), unselected) << "no marks, the shape still drawn";
}

TEST_F(NodeEdit, TheModeItemSwitchesTheModeAndTheShapeAnnounces)
{
    NodeShapeActor* shape = square();
    NodeEditIcon* handle = handleOf(shape);
    setModified(false);
    handle->onCommand(&core(), NodeCommands::EditMode);
    EXPECT_FALSE(manager.isNodeEditMode());
    EXPECT_TRUE(isModified());
    EXPECT_EQ(menuOf(handleOf(shape))[0], "节点编辑模式");
    handleOf(shape)->onCommand(&core(), NodeCommands::EditMode);
    EXPECT_TRUE(manager.isNodeEditMode());
    EXPECT_EQ(iconOf(shape)->onCommand(&core(), NodeCommands::AddOrDelete), IconUnchanged) << "the shape's icon leaves 23001";
    // However the mode changes (the tool bar too), the whole stage is painted again.
    const int invalidated = services.invalidatedAll;
    manager.setNodeEditMode(false);
    EXPECT_EQ(services.invalidatedAll, invalidated + 1);
    manager.setNodeEditMode(false);
    EXPECT_EQ(services.invalidatedAll, invalidated + 1) << "unchanged";
}

} // namespace
