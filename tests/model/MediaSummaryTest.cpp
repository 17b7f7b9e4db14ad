/*
 * Walks a production with MediaAssetSummary and compares the collected lines, which name scenes,
 * their layers and, indented below, the media files in use. Files come from two sources: the media
 * actors themselves and the actions that load a file during playback. The fixture makes a new
 * production first; the tests then add to its first scene before the visitor is accepted.
 */
#include "model/actors/ImageActor.h"
#include "model/actors/ImageCycleActor.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/ActionScript.h"
#include "model/tree/Actor.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "model/visitors/MediaAssetSummary.h"
#include "platform/text/Gb2312.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> utf8Lines(const MediaAssetSummary& summary)
{
    std::vector<std::string> lines;
    for (const std::string& line : summary.getLines())
        lines.push_back(utf8FromGb2312(line));
    return lines;
}

class MediaSummaryTest : public ::testing::Test {
protected:
    // The member is declared further down but is constructed before this body runs, so the manager
    // can be used here.
    MediaSummaryTest() { manager.replaceProduction(manager.newProduction()); }
    Production* production() { return manager.getProduction(); }
    ProductionManager manager;
};

TEST_F(MediaSummaryTest, ListsScenesAndLayersInWalkOrder)
{
    MediaAssetSummary summary;
    production()->accept(summary);
    const std::vector<std::string> expected = {
        utf8Text(u8"布景：布景 1"),
        utf8Text(u8"    层：主层"),
        utf8Text(u8"    层：普通背景层"),
        utf8Text(u8"    层：普通前景层"),
    };
    EXPECT_EQ(utf8Lines(summary), expected);
    EXPECT_FALSE(summary.isDone());
}

TEST_F(MediaSummaryTest, ListsTheFilesOfMediaActors)
{
    Layer* main = production()->sceneAt(0)->getMainLayer();
    main->appendChild(new ImageActor(gbText(u8"图形\\球.jpg"), true, 0, 0, 10, 10));
    // Frame files are numbered from 0, so a count of 3 lists pic0.gif to pic2.gif. The count of 0
    // below still gets its heading, with no file after it.
    main->appendChild(new ImageCycleActor("pic", "gif", 3, 100, false, 0, 0, 10, 10, false));
    main->appendChild(new ImageCycleActor("none", "gif", 0, 100, false, 0, 0, 10, 10, false));
    main->appendChild(new ImageCycleActor("sound.au", "", 0, 0, false, 0, 0, 10, 10, true));
    // A plain actor uses no file and adds no line.
    main->appendChild(new Actor(0, 0, 10, 10));

    MediaAssetSummary summary;
    production()->accept(summary);
    const std::vector<std::string> expected = {
        utf8Text(u8"布景：布景 1"),
        utf8Text(u8"    层：主层"),
        utf8Text(u8"        图形：图形\\球.jpg"),
        utf8Text(u8"        图形周期：pic0.gif pic1.gif pic2.gif "),
        utf8Text(u8"        图形周期："),
        utf8Text(u8"        音频：sound.au"),
        utf8Text(u8"    层：普通背景层"),
        utf8Text(u8"    层：普通前景层"),
    };
    EXPECT_EQ(utf8Lines(summary), expected);
}

TEST_F(MediaSummaryTest, ListsTheFilesThatActionsLoad)
{
    Scene* scene = production()->sceneAt(0);
    // With this set, the background layer is also listed within the scene, ahead of the main
    // layer, so it appears twice in the expected lines.
    scene->setUseBackgroundLayer(true);
    auto* actor = new Actor(0, 0, 10, 10);
    scene->getMainLayer()->appendChild(actor);
    struct Load {
        std::uint8_t kind;
        const char* text;
    };
    // The kind decides whether the text counts as a file: 41, 51 and 61 give a line, while the
    // text of kind 31 is left out. The actions have no target, so the wording of each line follows
    // from the kind.
    for (const Load& load : {Load{41, "a.gif"}, Load{51, "pic"}, Load{61, "a.wav"}, Load{31, "not a file"}}) {
        auto* action = new ActionScript(load.kind, nullptr);
        action->setText(load.text);
        action->setStartTime(std::int32_t(load.kind) * 10);
        actor->addScript(6, action);
    }

    MediaAssetSummary summary;
    production()->accept(summary);
    const std::vector<std::string> expected = {
        utf8Text(u8"布景：布景 1"),
        utf8Text(u8"    层：普通背景层"),
        utf8Text(u8"    层：主层"),
        utf8Text(u8"        图形：a.gif（由图形演员上的动作使用）"),
        utf8Text(u8"        图形：pic（由图形周期上的动作使用）"),
        utf8Text(u8"        音频：a.wav（由音频演员上的动作使用）"),
        utf8Text(u8"    层：普通背景层"),
        utf8Text(u8"    层：普通前景层"),
    };
    EXPECT_EQ(utf8Lines(summary), expected);
}

} // namespace
