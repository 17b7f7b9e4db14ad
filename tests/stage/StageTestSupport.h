#pragma once
// A stage core in a fake window over a production of one scene, with a manager that
// rebuilds the stage whenever a scene is attached, as the studio's does.

#include "support/slate/SlateTestSupport.h"

#include "framework/observers/Modified.h"
#include "framework/undo/ChangeManager.h"
#include "model/actors/ImageActor.h"
#include "model/actors/ImageCycleActor.h"
#include "model/actors/NodeShapeActor.h"
#include "model/actors/RectangleActor.h"
#include "model/tree/GroupActor.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/app/GuiApplication.h"
#include "platform/owl/Dialog.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "resources/StudioResources.h"
#include "stage/core/StageProductionManager.h"
#include "stage/core/StageSlateCore.h"
#include "stage/icons/ActorIcon.h"
#include "stage/icons/LayerIcon.h"
#include "stage/icons/StartPointIcon.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class RebuildingManager : public StageProductionManager {
public:
    void attachStage(Scene* scene, CompositeActor* layer) override
    {
        const bool wasModified = setStage(scene, layer);
        if (StageSlateCore* core = getStageCore())
            core->rebuildFromCurrentScene();
        restoreModified(scene, wasModified, layer);
    }
    void showPresentationManager() override { ++targetManagers; }
    // The colour chooser: picks the colour set, or cancels while none is.
    int chooseColour(TWindow*, std::uint32_t& colour) override
    {
        ++colourChoices;
        if (pickedColour < 0)
            return 2;
        colour = std::uint32_t(pickedColour);
        return 1;
    }
    // The media dialogs, counted: they answer what is set (Cancel by default).
    int editImageDetails(TWindow*, ImageActor* actor, int) override
    {
        ++imageDetails;
        return mediaAnswer(actor);
    }
    int newImageCycler(TWindow*, ImageCycleActor* actor) override
    {
        ++cycleDialogs;
        return mediaAnswer(actor);
    }
    int targetManagers = 0;
    int colourChoices = 0;
    long long pickedColour = -1;
    int imageDetails = 0;
    int cycleDialogs = 0;
    std::function<int(Actor*)> mediaAnswer = [](Actor*) { return IDCANCEL; };
};

// The centring the stage asks of its window, counted.
class StageServices : public FakeServices {
public:
    using FakeServices::FakeServices;
    void centreView() override { ++centred; }
    int centred = 0;
};

class StageFixture : public ::testing::Test {
protected:
    StageFixture()
    {
        resetSlateGlobals();
        ChangeManager::discardHistory();
        manager.replaceProduction(manager.newProduction());
        manager.attachStage(scene(), nullptr);
    }
    void SetUp() override
    {
        ASSERT_TRUE(ensureWidgetApplication());
        registerStudioResources();
    }

    Scene* scene() { return manager.getProduction()->sceneAt(0); }
    Layer* mainLayer() { return scene()->getMainLayer(); }
    StageSlateCore& core() { return *manager.getStageCore(); }
    // The actor on the main layer, its icon made by the layer's icon.
    RectangleActor* place(int x = 100, int y = 50, int width = 40, int height = 30)
    {
        auto* actor = new RectangleActor(RGB(255, 0, 0), x, y, width, height);
        mainLayer()->appendChild(actor);
        return actor;
    }
    // A node shape on the main layer (open: a path without fill).
    NodeShapeActor* placeNodeShape(int x = 100, int y = 50, int width = 40, int height = 30, bool open = false)
    {
        auto* actor = new NodeShapeActor(RGB(255, 0, 0), x, y, width, height, open);
        mainLayer()->appendChild(actor);
        return actor;
    }
    // An actor on the main layer shown by a plain ActorIcon with its start point, in
    // place of the icon of its kind: the base's own menu, commands and outline.
    RectangleActor* placeWithPlainIcon(int x = 100, int y = 50, int width = 40, int height = 30)
    {
        RectangleActor* actor = place(x, y, width, height);
        ActorIcon* made = iconOf(actor);
        const bool selected = made->isSelected();
        layerIcon()->removeChild(made);
        auto* icon = new ActorIcon(&core(), actor);
        icon->addChild(new StartPointIcon(&core(), actor, icon), false, 0);
        layerIcon()->addChild(icon, false, -1);
        if (selected)
            core().selection().select(icon, true);
        return actor;
    }
    ActorIcon* iconOf(Subject* element) { return findActorIcon(element); }
    LayerIcon* layerIcon() { return dynamic_cast<LayerIcon*>(findActorIcon(mainLayer())); }
    // The texts of the boxes shown, UTF-8.
    std::vector<std::string> boxTexts() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxCall& call : boxes.calls())
            texts.push_back(call.utf8Text());
        return texts;
    }

    RebuildingManager manager;
    StageServices services{core(), 800, 600};
    MessageBoxRecorder boxes;
    DialogDriver dialogs;
};
