// The trigger dialog: the events it maps, what it enables, the delay's range, "关闭" for an
// existing script, and the rows after it moves a script.

#include "SequencerWindowSupport.h"

#include "sequencer/dialogs/ActionTriggeringDialog.h"

namespace {

using namespace ActionTriggeringIds;

// Opens the trigger dialog on scripts of one actor and checks how its choices reach the script,
// the actor's tables and the window. Tests select the actor with target(), then either edit an
// existing script through edit() or create one with window->addScript, which passes through the
// same dialog. The steps run while the dialog is open, so control states are checked inside them
// and the effects on the script after the call returns. An event is chosen by its place in the
// combo, which differs from the code that the script tables use.
class Triggers : public SequencerTest {
protected:
    void SetUp() override
    {
        SequencerTest::SetUp();
        actor = placeActor();
    }
    // Opens the dialog of an existing script with the steps given.
    void edit(Script* script, std::function<void(DialogTester&)> steps)
    {
        // The steps must be queued first, because editTriggers returns only once the dialog has
        // closed. That is also why steps may capture a test's locals by reference.
        dialogs.answer(std::move(steps));
        window->editTriggers(script);
    }

    RectangleActor* actor = nullptr;
    MessageBoxRecorder boxes;
};

TEST_F(Triggers, TheComboShowsTheTablesEventAndOkMovesTheScriptToTheChosenOne)
{
    // Code 6 comes first and code 3 is absent, so the dialog has to translate in both directions:
    // place 0 is code 6, place 1 is code 0, place 4 is code 4.
    const std::uint8_t codes[] = {6, 0, 1, 2, 4, 5}; // in combo order
    for (int from = 0; from < 6; ++from) {
        PropertyAnimation* fade = animate(actor, 0, 1000, PropertyKinds::Brightness, codes[from]);
        target(actor);
        // Takes the next place and wraps at the end, so each event is once the source and once the
        // destination: from place 5 (code 5) the script moves to place 0 (code 6).
        const int to = (from + 1) % 6;
        int shown = -1;
        edit(fade, [&](DialogTester& t) {
            shown = t.selection(Event);
            t.select(Event, to);
            t.press(IDOK);
        });
        EXPECT_EQ(shown, from);
        EXPECT_EQ(dialogs.runs().back().result, IDOK);
        EXPECT_EQ(actor->findScriptTableOf(fade), actor->findScriptTable(codes[to])) << from;
        EXPECT_EQ(manager->getTriggerEvent(), codes[to]) << "the sequencer shows the chosen event";
        // The script is deleted through the table that holds it after the move, so the next round
        // starts with none from this one.
        actor->findScriptTableOf(fade)->deleteScript(fade);
    }
}

TEST_F(Triggers, SceneStartHasNoTriggerActorToChangeAndThisActorNeedsNoTarget)
{
    PropertyAnimation* fade = animate(actor, 0, 1000);
    target(actor);
    edit(fade, [&](DialogTester& t) {
        for (int id : {ChangeTriggerActor, TriggerActorPicture, TriggerActorLabel})
            EXPECT_FALSE(t.isEnabled(id)) << id;
        // Place 1 is an event with a trigger actor, so the three controls wake up at once, before
        // OK.
        t.select(Event, 1);
        for (int id : {ChangeTriggerActor, TriggerActorPicture, TriggerActorLabel})
            EXPECT_TRUE(t.isEnabled(id)) << id;
        EXPECT_EQ(t.check(ThisActor), UINT(BST_CHECKED)) << "the script acts on its trigger actor";
        EXPECT_FALSE(t.isEnabled(ChangeTarget));
        // The target button follows the radio buttons in both directions: it is enabled only while
        // another actor is chosen.
        t.press(OtherActor);
        EXPECT_TRUE(t.isEnabled(ChangeTarget));
        t.press(ThisActor);
        EXPECT_FALSE(t.isEnabled(ChangeTarget));
        EXPECT_EQ(t.text(Delay), "0");
        EXPECT_EQ(t.text(IDCANCEL), gbText(u8"关闭"));
    });
}

TEST_F(Triggers, ADelayOutsideTheScriptsRoomIsRefusedAndTheDialogStays)
{
    PropertyAnimation* fade = animate(actor, 1000, 3000);
    target(actor);
    const struct {
        const char* typed;
        bool refused;
        // For a refused row this is the value left by the second OK, which enters 1000 again; for
        // an accepted row it is the value typed.
        std::int32_t start;
    } cases[] = {{"3500", true, 1000},
                 {"4294968296", true, 1000}, // 2^32 + 1000: beyond 32 bits, not a wrapped 1000
                 {"abc", false, 0},          // not a number reads as 0
                 {"2500", false, 2500}};
    for (const auto& c : cases) {
        boxes.clear();
        bool open = false;
        edit(fade, [&](DialogTester& t) {
            t.setText(Delay, c.typed);
            t.press(IDOK);
            // Tells whether the first OK was refused. If so, a valid delay and a second OK follow,
            // so that the dialog can close and edit() can return.
            open = t.isOpen();
            if (open) {
                t.setText(Delay, "1000");
                t.press(IDOK);
            }
        });
        EXPECT_EQ(open, c.refused) << c.typed;
        EXPECT_EQ(fade->getStartTime(), c.start) << c.typed;
        if (c.refused) {
            ASSERT_EQ(boxes.calls().size(), 1u);
            EXPECT_EQ(boxes.calls()[0].utf8Caption(), "无效的触发事件");
            EXPECT_EQ(boxes.calls()[0].utf8Text(), "请输入一个在 0－3000 范围内的值或改为该动作在其上将被执行的演员。");
            // The mask 0xF0 picks the icon bits out of the type, so buttons and modality do not
            // matter here.
            EXPECT_EQ(boxes.calls()[0].type & 0xF0, UINT(MB_ICONERROR));
        }
        // Puts the start back for the next row, since the accepted rows leave it at 0 or 2500.
        fade->setStartTime(1000);
    }
}

TEST_F(Triggers, CloseOfAnExistingScriptKeepsTheNewEventAndDelay)
{
    PropertyAnimation* fade = animate(actor, 1000, 3000);
    target(actor);
    edit(fade, [&](DialogTester& t) {
        t.select(Event, 1);
        t.setText(Delay, "1500");
        // For a script that already exists this button closes without undoing: the result is
        // IDCANCEL, yet the event (place 1, code 0) and the delay of 1500 are kept.
        t.press(IDCANCEL);
    });
    EXPECT_EQ(dialogs.runs().back().result, IDCANCEL);
    EXPECT_EQ(actor->findScriptTableOf(fade), actor->findScriptTable(0));
    EXPECT_EQ(fade->getStartTime(), 1500);
}

TEST_F(Triggers, ANewScriptPassesTheDialogAndCancellingOneDeletesIt)
{
    target(actor);
    // Accepts one dialog only. The second addScript finds no answer and ends as cancelled, so its
    // script must leave neither an entry in the table nor a bar.
    acceptTriggers();
    window->addScript(23025, 6, 2000);
    ScriptTable* table = actor->findScriptTable(6);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->scriptCount(), 1);
    EXPECT_EQ(timeline().selection().count(), 1u) << "the new script is selected";
    EXPECT_EQ(dialogs.runs().back().caption, gbText(u8"动作触发"));
    window->addScript(23025, 6, 5000); // cancelled
    EXPECT_EQ(table->scriptCount(), 1);
    EXPECT_EQ(bars().size(), 1u);
}

TEST_F(Triggers, MovingAScriptThatActsOnAnotherActorLeavesRowsOfLiveGroups)
{
    RectangleActor* other = placeActor(300, 50);
    PropertyAnimation* fade = animate(actor, 0, 1000);
    fade->setTarget(other);
    // Refiled so that its group is the other actor's.
    ScriptTable* table = actor->findScriptTableOf(fade);
    // Detaching leaves the script alive, so the same object can be added again, now with its new
    // target.
    table->detachScript(fade);
    table->addScript(fade, actor, true);
    target(actor);
    ASSERT_EQ(window->getScriptList()->rows().size(), 1u);
    edit(fade, [&](DialogTester& t) {
        EXPECT_EQ(t.check(OtherActor), UINT(BST_CHECKED));
        // Place 2 of the combo is code 1, the table expected below.
        t.select(Event, 2);
        t.press(IDOK);
    });
    EXPECT_EQ(fade->getTarget(), other);
    EXPECT_EQ(actor->findScriptTableOf(fade), actor->findScriptTable(1));
    // The rows are those of the shown event; painting them reads only live groups.
    window->getScriptList()->Invalidate(true);
    window->getScriptList()->UpdateWindow();
    // Each row must belong to the table of the new event. A row kept from the old table could
    // point to a group that went away with the move.
    for (ScriptGroup* group : window->getScriptList()->rows())
        EXPECT_EQ(group->table(), actor->findScriptTable(1));
}

TEST_F(Triggers, PropertiesOfAScriptWithoutTargetAreRefused)
{
    target(actor);
    acceptTriggers(0);
    // Properties is pressed before OK while the new script still has its target, so no box may
    // appear. This is the counterpart to the refusal at the end.
    dialogs.answer([&](DialogTester& t) {
        t.press(Properties);
        t.press(IDOK);
    });
    window->addScript(23008, 6, 0); // a web address: its target is the production
    EXPECT_TRUE(boxes.calls().empty()) << "it has one";
    auto* address = bars().empty() ? nullptr : bars()[0]->getScript();
    ASSERT_NE(address, nullptr);
    // Takes the target away by hand, since the command itself supplies one. Pressing Properties
    // must then give exactly one box.
    address->setTarget(nullptr);
    edit(address, [&](DialogTester& t) { t.press(Properties); });
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].utf8Caption(), "无目标演员");
}

} // namespace
