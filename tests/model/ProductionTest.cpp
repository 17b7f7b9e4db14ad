/*
 * Checks how a Production holds its scenes and its two common layers, and how it is stored and
 * read back. Current designs go through roundTrip, while older ones are built by
 * writeOldProduction, whose version checks decide which fields exist, and are read with readAt at
 * the same version. Two further tests spell out object references with OldLayoutWriter to form
 * unusual graphs. The common layers belong to the production, yet scenes list them among their
 * children, so many checks are about who is a layer's parent and who may destroy it.
 */
#include "DesignFileFixtures.h"
#include "TreeTestSupport.h"

#include "framework/observers/Modified.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/ScriptTable.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

#include <gtest/gtest.h>

using namespace treetest;

namespace {

// Inputs of writeOldProduction. The version is the one member without a default, so a test names
// it and gets a 320 by 200 production with no scenes and null common layers. The pointers are not
// owned: the records they name must live until the stream has been written.
struct OldOptions {
    int version;
    int width = 320;
    int height = 200;
    std::vector<Pobject*> scenes{};
    Pobject* backgroundLayer = nullptr;
    Pobject* foregroundLayer = nullptr;
};

// A production in the layout of an older version, with recognisable option values.
void writeOldProduction(ObjOutputStream& out, const OldOptions& o)
{
    // From version 101 the stage size travels as the actor's width and height, followed by an
    // empty child list. Before that it comes straight after the element part, 16 bits a side from
    // version 50 and 32 bits below, so a wrong boundary in a reader would shift the fields after
    // it.
    if (o.version >= 101) {
        writeElementFields(out, o.version, "p");
        writeActorFields(out, o.version, 0, 0, o.width, o.height);
        out << std::uint16_t(0);
    } else {
        writeElementFields(out, o.version, "p");
        if (o.version >= 50)
            out << std::int16_t(o.width) << std::int16_t(o.height);
        else
            out << std::int32_t(o.width) << std::int32_t(o.height);
    }
    // The 4 is the repeat count that OlderLayoutsReadWithTheirDefaults expects. The optional
    // fields below must stay in this order, since a reader can tell them apart by version and
    // position alone.
    out << std::uint8_t(4);
    if (o.version >= 68)
        out << true;
    // Of the three trailing numbers the second is the foreground colour, so a reader that mixes up
    // their order yields 1 or 3 instead of the expected 2.
    if (o.version >= 56)
        out << true << std::string("img") << std::string("snd") << true << std::uint32_t(1) << std::uint32_t(2)
            << std::uint32_t(3);
    // The 9 differs from the 1 that is expected below version 80, so a test can tell a stored
    // reserved option from the default.
    if (o.version >= 80)
        out << std::uint8_t(9) << std::string("r");
    if (o.version >= 113)
        out << std::uint8_t(1) << true;
    if (o.version >= 114)
        out << std::string("alt");
    out << std::uint16_t(o.scenes.size());
    for (Pobject* scene : o.scenes)
        out.writeObject(scene);
    // The count of an empty old script list. Without it a reader at these versions would take the
    // bytes that follow for the count.
    if (o.version < 50)
        out << std::uint16_t(0);
    // Background comes before foreground. Both are null by default, and reading must still yield
    // two layers, which the tests check through expectCommonLayerNames.
    if (o.version >= 38) {
        out.writeObject(o.backgroundLayer);
        out.writeObject(o.foregroundLayer);
    }
}

void expectCommonLayerNames(const Production& production)
{
    // A failed ASSERT_NE leaves this helper but not the calling test, so a caller that uses the
    // layers afterwards still runs on.
    ASSERT_NE(production.getCommonBackgroundLayer(), nullptr);
    ASSERT_NE(production.getCommonForegroundLayer(), nullptr);
    EXPECT_EQ(production.getCommonBackgroundLayer()->getName(), gbText(u8"普通背景层"));
    EXPECT_EQ(production.getCommonForegroundLayer()->getName(), gbText(u8"普通前景层"));
}

} // namespace

TEST(ProductionTest, NewProductionDefaults)
{
    // The flag is raised first so that the check below proves construction clears it, rather than
    // finding it false already.
    setModified(true);
    Production production;
    EXPECT_FALSE(isModified());
    std::int16_t width, height;
    production.getStageSize(width, height);
    EXPECT_EQ(width, 500);
    EXPECT_EQ(height, 260);
    EXPECT_EQ(production.sceneCount(), 0);
    EXPECT_EQ(production.getName(), gbText(u8"作品"));
    expectCommonLayerNames(production);
    EXPECT_TRUE(production.getCommonForegroundLayer()->children().empty());
    EXPECT_EQ(production.getRepeatCount(), 0);
    EXPECT_EQ(production.getEmbeddingStyle(), 0);
    EXPECT_EQ(production.backgroundColour, 0xFFFFFFu);
    EXPECT_EQ(production.foregroundColour, 0u);
    EXPECT_EQ(production.getGraphicsFolder(), "");
    EXPECT_EQ(production.getReservedOption(), 0);
}

TEST(ProductionTest, InsertSceneAppendsForNegativeAndLargeIndexes)
{
    struct Case {
        int index;
        int position;
    };
    // Two scenes are present before the insertion, so the valid positions are 0 to 2. Indexes -1
    // and 99 fall outside and append at 2, index 2 is itself the end, and 0 and 1 push existing
    // scenes back.
    const Case cases[] = {{-1, 2}, {99, 2}, {2, 2}, {0, 0}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Production production;
        production.insertScene(new Scene(&production), -1);
        production.insertScene(new Scene(&production), -1);
        auto* scene = new Scene(&production);
        production.insertScene(scene, c.index);
        EXPECT_EQ(production.indexOfScene(scene), c.position);
        EXPECT_EQ(production.sceneAt(c.position), scene);
    }
    Production production;
    // This scene names the production but was never inserted: membership depends on the list, not
    // on the scene's own pointer.
    Scene absent(&production);
    EXPECT_EQ(production.indexOfScene(&absent), -1);
    EXPECT_EQ(production.sceneAt(0), nullptr);
    EXPECT_EQ(production.sceneAt(-1), nullptr);
}

TEST(ProductionTest, DesignRoundTripKeepsScenesOptionsAndSharedLayers)
{
    Production production;
    // Stage size, repeat count, reserved option, embedding style and colours differ from those of
    // a new production, so a field lost on the way shows up as its default.
    production.setStageSize(640, 480);
    production.setRepeatCount(3);
    production.setQuickStart(true);
    production.setLockedToStageWindow(true);
    production.setGraphicsFolder("g");
    production.setAudioFolder("a");
    production.setFreeServer(true);
    production.setReservedOption(5);
    production.setEmbeddingStyle(1);
    production.setTransparentBackground(true);
    production.setAlternativeText(gbText(u8"替代"));
    production.backgroundColour = 0x112233;
    production.foregroundColour = 0x445566;
    auto* first = new Scene(&production);
    auto* second = new Scene(&production);
    production.insertScene(first, -1);
    production.insertScene(second, -1);
    first->setUseBackgroundLayer(true);
    first->setUseForegroundLayer(true);
    // The second scene takes the foreground but not the background, so the stream holds both a
    // shared layer and an absent one.
    second->setUseForegroundLayer(true);
    production.getCommonForegroundLayer()->appendChild(new Actor(1, 1, 2, 2));

    auto copy = roundTrip(&production);
    std::int16_t width, height;
    copy->getStageSize(width, height);
    EXPECT_EQ((POINT{width, height}), (POINT{640, 480}));
    EXPECT_EQ(copy->getRepeatCount(), 3);
    EXPECT_TRUE(copy->isQuickStart());
    EXPECT_TRUE(copy->isLockedToStageWindow());
    EXPECT_EQ(copy->getGraphicsFolder(), "g");
    EXPECT_EQ(copy->getAudioFolder(), "a");
    EXPECT_TRUE(copy->isFreeServer());
    EXPECT_EQ(copy->getReservedOption(), 5);
    EXPECT_EQ(copy->getEmbeddingStyle(), 1);
    EXPECT_TRUE(copy->isTransparentBackground());
    EXPECT_EQ(copy->getAlternativeText(), gbText(u8"替代"));
    EXPECT_EQ(copy->backgroundColour, 0x112233u);
    EXPECT_EQ(copy->foregroundColour, 0x445566u);

    ASSERT_EQ(copy->sceneCount(), 2);
    Scene* one = copy->sceneAt(0);
    Scene* two = copy->sceneAt(1);
    Layer* background = copy->getCommonBackgroundLayer();
    Layer* foreground = copy->getCommonForegroundLayer();
    // References must lead to the copy's own objects. Both scenes have to share the one foreground
    // layer that was read, not get a duplicate each.
    EXPECT_EQ(one->getProduction(), copy.get());
    EXPECT_EQ(one->getBackgroundLayer(), background);
    EXPECT_EQ(one->getForegroundLayer(), foreground);
    EXPECT_EQ(two->getForegroundLayer(), foreground);
    EXPECT_EQ(two->getBackgroundLayer(), nullptr);
    EXPECT_EQ(std::vector<Actor*>(one->children().begin(), one->children().end()),
              (std::vector<Actor*>{background, one->getMainLayer(), foreground}));
    EXPECT_EQ(foreground->children().size(), 1u);
    expectCommonLayerNames(*copy);
    // The actor sits in a layer that both scenes list; the search names the second one.
    EXPECT_EQ(copy->findSceneContaining(foreground->children()[0]), two);
}

TEST(ProductionTest, PresentationHoldsStageSizeScenesAndNoLayers)
{
    Production production;
    production.setQuickStart(true);
    // If the folder leaked into the presentation form, the record would differ from the exact
    // bytes expected below.
    production.setGraphicsFolder("never written");
    EXPECT_EQ(hexOf(objectRecordBytes(&production, PresentationMagic)),
              hexOf(bytesOf({0x01, 0x04, 0x60, 0x00, 0x00, 0x01, 0xF4, 0x01, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00})));
}

TEST(ProductionTest, OlderLayoutsReadWithTheirDefaults)
{
    struct Case {
        int version;
        bool quickStart;
        std::string graphicsFolder;
        COLORREF foreground;
        int reservedOption;
        int embedding;
        std::string alternative;
    };
    // The versions sit at the layout boundaries: 49 and 55 are just below 50 and 56, and 100 and
    // 101 straddle the move of the stage size. For example, 55 has no folder field, so the default
    // folder name and 0xFF0000 are expected, while 68 stores "img" and colour 2 but still lacks
    // the reserved option, which reads as 1.
    const Case cases[] = {
        {49, false, gbText(u8"图形"), 0xFF0000, 1, 0, ""}, // 32-bit stage size, old script list
        {55, false, gbText(u8"图形"), 0xFF0000, 1, 0, ""},
        {68, true, "img", 2, 1, 0, ""},
        {100, true, "img", 2, 9, 0, ""}, // stage size after the element part
        {101, true, "img", 2, 9, 0, ""}, // stage size inside the actor fields
        {112, true, "img", 2, 9, 0, ""},
        {113, true, "img", 2, 9, 1, ""},
        {114, true, "img", 2, 9, 1, "alt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // The lambda refers to c by reference, which holds because the record is written and read
        // within this pass of the loop.
        RawRecord record(ClassIds::Production, [&](ObjOutputStream& out) { writeOldProduction(out, {.version = c.version}); });
        auto production = readAt<Production>(std::int16_t(c.version), &record);
        std::int16_t width, height;
        production->getStageSize(width, height);
        EXPECT_EQ((POINT{width, height}), (POINT{320, 200}));
        EXPECT_EQ(production->getRepeatCount(), 4);
        EXPECT_EQ(production->isQuickStart(), c.quickStart);
        EXPECT_EQ(production->getGraphicsFolder(), c.graphicsFolder);
        EXPECT_EQ(production->foregroundColour, c.foreground);
        EXPECT_EQ(production->getReservedOption(), c.reservedOption);
        EXPECT_EQ(production->getEmbeddingStyle(), c.embedding);
        EXPECT_EQ(production->getAlternativeText(), c.alternative);
        // The writer stores the name p at every version, but below 101 it is dropped on reading
        // and the default name stays.
        EXPECT_EQ(production->getName(), c.version >= 101 ? "p" : gbText(u8"作品"));
        expectCommonLayerNames(*production);
    }
}

TEST(ProductionTest, StoredCommonLayersAreRenamed)
{
    RawRecord layer(ClassIds::Layer, [](ObjOutputStream& out) {
        writeElementFields(out, 90, "renamed away");
        writeActorFields(out, 90, 0, 0, 32000, 32000);
        out << std::uint16_t(0);
    });
    RawRecord record(ClassIds::Production, [&](ObjOutputStream& out) {
        // The background layer stays null, so the production must supply that one itself. The last
        // check makes sure it did not use the stored foreground layer for both.
        OldOptions options{.version = 90};
        options.foregroundLayer = &layer;
        writeOldProduction(out, options);
    });
    auto production = readAt<Production>(90, &record);
    expectCommonLayerNames(*production);
    EXPECT_NE(production->getCommonBackgroundLayer(), production->getCommonForegroundLayer());
}

TEST(ProductionTest, RemoveSceneLeavesTheCommonLayers)
{
    ManagerFixture fixture;
    auto production = std::make_unique<Production>();
    auto* scene = new Scene(production.get());
    production->insertScene(scene, -1);
    scene->setUseForegroundLayer(true);
    scene->setUseBackgroundLayer(true);
    Layer* foreground = production->getCommonForegroundLayer();
    foreground->appendChild(new Actor(0, 0, 1, 1));
    // Created after the scene is set up, so the removal alone is recorded. As the later local it
    // is also destroyed before the production it watches.
    AnnouncementLog recorder(production.get());
    production->removeScene(scene);
    EXPECT_EQ(production->sceneCount(), 0);
    EXPECT_EQ(recorder.kinds, std::vector<int>{UpdateData::Removed});
    // The address is compared but not followed, since the scene may be gone by now.
    EXPECT_EQ(recorder.subjects, std::vector<Subject*>{scene});
    EXPECT_EQ(foreground->children().size(), 1u);
    // A parent pointer left in the surviving layer would name the removed scene.
    EXPECT_EQ(foreground->getParent(), nullptr);

    Production other;
    Scene foreign(&other);
    production->removeScene(&foreign); // not this production's: left alone
    // The one child is the scene's own main layer, still in place after the refused removal.
    EXPECT_EQ(foreign.children().size(), 1u);
}

TEST(ProductionTest, ScriptsInCommonLayersAreFoundAndDetached)
{
    ManagerFixture fixture;
    auto production = std::make_unique<Production>();
    auto* scene = new Scene(production.get());
    production->insertScene(scene, -1);
    auto* target = new Actor(0, 0, 1, 1);
    scene->getMainLayer()->appendChild(target);
    auto* trigger = new Actor(0, 0, 1, 1);
    // The scene does not use the background layer, so the trigger is reached through the
    // production alone. A search that walked just the scenes would miss it.
    production->getCommonBackgroundLayer()->appendChild(trigger);
    auto* action = new ActionScript(ActionKinds::Hide, target);
    trigger->addScript(TriggerEvents::MouseClick, action);
    EXPECT_TRUE(production->isReferenced(target));
    // With both flags set the search takes the target away from the action and still returns null,
    // so null does not mean that nothing referred to the actor.
    EXPECT_EQ(production->findScriptUsing(target, true, true), nullptr);
    EXPECT_EQ(action->getTarget(), nullptr);
    EXPECT_FALSE(production->isReferenced(target));
}

TEST(ProductionTest, DamagedStreamsFailWithoutHarm)
{
    // Every truncation and every corrupted byte of a full design either reads or throws;
    // the sanitizers check that nothing leaks or is freed twice meanwhile.
    Production production;
    auto* first = new Scene(&production);
    auto* second = new Scene(&production);
    production.insertScene(first, -1);
    production.insertScene(second, -1);
    first->setUseForegroundLayer(true);
    second->setUseForegroundLayer(true);
    second->setUseBackgroundLayer(true);
    auto* actor = new Actor(3, 3, 5, 5);
    first->getMainLayer()->appendChild(actor);
    // The two actions refer back to objects of the design, so damage can also strike references
    // between scenes, actors and scripts.
    first->setEndAction(new ActionScript(ActionKinds::Reset, first));
    actor->addScript(TriggerEvents::MouseClick, new ActionScript(ActionKinds::Hide, actor));
    production.getCommonForegroundLayer()->appendChild(new Actor(1, 1, 1, 1));
    const Bytes bytes = writeObjectStream(&production);

    MessageBoxRecorder boxes;
    int failures = 0;
    // LorpException is the one failure allowed; another exception would leave the lambda and fail
    // the test.
    auto attempt = [&](const Bytes& data) {
        try {
            readObjectStream<Production>(data);
        } catch (const LorpException&) {
            ++failures;
        }
    };
    for (std::size_t length = 0; length < bytes.size(); ++length)
        attempt(Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)));
    // The lengths run from 0 to one less than the full size, so no proper prefix may read as a
    // complete design, not even one that lacks just the last byte.
    EXPECT_EQ(failures, int(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        for (std::uint8_t flip : {std::uint8_t(0x01), std::uint8_t(0xFF)}) {
            // 0x01 flips the lowest bit and 0xFF inverts the whole byte: a 0x04 becomes 0x05 and
            // then, from a fresh copy, 0xFB. Such a stream may still be readable, so the outcome
            // is not checked.
            Bytes damaged = bytes;
            damaged[i] ^= flip;
            attempt(damaged);
        }
}

TEST(ProductionTest, ASceneBelongsToTheProductionThatListsIt)
{
    // A scene among the production's actors names a production of its own, which the
    // stream then throws away; a listed scene names none.
    OldLayoutWriter w(DesignFormatVersion);
    w.object(ClassIds::Production);
    w.compositeFields("p", 0, 0, 500, 260, {[&] {
                          w.object(ClassIds::Scene);
                          w.compositeFields("", 0, 0, 32000, 32000, {});
                          w.sceneFields("unlisted");
                          const int stray = w.object(ClassIds::Production);
                          w.compositeFields("", 0, 0, 500, 260, {});
                          w.productionOptions("", "", 0);
                          // The stray production's two common layers end its record; the next
                          // reference belongs to the scene again.
                          w.null();
                          w.null();
                          w.ref(stray); // as the end action: not kept
                          w.null();
                          w.null();
                          w.null();
                      }});
    // The last argument is the number of scenes that follow, and it must match the records written
    // after it.
    w.productionOptions("", "", 1);
    w.object(ClassIds::Scene);
    w.compositeFields("", 0, 0, 32000, 32000, {});
    w.sceneFields("listed");
    for (int i = 0; i < 5; ++i)
        w.null(); // production, end action, layers
    w.null();
    w.null();

    auto production = readObjectStream<Production>(w.bytes());
    auto* unlisted = dynamic_cast<Scene*>(production->children()[0]);
    ASSERT_NE(unlisted, nullptr);
    EXPECT_EQ(unlisted->getProduction(), nullptr);
    EXPECT_EQ(production->sceneAt(0)->getProduction(), production.get());
    // Writing the result again follows its references, so one that still led to the discarded
    // production would be used here.
    EXPECT_NO_THROW(roundTrip(production.get()));
}

TEST(ProductionTest, OnlyTheProductionsOwnScenesIncludeItsCommonLayers)
{
    // The listed scene owns an extra layer and includes the common foreground layer. A
    // scene inside the common background layer includes both, the extra one as its own
    // foreground layer; it may include neither, nor become their parent.
    OldLayoutWriter w(DesignFormatVersion);
    const int production = w.object(ClassIds::Production);
    w.compositeFields("p", 0, 0, 500, 260, {});
    w.productionOptions("", "", 1);
    // The numbers are filled in when the layer lambdas run inside compositeFields, so the layers
    // can be referenced only after that call.
    int main = -1, extra = -1, common = -1;
    const auto layer = [&w](int& number) {
        return [&w, &number] {
            number = w.object(ClassIds::Layer);
            w.compositeFields("", 0, 0, 32000, 32000, {});
        };
    };
    w.object(ClassIds::Scene);
    w.compositeFields("", 0, 0, 32000, 32000, {layer(main), layer(extra), layer(common)});
    w.sceneFields("listed");
    // The references of a scene come in a fixed order: production, end action, main layer,
    // foreground layer, background layer.
    w.ref(production);
    w.null();
    w.ref(main);
    w.ref(common);
    w.null();
    w.object(ClassIds::Layer);
    w.compositeFields("", 0, 0, 32000, 32000, {[&] {
                          w.object(ClassIds::Scene);
                          // Both children are references to layers that the listed scene already
                          // holds, so reading meets a second claim on each.
                          w.compositeFields("", 0, 0, 32000, 32000, {[&] { w.ref(extra); }, [&] { w.ref(common); }});
                          w.sceneFields("inside");
                          w.ref(production);
                          w.null();
                          w.null();
                          w.ref(extra);
                          w.ref(common);
                      }});
    // The production ends with its common foreground layer, the same object as the listed scene's
    // third child.
    w.ref(common);

    auto read = readObjectStream<Production>(w.bytes());
    Scene* listed = read->sceneAt(0);
    auto* inside = dynamic_cast<Scene*>(read->getCommonBackgroundLayer()->children()[0]);
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->getForegroundLayer(), nullptr);
    EXPECT_EQ(inside->getBackgroundLayer(), nullptr);
    EXPECT_TRUE(inside->children().empty());
    ASSERT_EQ(listed->children().size(), 3u);
    // The second child is the extra layer; the scene inside the background layer must not have
    // taken it over.
    EXPECT_EQ(listed->children()[1]->getParent(), listed);
    EXPECT_EQ(read->getCommonForegroundLayer()->getParent(), listed);

    // The extra layer goes with its scene; nothing else held it.
    read->removeScene(listed);
    EXPECT_NO_THROW(roundTrip(read.get()));
}
