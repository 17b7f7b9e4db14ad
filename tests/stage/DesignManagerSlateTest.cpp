// The scene manager's list: its rows, their drawing, the selection feedback to the
// stage, the row menus and their commands, the toggles and drag and drop.

#include "StageTestSupport.h"

#include "model/scripts/ActionScript.h"
#include "platform/owl/InputDialog.h"
#include "platform/win32/SysColors.h"
#include "slate/core/DragData.h"
#include "slate/menus/KrMenu.h"
#include "stage/manager/DesignElementToggleButton.h"
#include "stage/manager/DesignManagerSlate.h"
#include "stage/manager/LayerStateIcon.h"
#include "stage/manager/SceneStateIcon.h"

namespace {

// Two scenes; the first holds a layer with a layer inside, beside its main layer.
class SceneRows : public StageFixture {
protected:
    // Builds the model first and the list last. The tests address rows by number: 0 is the first
    // scene, 1 its main layer, 2 outer, 3 inner, 4 sibling, 5 the second scene and 6 that scene's
    // main layer.
    SceneRows()
    {
        Production* production = manager.getProduction();
        outer = new Layer();
        outer->setName("outer");
        inner = new Layer();
        inner->setName("inner");
        sibling = new Layer();
        sibling->setName("sibling");
        mainLayer()->appendChild(outer);
        mainLayer()->appendChild(sibling);
        outer->appendChild(inner);
        second = new Scene(production);
        second->setName("second");
        // Index -1 puts the scene after the existing one, which is why its rows come last.
        production->insertScene(second, -1);
        // The rows are made from the model here; without it the row numbers used by the tests
        // would not match the layers just added.
        list().rebuild();
    }
    DesignManagerSlate& list() { return *manager.getDesignManagerSlate(); }
    // The result is null when the row is of another kind than T, which the tests use to tell scene
    // rows from layer rows. An index past the end throws. A rebuild replaces the rows, so a
    // pointer from here should not be kept across one.
    template <class T = DesignElementStateIcon>
    T* row(std::size_t i)
    {
        return dynamic_cast<T*>(list().icons().at(i));
    }
    void paint() { list().paintContents(rows.dc(), true, RECT{0, 0, rows.width, rows.height}); }
    void selectRow(std::size_t i)
    {
        // Clearing first leaves the given row as the only selected one, so the stage reacts to a
        // single row.
        list().selection().clear(nullptr);
        list().selection().select(row(i), true);
    }
    // The labels of the row's menu.
    std::vector<std::string> menuOf(DesignElementStateIcon* r, KrMenu& menu)
    {
        // Fills the given menu as a side effect; choose relies on that and ignores the returned
        // labels.
        EXPECT_EQ(r->prepareContextMenu(&menu), 1);
        std::vector<std::string> labels;
        for (KrMenuItem* item : menu.children())
            labels.push_back(utf8FromGb2312(item->label));
        // The labels are stored in GB2312 and converted, so that they can be compared with the
        // UTF-8 literals in the tests.
        return labels;
    }
    // Chooses the item with the key in the row's menu.
    int choose(DesignElementStateIcon* r, int key)
    {
        // Menu items are chosen by key, while the menu works with ids, so the ids are searched for
        // the one that stands for the key. The chosen id is then planted as the last one, and the
        // row's handler finds it in the menu. After a result of IconDeletedItself the row passed
        // in is gone.
        KrMenu menu(nullptr, nullptr, 0);
        menuOf(r, menu);
        // Keys are looked up within a context, and scene and layer rows have different ones. The
        // same number, such as 23005, can thus mean different commands on the two kinds of row.
        const std::string context = dynamic_cast<SceneStateIcon*>(r) ? gbText(u8"布景状态") : gbText(u8"层状态");
        for (int id = 23001; id < 23100; ++id)
            if (menu.contextManager()->keyFor(context, id) == key) {
                menu.contextManager()->setLastId(id);
                return r->onMenuCommand(&list(), &menu);
            }
        // A missing item fails the test but does not stop it; the 0 only gives the caller
        // something to return.
        ADD_FAILURE() << "no item " << key;
        return 0;
    }

    Layer* outer;
    Layer* inner;
    Layer* sibling;
    Scene* second;
    // This initializer runs before the constructor's body, so it receives the list before the
    // extra layers exist. The size matches the 300 by 400 that the tests give the list.
    FakeServices rows{list(), 300, 400};
};

TEST_F(SceneRows, TheRowsRunSceneBySceneWithTheirLayersDepthFirst)
{
    list().windowResized(0, SIZE{300, 400});
    struct Expected {
        const char* name;
        int depth;
        bool scene;
    } expected[] = {{"布景 1", 0, true}, {"主层", 1, false}, {"outer", 2, false}, {"inner", 3, false},
                    {"sibling", 2, false}, {"second", 0, true}, {"主层", 1, false}};
    // The count must be right before the loop, which indexes the rows by the expected entries.
    ASSERT_EQ(list().icons().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        DesignElementStateIcon* r = row(i);
        EXPECT_EQ(utf8FromGb2312(r->element()->getName()), expected[i].name);
        EXPECT_EQ(r->getDepth(), expected[i].depth);
        EXPECT_EQ(dynamic_cast<SceneStateIcon*>(r) != nullptr, expected[i].scene);
        RECT bounds;
        r->getBounds(bounds);
        // Rows are 26 pixels high and fill the list's width, so row 2 reaches from y 52 to y 78.
        EXPECT_EQ(bounds, (RECT{0, LONG(26 * i), 300, LONG(26 * i + 26)}));
        RECT b;
        r->visibilityButton()->getBounds(b);
        // Button rectangles are relative to their row and so are the same for all rows, while the
        // text rectangle below is in the list's coordinates.
        EXPECT_EQ(b, (RECT{252, 2, 274, 24}));
        r->lockButton()->getBounds(b);
        EXPECT_EQ(b, (RECT{276, 2, 298, 24}));
        // Each level indents the text by 15 pixels: inner, at depth 3, starts at 45 + 22 = 67. The
        // right edge stays at 250, just before the buttons.
        const LONG x = 15 * expected[i].depth;
        EXPECT_EQ(r->textRect(), (RECT{x + 22, LONG(26 * i + 2), 250, LONG(26 * i + 24)}));
    }
    SIZE extent;
    list().getExtent(extent);
    EXPECT_EQ(extent.cx, 300);
    EXPECT_EQ(extent.cy, 26 * 7);
    EXPECT_EQ(row(0)->getCapabilities(), 0x2CA8u);
    // The main layer's row lacks the bit 0x80 that the scene's row and outer's row have.
    EXPECT_EQ(row(1)->getCapabilities(), 0x2C28u);
    EXPECT_EQ(row(2)->getCapabilities(), 0x2CA8u);
    EXPECT_EQ(row(0)->visibilityButton()->getCapabilities(), 0x800u);
    EXPECT_TRUE(row(1)->isSelected()) << "the current layer (the main layer) is selected";
}

TEST_F(SceneRows, ASelectedRowIsHighlightedAndASceneRowHasItsBand)
{
    list().windowResized(0, SIZE{300, 400});
    selectRow(2);
    paint();
    const RECT text = row(2)->textRect();
    // The sample is taken 3 pixels inside the right edge, beyond the short name, so it shows the
    // background and not a letter.
    EXPECT_EQ(rows.devicePixel(text.right - 3, text.top + 1), RGB(10, 36, 106));
    const RECT other = row(3)->textRect();
    EXPECT_EQ(rows.devicePixel(other.right - 3, other.top + 1), GetSysColor(COLOR_BTNFACE));
    // The band: the colour at the left fading into the background at the right.
    const COLORREF left = rows.devicePixel(0, 25), right = rows.devicePixel(299, 25);
    EXPECT_NEAR(GetRValue(left), 180, 3);
    EXPECT_NEAR(GetBValue(left), 200, 3);
    EXPECT_EQ(right, GetSysColor(COLOR_BTNFACE));
    // y 77 is the last pixel line of row 2, the counterpart of y 25 in row 0, where the scene's
    // band was just found.
    EXPECT_EQ(rows.devicePixel(0, 51 + 26), GetSysColor(COLOR_BTNFACE)) << "no band under a layer row";

    // A long name ends in an ellipsis inside its rectangle.
    outer->setName(std::string(200, 'W'));
    // The new name shows without a rebuild, since painting reads it from the layer.
    paint();
    // x 251 is the gap between the text's right edge at 250 and the visibility button at 252,
    // where an unclipped name would leave ink.
    EXPECT_EQ(rows.devicePixel(text.right + 1, text.top + 11), GetSysColor(COLOR_BTNFACE)) << "nothing past the text";
}

TEST_F(SceneRows, SelectingARowShowsItsSceneOrMakesItsLayerCurrent)
{
    // A time other than 0 is set first, so that the return to 0 on changing the scene can be seen.
    manager.setCurrentTime(2000);
    selectRow(6); // the main layer of the second scene
    EXPECT_EQ(manager.getStage(), second);
    EXPECT_EQ(manager.getCurrentTime(), 0);
    EXPECT_EQ(manager.getCurrentLayer(), second->getMainLayer());

    // Selecting a scene's row names no layer, and the current layer then falls back to the scene's
    // main layer.
    selectRow(5); // the second scene itself: the same scene, no layer
    EXPECT_EQ(manager.getStage(), second);
    EXPECT_EQ(manager.getCurrentLayer(), second->getMainLayer()) << "none set: the main layer";

    selectRow(3); // inner, in the first scene
    EXPECT_EQ(manager.getStage(), scene());
    EXPECT_EQ(manager.getCurrentLayer(), inner);
    selectRow(4);
    EXPECT_EQ(manager.getCurrentLayer(), sibling);

    // While the selection is held, selecting a row does not reach the stage: row 6 belongs to the
    // second scene, yet the first stays shown.
    list().holdSelection();
    selectRow(6);
    EXPECT_EQ(manager.getStage(), scene()) << "held";
    list().releaseSelection();
}

TEST_F(SceneRows, TheMenusDependOnTheRowsKindAndDepth)
{
    // The common background layer gets a row directly under its scene and moves the later ones
    // down by one, so the main layer is row 2 and outer row 3 in the cases below.
    scene()->setUseBackgroundLayer(true);
    list().rebuild();
    // The first case also shows that the entries follow the scene's state: with the background
    // layer on and the foreground layer off, one is offered for removal and the other for adding.
    struct Case {
        std::size_t row;
        std::vector<std::string> labels;
    } cases[] = {
        {0, {"属性...", "移除普通背景层", "添加普通前景层", "删除..."}},
        {1, {"添加新层...", "粘贴", "移除..."}}, // the common background layer
        {2, {"添加新层...", "粘贴"}},           // the main layer
        {3, {"重命名...", "粘贴", "删除..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        KrMenu menu(nullptr, nullptr, 0);
        EXPECT_EQ(menuOf(row(c.row), menu), c.labels);
    }
}

TEST_F(SceneRows, RowCommandsThatRebuildAnswerMinusOne)
{
    // Scene rows: each command rebuilds, its own row too.
    EXPECT_EQ(choose(row(0), 23004), IconDeletedItself);
    EXPECT_NE(scene()->getBackgroundLayer(), nullptr);
    // The seven rows of the fixture plus the new background layer.
    EXPECT_EQ(list().icons().size(), 8u);
    EXPECT_EQ(choose(row(0), 23005), IconDeletedItself);
    EXPECT_NE(scene()->getForegroundLayer(), nullptr);
    EXPECT_EQ(choose(row(0), 23002), IconDeletedItself) << "without a pane nothing opens";

    // Removing a common layer from the scene: the layer stays in the production.
    Layer* background = scene()->getBackgroundLayer();
    // The row number is confirmed first, because the next command removes whatever layer row 1
    // stands for.
    ASSERT_EQ(row<LayerStateIcon>(1)->layer(), background);
    EXPECT_EQ(choose(row(1), 23005), IconDeletedItself);
    EXPECT_EQ(scene()->getBackgroundLayer(), nullptr);
    // The scene only stops using the layer; the production still holds the same object.
    EXPECT_EQ(manager.getProduction()->getCommonBackgroundLayer(), background);

    // Add a layer under the main layer (row 1 now): named, current, listed.
    dialogs.answer([](DialogTester& t) {
        EXPECT_EQ(utf8FromGb2312(t.text(TInputDialog::EditId)), "无标题层");
        t.setText(TInputDialog::EditId, "added");
        t.press(IDOK);
    });
    EXPECT_EQ(choose(row(1), 23001), IconDeletedItself);
    // Outer and sibling were there already, so the added layer is the third and stands last.
    ASSERT_EQ(mainLayer()->children().size(), 3u);
    Actor* added = mainLayer()->children().back();
    EXPECT_EQ(added->getName(), "added");
    EXPECT_EQ(manager.getCurrentLayer(), added);
    dialogs.answer([](DialogTester& t) { t.press(IDCANCEL); });
    // The result is the same as after OK: even a cancelled dialog answers that the row is gone, so
    // callers must not touch it.
    EXPECT_EQ(choose(row(1), 23001), IconDeletedItself);
    EXPECT_EQ(mainLayer()->children().size(), 3u) << "cancelled: no layer";

    // Rename: a name past 199 bytes starts cut; Cancel keeps it.
    inner->setName(std::string(250, 'n'));
    // The added layer and the common foreground layer have changed the list, so inner's row is
    // searched for and not assumed to be 3.
    std::size_t innerRow = 0;
    for (std::size_t i = 0; i < list().icons().size(); ++i)
        if (auto* r = row<LayerStateIcon>(i); r && r->layer() == inner)
            innerRow = i;
    dialogs.answer([](DialogTester& t) {
        EXPECT_EQ(t.text(TInputDialog::EditId).size(), 199u);
        t.press(IDCANCEL);
    });
    // Cancel must not write the shortened text back: the dialog held 199 bytes, but the layer
    // keeps its 250.
    EXPECT_EQ(choose(row(innerRow), 23002), IconUnchanged);
    EXPECT_EQ(inner->getName().size(), 250u);
    dialogs.answer([](DialogTester& t) {
        t.setText(TInputDialog::EditId, "renamed");
        t.press(IDOK);
    });
    // Renaming answers IconChanged and not IconDeletedItself, so the row number found above still
    // holds for the deletion below.
    EXPECT_EQ(choose(row(innerRow), 23002), IconChanged);
    EXPECT_EQ(inner->getName(), "renamed");

    // Delete asks; No keeps the layer, Yes deletes it with its actors.
    boxes.answer(IDNO);
    EXPECT_EQ(choose(row(innerRow), 23003), IconUnchanged);
    EXPECT_EQ(outer->children().size(), 1u);
    EXPECT_EQ(boxes.calls().back().type, 0x34u);
    EXPECT_EQ(boxes.calls().back().utf8Caption(), "删除层");
    // An actor is put into the layer so that the deletion is tried on a layer that is not empty.
    inner->appendChild(new RectangleActor(0, 1, 1, 5, 5));
    boxes.answer(IDYES);
    EXPECT_EQ(choose(row(innerRow), 23003), IconDeletedItself);
    EXPECT_TRUE(outer->children().empty());
    // The parent of the deleted layer becomes the current one, so the manager is not left with a
    // layer that no longer exists.
    EXPECT_EQ(manager.getCurrentLayer(), outer);
}

TEST_F(SceneRows, TheToggleButtonsFlipVisibilityAndLock)
{
    list().windowResized(0, SIZE{300, 400});
    // This row pointer is used throughout the test, which is only possible because toggling does
    // not rebuild the list.
    DesignElementStateIcon* r = row(2);
    TDC& dc = rows.dc();
    EXPECT_EQ(r->visibilityButton()->resourceId(), 30000);
    EXPECT_EQ(r->lockButton()->resourceId(), -1);
    // The point is in the list's coordinates: y 62 lies 10 below the top of row 2 at 52, and x 260
    // is within the visibility button's 252 to 274. The lock button is hit at x 285 in the same
    // way.
    r->onMouseUp(dc, POINT{260, 26 * 2 + 10}, 0);
    EXPECT_FALSE(outer->isShown());
    EXPECT_EQ(r->visibilityButton()->resourceId(), -1);
    r->onMouseUp(dc, POINT{260, 26 * 2 + 10}, 0);
    EXPECT_TRUE(outer->isShown());
    EXPECT_EQ(r->visibilityButton()->resourceId(), 30000);
    r->onMouseUp(dc, POINT{285, 26 * 2 + 10}, 0);
    EXPECT_TRUE(outer->isLocked());
    EXPECT_EQ(r->lockButton()->resourceId(), 30001);
    EXPECT_TRUE(list().icons().contains(r)) << "locking keeps the row";
    // A release elsewhere on the row toggles nothing; the model's own change shows.
    r->onMouseUp(dc, POINT{100, 26 * 2 + 10}, 0);
    EXPECT_TRUE(outer->isLocked());
    outer->setLocked(false);
    // The button takes its picture from the layer's state when asked, so a change made directly in
    // the model needs no notice to the row.
    EXPECT_EQ(r->lockButton()->resourceId(), -1);
}

TEST_F(SceneRows, DropsReorderScenesAndSiblingLayersOnly)
{
    // Asks the list about a drag from one row to a point 5 pixels below the top of another, and
    // returns both the verdict and the cursor. Nothing is moved.
    auto canAccept = [&](std::size_t from, std::size_t to) {
        DragData record(row(from));
        RECT b;
        row(to)->getBounds(b);
        record.point = {10, b.top + 5};
        list().dragCanAccept(&record);
        return std::make_pair(record.accepted, record.cursor);
    };
    // Scenes may go on scenes and layers on layers with the same parent, each kind with its own
    // cursor. Refused are inner on sibling, whose parents differ, outer on its own parent, and the
    // mixtures of scene and layer.
    struct Case {
        std::size_t from, to;
        bool accepted;
        std::uint32_t cursor;
    } cases[] = {
        {5, 0, true, 28001}, {0, 5, true, 28001}, {2, 4, true, 28000}, {4, 2, true, 28000},
        {3, 4, false, 0},    {2, 1, false, 0},    {0, 2, false, 0},    {2, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " on " + std::to_string(c.to));
        const auto [accepted, cursor] = canAccept(c.from, c.to);
        EXPECT_EQ(accepted, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(cursor, (CursorChoice{false, c.cursor}));
        }
    }

    // Performs the drop without asking dragCanAccept first, so a refusal seen below is made by
    // dragDrop itself.
    auto drop = [&](std::size_t from, std::size_t to) {
        DragData record(row(from));
        RECT b;
        row(to)->getBounds(b);
        record.point = {10, b.top + 5};
        list().dragDrop(&record);
    };
    setModified(false);
    // Dragged upwards, the scene lands above its target. Further down a layer dragged downwards
    // lands below its target, so the side depends on the direction.
    drop(5, 0);
    EXPECT_EQ(manager.getProduction()->sceneAt(0), second) << "before the row it was dropped on, above it";
    EXPECT_TRUE(isModified());
    ASSERT_EQ(row<SceneStateIcon>(0)->scene(), second);
    // After the first drop, row 1 is the moved scene's own main layer.
    drop(0, 1);
    EXPECT_EQ(manager.getProduction()->sceneAt(0), second) << "a scene on a layer row: nothing";

    // The first scene's rows now start at 2: its main layer at 3, outer 4, inner 5, sibling 6.
    ASSERT_EQ(row<LayerStateIcon>(4)->layer(), outer);
    CompositeActor* home = outer->getParent();
    // The action aims at outer and hangs on its parent. Moving a layer takes it out of the list of
    // children and puts it in again, and the action's target must survive that.
    auto* click = new ActionScript(ActionKinds::StopAnimation, nullptr);
    click->setTarget(outer);
    home->addScript(0, click);
    ASSERT_EQ(click->getTarget(), outer);
    drop(4, 6);
    // The order was outer, sibling; afterwards sibling is at 0 and outer at 1.
    EXPECT_EQ(home->children().indexOf(outer), 1) << "after the row it was dropped on, below it";
    EXPECT_EQ(click->getTarget(), outer) << "an action aimed at the layer keeps it";
    drop(5, 3);
    EXPECT_EQ(inner->getParent(), outer) << "across parents: nothing";
}

} // namespace
