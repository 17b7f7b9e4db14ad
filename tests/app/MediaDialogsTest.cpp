// The studio's media dialogs: a new image opens its details, the sound and image-cycle
// dialogs store what they accept and refuse bad cycle values with the dialog back.

#include "AppTestSupport.h"

#include "app/StudioProductionManager.h"
#include "framework/observers/Modified.h"
#include "model/actors/ImageActor.h"
#include "model/actors/ImageCycleActor.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/owl/CommonDialogs.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/FrameWindow.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

namespace {

// The fixture queues scripts that act as the user in the dialogs and records the message boxes.
// The manager and the scene belong to the running application and are dead once it is reset.
class StudioMediaDialogsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app = start();
        manager = app->getProductionManager();
        scene = manager->getProduction()->sceneAt(0);
    }
    void TearDown() override
    {
        app.reset();
        AppTest::TearDown();
    }
    Layer* layer() { return scene->getMainLayer(); }

    std::unique_ptr<tavuApp> app;
    StudioProductionManager* manager = nullptr;
    Scene* scene = nullptr;
    DialogDriver dialogs;
    MessageBoxRecorder boxes;
};

// Goes the whole way from the menu command through the dialog to the stored actor, while the other
// tests here call the manager directly.
TEST_F(StudioMediaDialogsTest, ANewImageOpensItsDetailsAndOkStoresThemOnTheActor)
{
    // Gives the design a path first; the ASSERT below stops the test if that did not happen.
    FileDialogDriver files;
    files.answer(home() + "/show.tvd");
    app->GetMainWindow()->SendMessage(WM_COMMAND, 24334);
    ASSERT_FALSE(app->designPath().empty());
    // Queued before the command is sent, because the dialog runs inside SendMessage. Choice 0 of
    // control 103 turns off scaling to fit, and choice 5 of control 106 becomes fade mode 5.
    dialogs.answer([](DialogTester& t) {
        t.select(103, 0);
        t.select(106, 5);
        t.press(IDOK);
    });
    app->GetMainWindow()->SendMessage(WM_COMMAND, MAKEWPARAM(25002, 0), 0);
    ASSERT_EQ(dialogs.runs().size(), 1u);
    EXPECT_EQ(dialogs.runs()[0].resourceId, 1002);
    ASSERT_EQ(layer()->children().size(), 1u);
    auto* image = dynamic_cast<ImageActor*>(layer()->children()[0]);
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->isScaledToFit());
    EXPECT_EQ(image->getFadeMode(), 5);
    EXPECT_TRUE(isModified());
}

// Changes a control in each dialog before cancelling, so that unchanged actors prove the change
// was dropped, not that there was none.
TEST_F(StudioMediaDialogsTest, CancelledDetailsChangeNeitherTheImageNorTheSound)
{
    auto* image = new ImageActor("a.gif", true, 0, 0, 10, 10);
    // The last argument makes this a sound rather than an image cycle, which is why the sound
    // dialog's title is expected further down.
    auto* sound = new ImageCycleActor("s.au", "", 0, 0, false, 0, 0, 10, 10, true);
    layer()->appendChild(image);
    layer()->appendChild(sound);
    // Set after the actors are added, so only the dialogs could raise the flag again.
    setModified(false);
    // Scripts are used in the order they are queued: this one for the image, the next for the
    // sound.
    dialogs.answer([](DialogTester& t) {
        t.select(103, 0);
        t.press(IDCANCEL);
    });
    dialogs.answer([](DialogTester& t) {
        t.select(103, 0);
        t.press(IDCANCEL);
    });
    EXPECT_EQ(manager->editImageDetails(nullptr, image, 0), IDCANCEL);
    EXPECT_EQ(manager->newImageCycler(nullptr, sound), IDCANCEL);
    EXPECT_TRUE(image->isScaledToFit());
    EXPECT_EQ(sound->getPlayMode(), PlayModes::PlayOnce);
    EXPECT_FALSE(isModified());

    // The counterpart of the cancelled run: the same control with OK does change the play mode.
    dialogs.answer([](DialogTester& t) {
        EXPECT_EQ(t.dialog().Title, gbText(u8"音频属性"));
        t.select(103, 1);
        t.press(IDOK);
    });
    EXPECT_EQ(manager->newImageCycler(nullptr, sound), IDOK);
    EXPECT_EQ(sound->getPlayMode(), 1);
}

// One call to the manager goes through four dialogs: three refused for different reasons, each
// with a message, and a fourth that is accepted.
TEST_F(StudioMediaDialogsTest, BadCycleValuesAreRefusedAndTheDialogComesBackWithThem)
{
    // Sets the lower limit for the interval: 99 is refused below and 150 accepted.
    scene->setFrameInterval(100);
    auto* cycle = new ImageCycleActor("electricity", "jpg", 4, 100, false, 0, 0, 10, 10, false);
    layer()->appendChild(cycle);
    std::vector<std::string> reopened;
    // Builds a script that fills in the fields and presses OK. The inner lambda copies the two
    // texts, because it runs after this call has returned.
    const auto type = [](const char* frames, const char* interval) {
        return [=](DialogTester& t) {
            t.setText(102, "pics/spark");
            t.setText(103, frames);
            t.setText(109, interval);
            t.press(IDOK);
        };
    };
    // A count of 0, an interval that is no number and an interval below 100 each trigger one of
    // the three messages.
    dialogs.answer(type("0", "100"));
    dialogs.answer(type("3", "x"));
    dialogs.answer(type("3", "99"));
    // Reads the fields before correcting them, to see what the dialog came back with. The vector
    // is captured by reference and still lives when the script runs.
    dialogs.answer([&](DialogTester& t) {
        reopened = {t.text(102), t.text(103), t.text(109)};
        t.setText(109, "150");
        t.setCheck(107, BST_CHECKED);
        t.select(115, 1);
        t.press(IDOK);
    });
    EXPECT_EQ(manager->newImageCycler(nullptr, cycle), IDOK);
    std::vector<std::string> messages;
    for (const MessageBoxCall& call : boxes.calls()) {
        messages.push_back(call.utf8Text());
        EXPECT_EQ(call.utf8Caption(), "错误");
    }
    EXPECT_EQ(messages, (std::vector<std::string>{"请指定图形的数量。", "请指定图形时间间隔。",
                                                  "图形时间间隔不能小于当前帧的时间间隔。"}));
    // The interval is the refused 99, not the actor's stored 100, so the user's entries survive
    // the refusal.
    EXPECT_EQ(reopened, (std::vector<std::string>{"pics/spark", "3", "99"}));
    EXPECT_EQ(cycle->getPrefix(), "pics/spark");
    EXPECT_EQ(cycle->getFrameCount(), 3);
    EXPECT_EQ(cycle->getInterval(), 150);
    EXPECT_TRUE(cycle->isScaledToFit());
    EXPECT_EQ(cycle->getPlayMode(), 1);

    // A refusal followed by Cancel must leave the values accepted before, so the count stays 3 and
    // does not become 0.
    dialogs.answer(type("0", "0"));
    dialogs.answer([](DialogTester& t) { t.press(IDCANCEL); });
    EXPECT_EQ(manager->newImageCycler(nullptr, cycle), IDCANCEL);
    EXPECT_EQ(cycle->getFrameCount(), 3);
}

} // namespace
