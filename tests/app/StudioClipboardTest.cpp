// The stage clipboard across studio objects: what one copied, the next one pastes.

#include "AppTestSupport.h"

#include "app/StudioProductionManager.h"
#include "app/windows/StudioStageWindow.h"
#include "app/windows/TavuSplitter.h"
#include "platform/owl/FrameWindow.h"
#include "model/tree/Layer.h"
#include "model/tree/Scene.h"
#include "stage/core/StageSlateCore.h"
#include "stage/icons/ActorIcon.h"

namespace {

// Runs each test with TMPDIR pointing into the home folder that AppTest provides, and puts the
// variable back afterwards.
class StudioClipboard : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The value is copied into a string before setenv runs, since setenv may invalidate the
        // pointer from getenv. An empty oldTemp_ means the variable was not set, so TearDown
        // unsets it instead of restoring a value.
        if (const char* old = std::getenv("TMPDIR"))
            oldTemp_ = old;
        ::setenv("TMPDIR", (home() + "/").c_str(), 1);
    }
    void TearDown() override
    {
        if (oldTemp_)
            ::setenv("TMPDIR", oldTemp_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        AppTest::TearDown();
    }
    static Layer* mainLayerOf(tavuApp& app) { return app.getProductionManager()->getStage()->getMainLayer(); }
    static void command(tavuApp& app, UINT id) { app.GetMainWindow()->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0); }

private:
    std::optional<std::string> oldTemp_;
};

TEST_F(StudioClipboard, ANewStudioPastesWhatTheLastOneCopied)
{
    {
        // This studio lives only inside the block, so it is destroyed before the second one starts
        // and the paste cannot draw on a live first studio.
        std::unique_ptr<tavuApp> first = start();
        auto* stage = dynamic_cast<StudioStageWindow*>(first->getStageWindow());
        ASSERT_NE(stage, nullptr);
        stage->newRectangleActor();
        Actor* actor = mainLayerOf(*first)->children().back();
        StageSlateCore* core = stage->stageCore();
        // Clearing first leaves the new rectangle as the only selected actor when the copy command
        // arrives.
        core->selection().clear(nullptr);
        core->selection().select(findActorIcon(actor), true);
        command(*first, 24323);
    }
    std::unique_ptr<tavuApp> second = start();
    // An empty layer here proves that the single child found later came from the paste.
    ASSERT_TRUE(mainLayerOf(*second)->children().empty());
    command(*second, 24324);
    ASSERT_EQ(mainLayerOf(*second)->children().size(), 1u);
    EXPECT_EQ(mainLayerOf(*second)->children()[0]->classId(), ClassIds::RectangleActor);
}

} // namespace
