/*
 * Checks a Scene as a container of layers, as something that plays and as a stored object. Its use
 * flags put the production's common layers into its child list, so tests look at order, duplicates
 * and who keeps those layers. Older scenes are built from RawRecord objects: the test writes the
 * element, actor and child parts, and writeSceneFields adds the rest according to the version.
 * Reading has to end in the present shape, with loose children gathered in a main layer.
 */
#include "TreeTestSupport.h"

#include "model/scripts/ActionScript.h"
#include "model/scripts/ScriptTable.h"
#include "model/scripts/WaypointScript.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"

#include <gtest/gtest.h>

using namespace treetest;

namespace {

std::vector<Actor*> childrenOf(const CompositeActor& composite)
{
    // A plain vector lets a whole child list be compared with an expected one in a single check.
    return std::vector<Actor*>(composite.children().begin(), composite.children().end());
}

// The scene fields that follow the composite part, in the layout of version.
struct OldSceneFields {
    int version;
    // Written below version 38 alone. Later layouts keep the duration with the composite part,
    // which the test writes itself.
    std::int32_t duration = 10000;
    Pobject* endAction = nullptr;
    std::vector<Pobject*> oldChildren{}; // before 34
    Pobject* mainLayer = nullptr;      // from 66
};

void writeSceneFields(ObjOutputStream& out, const OldSceneFields& f)
{
    out << std::int16_t(80) << std::string("old");
    if (f.version < 38)
        out << f.duration;
    // The first number is the background colour. Layouts below 49 store no transition colour, and
    // reading them uses this one in its place.
    out << std::uint32_t(0x123456) << std::uint8_t(3);
    if (f.version >= 40)
        out << std::uint8_t(4) << std::uint8_t(2);
    // Unlike the background colour, so that a test can tell which of the two was read.
    if (f.version >= 49)
        out << std::uint32_t(0x00ABCDEF);
    out.writeObject(nullptr); // production
    if (f.version >= 40)
        out.writeObject(f.endAction);
    if (f.version < 34) {
        out << std::uint16_t(f.oldChildren.size());
        for (Pobject* child : f.oldChildren)
            out.writeObject(child);
    }
    // The main layer is followed by the scene's two common layer references, here null.
    if (f.version >= 66) {
        out.writeObject(f.mainLayer);
        out.writeObject(nullptr);
        out.writeObject(nullptr);
    }
}

std::unique_ptr<RawRecord> oldActor(int version, int x)
{
    // version and x are copied into the lambda because the record outlives this call.
    return std::make_unique<RawRecord>(ClassIds::Actor, [version, x](ObjOutputStream& out) {
        writeElementFields(out, version);
        writeActorFields(out, version, x, 0, 10, 10);
    });
}

} // namespace

TEST(SceneTest, NewSceneHasItsMainLayerAndTheProductionsBackground)
{
    Production production;
    // Set before the scene is made, since the scene takes its background colour from the
    // production on construction.
    production.backgroundColour = 0x00FF00;
    Scene scene(&production);
    EXPECT_EQ(scene.getBackgroundColour(), 0x00FF00u);
    EXPECT_EQ(scene.getTransitionColour(), 0xFFFFFFu);
    EXPECT_EQ(scene.getFrameInterval(), 40);
    EXPECT_EQ(scene.getRepeatCount(), 1);
    EXPECT_EQ(scene.getTransitionKind(), 0);
    EXPECT_EQ(scene.getTransitionSpeed(), 1);
    EXPECT_EQ(scene.getDuration(false), 10000);
    EXPECT_EQ(scene.getName(), gbText(u8"无标题"));
    ASSERT_EQ(scene.children().size(), 1u);
    EXPECT_EQ(scene.children()[0], scene.getMainLayer());
    EXPECT_EQ(scene.getMainLayer()->getName(), gbText(u8"主层"));
    EXPECT_TRUE(scene.isEmpty());
    RECT bounds;
    scene.getBounds(bounds, false);
    EXPECT_EQ(bounds, (RECT{0, 0, 32000, 32000}));
}

TEST(SceneTest, CommonLayersStandBehindAndInFrontOnce)
{
    Production production;
    auto* scene = new Scene(&production);
    production.insertScene(scene, -1);
    Layer* background = production.getCommonBackgroundLayer();
    Layer* foreground = production.getCommonForegroundLayer();
    scene->setUseBackgroundLayer(true);
    scene->setUseForegroundLayer(true);
    const std::vector<Actor*> expected{background, scene->getMainLayer(), foreground};
    EXPECT_EQ(childrenOf(*scene), expected);
    // Including again changes nothing: a second entry would be destroyed with the scene.
    scene->setUseBackgroundLayer(true);
    scene->setUseForegroundLayer(true);
    EXPECT_EQ(childrenOf(*scene), expected);
    EXPECT_EQ(scene->getForegroundLayer(), foreground);

    foreground->appendChild(new Actor(0, 0, 5, 5));
    EXPECT_FALSE(scene->isEmpty());
    scene->setUseForegroundLayer(false);
    // The second call finds the layer already gone and must not remove anything else.
    scene->setUseForegroundLayer(false);
    EXPECT_EQ(childrenOf(*scene), (std::vector<Actor*>{background, scene->getMainLayer()}));
    EXPECT_EQ(scene->getForegroundLayer(), nullptr);
    // The actor still sits in the common layer, but the scene stops counting it once that layer is
    // excluded.
    EXPECT_TRUE(scene->isEmpty());
    EXPECT_EQ(foreground->children().size(), 1u);
}

TEST(SceneTest, DurationIsCappedForTheTimeline)
{
    Scene scene(nullptr);
    // NeverEnds is 0x7FFFFFFF. With true the answer is held to 600000, while false gives the
    // stored value. A duration of 1234 lies below the cap and comes back unchanged.
    scene.setDuration(TimedContainer::NeverEnds);
    EXPECT_EQ(scene.getDuration(true), 600000);
    EXPECT_EQ(scene.getDuration(false), 0x7FFFFFFF);
    scene.setDuration(1234);
    EXPECT_EQ(scene.getDuration(true), 1234);
}

TEST(SceneTest, TitleIsTheNameAndTheDescription)
{
    Scene scene(nullptr);
    // Watching starts before the name is set, so the empty list shows that renaming announces
    // nothing, whereas the colour change below is announced once.
    AnnouncementLog recorder(&scene);
    scene.setName(gbText(u8"开始"));
    EXPECT_TRUE(recorder.kinds.empty());
    EXPECT_EQ(scene.getTitle(), gbText(u8"开始"));
    std::string text;
    scene.description(text);
    EXPECT_EQ(utf8FromGb2312(text), utf8Text(u8"布景：“开始”"));
    scene.setBackgroundColour(0x102030);
    EXPECT_EQ(recorder.kinds, std::vector<int>{UpdateData::Changed});
}

TEST(SceneTest, RemoveChildReachesTheActorsOwnContainer)
{
    ManagerFixture fixture;
    Scene scene(nullptr);
    auto* actor = new Actor(0, 0, 5, 5);
    scene.getMainLayer()->appendChild(actor);
    // The actor is a child of the main layer, not of the scene itself, yet the scene finds it.
    // With false it is not destroyed but left to the caller, so a unique_ptr takes it straight
    // away.
    EXPECT_TRUE(scene.removeChild(actor, false));
    std::unique_ptr<Actor> removed(actor);
    EXPECT_TRUE(scene.getMainLayer()->children().empty());
    EXPECT_EQ(actor->getParent(), nullptr);
    EXPECT_FALSE(scene.removeChild(actor, false)); // no longer inside
}

TEST(SceneTest, AcceptsTraceButNoAnimationOrAnimationControl)
{
    Scene scene(nullptr);
    EXPECT_TRUE(scene.acceptsActionKind(false, ActionKinds::Trace));
    EXPECT_TRUE(scene.acceptsActionKind(false, ActionKinds::Show));
    EXPECT_FALSE(scene.acceptsActionKind(false, ActionKinds::StopAnimation));
    EXPECT_FALSE(scene.acceptsActionKind(true, 3));
}

TEST(SceneTest, DesignRoundTripKeepsSettingsEndActionAndLayers)
{
    Scene scene(nullptr);
    scene.setTitle("s");
    scene.setDuration(2500);
    scene.setFrameInterval(100);
    scene.setBackgroundColour(0x010203);
    scene.setTransitionColour(0x040506);
    scene.setRepeatCount(0);
    scene.setTransitionKind(8);
    scene.setTransitionSpeed(3);
    // The action belongs to the scene and also targets it, so after reading both references must
    // lead to the copy, not to this scene.
    scene.setEndAction(new ActionScript(ActionKinds::Reset, &scene));
    scene.getMainLayer()->appendChild(new Actor(1, 2, 3, 4));
    // A unique_ptr holds the layer until it is handed to the scene, so it cannot leak in between.
    auto extra = std::make_unique<Layer>();
    extra->setName("extra");
    scene.appendChild(extra.release());

    auto copy = roundTrip(&scene);
    EXPECT_EQ(copy->getTitle(), "s");
    EXPECT_EQ(copy->getDuration(false), 2500);
    EXPECT_EQ(copy->getFrameInterval(), 100);
    EXPECT_EQ(copy->getBackgroundColour(), 0x010203u);
    EXPECT_EQ(copy->getTransitionColour(), 0x040506u);
    EXPECT_EQ(copy->getRepeatCount(), 0);
    EXPECT_EQ(copy->getTransitionKind(), 8);
    EXPECT_EQ(copy->getTransitionSpeed(), 3);
    EXPECT_EQ(copy->getTraceFlag(), 0);
    ASSERT_NE(copy->getEndAction(), nullptr);
    EXPECT_EQ(copy->getEndAction()->getKind(), ActionKinds::Reset);
    EXPECT_EQ(copy->getEndAction()->getTriggerActor(), copy.get());
    EXPECT_EQ(copy->getEndAction()->getTarget(), copy.get());
    ASSERT_EQ(copy->children().size(), 2u);
    EXPECT_EQ(copy->getMainLayer(), copy->children()[0]);
    EXPECT_EQ(copy->children()[1]->getName(), "extra");
    EXPECT_EQ(copy->getMainLayer()->children().size(), 1u);
    EXPECT_EQ(copy->getMainLayer()->getParent(), copy.get());
}

TEST(SceneTest, PresentationEndsWithTheSceneFieldsWithoutLayerReferences)
{
    Scene scene(nullptr);
    scene.setTitle("t");
    scene.setBackgroundColour(0x00FF00);
    // The scene fields come last in the record, so comparing the tail keeps the parts before them
    // out of this test.
    const Bytes bytes = objectRecordBytes(&scene, PresentationMagic);
    const Bytes tail = bytesOf({0x00, 0x00, 0x27, 0x10, 0x00, 0x28, 0x01, 0x74, 0x00, 0x00, 0xFF, 0x00, 0x01, 0x00,
                                0x01, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00});
    // Guards the subtraction below: in a shorter record the iterator would land before the
    // beginning.
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_EQ(hexOf(Bytes(bytes.end() - std::ptrdiff_t(tail.size()), bytes.end())), hexOf(tail));
}

TEST(SceneTest, OlderLayoutsReadWithTheirDefaults)
{
    struct Case {
        int version;
        std::int32_t duration;
        int transitionKind;
        COLORREF transitionColour;
    };
    const Case cases[] = {
        {37, 4321, 0, 0x123456},   // duration among the scene fields, no transition
        {45, 10000, 4, 0x123456},  // transition kind and speed, colour from the background
        {65, 10000, 4, 0xABCDEF},  // children wrapped into a new main layer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        auto a = oldActor(c.version, 1);
        auto b = oldActor(c.version, 2);
        RawRecord scene(ClassIds::Scene, [&](ObjOutputStream& out) {
            writeElementFields(out, c.version);
            writeActorFields(out, c.version, 0, 0, 640, 480);
            out << std::uint16_t(2);
            out.writeObject(a.get());
            out.writeObject(b.get());
            if (c.version >= 38)
                out << std::int32_t(10000);
            // 4321 is set at each version but written below 38 alone. Version 37 therefore reads
            // 4321, while 45 and 65 read the 10000 written above after the children.
            OldSceneFields fields{.version = c.version};
            fields.duration = 4321;
            writeSceneFields(out, fields);
        });
        auto read = readAt<Scene>(std::int16_t(c.version), &scene);
        EXPECT_EQ(read->getDuration(false), c.duration);
        EXPECT_EQ(read->getTitle(), "old");
        EXPECT_EQ(read->getFrameInterval(), 80);
        EXPECT_EQ(read->getTransitionKind(), c.transitionKind);
        // The speed is stored from version 40, where the writer puts 2. Version 37 gets 1, the
        // same as a new scene.
        EXPECT_EQ(read->getTransitionSpeed(), c.version >= 40 ? 2 : 1);
        EXPECT_EQ(read->getTransitionColour(), c.transitionColour);
        ASSERT_EQ(read->children().size(), 1u);
        Layer* main = read->getMainLayer();
        ASSERT_EQ(read->children()[0], main);
        EXPECT_EQ(main->getName(), gbText(u8"主层"));
        ASSERT_EQ(main->children().size(), 2u);
        int x, y;
        main->children()[1]->getPosition(x, y);
        // The second actor was written with x = 2, so this shows that the order survived the move
        // into the main layer.
        EXPECT_EQ(x, 2);
        EXPECT_EQ(main->children()[1]->getParent(), main);
        RECT bounds;
        read->getBounds(bounds, false);
        // The stored size of 640 by 480 is not kept; the scene gets the 32000 of a new one.
        EXPECT_EQ(bounds.right, 32000);
    }
}

TEST(SceneTest, OldestScenesKeepTheirChildrenAfterTheirFields)
{
    auto a = oldActor(33, 7);
    // At version 33 the record begins directly with the scene fields. No element, actor or child
    // part comes before them, and the children follow at the end.
    RawRecord scene(ClassIds::Scene, [&](ObjOutputStream& out) {
        OldSceneFields fields{.version = 33};
        // The null entry has to be skipped: two entries are written, and one child is expected.
        fields.oldChildren = {a.get(), nullptr};
        writeSceneFields(out, fields);
    });
    auto read = readAt<Scene>(33, &scene);
    ASSERT_EQ(read->getMainLayer()->children().size(), 1u);
    int x, y;
    read->getMainLayer()->children()[0]->getPosition(x, y);
    EXPECT_EQ(x, 7);
}

TEST(SceneTest, Version66TakesTheStoredMainLayer)
{
    RawRecord layer(ClassIds::Layer, [](ObjOutputStream& out) {
        writeElementFields(out, 66, "kept");
        writeActorFields(out, 66, 0, 0, 32000, 32000);
        out << std::uint16_t(0);
    });
    RawRecord scene(ClassIds::Scene, [&](ObjOutputStream& out) {
        writeElementFields(out, 66);
        writeActorFields(out, 66, 0, 0, 32000, 32000);
        out << std::uint16_t(1);
        // The same record is written again as the main layer below. The second occurrence must
        // resolve to this child, so that the scene ends up with one layer and not two.
        out.writeObject(&layer);
        out << std::int32_t(10000);
        OldSceneFields fields{.version = 66};
        fields.mainLayer = &layer;
        writeSceneFields(out, fields);
    });
    auto read = readAt<Scene>(66, &scene);
    ASSERT_EQ(read->children().size(), 1u);
    EXPECT_EQ(read->getMainLayer(), read->children()[0]);
    // The name shows that this is the layer from the stream, since a newly made main layer would
    // have the default name.
    EXPECT_EQ(read->getMainLayer()->getName(), "kept");
}

TEST(SceneTest, OldNeverEndingEndActionBecomesADuration)
{
    // A scene of the version whose end action, and main layer, are the records given.
    const auto sceneWith = [](int version, Pobject* endAction, Pobject* mainLayer) {
        // The lambda captures by value because the record is returned and may write its fields
        // after the parameters are gone. The records behind the two pointers must still outlive
        // it.
        return RawRecord(ClassIds::Scene, [=](ObjOutputStream& out) {
            writeElementFields(out, version);
            writeActorFields(out, version, 0, 0, 640, 480);
            // No children, then a duration of 5000, which the never-ending action has to replace.
            out << std::uint16_t(0) << std::int32_t(5000);
            OldSceneFields fields{.version = version};
            fields.endAction = endAction;
            fields.mainLayer = mainLayer;
            writeSceneFields(out, fields);
        });
    };
    // Version 45 stores action kinds one lower: 5 is the old kind 6.
    RawRecord action(ClassIds::ActionScript, [](ObjOutputStream& out) { out << std::uint8_t(5); });
    RawRecord scene = sceneWith(45, &action, nullptr);
    auto read = readAt<Scene>(45, &scene);
    EXPECT_EQ(read->getDuration(false), TimedContainer::NeverEnds);
    EXPECT_EQ(read->getEndAction(), nullptr);

    // The dropped action stays with the stream until it closes: a later reference to it
    // (here as the main layer) is damage.
    RawRecord current(ClassIds::ActionScript, [](ObjOutputStream& out) {
        out << std::int32_t(0);
        out.writeObject(nullptr);
        // Version 66 stores the kind as it is, so this 6 means the same action as the 5 above.
        out << std::uint8_t(6);
    });
    // The action is written first as the end action, which reading drops, and then as the main
    // layer, which refers back to it.
    RawRecord referring = sceneWith(66, &current, &current);
    EXPECT_THROW(readAt<Scene>(66, &referring), LorpException);
}

TEST(SceneTest, PlaybackRunsThroughTheLayersAndLeavesTheDesign)
{
    ManagerFixture fixture;
    Production production;
    auto* scene = new Scene(&production);
    production.insertScene(scene, -1);
    scene->setUseForegroundLayer(true);
    auto* actor = new Actor(10, 10, 20, 20);
    production.getCommonForegroundLayer()->appendChild(actor);
    auto* path = new WaypointScript(100, 50, 20, 20);
    path->setTarget(actor);
    // The script hangs on an actor in the common foreground layer, so playback reaches it only if
    // the scene also runs through the layers it shares.
    actor->addScript(TriggerEvents::SceneStart, path);

    // Playback goes in this order: reset the scripts, collect those that start with the scene,
    // then advance the time.
    scene->resetScripts();
    EXPECT_EQ(scene->getTraceFlag(), 1);
    scene->collectActiveScripts(TriggerEvents::SceneStart);
    scene->advanceTo(1000);
    float x, y;
    actor->getCurrentPosition(x, y);
    // The position is kept as floats during playback; the casts cut it to whole pixels for the
    // comparison.
    EXPECT_EQ((POINT{LONG(x), LONG(y)}), (POINT{100, 50}));
    int dx, dy;
    actor->getPosition(dx, dy);
    // The position in the design stays at 10, 10 while the current one moves, and resetting brings
    // the current one back to it.
    EXPECT_EQ((POINT{dx, dy}), (POINT{10, 10}));
    scene->resetScripts();
    actor->getCurrentPosition(x, y);
    EXPECT_EQ((POINT{LONG(x), LONG(y)}), (POINT{10, 10}));
}

TEST(SceneTest, AppendToUsesTheCurrentLayerWithoutAComposite)
{
    ManagerFixture fixture;
    // With a null composite the scene falls back on the manager's current layer, so this test
    // works on the manager's own production instead of a local one.
    fixture.manager.replaceProduction(fixture.manager.newProduction());
    Scene* scene = fixture.manager.getProduction()->sceneAt(0);
    auto* layer = new Layer();
    scene->appendChild(layer);
    fixture.manager.setCurrentLayer(layer);
    auto* actor = new Actor(0, 0, 1, 1);
    scene->appendTo(actor, nullptr);
    EXPECT_EQ(actor->getParent(), layer);
    auto* second = new Actor(0, 0, 1, 1);
    // A composite that is given wins over the current layer, which is still the other layer here.
    scene->appendTo(second, scene->getMainLayer());
    EXPECT_EQ(second->getParent(), scene->getMainLayer());
}

TEST(SceneTest, ChildOfAnotherSceneIsADamagedStream)
{
    // The second scene lists the first scene's common layer as a layer of its own.
    Production production;
    auto* first = new Scene(&production);
    auto* second = new Scene(&production);
    production.insertScene(first, -1);
    production.insertScene(second, -1);
    first->setUseForegroundLayer(true);
    Layer* common = production.getCommonForegroundLayer();
    // Goes straight to the child list, past the use flags, to force a state in which two scenes
    // list the layer but the second does not name it as a common one.
    second->children().push_back(common);
    const Bytes bytes = writeObjectStream(&production);
    // Undone before the check, since the second scene would otherwise destroy the shared layer
    // along with its own children when the production goes.
    second->children().remove(common);
    EXPECT_THROW(readObjectStream<Production>(bytes), LorpException);
}
