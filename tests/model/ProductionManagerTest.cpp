/*
 * Drives the production manager through its public calls and checks the state it keeps: the
 * production, the scene on stage, the target container, the current time and the trigger event.
 * The fixture gives each of its tests a manager that already holds a new production with one
 * scene. Much of the checking concerns side effects, namely which actions announce an update,
 * touch the global modified flag or empty the shared undo history. The manager must also drop its
 * pointers to scenes and actors that are deleted.
 */
#include "framework/observers/IObserver.h"
#include "framework/observers/Modified.h"
#include "framework/undo/ChangeManager.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/ScriptTable.h"
#include "model/tree/Actor.h"
#include "model/tree/DesignUpdates.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace {

// Records the classes of the manager's announcements (its records differ by class, not kind).
class UpdateClassLog : public IObserver {
public:
    // Attaches itself at once, so announcements are logged from construction on. The subject has
    // to outlive the log, because the destructor detaches from it; in the tests the log is a local
    // and the manager a fixture member.
    explicit UpdateClassLog(Subject* subject)
        : subject_(subject)
    {
        subject_->attach(this);
    }
    ~UpdateClassLog() override { subject_->detach(this); }
    // Stores the name as a string, so the record need not live on after the call.
    void update(UpdateData* data) override { kinds.push_back(typeid(*data).name()); }
    Subject* getSubject() override { return subject_; }

    std::vector<std::string> kinds;

private:
    Subject* subject_;
};

// Each test gets its own manager, which is also the global instance while the test runs.
class ProductionManagerTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the manager is ready even though it is declared
    // further down.
    ProductionManagerTest() { manager.replaceProduction(manager.newProduction()); }

    // Looks the scene up each time, since replacing the production makes an earlier pointer stale.
    Scene* firstScene() { return manager.getProduction()->sceneAt(0); }

    ProductionManager manager;
};

TEST_F(ProductionManagerTest, IsTheInstanceAndStartsWithItsDefaults)
{
    EXPECT_EQ(ProductionManager::instance(), &manager);
    EXPECT_EQ(manager.getTriggerEvent(), 6);
    EXPECT_EQ(manager.getCurrentTime(), 0);
    EXPECT_FALSE(manager.isPlaying());
    EXPECT_TRUE(manager.getFilePath().empty());
    EXPECT_NE(manager.markerShapes(), nullptr);
    // A cancelled choice must leave the caller's colour as it was, so it starts at a value that
    // would show a change.
    std::uint32_t colour = 5;
    EXPECT_EQ(manager.chooseColour(nullptr, colour), IDCANCEL);
    EXPECT_EQ(colour, 5u);
    EXPECT_EQ(manager.editImageDetails(nullptr, nullptr, 0), IDCANCEL);
    EXPECT_EQ(manager.newImageCycler(nullptr, nullptr), IDCANCEL);
    EXPECT_EQ(manager.imageCycleQuery(), 0);
    EXPECT_EQ(manager.minimumReadableVersion(), 0);
    EXPECT_TRUE(manager.queryClose());
}

TEST(ProductionManagerLifetime, DestructorClearsTheInstance)
{
    {
        // A plain TEST without the fixture, whose own manager would still be alive at the check
        // below.
        ProductionManager manager;
        manager.replaceProduction(manager.newProduction());
    }
    EXPECT_EQ(ProductionManager::instance(), nullptr);
}

TEST_F(ProductionManagerTest, NewProductionHasOneSceneAndIsNotModified)
{
    // Set beforehand, so the false at the end shows that newProduction clears the flag.
    setModified(true);
    // The caller owns a new production until it is handed to replaceProduction.
    std::unique_ptr<Production> production(manager.newProduction());
    ASSERT_EQ(production->sceneCount(), 1);
    EXPECT_EQ(production->sceneAt(0)->getTitle(), gbText(u8"布景 1"));
    EXPECT_FALSE(isModified());
}

TEST_F(ProductionManagerTest, ReplacingAttachesTheFirstSceneAndItsMainLayer)
{
    Scene* scene = firstScene();
    EXPECT_EQ(manager.getStage(), scene);
    EXPECT_EQ(manager.getCurrentLayer(), scene->getMainLayer());
    EXPECT_EQ(manager.getTargetContainer(), scene);

    Actor* actor = new Actor(1, 2, 3, 4);
    scene->getMainLayer()->appendChild(actor);
    // An actor can be the target container too. Attaching a stage, even the same scene again, sets
    // the target back to that scene.
    manager.setTargetContainer(actor);
    EXPECT_EQ(manager.getTargetContainer(), actor);
    manager.attachStage(scene, nullptr);
    EXPECT_EQ(manager.getTargetContainer(), scene);
}

TEST_F(ProductionManagerTest, CurrentTimeIsClampedToTheStageScene)
{
    struct Case {
        std::int32_t duration; // 0: no stage scene
        std::int32_t asked;
        std::int32_t stored;
    };
    // The time is held between 0 and the scene's duration, with 600000 as the highest value that
    // can result: asking for 900000 in a scene given 0x7FFFFFFF stores 600000. With no scene on
    // stage the upper limit is 10000, so 20000 becomes 10000.
    const Case cases[] = {
        {10000, -5, 0},
        {10000, 4000, 4000},
        {10000, 12000, 10000},
        {600000, 700000, 600000},
        {0x7FFFFFFF, 900000, 600000},
        {0, 20000, 10000},
    };
    for (const Case& c : cases) {
        if (c.duration) {
            firstScene()->setDuration(c.duration);
            manager.attachStage(firstScene(), nullptr);
        } else {
            manager.attachStage(nullptr, nullptr);
        }
        manager.setCurrentTime(c.asked);
        EXPECT_EQ(manager.getCurrentTime(), c.stored) << c.duration << " " << c.asked;
    }
}

TEST_F(ProductionManagerTest, TimeStageAndReplacementLeaveTheModifiedFlag)
{
    UpdateClassLog log(&manager);
    // Both values are needed: starting from false catches a flag that gets set, starting from true
    // one that gets cleared.
    for (bool flag : {false, true}) {
        setModified(flag);
        manager.setCurrentTime(500);
        EXPECT_EQ(isModified(), flag);
        manager.attachStage(firstScene(), nullptr);
        EXPECT_EQ(isModified(), flag);
        Production* next = manager.newProduction(); // clears the flag itself
        // Must come after newProduction, which clears the flag; otherwise the true round would
        // test nothing.
        setModified(flag);
        manager.replaceProduction(next);
        EXPECT_EQ(isModified(), flag);
    }
    // Announcements did happen: the flag is put back, not left alone.
    EXPECT_FALSE(log.kinds.empty());
}

TEST_F(ProductionManagerTest, OnlyReplacingTheDesignOrRemovingItsScenesDiscardsTheHistory)
{
    // Each action runs with one undoable change on record, and historyKept tells whether that
    // change can still be undone afterwards.
    struct Case {
        const char* name;
        std::function<void(ProductionManager&)> act;
        bool historyKept;
    };
    const Case cases[] = {
        {"a production made and dropped", [](ProductionManager& m) { delete m.newProduction(); }, true},
        {"a scene made and dropped", [](ProductionManager& m) { delete new Scene(m.getProduction()); }, true},
        {"a scene of another production removed",
         [](ProductionManager& m) {
             // The other production belongs to the lambda and goes at its end. Neither that nor
             // removing its scene may touch the history of the design being managed.
             std::unique_ptr<Production> other(m.newProduction());
             m.removeScene(other->sceneAt(0));
         },
         true},
        {"removeScene", [](ProductionManager& m) { m.removeScene(m.getProduction()->sceneAt(0)); }, false},
        {"replaceProduction", [](ProductionManager& m) { m.replaceProduction(m.newProduction()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh design per case, because the removeScene case leaves the managed production
        // without its scene and firstScene would then have nothing to return.
        manager.replaceProduction(manager.newProduction());
        ChangeManager::discardHistory();
        // Actor::Record puts the move on the undo history, giving the action something to lose.
        firstScene()->setPosition(5, 5, Actor::Record, false);
        c.act(manager);
        EXPECT_EQ(ChangeManager::instance()->canUndo(), c.historyKept);
    }
    // The history is shared by the whole program, so a change left here would carry over into
    // later tests.
    ChangeManager::discardHistory();
}

TEST_F(ProductionManagerTest, ReplacementAnnouncesTheOldGoingAndTheNewProduction)
{
    UpdateClassLog log(&manager);
    manager.replaceProduction(manager.newProduction());
    std::vector<std::string> replaced;
    // Replacing sends other announcements too, so the two of interest are picked out by class.
    for (const std::string& kind : log.kinds)
        if (kind == typeid(ProductionReplacedUpdate).name())
            replaced.push_back(kind);
    EXPECT_EQ(replaced.size(), 2u);
    // The last announcement is the replacement itself, so an observer that reacts to it finds no
    // further ones of this call to come.
    EXPECT_EQ(log.kinds.back(), typeid(ProductionReplacedUpdate).name());
}

TEST_F(ProductionManagerTest, TriggerEventRefreshCollectsThatEventsScripts)
{
    Actor* actor = new Actor(0, 0, 10, 10);
    firstScene()->getMainLayer()->appendChild(actor);
    // Still to come at the current time: the stage's step keeps it active.
    auto* onMouseDown = new ActionScript(110, actor);
    // The current time is 0, so a start at 500 lies ahead.
    onMouseDown->setStartTime(500);
    actor->addScript(1, onMouseDown);
    auto* onStart = new ActionScript(111, actor);
    actor->addScript(6, onStart);

    // The event was 6 until now. Changing it rebuilds the active scripts from the list of event 1,
    // so the script filed under 6 is left out.
    manager.setTriggerEvent(1);
    EXPECT_EQ(manager.getTriggerEvent(), 1);
    EXPECT_TRUE(actor->hasActiveScript(onMouseDown));
    EXPECT_FALSE(actor->hasActiveScript(onStart));
}

TEST_F(ProductionManagerTest, WaypointOutlineHiddenFollowsModeAndPlaying)
{
    struct Case {
        std::int32_t mode;
        bool playing;
        int hidden;
    };
    // Mode 0 shows the outline, mode 1 hides it, and mode 2 hides it just while playing.
    const Case cases[] = {{0, false, 0}, {0, true, 0}, {1, false, 1}, {1, true, 1}, {2, false, 0}, {2, true, 1}};
    for (const Case& c : cases) {
        manager.setWaypointOutlineMode(c.mode);
        manager.setPlaying(c.playing);
        EXPECT_EQ(manager.waypointOutlineHidden(), c.hidden) << c.mode << " " << c.playing;
    }
}

TEST_F(ProductionManagerTest, CheckDesignReportsAnUntargetedAction)
{
    // Catches message boxes, so the test can read their text and no dialog waits for an answer.
    MessageBoxRecorder rec;
    EXPECT_TRUE(manager.checkDesign());
    EXPECT_TRUE(rec.calls().empty());

    Actor* actor = new Actor(0, 0, 10, 10);
    firstScene()->getMainLayer()->appendChild(actor);
    // A null target is what makes the action unassigned.
    actor->addScript(6, new ActionScript(110, nullptr));
    EXPECT_FALSE(manager.checkDesign());
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0].utf8Caption(), utf8Text(u8"设计在继续进行之前需要修改"));
    // rfind with position 0 can match at the start alone, so this is a test for a prefix. What
    // follows the heading is left unchecked.
    EXPECT_EQ(rec.calls()[0].utf8Text().rfind(utf8Text(u8"未指派的演员：\n\n"), 0), 0u);
    EXPECT_EQ(rec.calls()[0].type, UINT(MB_TOPMOST | MB_TASKMODAL | MB_ICONERROR));
}

TEST_F(ProductionManagerTest, ElementsThatGoAwayAreForgotten)
{
    Production* production = manager.getProduction();
    auto* second = new Scene(production);
    production->insertScene(second, -1);
    manager.attachStage(second, nullptr);
    Actor* actor = new Actor(0, 0, 10, 10);
    second->getMainLayer()->appendChild(actor);
    manager.setTargetContainer(actor);

    // The target container was the deleted actor; it falls back to the scene on stage and does not
    // keep a dangling pointer.
    second->getMainLayer()->deleteChild(actor);
    EXPECT_EQ(manager.getTargetContainer(), second);

    // This scene is both stage and target, so both become null. The manager does not move on to
    // the remaining scene.
    manager.removeScene(second);
    EXPECT_EQ(production->sceneCount(), 1);
    EXPECT_EQ(manager.getStage(), nullptr);
    EXPECT_EQ(manager.getTargetContainer(), nullptr);
    // With no stage the default limit of 10000 applies again.
    manager.setCurrentTime(20000);
    EXPECT_EQ(manager.getCurrentTime(), 10000);
}

TEST_F(ProductionManagerTest, StageSizeForwardsToTheProduction)
{
    manager.setStageSize(640, 480);
    std::int16_t width = 0, height = 0;
    manager.getStageSize(width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);

    // A null production is allowed. Setting the size then does nothing, and getting it leaves the
    // caller's variables untouched, which the 7 makes visible.
    manager.replaceProduction(nullptr);
    manager.setStageSize(1, 1);
    width = height = 7;
    manager.getStageSize(width, height);
    EXPECT_EQ(width, 7);
    EXPECT_EQ(manager.getStage(), nullptr);
}

} // namespace
