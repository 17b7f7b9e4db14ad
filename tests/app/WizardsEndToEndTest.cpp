// The studio builds a design through its wizards: a menu whose first item links to a
// new scene, a button and a banner; it plays, saves and opens again with everything
// in its place.

#include "AppTestSupport.h"

#include "app/StudioProductionManager.h"
#include "app/windows/TavuSplitter.h"
#include "framework/observers/Modified.h"
#include "model/actors/BannerActor.h"
#include "model/actors/MenuActor.h"
#include "model/actors/MenuActorItem.h"
#include "model/actors/MultiLineTextActor.h"
#include "model/actors/TextActor.h"
#include "model/scripts/ActionScript.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/owl/CommonDialogs.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/FrameWindow.h"
#include "platform/win32/MessageBox.h"
#include "platform/window/Timers.h"
#include "resources/dialogs/MenuItemIds.h"
#include "resources/dialogs/WizardIds.h"
#include "sequencer/window/SequencerWindow.h"
#include "stage/icons/ActorIcon.h"

namespace {

// Keeps one studio at a time in app. The test replaces it halfway through, so helpers look up the
// window and production afresh on every call.
class WizardsEndToEndTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app = start();
    }
    void TearDown() override
    {
        app.reset();
        AppTest::TearDown();
    }
    // SendMessage returns only after the command is handled, so a wizard opens, runs and closes
    // inside this call. Its answers must be queued beforehand.
    void command(UINT id) { app->GetMainWindow()->SendMessage(WM_COMMAND, id); }
    Production* production() { return app->getProductionManager()->getProduction(); }
    // Collects the direct children of the main layer that are of type T or derived from it, in
    // layer order. Actors nested inside others are not found.
    template <class T>
    std::vector<T*> actorsOf(Scene* scene)
    {
        std::vector<T*> out;
        for (Actor* actor : scene->getMainLayer()->children())
            if (auto* found = dynamic_cast<T*>(actor))
                out.push_back(found);
        return out;
    }

    std::unique_ptr<tavuApp> app;
};

TEST_F(WizardsEndToEndTest, AMenuAButtonAndABannerMadeByTheirWizardsPlaySaveAndComeBack)
{
    // Answers nest like the dialogs do: the callback for an open dialog queues the answer for the
    // next one, then presses the button that opens it.
    DialogDriver dialogs;
    MessageBoxRecorder boxes;
    // The menu: its sample items cleared, "home" linking to a new scene, "about" without a link.
    dialogs.answer([&](DialogTester& wizard) {
        wizard.press(MenuWizardIds::ClearItems);
        dialogs.answer([&](DialogTester& item) {
            item.setText(MenuItemIds::Caption, "home");
            item.setText(MenuItemIds::Description, "The start page");
            // Button 105 in the link choice is what makes the new scene that this item links to.
            // It is pressed while the item's own dialog is still open.
            dialogs.answer([](DialogTester& link) { link.press(105); });
            item.press(MenuItemIds::Edit);
            item.press(IDOK);
        });
        wizard.press(MenuWizardIds::NewItem);
        // This item never presses Edit, so it ends up without a click action, which is checked
        // again after loading.
        dialogs.answer([](DialogTester& item) {
            item.setText(MenuItemIds::Caption, "about");
            item.press(IDOK);
        });
        wizard.press(MenuWizardIds::NewItem);
        wizard.press(IDOK);
    });
    command(11871);
    // The button wizard is accepted as it opens, with its defaults.
    dialogs.answer([](DialogTester& wizard) { wizard.press(IDOK); });
    command(11873);
    dialogs.answer([](DialogTester& wizard) {
        wizard.setText(BannerWizardIds::Text, "Welcome");
        wizard.press(IDOK);
    });
    command(11872);

    std::vector<int> opened;
    for (const DialogDriver::Run& run : dialogs.runs())
        opened.push_back(run.resourceId);
    // The list follows the order in which dialogs finish, not open: the link choice 19 closes
    // inside an item 16, and both items close before the menu wizard 14. The button wizard 33 and
    // the banner wizard 17 follow.
    EXPECT_EQ(opened, (std::vector<int>{19, 16, 16, 14, 33, 17})) << "the link choice, the items, the three wizards";
    ASSERT_EQ(production()->sceneCount(), 2);
    Scene* first = production()->sceneAt(0);
    // The button is a MenuActor too, told apart only by its layout, so there are two.
    ASSERT_EQ(actorsOf<MenuActor>(first).size(), 2u);
    MenuActor* menu = actorsOf<MenuActor>(first)[0];
    ASSERT_EQ(menu->items().size(), 2u);
    EXPECT_NE(findActorIcon(menu), nullptr) << "on the stage";
    EXPECT_EQ(menu->children().size(), 2u) << "built";

    StudioProductionManager* manager = app->getProductionManager();
    auto* sequencer = dynamic_cast<SequencerWindow*>(app->getSplitter()->getSequencerPane());
    ASSERT_NE(sequencer, nullptr);
    first->setDuration(3000);
    {
        ManualClock clock(100);
        sequencer->SendMessage(WM_COMMAND, CM_SIMPLAY, 0);
        // Ten steps of 500 give 5000, enough for a scene of 3000. The limit keeps a player that
        // never stops from hanging the test; the check after the block then fails instead.
        for (int i = 0; i < 10 && manager->isPlaying(); ++i)
            clock.advance(500);
    }
    EXPECT_FALSE(manager->isPlaying()) << "played to the end";
    EXPECT_EQ(manager->getCurrentTime(), 3000);

    const std::string path = home() + "/wizards.tvd";
    FileDialogDriver saving;
    // The path is queued before the save command opens its file dialog.
    saving.answer(path);
    command(24334);
    ASSERT_EQ(app->designPath(), path);
    app->GetMainWindow()->SendMessage(WM_CLOSE);
    EXPECT_FALSE(app->GetMainWindow()->IsWindow()) << "a saved design closes without a question";
    // Clears the quit request left by closing the main window, so that it does not reach the next
    // studio.
    clearQuit();
    app.reset();

    // A fresh studio has only the file to go on. Pointers taken earlier, such as menu and manager,
    // are stale now, and first is fetched again below.
    app = start();
    app->openFile(path.c_str());
    ASSERT_EQ(production()->sceneCount(), 2);
    first = production()->sceneAt(0);
    Scene* linked = production()->sceneAt(1);
    EXPECT_EQ(linked->getName(), "home");
    // Loading keeps the layer order, so the menu is still first and the button second.
    const std::vector<MenuActor*> menus = actorsOf<MenuActor>(first);
    ASSERT_EQ(menus.size(), 2u);
    MenuActor* backMenu = menus[0];
    MenuActor* backButton = menus[1];
    EXPECT_EQ(backMenu->getLayout(), MenuLayouts::Vertical);
    ASSERT_EQ(backMenu->items().size(), 2u);
    EXPECT_EQ(backMenu->items()[0]->getLabel(), "home");
    EXPECT_EQ(backMenu->items()[0]->getLines(), std::vector<std::string>{"The start page"});
    EXPECT_EQ(backMenu->items()[1]->getLabel(), "about");
    ActionScript* link = backMenu->items()[0]->getClickAction();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->getKind(), ActionKinds::GoToScene);
    // Links are stored as scene indexes: 1 is the added scene, and the button on that scene leads
    // back with 0.
    EXPECT_EQ(link->getSceneIndex(), 1);
    EXPECT_EQ(backMenu->items()[1]->getClickAction(), nullptr);
    EXPECT_NE(backMenu->getDescriptionBox(), nullptr);
    EXPECT_EQ(backMenu->children().size(), 2u);
    EXPECT_EQ(backButton->getLayout(), MenuLayouts::Button);
    EXPECT_EQ(backButton->children().size(), 1u);
    const std::vector<BannerActor*> banners = actorsOf<BannerActor>(first);
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0]->getText(), "Welcome");
    EXPECT_FALSE(banners[0]->children().empty());
    EXPECT_NE(findActorIcon(backMenu), nullptr) << "the opened design on the stage";

    // The linked scene: its title, the button back to the first scene and the description.
    ASSERT_EQ(actorsOf<TextActor>(linked).size(), 1u);
    EXPECT_EQ(actorsOf<TextActor>(linked)[0]->getText(), "home");
    ASSERT_EQ(actorsOf<MenuActor>(linked).size(), 1u);
    MenuActor* back = actorsOf<MenuActor>(linked)[0];
    ASSERT_EQ(back->items().size(), 1u);
    ASSERT_NE(back->items()[0]->getClickAction(), nullptr);
    EXPECT_EQ(back->items()[0]->getClickAction()->getSceneIndex(), 0);
    ASSERT_EQ(actorsOf<MultiLineTextActor>(linked).size(), 1u);
    EXPECT_EQ(actorsOf<MultiLineTextActor>(linked)[0]->getLines(), std::vector<std::string>{"The start page"});
}

} // namespace
