/*
 * Drives the production manager inside a started studio and checks what a user would notice:
 * saving, removing scenes, choosing colours, moving through time and editing links. The fixture
 * starts the studio and keeps raw pointers to its manager, production and first scene for the
 * tests to build on. Message boxes and dialogs are answered by recorders and drivers, which must
 * exist before the call that opens a box, because that call returns only once the box is answered.
 * The closing tests follow the same manager through to the stage's icons and the window commands.
 */
#include "platform/owl/Dialog.h"
#include "AppTestSupport.h"
#include "support/AnnouncementLog.h"

#include "app/StudioProductionManager.h"
#include "framework/observers/Modified.h"
#include "framework/undo/ChangeManager.h"
#include "model/actors/RectangleActor.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/ScriptTable.h"
#include "model/tree/Actor.h"
#include "model/tree/GroupActor.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/owl/CommonDialogs.h"
#include "platform/owl/FrameWindow.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "platform/window/WindowApi.h"
#include "stage/core/StageSlateCore.h"
#include "stage/icons/ActorIcon.h"

namespace {

namespace fs = std::filesystem;

// Starts a studio for every test and keeps shortcuts into it. The pointers are borrowed:
// production and first still name the opening production after a test calls replaceProduction, so
// such tests ask the manager again.
class StudioProductionManagerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app = start();
        manager = app->getProductionManager();
        production = manager->getProduction();
        first = production->sceneAt(0);
    }
    void TearDown() override
    {
        // The studio goes before the base fixture takes down what it was started on. After this
        // line manager, production and first dangle.
        app.reset();
        AppTest::TearDown();
    }

    // Puts a plain actor on the scene's main layer. The name is given in UTF-8 and converted to
    // GB2312, the encoding the expected texts in these tests are built in as well.
    Actor* addActor(Scene* scene, const char8_t* name)
    {
        auto* actor = new Actor(10, 10, 30, 40);
        actor->setName(gbText(name));
        scene->getMainLayer()->appendChild(actor);
        return actor;
    }
    Scene* addScene()
    {
        auto* scene = new Scene(production);
        // Position -1 appends, so the scenes get indexes 1, 2, 3 in the order they are added,
        // after the opening scene at 0. The links below rely on that numbering.
        production->insertScene(scene, -1);
        return scene;
    }
    // A scene link on the element's click (actor) or start (scene) event.
    static ActionScript* linkTo(DesignElement* holder, std::uint8_t event, int sceneIndex)
    {
        auto* link = new ActionScript(ActionKinds::GoToScene, nullptr);
        holder->addScript(event, link);
        link->setSceneIndex(sceneIndex);
        return link;
    }
    // Wraps the out-parameter of description, so that an expected message can be composed in one
    // expression.
    static std::string describe(Subject* subject)
    {
        std::string text;
        subject->description(text);
        return text;
    }

    // Owns the studio; the three pointers below are valid only while it lives.
    std::unique_ptr<tavuApp> app;
    StudioProductionManager* manager = nullptr;
    Production* production = nullptr;
    Scene* first = nullptr;
};

TEST_F(StudioProductionManagerTest, ADesignThatMustChangeFirstIsNotSaved)
{
    const std::string path = home() + "/design.tvd";
    // Writing the file name straight into the studio's file data gives CmSave its destination, so
    // no file dialog has to be answered.
    std::snprintf(app->getFileData().FileName, 400, "%s", path.c_str());
    auto* group = new GroupActor();
    first->getMainLayer()->appendChild(group);
    group->appendChild(new Actor(0, 0, 10, 10));
    // The script sits on the group and also targets it. That is the state the save refuses until
    // the script is changed or deleted.
    auto* onGroup = new ActionScript(110, group);
    group->addScript(6, onGroup);

    MessageBoxRecorder boxes;
    app->CmSave();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].caption, gbText(u8"在保存前设计需要修改"));
    EXPECT_EQ(boxes.calls()[0].type, 0x42010u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(boxes.calls()[0].text.rfind(gbText(u8"在单个编辑中动作不能被应用到组合："), 0), 0u);
    EXPECT_FALSE(fs::exists(path));

    // Without a target the same script fails a different check, which shows its own caption.
    // Exactly one box appears, so the check stops at the first failure.
    onGroup->setTarget(nullptr);
    boxes.clear();
    EXPECT_FALSE(manager->checkDesign());
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].caption, gbText(u8"设计在继续进行之前需要修改")) << "the model's own check comes first";

    // With the script gone nothing is left to object to: the same save now writes the file without
    // a box and clears the modified flag.
    group->findScriptTableOf(onGroup)->deleteScript(onGroup);
    boxes.clear();
    app->CmSave();
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_FALSE(isModified());
}

// Covers both outcomes of removing a scene: a link from an actor or from another scene blocks it,
// and a scene without links goes at once and takes the undo history with it.
TEST_F(StudioProductionManagerTest, ALinkedSceneIsKeptAndAnUnlinkedOneGoesWithTheUndoHistory)
{
    Actor* actor = addActor(first, u8"按钮");
    Scene* byActor = addScene();
    Scene* byScene = addScene();
    Scene* unlinked = addScene();
    // Index 1 is byActor and index 2 is byScene. Index 3, unlinked, is named by no link.
    linkTo(actor, TriggerEvents::MouseClick, 1);
    linkTo(first, TriggerEvents::SceneStart, 2);
    const std::string tail = gbText(u8"\n\n有一个链接到该布景。\n\n当某个布景被一个或多个演员链接时不能被删除。\n\n你希望编辑该链接吗？");

    // The expected text is put together from the kind of holder, the holder's own description and
    // the shared tail, so it follows the description whatever that contains.
    struct Case {
        Scene* scene;
        std::string text;
        int answer;
    } cases[] = {
        {byActor, gbText(u8"演员：\n\n") + describe(actor) + tail, IDYES},
        {byActor, gbText(u8"演员：\n\n") + describe(actor) + tail, IDNO},
        {byScene, gbText(u8"布景：\n\n") + describe(first) + tail, IDNO},
    };
    for (const Case& c : cases) {
        MessageBoxRecorder boxes;
        boxes.answer(c.answer);
        DialogDriver editors; // Yes opens the link's editor, cancelled here
        // Even the answer Yes leaves the count at 4: it opens the link's editor and does not
        // remove the scene. The next case can therefore reuse the same scenes.
        manager->removeScene(c.scene);
        EXPECT_EQ(editors.runs().size(), c.answer == IDYES ? 1u : 0u);
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].text, c.text);
        EXPECT_EQ(boxes.calls()[0].caption, gbText(u8"布景链接"));
        EXPECT_EQ(boxes.calls()[0].type, UINT(MB_YESNO | MB_ICONERROR | MB_TASKMODAL));
        EXPECT_EQ(production->sceneCount(), 4);
    }

    // Moving the actor records something to undo. Without it the last check would pass on a
    // history that was empty all along.
    actor->setPosition(20, 20, 0, false);
    ASSERT_TRUE(ChangeManager::instance()->canUndo());
    MessageBoxRecorder boxes;
    manager->removeScene(unlinked);
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_EQ(production->sceneCount(), 3);
    EXPECT_FALSE(ChangeManager::instance()->canUndo());
}

TEST_F(StudioProductionManagerTest, TheColourChooserKeepsTheCustomColoursForTheNextCall)
{
    ColourDialogDriver dialog;
    std::array<COLORREF, 16> custom{};
    custom[3] = RGB(1, 2, 3);
    // Two replies are queued in call order: the first accepts a colour and fills custom slot 3,
    // the second cancels.
    dialog.answer(RGB(10, 20, 30), custom);
    dialog.cancel();

    std::uint32_t colour = RGB(200, 0, 0);
    EXPECT_EQ(manager->chooseColour(app->getStageWindow(), colour), IDOK);
    EXPECT_EQ(colour, RGB(10, 20, 30));
    std::uint32_t kept = RGB(5, 5, 5);
    // A null owner window is accepted, and a cancelled dialog must leave the caller's colour as it
    // was.
    EXPECT_EQ(manager->chooseColour(nullptr, kept), IDCANCEL);
    EXPECT_EQ(kept, RGB(5, 5, 5));

    ASSERT_EQ(dialog.calls().size(), 2u);
    EXPECT_EQ(dialog.calls()[0].flags, DWORD(CC_RGBINIT | CC_FULLOPEN));
    EXPECT_EQ(dialog.calls()[0].initial, RGB(200, 0, 0));
    // The first call starts from sixteen zero colours and the second from the array the first one
    // returned, so the manager carries the palette from call to call.
    EXPECT_EQ(dialog.calls()[0].custom, (std::array<COLORREF, 16>{}));
    EXPECT_EQ(dialog.calls()[1].initial, RGB(5, 5, 5));
    EXPECT_EQ(dialog.calls()[1].custom, custom);
}

TEST_F(StudioProductionManagerTest, TimeStageAndProductionMovesLeaveTheModifiedFlagAlone)
{
    addActor(first, u8"甲");
    Scene* second = addScene();
    first->setDuration(5000);
    // Both starting values are tried because a move could go wrong either way, by setting a clear
    // flag or by clearing a set one.
    for (bool modified : {false, true}) {
        setModified(modified);
        manager->setCurrentTime(700);
        EXPECT_EQ(manager->getCurrentTime(), 700);
        EXPECT_EQ(isModified(), modified) << "time";
        // The scene lasts 5000, so a request for 9000 ends at 5000.
        manager->setCurrentTime(9000);
        EXPECT_EQ(manager->getCurrentTime(), 5000) << "clamped to the scene";
        manager->attachStage(second, nullptr);
        EXPECT_EQ(manager->getStage(), second);
        EXPECT_EQ(manager->getCurrentLayer(), second->getMainLayer());
        manager->attachStage(first, nullptr);
        EXPECT_EQ(isModified(), modified) << "stage";
        manager->setPlaying(true);
        manager->setPlaying(false);
        manager->refreshStage();
        EXPECT_EQ(isModified(), modified) << "playing";
    }
    // From here on the checks go through the manager, because production and first belong to the
    // production being replaced.
    Production* next = manager->newProduction();
    setModified(true);
    manager->replaceProduction(next);
    EXPECT_TRUE(isModified()) << "production";
    EXPECT_EQ(manager->getStage(), manager->getProduction()->sceneAt(0));
    EXPECT_EQ(::GetFocus(), app->getStageWindow()->GetHandle()) << "playing gives the stage the keys";
}

TEST_F(StudioProductionManagerTest, ClickLinksOpenTheirEditorsAndOnlyAnAcceptedOneIsAdded)
{
    Actor* actor = addActor(first, u8"甲");
    auto* link = new ActionScript(ActionKinds::GoToAddress, nullptr);
    actor->addScript(TriggerEvents::MouseClick, link);
    // The log is attached before the removal, so its first entry is the removal itself. The link
    // is compared by address only.
    AnnouncementLog log(actor);
    manager->removeLink(actor);
    EXPECT_EQ(actor->firstScript(TriggerEvents::MouseClick), nullptr);
    ASSERT_FALSE(log.kinds.empty());
    EXPECT_EQ(log.kinds[0], UpdateData::Removed);
    EXPECT_EQ(log.subjects[0], link);
    // A second call finds no link on the actor, which covers the empty case.
    manager->removeLink(actor);

    // Cleared here because the edits above may have set it; afterwards only the two cancelled
    // calls could set it again.
    setModified(false);
    {
        DialogDriver dialogs; // both link editors cancelled
        // The flag chooses the editor: true opens the scene selector, resource 4, and false the
        // address dialog, resource 8. With no answer queued the driver cancels both.
        manager->createLink(actor, true);
        manager->createLink(actor, false);
        ASSERT_EQ(dialogs.runs().size(), 2u);
        EXPECT_EQ(dialogs.runs()[0].resourceId, 4) << "the scene selector";
        EXPECT_EQ(dialogs.runs()[1].resourceId, 8) << "the address dialog";
    }
    EXPECT_EQ(actor->firstScript(TriggerEvents::MouseClick), nullptr);
    EXPECT_FALSE(isModified()) << "a cancelled link is no change";

    // A new address link needs no target: its editor opens, and OK adds it to the click.
    {
        DialogDriver dialogs;
        dialogs.answer([](DialogTester& t) {
            t.setText(101, "news.htm");
            t.press(IDOK);
        });
        manager->createLink(actor, false);
    }
    auto* made = dynamic_cast<ActionScript*>(actor->firstScript(TriggerEvents::MouseClick));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getKind(), ActionKinds::GoToAddress);
    EXPECT_EQ(made->getText(), "news.htm");
    {
        DialogDriver dialogs;
        manager->editLink(actor);
        // The editor is picked by the kind of the existing link, so an address link brings up
        // resource 8 again.
        ASSERT_EQ(dialogs.runs().size(), 1u);
        EXPECT_EQ(dialogs.runs()[0].resourceId, 8);
    }
    EXPECT_EQ(made->getText(), "news.htm") << "a cancelled edit changes nothing";

    // Without an actor to work on, both calls report a cancel.
    EXPECT_EQ(manager->editImageDetails(nullptr, nullptr, 0), IDCANCEL);
    EXPECT_EQ(manager->newImageCycler(nullptr, nullptr), IDCANCEL);
    EXPECT_EQ(manager->imageCycleQuery(), 11861);
    manager->setNodeEditMode(false);
    EXPECT_FALSE(manager->isNodeEditMode());
}

} // namespace

namespace {

TEST_F(StudioProductionManagerTest, TheStageShowsTheAttachedSceneAndTheProductionsPage)
{
    StageSlateCore* core = manager->getStageCore();
    ASSERT_NE(core, nullptr);
    auto* actor = new RectangleActor(0, 10, 10, 30, 40);
    first->getMainLayer()->appendChild(actor);
    Scene* second = addScene();
    manager->attachStage(second, nullptr);
    // Attaching a scene replaces the icons: only the second scene's main layer has one, and the
    // rectangle on the first scene loses its icon until that scene is attached again.
    ASSERT_EQ(core->icons().size(), 1u);
    EXPECT_EQ(dynamic_cast<ActorIcon*>(core->icons()[0])->getActor(), second->getMainLayer());
    EXPECT_EQ(findActorIcon(actor), nullptr);
    manager->attachStage(first, nullptr);
    EXPECT_NE(findActorIcon(actor), nullptr);

    Production* next = manager->newProduction();
    // The size is set before the production is handed over, so the page has to pick it up during
    // the replacement.
    next->setStageSize(320, 240);
    manager->replaceProduction(next);
    EXPECT_EQ(core->pageRect(), (RECT{0, 0, 320, 240}));
    std::int16_t width = 0, height = 0;
    manager->getStageSize(width, height);
    EXPECT_EQ(width, 320) << "the page border does not write back a smaller stage";

    manager->setPlaying(true);
    // Playing hides the selection marks and stopping brings them back.
    EXPECT_FALSE(core->isSelectionShown());
    manager->setPlaying(false);
    EXPECT_TRUE(core->isSelectionShown());
}

} // namespace

namespace {

TEST_F(StudioProductionManagerTest, TheFrameHandsTheStagesCommandsToTheStageWindow)
{
    TFrameWindow* frame = app->GetMainWindow();
    ASSERT_NE(frame, nullptr);
    Layer* layer = first->getMainLayer();
    // The command goes to the frame, yet the actor appears on the stage's layer and becomes the
    // target container, so the frame must have passed it on.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(25005, 0), 0);
    ASSERT_EQ(layer->children().size(), 1u);
    Actor* made = layer->children()[0];
    EXPECT_EQ(made->classId(), ClassIds::RectangleActor);
    EXPECT_EQ(manager->getTargetContainer(), made);
    ASSERT_NE(findActorIcon(made), nullptr);

    app->getStageWindow()->SendMessage(WM_COMMAND, MAKEWPARAM(25006, 0), 0);
    ASSERT_EQ(layer->children().size(), 2u) << "chosen from the empty-stage menu";
    EXPECT_EQ(layer->children()[1]->classId(), ClassIds::EllipseActor);
    // Removing the ellipse leaves only the rectangle, so an empty layer after the delete command
    // proves that the selected actor went.
    layer->deleteChild(layer->children()[1]);

    MessageBoxRecorder boxes;
    // The answer is queued first because the question is asked while the delete command is still
    // being handled.
    boxes.answer(IDOK);
    manager->getStageCore()->selection().clear(nullptr);
    manager->getStageCore()->selection().select(findActorIcon(made), true);
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(24325, 0), 0);
    EXPECT_TRUE(layer->children().empty()) << "delete, after the question";
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].utf8Text(), "删除该演员？");
}

} // namespace
