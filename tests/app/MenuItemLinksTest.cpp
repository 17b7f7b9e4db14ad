// A menu item's links in the studio: the sequencer's editor behind the dialog's edits and
// the scene manager pane showing a scene made for an item.

#include "AppTestSupport.h"

#include "app/StudioProductionManager.h"
#include "app/windows/TavuSplitter.h"
#include "dialogs/MenuItemDialog.h"
#include "framework/observers/Modified.h"
#include "model/actors/MenuActor.h"
#include "model/actors/MenuActorItem.h"
#include "model/scripts/ActionScript.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/owl/Dialog.h"
#include "platform/win32/MessageBox.h"
#include "resources/dialogs/MenuItemIds.h"
#include "resources/dialogs/SceneDialogIds.h"
#include "stage/manager/DesignManagerSlate.h"
#include "stage/manager/SceneManager.h"
#include "stage/manager/SceneStateIcon.h"

namespace {

// Starts the studio with a menu actor in the first scene, then edits that menu's first item
// through the real dialogs. The pointers are borrowed; the application is reset while the driver
// and the recorder still exist.
class MenuItemLinksInStudio : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app = start();
        manager = app->getProductionManager();
        pane = dynamic_cast<SceneManager*>(app->getSplitter()->getSceneManagerPane());
        ASSERT_NE(pane, nullptr);
        production = manager->getProduction();
        // The tests use items()[0] without adding one, so they rely on a new menu having at least
        // one item.
        menu = new MenuActor(false);
        production->sceneAt(0)->getMainLayer()->appendChild(menu);
    }
    void TearDown() override
    {
        app.reset();
        AppTest::TearDown();
    }
    // The item dialog on the first item presses 110, the link choice presses choice, then
    // the item dialog closes.
    void addLink(int choice, DialogDriver::Script editor = {})
    {
        // Scripts are nested because the dialogs are. The link choice and the editor open while
        // Edit is being pressed, so their answers have to be queued inside this script, before the
        // press. Capturing by reference works because Execute ends before this method returns.
        driver.answer([&](DialogTester& t) {
            driver.answer([&](DialogTester& link) { link.press(choice); });
            // An empty script means that no editor is expected after the link choice.
            if (editor)
                driver.answer(editor);
            t.press(MenuItemIds::Edit);
            t.press(IDOK);
        });
        MenuItemDialog dialog(nullptr, menu->items()[0]);
        dialog.Execute();
    }
    // Counts instead of searching, so that a result of 1 rules out both a missing row and a
    // doubled one. Icons of other kinds fail the cast and are skipped.
    int rowsOf(Scene* scene)
    {
        int rows = 0;
        for (Icon* icon : manager->getDesignManagerSlate()->icons())
            if (auto* row = dynamic_cast<SceneStateIcon*>(icon); row && row->scene() == scene)
                ++rows;
        return rows;
    }

    MessageBoxRecorder boxes;
    DialogDriver driver;
    std::unique_ptr<tavuApp> app;
    StudioProductionManager* manager = nullptr;
    SceneManager* pane = nullptr;
    Production* production = nullptr;
    MenuActor* menu = nullptr;
};

// Follows one new scene to the three places it must reach: the production, the scene manager's
// rows and the item's click action.
TEST_F(MenuItemLinksInStudio, ANewLinkedSceneGetsItsRowInTheSceneManager)
{
    // Clears the flag after the fixture's own change, so a set flag afterwards comes from the new
    // link.
    setModified(false);
    addLink(NewLinkIds::NewScene);
    // Fatal, because the lines below use the scene at index 1.
    ASSERT_EQ(production->sceneCount(), 2);
    EXPECT_TRUE(isModified()) << "the new scene is an unsaved change";
    EXPECT_EQ(rowsOf(production->sceneAt(1)), 1);
    EXPECT_EQ(menu->items()[0]->getClickAction()->getLinkedScene(), production->sceneAt(1));
}

// Adds a second scene first, so the selector has something to choose besides the first one.
TEST_F(MenuItemLinksInStudio, AnExistingSceneIsChosenInTheSequencersSceneSelector)
{
    production->insertScene(new Scene(production), -1);
    // Filled in by the script and checked afterwards; if the selector never opens it stays 0 and
    // the check fails.
    int shown = 0;
    addLink(NewLinkIds::ExistingScene, [&](DialogTester& selector) {
        shown = selector.resourceId();
        selector.select(SelectSceneIds::Scenes, 1);
        selector.press(IDOK);
    });
    EXPECT_EQ(shown, SelectSceneIds::Template);
    ActionScript* action = menu->items()[0]->getClickAction();
    // Stops here when no action was made, since the next line goes through the pointer.
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->getLinkedScene(), production->sceneAt(1));
}

} // namespace
