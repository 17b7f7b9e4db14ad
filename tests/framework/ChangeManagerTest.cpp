/*
 * Runs the undo history through recording, undoing, redoing, grouping, discarding and streaming.
 * Step objects append what happens to them to a shared log, so the order of undos, redos and
 * deletions can be compared as one list. A recorded step goes onto the undo stack, or into the
 * innermost open group, and undo and redo move the top step between the two stacks. The history is
 * one instance shared by the whole process, which is why the fixture discards it before and after
 * a test.
 */
#include "framework/ObjectFactory.h"
#include "framework/observers/IObserver.h"
#include "framework/observers/Subject.h"
#include "framework/observers/UpdateData.h"
#include "framework/undo/Change.h"
#include "framework/undo/ChangeGroup.h"
#include "framework/undo/ChangeManager.h"
#include "framework/undo/UndoGroup.h"
#include "support/StreamRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Logs "u:name" / "r:name", describes itself by its name and notes its deletion.
class Step : public Change {
public:
    Step(std::string name, Log& log, std::int32_t result = 0)
        : name_(std::move(name))
        , log_(log)
        , result_(result)
    {
    }
    ~Step() override { log_.push_back("~" + name_); }
    std::int32_t undo() override
    {
        log_.push_back("u:" + name_);
        return result_;
    }
    std::int32_t redo() override
    {
        log_.push_back("r:" + name_);
        return result_;
    }
    void description(std::string& out) override { out = name_; }

private:
    std::string name_;
    Log& log_;
    std::int32_t result_;
};

class ChangeManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ChangeManager::discardHistory(); }
    // Runs before the log member is destroyed; steps still in the history write their deletion
    // into that log through a reference.
    void TearDown() override { ChangeManager::discardHistory(); }

    // Asks for the instance on each call and keeps no pointer, since discardHistory deletes the
    // manager and the next instance() makes a new one.
    ChangeManager* history() { return ChangeManager::instance(); }
    void record(const std::string& name, std::int32_t result = 0)
    {
        history()->record(std::make_unique<Step>(name, log, result));
    }
    std::string undoText()
    {
        std::string text;
        history()->undoDescription(text);
        return text;
    }
    std::string redoText()
    {
        std::string text;
        history()->redoDescription(text);
        return text;
    }

    Log log;
};

TEST_F(ChangeManagerTest, UndoAndRedoMoveTheTopStepBetweenTheStacks)
{
    EXPECT_EQ(history()->undo(), -1);
    EXPECT_EQ(history()->redo(), -1);
    EXPECT_EQ(undoText(), "");

    record("A");
    // The result is only passed through: -3 comes back from undo and again from redo, unlike the
    // -1 that an empty stack gives.
    record("B", -3);
    EXPECT_EQ(history()->undo(), -3); // a failed step still moves
    EXPECT_EQ(log, (Log{"u:B"}));
    EXPECT_EQ(undoText(), "A");
    EXPECT_EQ(redoText(), "B");
    EXPECT_TRUE(history()->canUndo());
    EXPECT_TRUE(history()->canRedo());

    EXPECT_EQ(history()->redo(), -3);
    EXPECT_EQ(undoText(), "B");
    EXPECT_FALSE(history()->canRedo());
}

TEST_F(ChangeManagerTest, RecordingEmptiesTheRedoStack)
{
    record("A");
    record("B");
    history()->undo();
    record("C");
    EXPECT_EQ(log, (Log{"u:B", "~B"}));
    EXPECT_FALSE(history()->canRedo());
    EXPECT_EQ(undoText(), "C");

    history()->undo();
    history()->beginGroup(); // a group counts as a record
    EXPECT_FALSE(history()->canRedo());
}

// A step whose undo and redo record what they cause, as an announcement answered by a
// new change does.
class Echo : public Step {
public:
    Echo(Log& log, ChangeManager* history)
        : Step("E", log)
        , log_(log)
        , history_(history)
    {
    }
    // The comma runs cause() first, so the nested recording happens while the manager is still in
    // the middle of this step's undo.
    std::int32_t undo() override { return cause(), Step::undo(); }
    std::int32_t redo() override { return cause(), Step::redo(); }

private:
    void cause()
    {
        history_->beginGroup();
        history_->record(std::make_unique<Step>("caused", log_));
        history_->endGroup();
    }
    Log& log_;
    ChangeManager* history_;
};

TEST_F(ChangeManagerTest, WhatAnUndoOrRedoCausesIsDroppedAndTheHistoryKept)
{
    record("A");
    history()->record(std::make_unique<Echo>(log, history()));
    EXPECT_EQ(history()->undo(), 0);
    // The caused step is deleted as soon as it is recorded, so ~caused stands ahead of u:E.
    EXPECT_EQ(log, (Log{"~caused", "u:E"})) << "the step being undone lives on";
    EXPECT_EQ(redoText(), "E");
    EXPECT_EQ(undoText(), "A");
    EXPECT_EQ(history()->redo(), 0);
    EXPECT_EQ(undoText(), "E");
    EXPECT_FALSE(history()->canRedo());
    EXPECT_EQ(history()->openGroup(), nullptr);
    record("B");
    history()->undo();
    EXPECT_EQ(undoText(), "E") << "recording works again afterwards";
}

TEST_F(ChangeManagerTest, NestedGroupsAreOneStepRunInRecordedOrder)
{
    history()->beginGroup();
    record("A");
    record("A");
    history()->beginGroup();
    record("B");
    history()->endGroup();
    record("A");
    history()->endGroup();
    EXPECT_EQ(history()->openGroup(), nullptr);
    // A group's text joins its children's texts with slashes and shows equal neighbours once: A,
    // A, B, A reads A/B/A. The nested group adds its own text like a single child.
    EXPECT_EQ(undoText(), "A/B/A");

    EXPECT_EQ(history()->undo(), 0);
    EXPECT_FALSE(history()->canUndo());
    EXPECT_EQ(redoText(), "A/B/A");
    EXPECT_EQ(history()->redo(), 0);
    // Undo runs the children front to back like redo, not in reverse.
    EXPECT_EQ(log, (Log{"u:A", "u:A", "u:B", "u:A", "r:A", "r:A", "r:B", "r:A"}));
}

TEST_F(ChangeManagerTest, AnUndoGroupScopeClosesItsGroupOnEveryWayOut)
{
    // Leaves either by an early return with A recorded or by the end with A and B; both ways the
    // destructor of UndoGroup is what closes the group.
    auto recordTwoThenLeave = [&](bool early) {
        UndoGroup group;
        record("A");
        if (early)
            return;
        record("B");
    };
    recordTwoThenLeave(true);
    EXPECT_EQ(history()->openGroup(), nullptr);
    recordTwoThenLeave(false);
    EXPECT_EQ(history()->openGroup(), nullptr);
    EXPECT_EQ(undoText(), "A/B");
    try {
        UndoGroup group;
        record("C");
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(history()->openGroup(), nullptr);
    // One undo takes back C alone. The group closed during the throw stayed in the history and was
    // not merged with A/B.
    EXPECT_EQ(history()->undo(), 0);
    EXPECT_EQ(undoText(), "A/B") << "the thrown scope's change is one step of its own";
}

TEST_F(ChangeManagerTest, AGroupStopsAtTheFirstFailedChild)
{
    history()->beginGroup();
    record("A");
    record("B", -1);
    record("C");
    history()->endGroup();
    EXPECT_EQ(history()->undo(), -1);
    // C is not run after B's failure, and A, already undone, is not redone.
    EXPECT_EQ(log, (Log{"u:A", "u:B"}));
}

TEST_F(ChangeManagerTest, EmptyGroupsLeaveTheHistory)
{
    record("A");
    record("B");
    history()->undo();
    // Opening the group drops B from the redo stack; closing it empty removes the group but does
    // not bring B back.
    history()->beginGroup();
    history()->endGroup();
    EXPECT_EQ(undoText(), "A");
    EXPECT_FALSE(history()->canRedo());

    // Three deep: the innermost is removed from its parent; the enclosing ones stay.
    history()->beginGroup();
    ChangeGroup* outer = history()->openGroup();
    record("C");
    history()->beginGroup();
    ChangeGroup* middle = history()->openGroup();
    record("D");
    history()->beginGroup();
    EXPECT_EQ(middle->children().size(), 2u);
    history()->endGroup();
    EXPECT_EQ(history()->openGroup(), middle);
    EXPECT_EQ(middle->children().size(), 1u);
    history()->endGroup();
    history()->endGroup();
    // outer is still valid after closing because the history keeps the group; its two children are
    // C and middle.
    EXPECT_EQ(outer->children().size(), 2u);
    EXPECT_EQ(undoText(), "C/D");
    history()->undo();
    EXPECT_EQ(undoText(), "A");
}

TEST_F(ChangeManagerTest, EndGroupWithNoGroupOpenDoesNothing)
{
    record("A");
    history()->endGroup();
    EXPECT_EQ(undoText(), "A");

    // The history is discarded from inside a model operation while an editor holds a
    // group open; the editor's endGroup then meets a fresh manager.
    history()->beginGroup();
    record("B");
    ChangeManager::discardHistory();
    history()->endGroup();
    EXPECT_FALSE(history()->canUndo());
    record("C");
    EXPECT_EQ(undoText(), "C");
}

TEST_F(ChangeManagerTest, UndoingTheStepBeingRecordedClosesItsGroups)
{
    history()->beginGroup();
    history()->beginGroup();
    record("A");
    // Undoes the outermost group although two groups are still open, and closes both.
    EXPECT_EQ(history()->undo(), 0);
    EXPECT_EQ(history()->openGroup(), nullptr);
    record("B"); // deletes the undone group, which must not stay open
    history()->endGroup();
    EXPECT_EQ(log, (Log{"u:A", "~A"}));
    EXPECT_EQ(undoText(), "B");
}

TEST_F(ChangeManagerTest, DiscardingTheHistoryDeletesEveryStep)
{
    record("A");
    record("B");
    history()->undo();
    ChangeManager::discardHistory();
    // Must be asked before history() is called again, because that creates a new instance. The log
    // then shows the redo stack emptied before the undo stack: B had been undone, A had not.
    EXPECT_FALSE(ChangeManager::hasInstance());
    EXPECT_EQ(log, (Log{"u:B", "~B", "~A"}));
    EXPECT_FALSE(history()->canUndo());
    EXPECT_FALSE(history()->canRedo());

    // Deleting the instance directly works the same way.
    record("C");
    delete ChangeManager::instance();
    EXPECT_FALSE(ChangeManager::hasInstance());
    EXPECT_EQ(log.back(), "~C");
}

TEST_F(ChangeManagerTest, AGroupRemovesChildSubjectsWithDestroy)
{
    // Change and Subject both bring classId, read and write; the using lines settle on Change's,
    // so the names are not ambiguous.
    class SubjectStep : public Change, public Subject {
    public:
        std::int32_t undo() override { return 0; }
        std::int32_t redo() override { return 0; }
        void description(std::string& out) override { out = "S"; }
        using Change::classId;
        using Change::read;
        using Change::write;
    };
    class Counter : public IObserver {
    public:
        void update(UpdateData* data) override { kinds.push_back(data->kind()); }
        Subject* getSubject() override { return nullptr; }
        std::vector<std::int32_t> kinds;
    };
    Counter counter;
    auto step = std::make_unique<SubjectStep>();
    step->attach(&counter);
    history()->beginGroup();
    history()->record(std::move(step));
    history()->endGroup();
    // Deletes the step while counter is still alive. Left to TearDown, the notices would go to a
    // counter already out of scope.
    ChangeManager::discardHistory();
    // Once from destroy, once from the destructor.
    EXPECT_EQ(counter.kinds, (std::vector<std::int32_t>{UpdateData::Gone, UpdateData::Gone}));
}

TEST_F(ChangeManagerTest, ASubjectChangeForgetsASubjectThatIsGone)
{
    class Touch : public SubjectChange {
    public:
        using SubjectChange::SubjectChange;
        std::int32_t undo() override { return subject() ? 0 : -1; }
        std::int32_t redo() override { return undo(); }
    };
    auto gone = std::make_unique<Subject>();
    Subject stays;
    history()->record(std::make_unique<Touch>(gone.get()));
    history()->record(std::make_unique<Touch>(&stays));
    gone.reset();
    // The change on stays lies on top and answers 0. The one on the deleted subject is next and
    // answers -1, yet still moves over, so redo meets it first.
    EXPECT_EQ(history()->undo(), 0);
    EXPECT_EQ(history()->undo(), -1);
    EXPECT_EQ(history()->redo(), -1);
    // A change deleted before its subject leaves no observer behind.
    ChangeManager::discardHistory();
    stays.notifyChanged();
}

TEST_F(ChangeManagerTest, GroupsKeepTheirChildrenAndParentInStreams)
{
    // Reading a child group goes through the factory, which needs a maker for its class id. The
    // registration outlives the test unless it is taken out at the end.
    ObjectFactory::registerForTest(ClassIds::ChangeGroup, [](ObjInputStream& in) -> Pobject* { return new ChangeGroup(in); });
    ChangeGroup outer;
    auto inner = std::make_unique<ChangeGroup>();
    inner->setParentGroup(&outer);
    outer.children().push_back(inner.release());

    auto read = roundTrip<ChangeGroup>(&outer);
    ASSERT_EQ(read->children().size(), 1u);
    auto* readInner = dynamic_cast<ChangeGroup*>(read->children()[0]);
    ASSERT_NE(readInner, nullptr);
    // The parent link must lead to the group just read, not to the outer one that was written.
    EXPECT_EQ(readInner->parentGroup(), read.get());
    EXPECT_EQ(read->parentGroup(), nullptr);
    ObjectFactory::unregister(ClassIds::ChangeGroup);
}

} // namespace
