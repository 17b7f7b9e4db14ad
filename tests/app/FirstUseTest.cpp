// The studio as a new user meets it: real panes, real clicks.

#include "AppTestSupport.h"

#include "app/StudioProductionManager.h"
#include "app/windows/TavuSplitter.h"
#include "framework/observers/Modified.h"
#include "framework/undo/ChangeManager.h"
#include "model/actors/RectangleActor.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/gdi/Dc.h"
#include "platform/owl/CommonDialogs.h"
#include "platform/owl/FrameWindow.h"
#include "platform/owl/GadgetWindow.h"
#include "platform/win32/MessageBox.h"
#include "platform/window/DropFiles.h"
#include "platform/window/InputSimulation.h"
#include "platform/window/Timers.h"
#include "sequencer/window/SequencerWindow.h"
#include "sequencer/window/TLedWindow.h"
#include "platform/window/Messaging.h"
#include "slate/core/KrSlateCore.h"
#include "slate/core/WindowServices.h"
#include "slate/host/KrOwlSlate.h"
#include "stage/core/StageSlateCore.h"
#include "stage/icons/ActorIcon.h"

#include <functional>

namespace {

class FirstUse : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app = start();
        frame = app->GetMainWindow();
        ASSERT_TRUE(frame && frame->IsWindow());
        frame->ShowWindow(SW_SHOW);
        PumpWaitingMessages();
    }
    void TearDown() override
    {
        app.reset();
        AppTest::TearDown();
    }
    StudioProductionManager* manager() { return app->getProductionManager(); }
    TWindow* stage() { return app->getStageWindow(); }
    // A device point of the stage at a page point.
    POINT onStage(int x, int y)
    {
        auto* slate = dynamic_cast<KrOwlSlate*>(stage());
        POINT p{x, y};
        KrSlateCore* core = slate->getCore();
        core->services()->getDC()->LPtoDP(&p, 1);
        return p;
    }
    void click(POINT p)
    {
        simulateMouse(stage()->GetHandle(), WM_LBUTTONDOWN, p.x, p.y);
        simulateMouse(stage()->GetHandle(), WM_LBUTTONUP, p.x, p.y, MK_LBUTTON);
        PumpWaitingMessages();
    }

    std::unique_ptr<tavuApp> app;
    TFrameWindow* frame = nullptr;
};

TEST_F(FirstUse, AClickWithoutAMoveMarksNothingAndQuittingAsksNothing)
{
    struct Case {
        const char* what;
        bool afterNew;
        POINT at;
    };
    const Case cases[] = {
        {"on an actor", false, {120, 60}},
        {"on empty page space", false, {300, 200}},
        {"on an actor of a new design", true, {120, 60}},
        {"on empty space of a new design", true, {300, 200}},
    };
    MessageBoxRecorder boxes;
    FileDialogDriver dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        if (c.afterNew)
            frame->SendMessage(WM_COMMAND, 24331);
        auto* actor = new RectangleActor(RGB(255, 0, 0), 100, 50, 40, 30);
        manager()->getCurrentLayer()->appendChild(actor);
        manager()->attachStage(manager()->getStage(), nullptr);
        setModified(false);
        click(onStage(c.at.x, c.at.y));
        EXPECT_EQ(manager()->getTargetContainer() == actor, c.at.x == 120) << "the click selects";
        EXPECT_FALSE(isModified());
        EXPECT_FALSE(ChangeManager::instance()->canUndo());
        EXPECT_TRUE(frame->CanClose());
        EXPECT_TRUE(boxes.calls().empty()) << "no save question";
    }
}

TEST_F(FirstUse, NewAndOpenDuringPlaybackStopAtTimeZero)
{
    const std::string saved = home() + "/played.tvd";
    {
        FileDialogDriver dialog;
        dialog.answer(saved);
        frame->SendMessage(WM_COMMAND, 24334);
        ASSERT_EQ(app->designPath(), saved);
    }
    auto* sequencer = manager()->getSequencerWindow();
    ASSERT_NE(sequencer, nullptr);
    const HWND sequencerHandle = sequencer->GetHandle();
    const std::function<void()> roads[] = {
        [&] {
            manager()->getCurrentLayer()->appendChild(new RectangleActor(RGB(0, 0, 255), 10, 10, 20, 20));
            MessageBoxRecorder boxes;
            boxes.answer(IDNO);
            frame->SendMessage(WM_COMMAND, 24331);
            EXPECT_EQ(boxes.calls().size(), 1u) << "the save question";
        },
        [&] {
            FileDialogDriver dialog;
            dialog.answer(saved);
            frame->SendMessage(WM_COMMAND, 24332);
        },
        [&] { frame->SendMessage(WM_COMMAND, 31990); },
        [&] { EXPECT_TRUE(dropFilesOnWindow(frame->GetHandle(), {saved}, POINT{40, 40})); },
    };
    const char* names[] = {"new", "open", "recent", "drop"};
    ManualClock clock(100);
    for (int road = 0; road < 4; ++road) {
        SCOPED_TRACE(names[road]);
        sequencer->SendMessage(WM_COMMAND, CM_SIMPLAY, 0);
        clock.advance(2000);
        ASSERT_TRUE(manager()->isPlaying());
        ASSERT_GT(manager()->getCurrentTime(), 1000);
        roads[road]();
        EXPECT_FALSE(manager()->isPlaying());
        EXPECT_FALSE(clock.hasTimer(sequencerHandle, SIM_TIMER_ID));
        EXPECT_EQ(manager()->getCurrentTime(), 0);
        EXPECT_EQ(SequencerWindow::clock()->text(), "000.000");
        clock.advance(1000);
        EXPECT_EQ(manager()->getCurrentTime(), 0) << "nothing plays on";
        EXPECT_FALSE(isModified());
    }
}

TEST_F(FirstUse, EveryQuickClickOnABarButtonIsOneCommand)
{
    app->IdleAction(0);
    TGadgetWindow* toolbar = nullptr;
    for (TDockableControlBar* b : app->getHarbor()->Bars())
        if (b->GetWindowText() == "Toolbar")
            toolbar = b;
    ASSERT_NE(toolbar, nullptr);
    const TRect r = toolbar->GadgetWithId(25005)->GetBounds();
    const HWND bar = toolbar->GetHandle();
    const auto rectangles = [&] { return manager()->getCurrentLayer()->children().size(); };
    // Quick clicks come as a press, then a double click, then a press again...
    for (int i = 0; i < 10; ++i) {
        simulateMouse(bar, i % 2 ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, r.left + 4, r.top + 4);
        simulateMouse(bar, WM_LBUTTONUP, r.left + 4, r.top + 4, MK_LBUTTON);
        PumpWaitingMessages();
    }
    EXPECT_EQ(rectangles(), 10u);
}

} // namespace
