// The sequencer pane in the studio as the program starts it: an actor gets a waypoint
// from the action menu, its bar drags, and play moves the actor with the clock.

#include "app/AppTestSupport.h"

#include "app/StudioProductionManager.h"
#include "app/windows/TavuSplitter.h"
#include "platform/owl/Dialog.h"
#include "framework/observers/Modified.h"
#include "model/actors/RectangleActor.h"
#include "model/scripts/Script.h"
#include "model/scripts/ScriptGroup.h"
#include "model/scripts/ScriptTable.h"
#include "model/tree/Layer.h"
#include "model/tree/Scene.h"
#include "platform/win32/Menu.h"
#include "platform/window/Timers.h"
#include "sequencer/core/ScriptSlateCore.h"
#include "sequencer/icons/ScriptIcon.h"
#include "sequencer/icons/ScriptIconFactory.h"
#include "sequencer/window/ScriptView.h"
#include "sequencer/window/SequencerWindow.h"
#include "sequencer/window/TLedWindow.h"

namespace {

using StudioSequencer = AppTest;

// Sends the message synchronously, so its handler has finished when this returns and the next step
// sees the result. The WORD casts keep the low 16 bits of each coordinate, which is how a mouse
// message packs them.
void mouse(HWND window, UINT message, int x, int y, UINT keys)
{
    SendMessage(window, message, keys, MAKELPARAM(WORD(x), WORD(y)));
}

TEST_F(StudioSequencer, AWaypointFromTheMenuDragsAndPlaysWithTheClock)
{
    auto app = start();
    auto* sequencer = dynamic_cast<SequencerWindow*>(app->getSplitter()->getSequencerPane());
    ASSERT_NE(sequencer, nullptr);
    StudioProductionManager* manager = app->getProductionManager();
    EXPECT_EQ(manager->getSequencerWindow(), sequencer);
    Scene* scene = manager->getStage();
    scene->setDuration(3000);
    scene->setFrameInterval(50);

    auto* actor = new RectangleActor(RGB(0, 0, 255), 100, 50, 40, 30);
    manager->getCurrentLayer()->appendChild(actor);
    manager->setTargetContainer(actor);
    EXPECT_EQ(sequencer->observer().getSubject(), actor);
    setModified(false);

    // Both answers must be in place before the command goes out: SendMessage returns only when the
    // handler is done, so the menu and the trigger dialog can come up inside that call.
    PopupMenuRecorder menus;
    menus.choose(23001);
    DialogDriver triggers;
    triggers.answer([](DialogTester& t) { t.press(IDOK); });
    sequencer->SendMessage(WM_COMMAND, CM_NEWACTION, 0);
    PumpWaitingMessages();
    ScriptTable* table = actor->findScriptTable(TriggerEvents::SceneStart);
    ASSERT_NE(table, nullptr);
    Script* waypoint = table->groups()[0]->scripts()[0];
    EXPECT_EQ(waypoint->getStartTime(), 0);
    EXPECT_EQ(waypoint->getEndTime(), 1000);
    ScriptIcon* bar = findScriptIcon(waypoint);
    ASSERT_NE(bar, nullptr);
    RECT bounds;
    bar->getBounds(bounds);
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.right, 80);

    HWND view = sequencer->getScriptView()->GetHandle();
    // The press at 40 is the middle of the bar, away from both ends, so the drag moves it instead
    // of changing its length. From 40 to 120 is 80 pixels, the bar's own width for 1000 ms, so 0
    // to 1000 becomes 1000 to 2000.
    mouse(view, WM_LBUTTONDOWN, 40, 10, MK_LBUTTON);
    mouse(view, WM_MOUSEMOVE, 80, 10, MK_LBUTTON);
    mouse(view, WM_MOUSEMOVE, 120, 10, MK_LBUTTON);
    mouse(view, WM_LBUTTONUP, 120, 10, 0);
    PumpWaitingMessages();
    EXPECT_EQ(waypoint->getStartTime(), 1000);
    EXPECT_EQ(waypoint->getEndTime(), 2000);

    // Clears what the new waypoint and the drag left set, so the last check speaks of playing
    // alone.
    setModified(false);
    ManualClock clock(100);
    sequencer->SendMessage(WM_COMMAND, CM_SIMPLAY, 0);
    int x = 0, y = 0;
    // The advances add up to scene time: 500 is before the bar, 1500 is halfway through it, 2500
    // is past its end at 2000, and 3500 passes the duration and is held at 3000.
    clock.advance(500);
    actor->getCurrentPositionRounded(x, y);
    EXPECT_EQ(x, 100) << "before the waypoint's start";
    clock.advance(1000);
    actor->getCurrentPositionRounded(x, y);
    EXPECT_GT(x, 100);
    EXPECT_LT(x, 120);
    clock.advance(1000);
    actor->getCurrentPositionRounded(x, y);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 70);
    clock.advance(1000);
    EXPECT_FALSE(manager->isPlaying()) << "stopped at the end";
    EXPECT_EQ(manager->getCurrentTime(), 3000);
    EXPECT_EQ(SequencerWindow::clock()->text(), "003.000");
    EXPECT_FALSE(isModified());

    // app is declared before the menu, dialog and clock helpers and would be destroyed after them;
    // resetting it here ends the program while they are still in place.
    app.reset();
}

} // namespace
