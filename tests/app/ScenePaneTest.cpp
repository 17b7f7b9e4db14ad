// The scene manager pane in the studio: its scene commands through the studio's
// production manager and the menu.

#include "AppTestSupport.h"

#include "app/StudioProductionManager.h"
#include "app/windows/TavuSplitter.h"
#include "model/actors/RectangleActor.h"
#include "model/scripts/ActionScript.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/owl/FrameWindow.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "stage/core/StageBoxes.h"
#include "stage/manager/DesignManagerSlate.h"
#include "stage/manager/SceneManager.h"
#include "stage/manager/SceneStateIcon.h"

namespace {

// Runs the scene commands in a started studio whose production has been given a second scene, and
// follows their effect on the production, the stage and the list of scenes. The rows of the list
// drive the stage: selecting one shows its scene, and deleting works on the scene shown. SetUp
// rebuilds the pane after inserting the scene, as the pane was filled before that scene existed.
// The pointers belong to the running app and end with it in TearDown.
class ScenePaneInStudio : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app = start();
        manager = app->getProductionManager();
        pane = dynamic_cast<SceneManager*>(app->getSplitter()->getSceneManagerPane());
        ASSERT_NE(pane, nullptr);
        linked = new Scene(manager->getProduction());
        manager->getProduction()->insertScene(linked, -1);
        pane->rebuild();
    }
    void TearDown() override
    {
        app.reset();
        AppTest::TearDown();
    }

    std::unique_ptr<tavuApp> app;
    StudioProductionManager* manager = nullptr;
    SceneManager* pane = nullptr;
    Scene* linked = nullptr;
};

TEST_F(ScenePaneInStudio, ASceneThatALinkLeadsToStaysAndTheFirstSceneIsShown)
{
    Scene* first = manager->getProduction()->sceneAt(0);
    auto* button = new RectangleActor(0, 10, 10, 20, 20);
    first->getMainLayer()->appendChild(button);
    auto* link = new ActionScript(ActionKinds::GoToScene, nullptr);
    button->addScript(0, link);
    // Index 1 is the scene that SetUp appended behind the first one; the assertion below makes
    // sure the link really resolves to it before the deletion is tried.
    link->setSceneIndex(1);
    ASSERT_EQ(link->getLinkedScene(), linked);

    DesignManagerSlate& list = *manager->getDesignManagerSlate();
    list.selection().clear(nullptr);
    // The list mixes scene rows with other icons, so the cast picks out the rows before their
    // scene is compared.
    for (Icon* icon : list.icons())
        if (auto* row = dynamic_cast<SceneStateIcon*>(icon); row && row->scene() == linked)
            list.selection().select(row, true);
    ASSERT_EQ(manager->getStage(), linked);

    MessageBoxRecorder boxes;
    // Two questions follow each other: OK lets the deletion go on, and No at the box about links
    // calls it off. Both scenes remain, yet the stage has moved to the first.
    boxes.answer(IDOK);
    boxes.answer(IDNO);
    manager->deleteCurrentScene();
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[1].utf8Caption(), "布景链接");
    EXPECT_EQ(manager->getProduction()->sceneCount(), 2);
    EXPECT_EQ(manager->getStage(), first);
    EXPECT_EQ(list.icons().size(), 4u);
}

TEST_F(ScenePaneInStudio, TheScenePropertiesCommandOpensTheDialogOnTheSceneShown)
{
    std::vector<Scene*> asked;
    SceneDetailsAnswerer old = setSceneDetailsAnswerer([&](Scene* scene) {
        asked.push_back(scene);
        return IDOK;
    });
    manager->attachStage(linked, nullptr);
    app->GetMainWindow()->SendMessage(WM_COMMAND, MAKEWPARAM(11849, 0), 0);
    // The answerer refers to the local list, so the previous one is put back before the test ends.
    setSceneDetailsAnswerer(old);
    EXPECT_EQ(asked, std::vector<Scene*>{linked});
}

} // namespace
