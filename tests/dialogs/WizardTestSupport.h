#pragma once
// The wizards' tests: a production of one scene shown on the stage, and a change that
// does nothing, to see a finish empty the undo history.

#include "DialogsTestSupport.h"

#include "framework/undo/Change.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"

class Noted : public Change {
public:
    std::int32_t undo() override { return 0; }
    std::int32_t redo() override { return 0; }
};

class WizardTest : public DialogsTest {
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        production = manager.newProduction();
        manager.replaceProduction(production);
        manager.attachStage(production->sceneAt(0), nullptr);
    }

    ChoosingManager manager;
    Production* production = nullptr;
};
