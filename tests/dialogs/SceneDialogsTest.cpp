// The scene dialogs: a scene's details with its at-once edits, its transition, and the
// scene selector of scene links.

#include "DialogsTestSupport.h"
#include "support/AnnouncementLog.h"

#include "dialogs/ActionEditing.h"
#include "dialogs/SceneDetailsDlg.h"
#include "dialogs/SelectSceneDialog.h"
#include "framework/observers/Modified.h"
#include "framework/undo/ChangeManager.h"
#include "model/scripts/ActionScript.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"
#include "support/StreamRoundTrip.h"

namespace {

// Common ground for the scene tests: a production with two scenes, the first of which the dialogs
// edit. A test queues its answers with driver.answer before it calls the edit function, one for
// each dialog in the order in which they open, because the call returns once the dialog has
// closed. An answer that leaves its dialog open ends it as IDCANCEL, which several tests use to
// look without pressing anything.
class SceneDialogsTest : public DialogsTest {
protected:
    // The base class is set up first, then the production is made current in the manager before a
    // test opens a dialog. Index -1 appends, so "two" becomes scene 1 behind the scene that a new
    // production already holds.
    void SetUp() override
    {
        DialogsTest::SetUp();
        production = manager.newProduction();
        manager.replaceProduction(production);
        scene = production->sceneAt(0);
        auto* second = new Scene(production);
        second->setName("two");
        production->insertScene(second, -1);
        // Cleared last, so that a later isModified() tells of what the test did and not of
        // building the production.
        setModified(false);
    }
    // The scene as it is written to a stream. Comparing two of these shows that nothing which is
    // saved has changed, without naming the fields one by one.
    Bytes sceneBytes() { return objectRecordBytes(scene); }
    std::vector<std::string> texts()
    {
        std::vector<std::string> out;
        for (const MessageBoxCall& call : boxes.calls())
            out.push_back(call.utf8Text());
        return out;
    }

    ChoosingManager manager;
    Production* production = nullptr;
    Scene* scene = nullptr;
};

// Three kinds of stored value that the fields cannot show as they are. A duration of 0x7FFFFFFF
// means never ending and shows 10000, a duration of 700000 is shown as the limit 600000, and a
// repeat count of 0 means repeating always and shows 1.
TEST_F(SceneDialogsTest, ASceneThatNeverEndsOrRepeatsAlwaysOpensWithItsStandInValuesAndDisabledControls)
{
    struct Case {
        std::int32_t duration;
        std::uint8_t repeat;
        std::string endTime, playCount;
        bool neverEnds, endTimeEnabled, repetitionEnabled, playCountEnabled;
    } cases[] = {
        {0x7FFFFFFF, 3, "10000", "3", true, false, false, false},
        {700000, 0, "600000", "1", false, true, true, false},
        {5000, 4, "5000", "4", false, true, true, true},
    };
    for (const Case& c : cases) {
        scene->setDuration(c.duration);
        scene->setRepeatCount(c.repeat);
        std::vector<std::string> shown;
        std::vector<bool> state;
        // Nothing is pressed here, so the dialog ends as IDCANCEL and the next case starts from
        // its own two setters.
        driver.answer([&](DialogTester& t) {
            shown = {t.text(110), t.text(103)};
            // The order must match the expected vector below: never ends ticked, end time 110, the
            // two repetition radios 134 and 135, play count 103, then whether 134 (repeats always)
            // is on.
            state = {t.check(131) == BST_CHECKED, t.isEnabled(110), t.isEnabled(134), t.isEnabled(135), t.isEnabled(103),
                     t.check(134) == BST_CHECKED};
        });
        EXPECT_EQ(editSceneDetails(nullptr, scene), IDCANCEL);
        EXPECT_EQ(shown, (std::vector<std::string>{c.endTime, c.playCount})) << c.duration;
        // repetitionEnabled stands twice because 134 and 135 go on and off together. The play
        // count needs more: with 700000 and repeat 0 the radios are enabled but 103 is not, as 134
        // is the one chosen.
        EXPECT_EQ(state, (std::vector<bool>{c.neverEnds, c.endTimeEnabled, c.repetitionEnabled, c.repetitionEnabled,
                                            c.playCountEnabled, !c.neverEnds && c.repeat == 0}))
            << c.duration;
    }
}

TEST_F(SceneDialogsTest, OkWritesTheNameCutTo49BytesAndTheTimesAndAnnouncesTheScene)
{
    scene->setDuration(0x7FFFFFFF);
    AnnouncementLog log(scene);
    driver.answer([](DialogTester& t) {
        t.setText(109, std::string(60, 'n'));
        t.setText(105, "40");
        // The scene starts as never ending, which disables the end time and the repetition
        // controls. 132 gives it an end and 135 a counted repetition, so both come before the
        // fields that depend on them.
        t.press(132);
        t.setText(110, "2500");
        t.press(135);
        t.setText(103, "7");
        t.press(IDOK);
    });
    EXPECT_EQ(editSceneDetails(nullptr, scene), IDOK);
    EXPECT_EQ(scene->getName(), std::string(49, 'n'));
    EXPECT_EQ(scene->getFrameInterval(), 40);
    EXPECT_EQ(scene->getDuration(false), 2500);
    EXPECT_EQ(scene->getRepeatCount(), 7);
    ASSERT_FALSE(log.kinds.empty());
    // The last announcement is the one checked, so setters may announce themselves before it.
    EXPECT_EQ(log.kinds.back(), UpdateData::Changed);
    EXPECT_TRUE(boxes.calls().empty()) << "the colours agree: no warning";
}

// The typed numbers lie one step outside their ranges: 39 for 40 to 1000, 101 for 1 to 100 and
// 600001 for 0 to 600000. A refused value gives exactly one message and leaves the saved bytes and
// the modified flag alone.
TEST_F(SceneDialogsTest, AnEmptyNameOrAValueOutOfRangeKeepsTheDialogOpenAndWritesNothing)
{
    struct Case {
        int id;
        const char* text;
        const char* message;
    } cases[] = {{109, "", "无效的布景名称。"}, {105, "39", "值不在 40 到 1000 的范围内。"},
                 {103, "101", "值不在 1 到 100 的范围内。"}, {110, "600001", "值不在 0 到 600000 的范围内。"}};
    for (const Case& c : cases) {
        const Bytes before = sceneBytes();
        boxes.clear();
        bool open = false;
        driver.answer([&](DialogTester& t) {
            t.setText(c.id, c.text);
            t.press(IDOK);
            // Read straight after OK, while the answer still runs. A refused OK leaves the dialog
            // open, and it then ends as IDCANCEL because nothing else closes it.
            open = t.isOpen();
        });
        EXPECT_EQ(editSceneDetails(nullptr, scene), IDCANCEL);
        EXPECT_TRUE(open) << c.id;
        EXPECT_EQ(texts(), std::vector<std::string>{c.message}) << c.id;
        EXPECT_EQ(sceneBytes(), before) << c.id;
        EXPECT_FALSE(isModified());
    }
}

// All four pairs of stored state and ticked box are tried, so that OK is also shown to leave a
// layer in place when its box stays ticked, and absent when it stays clear.
TEST_F(SceneDialogsTest, TheLayerBoxesAddOrRemoveTheCommonLayersOnOk)
{
    struct Case {
        bool included;
        UINT box;
        bool after;
    } cases[] = {{true, BST_UNCHECKED, false}, {false, BST_CHECKED, true}, {true, BST_CHECKED, true}, {false, BST_UNCHECKED, false}};
    for (const Case& c : cases) {
        scene->setUseBackgroundLayer(c.included);
        scene->setUseForegroundLayer(c.included);
        driver.answer([&](DialogTester& t) {
            EXPECT_EQ(t.check(122), c.included ? BST_CHECKED : BST_UNCHECKED);
            t.setCheck(122, c.box);
            t.setCheck(123, c.box);
            t.press(IDOK);
        });
        EXPECT_EQ(editSceneDetails(nullptr, scene), IDOK);
        // The getters return null for a common layer that the scene does not use, which is how the
        // removal shows.
        EXPECT_EQ(scene->getBackgroundLayer() != nullptr, c.after);
        EXPECT_EQ(scene->getForegroundLayer() != nullptr, c.after);
    }
}

// The end action is written while the dialog is open, so Cancel can no longer take it back and its
// caption turns from "取消" into "关闭". Closing then marks the design modified, even though the
// default button has set the end action back to null.
TEST_F(SceneDialogsTest, TheEndActionButtonsChangeTheSceneAtOnceAndCloseMarksTheDesignModified)
{
    scene->setDuration(5000);
    scene->setRepeatCount(1);
    setModified(false);
    std::vector<std::string> cancelTexts;
    std::vector<bool> buttons;
    // A new scene link through the scene selector, then "默认", then closing.
    driver.answer([&](DialogTester& t) {
        cancelTexts.push_back(utf8FromGb2312(t.text(IDCANCEL)));
        buttons = {t.isEnabled(116), t.isEnabled(104), t.isEnabled(120), t.isEnabled(121)};
        // Opens the scene selector on top of this dialog. The press returns after the second
        // queued answer has closed the selector, so the lines after it read the finished link.
        t.press(116);
        cancelTexts.push_back(utf8FromGb2312(t.text(IDCANCEL)));
        buttons.insert(buttons.end(), {t.isEnabled(116), t.isEnabled(104), t.isEnabled(120)});
        cancelTexts.push_back(utf8FromGb2312(t.text(117)));
        t.press(121);
        cancelTexts.push_back(utf8FromGb2312(t.text(117)));
        t.press(IDCANCEL);
    });
    // Serves the selector opened from inside the first answer, and so has to be queued before the
    // details dialog runs. Radio 107 chooses a link to a given scene, and list entry 1 is "two".
    driver.answer([](DialogTester& t) {
        EXPECT_EQ(t.resourceId(), 4);
        t.press(107);
        t.select(108, 1);
        t.press(IDOK);
    });
    AnnouncementLog log(scene);
    EXPECT_EQ(editSceneDetails(nullptr, scene), IDCANCEL);
    // An ASSERT, since the checks below index the vector.
    ASSERT_EQ(cancelTexts.size(), 4u);
    EXPECT_EQ(cancelTexts[0], "取消");
    EXPECT_EQ(cancelTexts[1], "关闭");
    // The wording for the new link is left open; it just has to differ from the text for no end
    // action.
    EXPECT_NE(cancelTexts[2], "转到在序列中的下一个布景（默认）");
    EXPECT_EQ(cancelTexts[3], "转到在序列中的下一个布景（默认）");
    // The first four values are from before the new link, the last three from after it: 116 and
    // 104 go off and 120 comes on once an end action exists.
    EXPECT_EQ(buttons, (std::vector<bool>{true, true, false, true, false, false, true}));
    EXPECT_EQ(scene->getEndAction(), nullptr);
    EXPECT_TRUE(log.kinds.empty()) << "the scene is not announced";
    EXPECT_TRUE(isModified());
    // Holds as well when no change manager has been made, because the first operand is then false.
    // These edits leave nothing to undo.
    EXPECT_FALSE(ChangeManager::hasInstance() && ChangeManager::instance()->canUndo());
}

// The counterpart of the test above: leaving the inner dialog with Cancel must not count as a
// change at once, so the caption stays "取消" and the design stays unmodified.
TEST_F(SceneDialogsTest, ACancelledNewLinkLeavesTheEndActionAndCancelAsTheyWere)
{
    scene->setDuration(5000);
    scene->setRepeatCount(1);
    setModified(false);
    std::string cancel;
    driver.answer([&](DialogTester& t) {
        t.press(104);
        cancel = utf8FromGb2312(t.text(IDCANCEL));
    });
    driver.answer([](DialogTester& t) {
        EXPECT_EQ(t.resourceId(), 8);
        t.press(IDCANCEL);
    });
    // Taken after the setters, so that the comparison covers the dialog alone.
    const Bytes before = sceneBytes();
    EXPECT_EQ(editSceneDetails(nullptr, scene), IDCANCEL);
    EXPECT_EQ(cancel, "取消");
    EXPECT_EQ(sceneBytes(), before);
    EXPECT_FALSE(isModified());
}

// The colour is written at once too, but unlike a new end action it leaves the caption at "取消".
// Cancel does not bring the old colour back.
TEST_F(SceneDialogsTest, TheBackgroundColourStaysAfterCancelAndADifferentOneWarnsOnOk)
{
    // The manager returns this as the user's pick when a dialog asks for a colour.
    manager.choice = RGB(10, 20, 30);
    driver.answer([](DialogTester& t) {
        t.press(101);
        EXPECT_EQ(utf8FromGb2312(t.text(IDCANCEL)), "取消");
        t.press(IDCANCEL);
    });
    EXPECT_EQ(editSceneDetails(nullptr, scene), IDCANCEL);
    EXPECT_EQ(scene->getBackgroundColour(), RGB(10, 20, 30));
    EXPECT_TRUE(isModified()) << "the colour announces itself";

    // Nothing is edited in this second opening. The colour left by the first one differs from the
    // production's background, and that is enough for the warning, which does not stop OK from
    // closing the dialog.
    driver.answer([](DialogTester& t) { t.press(IDOK); });
    EXPECT_EQ(editSceneDetails(nullptr, scene), IDOK);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].utf8Caption(), "警告：布景颜色不同于作品背景");
}

// The list positions are the stored values themselves: 13 kinds numbered 0 to 12 and 4 speeds
// numbered 0 to 3, so choosing the last entries writes 12 and 3.
TEST_F(SceneDialogsTest, TheTransitionListsItsKindsAndSpeedsAndItsOkTurnsCancelIntoClose)
{
    scene->setTransitionKind(3);
    scene->setTransitionSpeed(1);
    setModified(false);
    manager.choice = RGB(0, 0, 99);
    std::vector<std::string> kinds, speeds;
    std::vector<int> selected;
    // Opens the transition dialog and leaves the details dialog open after it, so the outer result
    // is IDCANCEL although the inner OK has already written to the scene.
    driver.answer([](DialogTester& t) { t.press(102); });
    driver.answer([&](DialogTester& t) {
        // These ids belong to the transition dialog. In the details dialog 102 is the button that
        // opens it and 103 is the play count.
        for (int id : {102, 103}) {
            auto* list = static_cast<TComboBox*>(t.dialog().ChildWithId(id));
            for (int i = 0; i < list->GetCount(); ++i)
                (id == 102 ? kinds : speeds).push_back(utf8FromGb2312(list->GetString(i)));
            selected.push_back(t.selection(id));
        }
        t.select(102, 12);
        t.select(103, 3);
        t.press(107);
        t.press(IDOK);
    });
    EXPECT_EQ(editSceneDetails(nullptr, scene), IDCANCEL);
    EXPECT_EQ(kinds.size(), 13u);
    EXPECT_EQ(kinds.front(), "无过渡（立即）");
    EXPECT_EQ(kinds.back(), "向上滚动");
    EXPECT_EQ(speeds, (std::vector<std::string>{"慢", "中", "快", "很快"}));
    EXPECT_EQ(selected, (std::vector<int>{3, 1}));
    EXPECT_EQ(scene->getTransitionKind(), 12);
    EXPECT_EQ(scene->getTransitionSpeed(), 3);
    EXPECT_EQ(scene->getTransitionColour(), RGB(0, 0, 99));
    EXPECT_TRUE(isModified()) << "closed after a change made at once";

    // A stored kind or speed outside the lists shows no choice and OK keeps it.
    scene->setTransitionKind(20);
    scene->setTransitionSpeed(9);
    driver.answer([](DialogTester& t) { t.press(102); });
    driver.answer([&](DialogTester& t) {
        selected = {t.selection(102), t.selection(103)};
        t.press(IDOK);
    });
    editSceneDetails(nullptr, scene);
    EXPECT_EQ(selected, (std::vector<int>{-1, -1}));
    EXPECT_EQ(scene->getTransitionKind(), 20);
    EXPECT_EQ(scene->getTransitionSpeed(), 9);
}

// Radio 104 stands for kind 4 and radio 107 for kind 1, the kind that uses the scene list. The
// rows change the kind in both directions, and also press OK with the kind left alone, where a
// time offset of 300 must survive.
TEST_F(SceneDialogsTest, TheSceneSelectorStoresTheKindOfItsRadioAndKeepsAnOffsetOfKindFour)
{
    struct Case {
        std::uint8_t kind;
        std::int32_t offset;
        int sceneIndex;
        int press; // 0: none
        // -1 leaves the list as it opened. An entry is chosen after the radio is pressed, since
        // the list is disabled unless the kind is 1.
        int listChoice;
        std::uint8_t writtenKind;
        std::int32_t writtenOffset;
        // -1 expects the index that the link reported before the dialog opened.
        int writtenIndex;
    } cases[] = {
        {2, 0, -1, 104, -1, 4, 0, -1},    // becomes kind 4: offset 0
        {4, 300, -1, 0, -1, 4, 300, -1},  // stays kind 4: offset kept
        {1, 0, 1, 104, -1, 4, 0, 1},      // kind 1 to 4
        {4, 300, -1, 107, 1, 1, 300, 1},  // kind 4 to 1
        {6, 0, -1, 0, -1, 6, 0, -1},      // no radio on: kind kept
    };
    for (const Case& c : cases) {
        ActionScript link(c.kind, nullptr);
        link.setTimeOffset(c.offset);
        link.setSceneIndex(c.sceneIndex);
        // Read back instead of taken from the case, so that the check does not depend on how the
        // link keeps an index of -1.
        const int storedIndex = link.getSceneIndex();
        std::vector<std::string> names;
        driver.answer([&](DialogTester& t) {
            auto* list = static_cast<TListBox*>(t.dialog().ChildWithId(108));
            for (int i = 0; i < list->GetCount(); ++i)
                names.push_back(utf8FromGb2312(list->GetString(i)));
            // Checked before any press, so it tells how the stored kind opens the dialog.
            EXPECT_EQ(t.isEnabled(108), c.kind == 1);
            if (c.press)
                t.press(c.press);
            if (c.listChoice >= 0)
                t.select(108, c.listChoice);
            t.press(IDOK);
        });
        EXPECT_TRUE(editLinkAction(nullptr, &link)) << int(c.kind);
        EXPECT_EQ(names, (std::vector<std::string>{"布景 1", "two"}));
        EXPECT_EQ(link.getKind(), c.writtenKind) << int(c.kind);
        EXPECT_EQ(link.getTimeOffset(), c.writtenOffset) << int(c.kind);
        EXPECT_EQ(link.getSceneIndex(), c.writtenIndex < 0 ? storedIndex : c.writtenIndex) << int(c.kind);
    }
}

} // namespace
