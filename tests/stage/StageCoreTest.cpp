// The stage core: its icon factory, the rebuild from the scene, the scene's
// announcements, selection kinds, deletion, the empty-stage menu and the page.

#include "StageTestSupport.h"

#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/actors/BannerActor.h"
#include "model/actors/EllipseActor.h"
#include "model/actors/ImageActor.h"
#include "model/actors/ImageCycleActor.h"
#include "model/actors/MenuActor.h"
#include "model/actors/MultiLineTextActor.h"
#include "model/actors/NodeShapeActor.h"
#include "model/actors/TextActor.h"
#include "model/actors/TextEffectActor.h"
#include "stage/icons/StartPointIcon.h"
#include "framework/streams/StreamKinds.h"
#include "support/MemoryStreams.h"
#include "support/StreamRoundTrip.h"

#include <memory>
#include <sstream>

namespace {

using StageCore = StageFixture;

// A missing icon reads as "none", so the table can expect no icon in the same way as it expects a
// class name.
std::string classOf(Icon* icon) { return icon ? icon->getClassName() : "none"; }

TEST_F(StageCore, TheFactoryGivesEachActorClassItsIconAndNothingToOtherSubjects)
{
    struct Case {
        const char* what;
        // The table owns its actors and none of them is put into a scene, so the icons come from
        // the factory alone and not from a scene announcement.
        std::unique_ptr<Actor> actor;
        const char* icon;
    };
    // A plain array, since the elements of an initializer list could not be moved into a vector
    // and these hold unique pointers.
    Case cases[] = {
        {"rectangle", std::make_unique<RectangleActor>(0, 0, 0, 10, 10), "RectangleActorIcon"},
        {"ellipse", std::make_unique<EllipseActor>(0, 0, 0, 10, 10), "EllipseActorIcon"},
        {"node shape", std::make_unique<NodeShapeActor>(0, 0, 0, 10, 10, false), "NodeShapeActorIcon"},
        {"multi-line text", std::make_unique<MultiLineTextActor>(0, 0, 0, 10, 10), "MultiLineTextActorIcon"},
        {"text", std::make_unique<TextActor>("t", 0, 0, 0, 10, 10), "TextActorIcon"},
        {"image", std::make_unique<ImageActor>("a.jpg", false, 0, 0, 10, 10), "ImageActorIcon"},
        {"image cycle", std::make_unique<ImageCycleActor>("e", "jpg", 4, 100, false, 0, 0, 10, 10, false), "ImageCycleActorIcon"},
        {"sound", std::make_unique<ImageCycleActor>("s", "au", 0, 0, false, 0, 0, 10, 10, true), "ImageCycleActorIcon"},
        {"banner", std::make_unique<BannerActor>("b"), "BannerActorIcon"},
        {"button", std::make_unique<MenuActor>(true), "MenuActorIcon"},
        {"group", std::make_unique<GroupActor>(), "GroupActorIcon"},
        {"layer", std::make_unique<Layer>(), "LayerIcon"},
        {"text effect", std::make_unique<TextEffectActor>(new TextActor("t", 0, 0, 0, 10, 10), 0, 0, 10, 10), "TextEffectActorIcon"},
        {"plain actor", std::make_unique<Actor>(0, 0, 10, 10), "none"},
    };
    for (Case& c : cases) {
        // The icon belongs to the caller and is destroyed at the end of each pass, while the actor
        // it points to is still alive in the table.
        std::unique_ptr<Icon> icon(core().createShapeIcon(c.actor.get(), true));
        EXPECT_EQ(classOf(icon.get()), c.icon) << c.what;
    }
    EXPECT_EQ(core().createShapeIcon(scene(), true), nullptr) << "a scene has no icon";
    EXPECT_EQ(core().createShapeIcon(nullptr, true), nullptr);

    RectangleActor shape(0, 0, 0, 10, 10);
    // The second argument decides whether the icon can be selected; the table above always passed
    // true.
    std::unique_ptr<Icon> hidden(core().createShapeIcon(&shape, false));
    EXPECT_FALSE(hidden->isSelectable()) << "made not selectable";
}

TEST_F(StageCore, ContainersBuildTheirPartsBelowTheirStartPointSelectableAlone)
{
    auto* group = new GroupActor();
    group->appendChild(new RectangleActor(0, 0, 0, 10, 10));
    group->appendChild(new RectangleActor(0, 20, 20, 10, 10));
    mainLayer()->appendChild(group);
    auto* effectText = new TextActor("abc", 0, 0, 0, 30, 10);
    mainLayer()->appendChild(effectText);
    // The effect takes over a text that was already in the layer, so the text has to leave the
    // layer's own list of icons.
    auto* effect = new TextEffectActor(effectText, 50, 50, 30, 10);
    mainLayer()->appendChild(effect);

    core().rebuildFromCurrentScene();
    LayerIcon* layer = layerIcon();
    ASSERT_NE(layer, nullptr);
    // Three actors were appended but two icons are expected, the group's and the effect's. The
    // text appears only below its effect.
    ASSERT_EQ(layer->children()->size(), 2u);
    for (Icon* child : *layer->children())
        EXPECT_TRUE(child->isSelectable()) << child->getClassName();

    ActorIcon* groupIcon = iconOf(group);
    ASSERT_NE(groupIcon, nullptr);
    // The group's icon holds one child, its start point, and the parts hang below that. Code that
    // looks for the parts has to go one level deeper.
    ASSERT_EQ(groupIcon->children()->size(), 1u);
    auto* start = dynamic_cast<StartPointIcon*>((*groupIcon->children())[0]);
    ASSERT_NE(start, nullptr);
    ASSERT_EQ(start->children()->size(), 2u);
    for (Icon* part : *start->children())
        EXPECT_TRUE(part->isSelectable());
    ActorIcon* effectIcon = iconOf(effect);
    ASSERT_NE(effectIcon, nullptr);
    EXPECT_EQ(effectIcon->getClassName(), "TextEffectActorIcon");
    // Here the text's icon is the direct and only child, with no start point between the effect
    // and its text.
    ASSERT_EQ(effectIcon->children()->size(), 1u);
    EXPECT_EQ(dynamic_cast<ActorIcon*>((*effectIcon->children())[0])->getActor(), effectText);

    // A press on a group's part takes the part alone: its start point.
    click(core(), 5, 5);
    auto* partStart = dynamic_cast<StartPointIcon*>(core().firstSelectedIcon());
    ASSERT_NE(partStart, nullptr);
    EXPECT_EQ(partStart->getActor(), group->children().front());
    int kind = 0;
    DesignElement* element = nullptr;
    Script* script = nullptr;
    // Answers through its three reference arguments: the kind, the element selected and the script
    // if one is concerned.
    core().getSelectionKind(kind, element, script);
    EXPECT_EQ(kind, SelectionStartPoint);
    // The actor whose start point is selected becomes the target container, rather than the group
    // or the layer around it.
    EXPECT_EQ(manager.getTargetContainer(), group->children().front());
}

TEST_F(StageCore, ARebuildMakesOneLayerIconPerLayerInOrderAndKeepsTheModifiedFlag)
{
    auto* second = new Layer();
    auto* third = new Layer();
    scene()->appendChild(second);
    scene()->appendChild(third);
    scene()->setBackgroundColour(RGB(1, 2, 3));
    // Both values are tried: a rebuild that marks the production as modified fails the first pass,
    // and one that clears the flag fails the second.
    for (const bool modified : {false, true}) {
        setModified(modified);
        core().rebuildFromCurrentScene();
        EXPECT_EQ(isModified(), modified);
    }
    ASSERT_EQ(core().icons().size(), 3u);
    const Actor* order[] = {mainLayer(), second, third};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(dynamic_cast<LayerIcon*>(core().icons()[i])->getActor(), order[i]);
    // With nothing else chosen, the rebuild selects the icon of the last layer, and that layer
    // becomes the container for new elements.
    EXPECT_EQ(core().firstSelectedIcon(), core().icons()[2]) << "the last layer";
    EXPECT_EQ(manager.getTargetContainer(), third);
    EXPECT_EQ(core().getBackgroundColour(), RGB(1, 2, 3));
    EXPECT_EQ(services.title, scene()->getName());
    // Compared with zero only, because the counter also includes centring done before this test's
    // own rebuilds.
    EXPECT_GT(services.centred, 0);
}

TEST_F(StageCore, LayersAddedAndRemovedFollowTheScene)
{
    auto* added = new Layer();
    // Inserted in front, so an icon simply added at the end of the list would be in the wrong
    // place: icons have to follow the order of the layers.
    scene()->insertChild(added, 0);
    ASSERT_EQ(core().icons().size(), 2u);
    EXPECT_EQ(dynamic_cast<ActorIcon*>(core().icons()[0])->getActor(), added) << "sorted to the layer's place";

    // Passing false takes the layer out without deleting it, which is why the test deletes it
    // itself, after its icon has gone.
    scene()->removeChild(added, false);
    ASSERT_EQ(core().icons().size(), 1u);
    EXPECT_EQ(dynamic_cast<ActorIcon*>(core().icons()[0])->getActor(), mainLayer());
    delete added;

    // After this announcement the core stops listening to the scene. The layer appended next joins
    // the model but gets no icon, so the count stays at one.
    scene()->notifyGone();
    scene()->appendChild(new Layer());
    EXPECT_EQ(core().icons().size(), 1u) << "a scene going away is no longer followed";
}

TEST_F(StageCore, SelectionKindsAnswerWhatIsSelected)
{
    RectangleActor* a = place(10, 10);
    RectangleActor* b = place(100, 10);
    int kind = -1;
    // Starts out as an actor so that the null expected below proves the call writes its answer
    // even when nothing is selected.
    DesignElement* element = a;
    Script* script = nullptr;

    core().selection().clear(nullptr);
    core().getSelectionKind(kind, element, script);
    EXPECT_EQ(kind, SelectionNone);
    EXPECT_EQ(element, nullptr);

    click(core(), 15, 15);
    core().getSelectionKind(kind, element, script);
    EXPECT_EQ(kind, SelectionStartPoint) << "the press lands on the start point";
    EXPECT_EQ(element, a);
    // The same point as before: only the Shift key makes the difference between the start point
    // and the icon of the whole actor.
    click(core(), 15, 15, MK_SHIFT);
    core().getSelectionKind(kind, element, script);
    EXPECT_EQ(kind, SelectionActor) << "Shift takes the actor's icon";

    // Control adds to the selection: b covers 100..140 across, so the press at 105 takes it along
    // with a. With two selected there is no single element to name, and the element comes back
    // null.
    click(core(), 105, 15, MK_CONTROL);
    core().getSelectionKind(kind, element, script);
    EXPECT_EQ(kind, SelectionSeveral);
    EXPECT_EQ(element, nullptr);

    // Turns a kind and an element back into a selection, finding the icon that shows b.
    core().restoreSelection(SelectionActor, b, nullptr);
    EXPECT_EQ(core().selection().singleSelection(), iconOf(b));
    core().restoreSelection(SelectionSeveral, a, nullptr);
    EXPECT_EQ(core().selection().singleSelection(), iconOf(b)) << "kind 4 restores nothing";
}

TEST_F(StageCore, DeleteAsksOfOneActorAndNeverTakesALayer)
{
    const std::string refusal = "请选择一个要删除的演员或路点。要选择整个演员按下 Ctrl 键并在演员上点击。";
    RectangleActor* actor = place(10, 10);
    core().selection().clear(nullptr);
    core().deleteSelection();
    ASSERT_EQ(boxTexts(), std::vector<std::string>{refusal});
    EXPECT_EQ(boxes.calls()[0].utf8Caption(), "一次只能删除一个对象。");

    // A rebuild leaves the layer's icon selected, so this is one selected object, and still it
    // must be refused as if nothing were selected.
    core().rebuildFromCurrentScene();
    ASSERT_EQ(core().firstSelectedIcon(), layerIcon()) << "the rebuild's default selection";
    core().deleteSelection();
    EXPECT_EQ(boxes.calls().size(), 2u);
    // The boxes are not cleared in this test, so the index counts from its start: 0 and 1 are
    // refusals and 2 is the question.
    EXPECT_EQ(boxTexts()[1], refusal);
    EXPECT_EQ(scene()->children().size(), 1u) << "the layer stays";

    // An ordinary press selects the actor's start point, and that is enough for the actor to be
    // offered for deletion.
    click(core(), 15, 15);
    boxes.answer(IDCANCEL);
    core().deleteSelection();
    EXPECT_EQ(boxTexts()[2], "删除该演员？");
    EXPECT_EQ(boxes.calls()[2].type, 0x42021u);
    // Cancelling leaves both the actor and its selection in place, which the second attempt relies
    // on: it deletes without a new click.
    EXPECT_EQ(mainLayer()->children().size(), 1u);

    boxes.answer(IDOK);
    core().deleteSelection();
    EXPECT_TRUE(mainLayer()->children().empty());
    EXPECT_EQ(findActorIcon(mainLayer())->children()->size(), 0u);
    // The deleted actor's icon has to leave the selection too, or the selection would keep a
    // pointer to an icon that is gone.
    EXPECT_EQ(core().selection().count(), 0u);
    (void)actor;
}

TEST_F(StageCore, TheEmptyStageMenuOffersTheStageCommands)
{
    // Has to exist before the press, since it records the menu the core shows.
    PopupMenuRecorder menus;
    // The stage holds no actors here, so the press meets no icon and the core shows its own menu.
    POINT p{790, 590};
    core().EvRButtonDown(0, p);
    ASSERT_EQ(menus.shown().size(), 1u);
    const std::vector<std::string> expected = {
        "移动布景到中间", "演示管理器...", "网格选项...", "-", "作品属性...", "布景属性...", "-", "新建文字演员",
        "新建多行文字演员", "新建矩形演员", "新建椭圆/弓形演员", "新建垂直直线演员", "新建水平直线演员", "新建音频演员",
        "新建图形演员", "新建图形周期演员"};
    std::vector<std::string> labels;
    // The labels arrive in GB2312 and are turned into UTF-8 to match the expected texts;
    // separators are recorded as a dash and need no conversion.
    for (const std::string& label : menus.shown()[0].labels)
        labels.push_back(label == "-" ? label : utf8FromGb2312(label));
    EXPECT_EQ(labels, expected);
    HMENU menu = menus.shown()[0].request.menu;
    // In the order of the labels above, with 0 at the places of the separators, which the loop
    // skips because they have no command.
    const UINT ids[] = {23002, 23001, 25600, 0, 11862, 11849, 0, 25000, 25001, 25005, 25006, 25008, 25007, 11861, 25002, 25003};
    for (int i = 0; i < int(std::size(ids)); ++i) {
        if (ids[i] != 0) {
            EXPECT_EQ(GetMenuItemID(menu, i), ids[i]) << i;
        }
    }

    // The counter already includes earlier centring, so the command is checked by the difference
    // of one.
    const int centred = services.centred;
    core().handleMenuCommand(23002, 0, 0);
    EXPECT_EQ(services.centred, centred + 1);
    core().handleMenuCommand(23001, 0, 0);
    EXPECT_EQ(manager.targetManagers, 1);
}

TEST_F(StageCore, APageLockedToTheStageWindowOffersNoHandleAndAResizeSizesTheProduction)
{
    RECT page{0, 0, 300, 200};
    // The size set on the stage has to reach the production as well, which answers it in 16-bit
    // numbers.
    core().setPageRect(page, true);
    std::int16_t width = 0, height = 0;
    manager.getStageSize(width, height);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 200);

    // Two units beyond the right edge at 300 and halfway down the side: a press there still finds
    // the page's handle.
    const POINT border{302, 100};
    EXPECT_NE(core().hitPageHandle(border), 0);
    manager.getProduction()->setLockedToStageWindow(true);
    // The same point on the same page; only the lock has changed, so zero means that the page
    // offers no handle while locked.
    EXPECT_EQ(core().hitPageHandle(border), 0);
}

TEST_F(StageCore, TheExtentGrowsThePageByTheFarthestIconOnEverySide)
{
    RECT page{0, 0, 300, 200};
    core().setPageRect(page, true);
    SIZE extent;
    core().getExtent(extent);
    // With no actor on the stage only a margin of 20 on each side is added: 300 + 40 = 340 and 200
    // + 40 = 240.
    EXPECT_EQ(extent.cx, 340);
    EXPECT_EQ(extent.cy, 240);
    place(-50, 10, 20, 20);
    // Ends at 380 by 280, which is 80 beyond the page to the right and below. The other actor
    // begins only 50 outside the left edge, so 80 is the larger overhang. It is added on both
    // sides together with the margin, giving 500 by 400.
    place(280, 180, 100, 100);
    core().getExtent(extent);
    EXPECT_EQ(extent.cx, 300 + 2 * (80 + 20));
    EXPECT_EQ(extent.cy, 200 + 2 * (80 + 20));
}

TEST_F(StageCore, ACoreReadFromAStreamGoesWithoutTouchingAManager)
{
    RectangleActor* actor = place(10, 10);
    // The command gives the actor's icon a path handle, so the stream has more to carry than the
    // icons a rebuild would make.
    EXPECT_EQ(iconOf(actor)->onCommand(&core(), 23009), IconChanged) << "the handles travel too";
    Bytes bytes;
    {
        // The writer sits in its own block, so it is destroyed, and the bytes complete, before the
        // reader opens them.
        ObjOutputStream out(new MemoryOutputStream(bytes), SlateClipboardMagic, versionsFor(SlateClipboardMagic));
        core().write(out);
    }
    auto other = std::make_unique<StageSlateCore>();
    // Set on purpose before the read: the null expected below shows that reading drops the manager
    // instead of keeping the one given here.
    other->setProductionManager(&manager);
    ObjInputStream in(new MemoryInputStream(bytes), SlateClipboardMagic, DesignVersionKey);
    // The header is examined before the core reads its contents, so an unsuitable stream shows up
    // here and not halfway through the icons.
    in.check();
    other->read(in);
    ASSERT_EQ(other->icons().size(), 1u) << "the layer's icon, read back";
    std::ostringstream tree;
    // Writes the icon and those below it as text, so the handles can be looked for by class name
    // without walking the levels.
    other->icons()[0]->dump(tree, 0);
    EXPECT_NE(tree.str().find("StartPointIcon"), std::string::npos) << tree.str();
    EXPECT_NE(tree.str().find("PathWaypointIcon"), std::string::npos) << tree.str();
    EXPECT_FALSE(other->isDrawingCurrentState());
    EXPECT_EQ(other->getProductionManager(), nullptr);
    // Destroyed explicitly so that the next check sees the manager after the second core has gone:
    // its end must not unhook the first one.
    other.reset();
    EXPECT_EQ(manager.getStageCore(), &core()) << "the manager keeps its own core";
}

} // namespace
