// The script configuration dialogs: captions, the value bar by kind, the field checks,
// the curve settings, OK and Cancel, and the path dialog's two curves in one undo step.

#include "SequencerWindowSupport.h"

#include "framework/observers/Modified.h"
#include "model/scripts/ColourAnimation.h"
#include "model/scripts/PathScript.h"
#include "platform/owl/CommonDialogs.h"
#include "platform/window/InputSimulation.h"
#include "sequencer/dialogs/ColorScriptDialog.h"
#include "sequencer/dialogs/PathScriptDialog.h"

namespace {

using namespace ScriptConfigurationIds;

// Keeps one placed actor that the tests put their scripts on, so scripts filed in the same test
// are neighbours and can limit each other's times. A dialog exists only while run is executing:
// its steps act inside the dialog, and the expectations after run read what the script kept.
class Configuration : public SequencerTest {
protected:
    void SetUp() override
    {
        SequencerTest::SetUp();
        actor = placeActor();
        target(actor);
        // Cleared last, so nothing the setup did can pass for a change made by a test.
        setModified(false);
    }
    // The target and times are set before the actor receives the script, so it is complete when it
    // is added. The same pointer comes back with its own type, which lets a test call the
    // subclass's getters.
    template <class Script>
    Script* file(Script* script, int start = 1000, int end = 3000)
    {
        script->setTarget(actor);
        script->setStartTime(start);
        script->setEndTime(end);
        actor->addScript(6, script);
        return script;
    }
    // Runs the script's editor (through its bar) with the steps.
    bool run(Script* script, std::function<void(DialogTester&)> steps)
    {
        // The steps are queued first because they run inside editScript. They are finished when it
        // returns, so they may capture a test's locals by reference.
        dialogs.answer(std::move(steps));
        return editScript(window, script, false);
    }
    // SB_CTL marks the message as coming from a scroll bar control and not from a window's own
    // bar. The code is the request, such as SB_BOTTOM for the far right.
    static void moveBar(DialogTester& t, UINT code)
    {
        simulateScrollBar(t.dialog().ChildWithId(Value)->GetHandle(), SB_CTL, code);
    }

    RectangleActor* actor = nullptr;
    // Calls pile up for the whole test, so a test that reads the last one in a loop has to clear
    // the list each time.
    MessageBoxRecorder boxes;
};

TEST_F(Configuration, CaptionsNameTheProperty)
{
    const struct {
        Script* script;
        const char8_t* caption;
    } cases[] = {{file(new PropertyAnimation(PropertyKinds::Brightness)), u8"亮度动作"},
                 {file(new PropertyAnimation(PropertyKinds::Rotation), 4000, 5000), u8"旋转动作"},
                 {file(new ColourAnimation), u8"颜色动作"},
                 {file(new PathScript(10, 20, 30, 40)), u8"Path动作"}};
    for (const auto& c : cases) {
        // Steps that press nothing leave the dialog unconfirmed, so the editor answers false.
        EXPECT_FALSE(run(c.script, [](DialogTester&) {}));
        EXPECT_EQ(dialogs.runs().back().caption, gbText(c.caption));
        // The four kinds share one dialog resource, and the caption is set for each of them.
        EXPECT_EQ(dialogs.runs().back().resourceId, 9);
    }
}

TEST_F(Configuration, TheBrightnessBarShowsPercentsAndItsFarRightStoresTheMaximum)
{
    auto* fade = file(new PropertyAnimation(PropertyKinds::Brightness));
    // Brightness is stored in hundredths of a percent: 5000 / 100 shows as 50%.
    fade->setTargetValue(5000);
    std::string opened, farRight;
    EXPECT_TRUE(run(fade, [&](DialogTester& t) {
        opened = t.text(ValueText);
        moveBar(t, SB_BOTTOM);
        farRight = t.text(ValueText);
        t.press(IDOK);
    }));
    EXPECT_EQ(opened, "50%");
    EXPECT_EQ(farRight, "100%") << "the bar stops at 10001";
    // The bar's last position, 10001, still reads as 100% but is stored as 10000, so the extra
    // step never reaches the script.
    EXPECT_EQ(fade->getTargetValue(), 10000);
}

TEST_F(Configuration, ARotationBarSpansBothDirections)
{
    auto* turn = file(new PropertyAnimation(PropertyKinds::Rotation));
    // The bar counts from 0, so an angle is shifted by 360: -90 stands at 270, and the top
    // position 720 is a full turn forwards.
    turn->setTargetValue(-90);
    int position = 0, lo = 0, hi = 0;
    std::string text;
    run(turn, [&](DialogTester& t) {
        auto* bar = dynamic_cast<TScrollBar*>(t.dialog().ChildWithId(Value));
        position = bar->GetPosition();
        bar->GetRange(lo, hi);
        text = t.text(ValueText);
        t.press(IDOK);
    });
    EXPECT_EQ(position, 270);
    EXPECT_EQ(hi, 720);
    EXPECT_EQ(text, gbText(u8"-90 度"));
    // OK without touching the bar must undo the shift exactly: 270 - 360 is -90 again.
    EXPECT_EQ(turn->getTargetValue(), -90);
}

TEST_F(Configuration, TimesAndTheCycleAreCheckedAndARefusalWritesNothing)
{
    // Filed first to be the next script's predecessor. Its end, 2000, becomes the lower limit in
    // the range messages below.
    file(new PropertyAnimation(PropertyKinds::Shadow), 0, 2000);
    auto* shadow = file(new PropertyAnimation(PropertyKinds::Shadow), 2500, 4000);
    // "00" is refused as not being a number, while 25 digits are refused as out of range and must
    // not wrap round to some accepted value.
    const struct {
        int id;
        const char* typed;
        const char8_t* caption;
        const char8_t* text;
    } cases[] = {
        {Start, "00", u8"无效的 开始时间", u8"“00”不是一个有效的整数值。"},
        {Start, "1500", u8"无效的 开始时间", u8"必须输入一个在范围 2000 - 10000 间的值。"},
        {End, "1234567890123456789012345", u8"无效的 结束时间", u8"必须输入一个在范围 2000 - 10000 间的值。"},
        {Cycle, "0", u8"无效的 周期长度", u8"必须输入一个在范围 1 - 30000 间的值。"},
    };
    for (const auto& c : cases) {
        boxes.clear();
        bool open = false;
        run(shadow, [&](DialogTester& t) {
            // The cycle counts when the script repeats, so Repeat is pressed before the bad length
            // is typed.
            if (c.id == Cycle)
                t.press(Repeat);
            t.setText(c.id, c.typed);
            t.press(IDOK);
            // Read inside the steps, since the dialog is gone once run returns.
            open = t.isOpen();
        });
        EXPECT_TRUE(open) << c.typed;
        ASSERT_FALSE(boxes.calls().empty()) << c.typed;
        EXPECT_EQ(boxes.calls().back().caption, gbText(c.caption));
        EXPECT_EQ(boxes.calls().back().text, gbText(c.text));
        EXPECT_EQ(shadow->getStartTime(), 2500);
        EXPECT_EQ(shadow->getEndTime(), 4000);
        // Repeat was already pressed in the Cycle case, so this shows that the mode, too, is held
        // back until every field passes.
        EXPECT_FALSE(shadow->isPeriodic());
    }
    // A single 0 is a number (here out of range); an end before the start within the
    // range is taken.
    EXPECT_TRUE(run(shadow, [](DialogTester& t) {
        t.setText(Start, "3000");
        t.setText(End, "2200");
        t.press(IDOK);
    }));
    EXPECT_EQ(shadow->getStartTime(), 3000);
    EXPECT_EQ(shadow->getEndTime(), 2200);
}

TEST_F(Configuration, OkWritesTheCurveAndAnnouncesCancelLeavesAllAsItWas)
{
    auto* jitter = file(new PropertyAnimation(PropertyKinds::Jitter), 0, 3000);
    // The raw timing values are kept so that Cancel is compared against the whole stored form and
    // not just the settings this test edits.
    const std::uint8_t byte = jitter->getTimingByte();
    const std::uint16_t word = jitter->getTimingWord();
    setModified(false);
    run(jitter, [&](DialogTester& t) {
        t.setText(Start, "0");
        t.press(Repeat);
        t.setText(Cycle, "750");
        t.select(Curve, 3);
        t.select(Phase, 2);
        t.press(IDCANCEL);
    });
    EXPECT_EQ(jitter->getTimingByte(), byte);
    EXPECT_EQ(jitter->getTimingWord(), word);
    EXPECT_FALSE(isModified());
    // Cancel must leave no undo step either, or the user could undo a change that never happened.
    EXPECT_FALSE(ChangeManager::instance()->canUndo());

    EXPECT_TRUE(run(jitter, [&](DialogTester& t) {
        t.setText(End, "1500");
        // Pressed again because the cancelled run left the script unrepeated.
        t.press(Repeat);
        t.setText(Cycle, "750");
        t.select(Curve, 3);
        t.select(Phase, 2);
        t.press(IDOK);
    }));
    EXPECT_TRUE(isModified()) << "the change is announced";
    EXPECT_EQ(jitter->getEndTime(), 1500);
    // Read back through the script's own decoding, which proves that the four settings survive
    // being packed into its timing fields.
    RateCurveSettings stored;
    jitter->loadCurveSettings(stored);
    EXPECT_TRUE(stored.periodic);
    EXPECT_EQ(stored.period, 750);
    EXPECT_EQ(stored.curve, 3);
    EXPECT_EQ(stored.phase, 2);
}

TEST_F(Configuration, ItOpensShortAndAdvancedLengthensItOnce)
{
    auto* fade = file(new PropertyAnimation(PropertyKinds::Brightness));
    int shortHeight = 0, longHeight = 0;
    bool advancedEnabled = true;
    run(fade, [&](DialogTester& t) {
        shortHeight = t.dialog().GetWindowRect().Height();
        t.press(Advanced);
        longHeight = t.dialog().GetWindowRect().Height();
        // The button switches itself off after one press, so the dialog cannot be lengthened
        // twice.
        advancedEnabled = t.isEnabled(Advanced);
    });
    EXPECT_LT(shortHeight, longHeight);
    EXPECT_FALSE(advancedEnabled);
}

TEST_F(Configuration, APathKeepsTwoCurvesAndIsOneUndoStep)
{
    // One set of curve controls serves both curves. Pressing Horizontal or Vertical checks and
    // keeps the settings shown, then loads the other curve's.
    auto* path = file(new PathScript(10, 20, 30, 40));
    std::string refused;
    EXPECT_TRUE(run(path, [&](DialogTester& t) {
        EXPECT_EQ(t.text(Left), "10");
        EXPECT_EQ(t.text(Height), "40");
        t.setText(Left, "110");
        t.setText(Width, "60");
        t.select(Curve, 1); // the horizontal curve
        // A cycle that fails its check keeps the horizontal curve shown.
        t.press(Repeat);
        t.setText(Cycle, "0");
        t.press(Vertical);
        // The empty case is handled here so that a missing message fails the comparison below
        // instead of reading the end of an empty list.
        refused = boxes.calls().empty() ? "" : boxes.calls().back().utf8Caption();
        EXPECT_EQ(t.check(Horizontal), UINT(BST_CHECKED));
        // Once takes the cycle out of the check, so the switch now succeeds although the field
        // still holds 0.
        t.press(Once);
        t.press(Vertical);
        t.select(Curve, 2); // the vertical curve
        t.press(Horizontal);
        EXPECT_EQ(t.selection(Curve), 1) << "the first curve's edits are kept";
        t.press(IDOK);
    }));
    EXPECT_EQ(refused, "无效的 周期长度");
    RateCurveSettings horizontal, vertical;
    path->loadCurveSettings(horizontal);
    path->loadVerticalCurveSettings(vertical);
    EXPECT_EQ(horizontal.curve, 1);
    EXPECT_EQ(vertical.curve, 2);
    int x = 0, y = 0, w = 0, h = 0;
    path->getWaypointPosition(x, y);
    path->getWaypointSize(w, h);
    EXPECT_EQ(x, 110);
    EXPECT_EQ(w, 60);
    ASSERT_TRUE(ChangeManager::instance()->canUndo());
    ChangeManager::instance()->undo();
    path->getWaypointPosition(x, y);
    path->getWaypointSize(w, h);
    EXPECT_EQ(x, 10) << "one step undoes position and size";
    EXPECT_EQ(w, 30);
    // Left went from 10 to 110 and Width from 30 to 60. Both are back after one undo, and nothing
    // more is left to undo.
    EXPECT_FALSE(ChangeManager::instance()->canUndo());
}

TEST_F(Configuration, TheColourDialogStoresTheChosenColour)
{
    auto* colour = file(new ColourAnimation);
    colour->setTargetColour(RGB(1, 2, 3));
    // Must exist and have its answer before the colour button is pressed, because that press opens
    // the colour chooser.
    ColourDialogDriver chooser;
    chooser.answer(RGB(200, 100, 50));
    EXPECT_TRUE(run(colour, [](DialogTester& t) {
        // A colour has no place on a bar, so the button stands in for the value bar.
        EXPECT_TRUE(t.isVisible(ColourButton));
        EXPECT_FALSE(t.isVisible(Value));
        t.press(ColourButton);
        t.press(IDOK);
    }));
    EXPECT_EQ(colour->getTargetColour(), RGB(200, 100, 50));
}

} // namespace
