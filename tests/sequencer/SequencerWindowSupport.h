/*
 * Gives tests a live sequencer pane together with a manager that logs each time move. SetUp builds
 * the manager and its production first, then the frame with the pane inside it and the stage
 * window, and attaches the scene last; after that it empties the logs, so a test sees only what it
 * causes itself. Tests usually file scripts with animate(), make the owner the target with
 * target(), and then read the bars or send commands to the pane. The model, the pane and the slate
 * globals are shared state, so TearDown takes them apart in a fixed order and drops the undo
 * history.
 */
#pragma once
// The sequencer pane in a shown window, 800 x 200, over the studio's production manager
// with one scene; a separate window stands for the stage.

#include "support/slate/SlateTestSupport.h"

#include "app/StudioProductionManager.h"
#include "framework/observers/Modified.h"
#include "framework/undo/ChangeManager.h"
#include "model/actors/RectangleActor.h"
#include "model/scripts/PropertyAnimation.h"
#include "model/scripts/ScriptGroup.h"
#include "model/scripts/ScriptTable.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/app/GuiApplication.h"
#include "platform/owl/Dialog.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "platform/window/Messaging.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowApi.h"
#include "resources/StudioResources.h"
#include "sequencer/core/ScriptSlateCore.h"
#include "sequencer/icons/ScriptIcon.h"
#include "sequencer/icons/ScriptIconFactory.h"
#include "sequencer/window/ScriptList.h"
#include "sequencer/window/ScriptView.h"
#include "sequencer/window/SequencerWindow.h"
#include "stage/core/StageSlateCore.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Stands in for the studio's manager, with the stage window supplied by the fixture and the time
// moves recorded around the real implementation.
class TestStudioManager : public StudioProductionManager {
public:
    TestStudioManager()
        : StudioProductionManager(nullptr)
    {
    }
    // Reads the member at each call, so the fixture can set the window after construction and
    // clear it before the window is destroyed.
    TWindow* stageWindowOfSequencer() override { return stage; }
    void setCurrentTime(std::int32_t ms) override
    {
        // The request is logged before the base class acts and the resulting time after it, so a
        // difference between the two shows what the manager made of the request. Equal indexes
        // belong to the same move as long as one move doesn't start another from within.
        requested.push_back(ms);
        StudioProductionManager::setCurrentTime(ms);
        shown.push_back(getCurrentTime());
        // Taken after the move, in milliseconds, so differences between entries give the pace of
        // moves.
        ticks.push_back(GetTickCount());
    }

    TWindow* stage = nullptr;
    // Every time move as asked, and the time it left.
    std::vector<std::int32_t> requested;
    std::vector<std::int32_t> shown;
    std::vector<DWORD> ticks;
};

class SequencerTest : public ::testing::Test {
protected:
    static constexpr int PaneWidth = 800;
    static constexpr int PaneHeight = 200;

    void SetUp() override
    {
        ASSERT_TRUE(ensureWidgetApplication());
        registerStudioResources();
        // Clears the slate globals before the manager and the windows are built, so that nothing
        // from an earlier test is found in them.
        resetSlateGlobals();
        manager = new TestStudioManager;
        manager->replaceProduction(manager->newProduction());

        frame = std::make_unique<TWindow>(nullptr, "frame");
        frame->Attr.W = PaneWidth;
        frame->Attr.H = PaneHeight;
        // The pane is made as a child before the frame is created. The frame's Create then creates
        // it too, which is why it has no Create call of its own.
        window = new SequencerWindow(frame.get());
        window->Attr.W = PaneWidth;
        window->Attr.H = PaneHeight;
        ASSERT_TRUE(frame->Create());
        frame->ShowWindow(SW_SHOW);

        stage = std::make_unique<TWindow>(nullptr, "stage");
        stage->Attr.W = 200;
        stage->Attr.H = 100;
        ASSERT_TRUE(stage->Create());
        stage->ShowWindow(SW_SHOW);
        // Set before the scene is attached, so the manager can already answer with this window
        // during the attachment.
        manager->stage = stage.get();

        manager->attachStage(scene(), nullptr);
        // Creating and attaching leave messages, repaints and time moves behind. They are dealt
        // with first and the stage is validated and the logs emptied afterwards; in the other
        // order, setup work would show up in the tests' results.
        PumpWaitingMessages();
        stage->Validate();
        manager->requested.clear();
        manager->shown.clear();
        manager->ticks.clear();
        setModified(false);
    }
    void TearDown() override
    {
        // The pane goes while its manager still exists. The manager's stage pointer is cleared
        // before the stage window is deleted, so it never points to a dead window.
        frame.reset();
        manager->stage = nullptr;
        stage.reset();
        manager->destroy();
        // Handles messages still queued from the destruction before the globals are reset.
        PumpWaitingMessages();
        resetSlateGlobals();
        ChangeManager::discardHistory();
    }

    // Needs a production in the manager, so it can't be used before SetUp has put one there.
    Scene* scene() { return manager->getProduction()->sceneAt(0); }
    ScriptSlateCore& timeline() { return *window->getTimeline(); }
    RectangleActor* placeActor(int x = 100, int y = 50, int width = 40, int height = 30)
    {
        auto* actor = new RectangleActor(RGB(255, 0, 0), x, y, width, height);
        scene()->getMainLayer()->appendChild(actor);
        return actor;
    }
    PropertyAnimation* animate(Actor* actor, int start, int end, std::uint8_t kind = PropertyKinds::Brightness,
                               std::uint8_t event = TriggerEvents::SceneStart)
    {
        auto* script = new PropertyAnimation(kind);
        // Target and times are set before the script is added, because adding to the current
        // target rebuilds the pane's rows at once and the bar is placed by these times.
        script->setTarget(actor);
        script->setStartTime(start);
        script->setEndTime(end);
        actor->addScript(event, script);
        return script;
    }
    // The element becomes the target, as a click on its stage icon makes it.
    void target(DesignElement* element)
    {
        manager->setTargetContainer(element);
        // The stage selection follows only for actors; a scene or a production becomes the target
        // without one. The core may also be null.
        if (StageSlateCore* core = manager->getStageCore())
            if (auto* actor = dynamic_cast<Actor*>(element))
                core->restoreSelection(SelectionActor, actor, nullptr);
    }
    std::vector<ScriptIcon*> bars()
    {
        std::vector<ScriptIcon*> found;
        // Keeps the icons that stand for scripts and passes over other kinds.
        for (Icon* icon : timeline().icons())
            if (auto* bar = dynamic_cast<ScriptIcon*>(icon))
                found.push_back(bar);
        return found;
    }
    void selectBarOf(Script* script)
    {
        // Clears first, so the bar ends up as the whole selection. The script must be among the
        // rows shown, since findScriptIcon gives null for one filed under another event.
        timeline().selection().clear(nullptr);
        timeline().selection().select(findScriptIcon(script), true);
    }
    static COLORREF pixelAt(HWND window, int x, int y)
    {
        HDC dc = GetDC(window);
        const COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(window, dc);
        return colour;
    }
    // Sent, not posted, so the handler has finished when this returns. A menu choice that the
    // handler leaves in the queue still needs PumpWaitingMessages.
    void command(UINT id) { window->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0); }
    // The next trigger dialogs (of new scripts) end with OK, keeping what they show.
    void acceptTriggers(int count = 1)
    {
        // One answer serves one dialog, so the count has to match the dialogs the test will open.
        for (int i = 0; i < count; ++i)
            dialogs.answer([](DialogTester& t) { t.press(IDOK); });
    }
    bool stageInvalidated()
    {
        // The answer is taken before Validate empties the update region. Asking therefore resets
        // it: a second call straight afterwards gives false.
        TRect update;
        const bool any = stage->GetUpdateRect(update) && !update.IsEmpty();
        stage->Validate();
        return any;
    }

    // No dialog waits for a person: one without a script is cancelled.
    DialogDriver dialogs;
    TestStudioManager* manager = nullptr;
    std::unique_ptr<TWindow> frame;
    std::unique_ptr<TWindow> stage;
    // Not deleted by the fixture: the pane belongs to the frame and goes with it.
    SequencerWindow* window = nullptr;
};
