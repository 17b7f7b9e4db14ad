#pragma once
// A timeline core in a fake window over a production of one scene, with a fake sequencer
// window as its host and a manager that records every time move.

#include "support/slate/SlateTestSupport.h"

#include "model/actors/RectangleActor.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/PropertyAnimation.h"
#include "model/scripts/ScriptTable.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/owl/Dialog.h"
#include "sequencer/core/ScriptSlateCore.h"
#include "sequencer/core/TimelineHost.h"
#include "sequencer/icons/ScriptIcon.h"
#include "sequencer/icons/ScriptIconFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

class RecordingManager : public ProductionManager {
public:
    void setCurrentTime(std::int32_t ms) override
    {
        times.push_back(ms);
        ProductionManager::setCurrentTime(ms);
    }
    std::vector<std::int32_t> times;
};

class FakeHost : public TimelineHost {
public:
    struct Added {
        int command;
        char eventCode;
        int time;
        friend bool operator==(const Added&, const Added&) = default;
    };

    char selectedEventCode() override { return eventCode; }
    void addScript(int command, char code, int time) override { added.push_back({command, code, time}); }
    void refresh(bool rebuild, Script*) override
    {
        refreshes.push_back(rebuild);
        if (rebuild && rebuildRows)
            rebuildRows();
    }
    void deleteAction() override { ++deletions; }
    bool editTriggers(Script* script) override
    {
        triggerEdits.push_back(script);
        return triggerDialogRuns;
    }

    char eventCode = 6;
    bool triggerDialogRuns = false;
    std::function<void()> rebuildRows;
    std::vector<Added> added;
    std::vector<bool> refreshes;
    std::vector<Script*> triggerEdits;
    int deletions = 0;
};

// The window's side of scrolling, recorded.
class TimelineServices : public FakeServices {
public:
    using FakeServices::FakeServices;
    void scrollTo(const POINT& point) override { scrolls.push_back(point); }
    std::vector<POINT> scrolls;
};

class TimelineFixture : public ::testing::Test {
protected:
    TimelineFixture()
    {
        resetSlateGlobals();
        manager.replaceProduction(manager.newProduction());
        manager.attachStage(scene(), nullptr);
        core.setHost(&host);
        core.setupWindow();
    }

    Scene* scene() { return manager.getProduction()->sceneAt(0); }
    RectangleActor* placeActor(int x = 100, int y = 50, int width = 40, int height = 30)
    {
        auto* actor = new RectangleActor(RGB(255, 0, 0), x, y, width, height);
        scene()->getMainLayer()->appendChild(actor);
        return actor;
    }
    // An animation of the actor filed under scene start.
    PropertyAnimation* animate(Actor* actor, int start, int end, std::uint8_t kind = PropertyKinds::Brightness)
    {
        auto* script = new PropertyAnimation(kind);
        script->setTarget(actor);
        script->setStartTime(start);
        script->setEndTime(end);
        actor->addScript(TriggerEvents::SceneStart, script);
        return script;
    }
    // The script's icon in the row, on the timeline.
    ScriptIcon* show(Script* script, int row = 0)
    {
        ScriptIcon* icon = createScriptIcon(&core, script, row).release();
        core.addIcon(icon, false);
        return icon;
    }

    // No dialog waits for a person: one without a script is cancelled.
    DialogDriver dialogs;
    RecordingManager manager;
    FakeHost host;
    ScriptSlateCore core;
    TimelineServices services{core, 800, 200};
};
