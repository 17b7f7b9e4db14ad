// The editors of instantaneous actions by kind, and the text box that keeps long texts.

#include "SequencerTestSupport.h"

#include "model/scripts/ActionScript.h"
#include "platform/owl/InputDialog.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "sequencer/icons/ActionScriptIcon.h"

namespace {

// Runs the editors of instantaneous actions against scripted dialog answers and compares the
// script, the return value and the message boxes afterwards. A test queues an answer on dialogs
// before it calls an editor, because the dialog runs and closes inside that call. The scripts come
// from action() and belong to the fixture, while boxes records message boxes so that their number,
// caption and type can be checked. An editor returns true when its dialog ended with OK, and false
// when it was cancelled or had nothing to edit.
class ActionEditors : public TimelineFixture {
protected:
    ActionScript* action(std::uint8_t kind)
    {
        auto* script = new ActionScript(kind, placeActor());
        scripts.emplace_back(script);
        return script;
    }
    // Keeps each script until the fixture is destroyed, so the raw pointers handed out by action()
    // stay valid for the whole test even when the vector grows.
    std::vector<std::unique_ptr<ActionScript>> scripts;
    MessageBoxRecorder boxes;
};

TEST_F(ActionEditors, TextsAndNamesAreTypedInABoxThatTheKindTitles)
{
    const struct {
        std::uint8_t kind;
        const char8_t* title;
    } cases[] = {{ActionKinds::SetText, u8"设置文字"},
                 {ActionKinds::SetImageFile, u8"设置图形名称"},
                 {ActionKinds::SetImagePrefix, u8"设置图形前缀"},
                 {ActionKinds::SetAudioFile, u8"设置音频名称"}};
    for (const auto& c : cases) {
        ActionScript* script = action(c.kind);
        // One answer serves one dialog. The second call of the editor below finds none queued and
        // ends as cancelled, which must return false and leave "new.png" in place.
        dialogs.answer([](DialogTester& t) {
            t.setText(TInputDialog::EditId, "new.png");
            t.press(IDOK);
        });
        EXPECT_TRUE(ActionScriptIcon::editActionProperties(nullptr, script, false));
        EXPECT_EQ(dialogs.runs().back().caption, gbText(c.title));
        EXPECT_EQ(script->getText(), "new.png");
        EXPECT_FALSE(ActionScriptIcon::editActionProperties(nullptr, script, false)) << "cancelled";
        EXPECT_EQ(script->getText(), "new.png");
    }
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(ActionEditors, AnUnchangedOkKeepsALongTextWhole)
{
    std::string text(150, 'x');
    dialogs.answer([](DialogTester& t) { t.press(IDOK); });
    // OK without typing must report true and still hand back all 150 characters. The length check
    // would catch a text cut down on its way through the edit field.
    EXPECT_TRUE(runActionTextInput(nullptr, text, "t", "p"));
    EXPECT_EQ(text.size(), 150u);
    dialogs.answer([](DialogTester& t) {
        t.setText(TInputDialog::EditId, "short");
        t.press(IDOK);
    });
    EXPECT_TRUE(runActionTextInput(nullptr, text, "t", "p"));
    EXPECT_EQ(text, "short");
}

TEST_F(ActionEditors, AGoToFrameTakesZeroTo255)
{
    ActionScript* go = action(ActionKinds::GoToFrame);
    bool refusedStaysOpen = false;
    dialogs.answer([&](DialogTester& t) {
        t.setText(TInputDialog::EditId, "256");
        t.press(IDOK);
        // Read inside the answer, because t reaches the dialog only while it runs. 256 is one more
        // than the byte returned by getFlag can hold, so the first OK must leave the dialog open;
        // 255 then passes.
        refusedStaysOpen = t.isOpen();
        t.setText(TInputDialog::EditId, "255");
        t.press(IDOK);
    });
    EXPECT_TRUE(ActionScriptIcon::editActionProperties(nullptr, go, false));
    EXPECT_TRUE(refusedStaysOpen);
    EXPECT_EQ(go->getFlag(), 255);
}

TEST_F(ActionEditors, KindsWithoutSettingsOnlyInformAndOthersWaitForTheirDialogs)
{
    const struct {
        std::uint8_t kind;
        // Silences only some kinds: ScaleImageToFit shows its box when this is false and none when
        // it is true, while PlayAnimation informs even with true.
        bool quiet;
        const char8_t* caption; // none: no box
    } cases[] = {
        {ActionKinds::StopAnimation, false, u8"停止属性"},
        {ActionKinds::PlayAnimation, true, u8"播放属性"},
        {ActionKinds::RestartAnimation, false, u8"转到开始属性"},
        {ActionKinds::Reset, false, u8"重置属性"},
        {ActionKinds::ScaleImageToFit, false, u8"动作属性"},
        {ActionKinds::ScaleImageToFit, true, nullptr},
        {ActionKinds::GoToScene, false, nullptr},
        {ActionKinds::GoToAddress, false, nullptr},
        {ActionKinds::SetMultiLineText, false, nullptr},
        {ActionKinds::SetFontStyle, false, nullptr},
    };
    for (const auto& c : cases) {
        // Emptied for each row, so that a size of 1 means a box of this kind and not one left from
        // the row before.
        boxes.clear();
        EXPECT_FALSE(ActionScriptIcon::editActionProperties(nullptr, action(c.kind), c.quiet)) << int(c.kind);
        if (c.caption) {
            ASSERT_EQ(boxes.calls().size(), 1u) << int(c.kind);
            EXPECT_EQ(boxes.calls()[0].caption, gbText(c.caption));
            EXPECT_EQ(boxes.calls()[0].type, UINT(MB_ICONINFORMATION));
        } else {
            EXPECT_TRUE(boxes.calls().empty()) << int(c.kind);
        }
    }
    // No row may have opened a dialog, not even the four that neither inform nor edit, such as
    // GoToScene.
    EXPECT_TRUE(dialogs.runs().empty());
}

} // namespace
