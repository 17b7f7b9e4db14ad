// The production and scene properties commands of the menu.

#include "AppTestSupport.h"

#include "app/StudioProductionManager.h"
#include "framework/observers/Modified.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/owl/CommonDialogs.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/FrameWindow.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

namespace {

// Sends menu command ids as WM_COMMAND to a running studio and checks the boxes, dialogs and model
// that result. Answers are queued before the command goes out, because SendMessage returns only
// once the box or dialog has closed. The studio starts afresh for each test, and manager points
// into it, so it is not to be used after TearDown drops the app.
class PropertyCommandsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app = start();
        manager = app->getProductionManager();
    }
    void TearDown() override
    {
        app.reset();
        AppTest::TearDown();
    }
    void command(UINT id) { app->GetMainWindow()->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0); }

    std::unique_ptr<tavuApp> app;
    StudioProductionManager* manager = nullptr;
    DialogDriver dialogs;
    MessageBoxRecorder boxes;
};

TEST_F(PropertyCommandsTest, ProductionPropertiesAskAnUntitledDesignToBeSavedFirst)
{
    // From the main menu and from the stage's menu.
    for (TWindow* target : {static_cast<TWindow*>(app->GetMainWindow()), app->getStageWindow()}) {
        boxes.clear();
        boxes.answer(IDNO);
        target->SendMessage(WM_COMMAND, MAKEWPARAM(11862, 0), 0);
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].utf8Caption(), "先保存作品");
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix and leaves the rest of the text free.
        EXPECT_EQ(boxes.calls()[0].utf8Text().rfind("作品文件的位置很重要。", 0), 0u);
    }
    EXPECT_TRUE(dialogs.runs().empty());
}

TEST_F(PropertyCommandsTest, TheMovieSizeGoesThroughTheStageAndStaysAfterCancel)
{
    FileDialogDriver files;
    // The save gives the design a path; an untitled one would stop at the box of the test above.
    files.answer(home() + "/show.tvd");
    command(24334);
    ASSERT_FALSE(app->designPath().empty());
    setModified(false);
    // Pressing 103 opens the second dialog while this one is still running, and the next queued
    // answer serves it.
    dialogs.answer([](DialogTester& t) {
        EXPECT_EQ(t.resourceId(), 26);
        t.press(103);
        t.press(IDCANCEL);
    });
    dialogs.answer([](DialogTester& t) {
        // The width typed as 10 is expected back as 20 and the height 300 unchanged, so storing
        // the typed numbers directly would fail.
        t.setText(1001, "10");
        t.setText(1003, "300");
        t.press(IDOK);
    });
    command(11862);
    ASSERT_EQ(dialogs.runs().size(), 2u);
    std::int16_t width = 0, height = 0;
    manager->getStageSize(width, height);
    EXPECT_EQ(width, 20);
    EXPECT_EQ(height, 300);
    EXPECT_TRUE(isModified());
}

TEST_F(PropertyCommandsTest, SceneOpensTheStagesSceneAndOkRenamesIt)
{
    Scene* scene = manager->getStage();
    ASSERT_NE(scene, nullptr);
    dialogs.answer([](DialogTester& t) {
        EXPECT_EQ(t.resourceId(), 2);
        t.setText(109, "renamed");
        t.press(IDOK);
    });
    command(11849);
    ASSERT_EQ(dialogs.runs().size(), 1u);
    EXPECT_EQ(scene->getName(), "renamed");
    EXPECT_EQ(manager->getStage(), scene);
}

} // namespace
