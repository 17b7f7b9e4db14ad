// The wizards: the banner wizard's effects, times, look and finish, its page picture,
// and the finishing pass over the multi-line text actions.

#include "WizardTestSupport.h"

#include "dialogs/BannerWizardDialog.h"
#include "dialogs/WizardFinishVisitor.h"
#include "framework/observers/Modified.h"
#include "framework/undo/Change.h"
#include "framework/undo/ChangeManager.h"
#include "model/actors/BannerActor.h"
#include "model/actors/MultiLineTextActor.h"
#include "model/actors/RectangleActor.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/ScriptTable.h"
#include "model/styles/TextAttributes.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"
#include "resources/dialogs/WizardIds.h"

namespace {

using namespace BannerWizardIds;

class WizardDialogsTest : public WizardTest {
protected:
    void SetUp() override
    {
        WizardTest::SetUp();
        banner = new BannerActor("banner");
        production->sceneAt(0)->getMainLayer()->appendChild(banner);
        // The flag is cleared last, after the tree was built, so that a flag set later in a test
        // comes from the wizard run.
        setModified(false);
    }
    // The wizard on the banner, answered by the script.
    int run(DialogDriver::Script script)
    {
        // The script has to be queued first: runBannerWizard returns only once the dialog has
        // closed, with the id of the button that closed it.
        driver.answer(std::move(script));
        return runBannerWizard(nullptr, banner);
    }
    std::vector<std::string> captions()
    {
        std::vector<std::string> out;
        for (const MessageBoxCall& call : boxes.calls())
            out.push_back(call.utf8Caption());
        return out;
    }

    BannerActor* banner = nullptr;
};

TEST_F(WizardDialogsTest, ANewBannerShowsItsTimesTheRotatingEffectAndTheElevenEffectsInTableOrder)
{
    std::string text, start, duration;
    int row = -1, count = 0;
    std::vector<std::string> names;
    COLORREF sparkle = 0;
    // Everything is copied out inside the script, while the dialog and its controls exist; the
    // checks follow once the run is over.
    run([&](DialogTester& t) {
        text = t.text(Text);
        start = t.text(Start);
        duration = t.text(Duration);
        row = t.selection(Effect);
        auto* combo = dynamic_cast<TComboBox*>(t.dialog().ChildWithId(Effect));
        count = combo->GetCount();
        // The combo box hands out GB2312 bytes and the effect table holds UTF-8, so entries are
        // converted before the two are compared.
        for (int i = 0; i < count; ++i)
            names.push_back(utf8FromGb2312(combo->GetString(i)));
        // The picture shares id 101 with the text: the second item of the template.
        HWND picture = t.dialog().ItemOrder()[1]->GetHandle();
        // Marks the picture dirty and paints it at once; without the forced paint the pixel could
        // be read before anything was drawn.
        InvalidateRect(picture, nullptr, TRUE);
        UpdateWindow(picture);
        HDC dc = GetDC(picture);
        sparkle = GetPixel(dc, 45, 232);
        ReleaseDC(picture, dc);
    });
    EXPECT_EQ(text, "banner");
    EXPECT_EQ(start, "0");
    EXPECT_EQ(duration, "2500");
    EXPECT_EQ(row, 1);
    ASSERT_EQ(count, 11);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(names[std::size_t(i)], reinterpret_cast<const char*>(TextEffectTable[i].name));
    EXPECT_EQ(names[4], "飞行文字");
    EXPECT_EQ(sparkle, RGB(0xFF, 0xE6, 0x80)) << "the page picture is drawn";
    EXPECT_EQ(driver.runs().back().caption, gbText(u8"文字效果向导"));
}

TEST_F(WizardDialogsTest, EachRowStoresItsEffectCodeAndAStoredCodeSelectsItsRow)
{
    // Indexed by combo box row, giving the code the banner stores. Row 4 stores 2 and row 8 stores
    // 7; the eleven values are 0 to 10, each used once.
    const int codes[] = {9, 10, 0, 1, 2, 3, 4, 8, 7, 5, 6};
    for (int row = 0; row < 11; ++row) {
        EXPECT_EQ(run([&](DialogTester& t) {
                      t.select(Effect, row);
                      t.press(IDOK);
                  }),
                  IDOK);
        EXPECT_EQ(banner->getEffectCode(), codes[row]) << row;
        int shown = -1;
        run([&](DialogTester& t) { shown = t.selection(Effect); });
        EXPECT_EQ(shown, row);
    }
    // 42 lies outside 0 to 10. The fallback row 0 is also the regular row of code 9.
    banner->setEffectCode(42);
    int shown = -1;
    run([&](DialogTester& t) { shown = t.selection(Effect); });
    EXPECT_EQ(shown, 0) << "an unknown code shows the first row";
}

TEST_F(WizardDialogsTest, StartAndDurationAreCorrectedWithTheirWarningsAfterClosing)
{
    const std::string startWarning = "无效的开始时间", durationWarning = "无效的持续时间";
    // Text typed into the two fields, the milliseconds then stored and the captions expected, in
    // order. A start that is negative or unreadable becomes 0, a duration below 1000 or unreadable
    // becomes 1000: 999 is raised, 1000 passes. 2147483647 is the largest signed 32-bit value and
    // is kept, while 3000000000 does not fit and counts as invalid. When both are wrong the start
    // is reported first.
    struct Case {
        const char* start;
        const char* duration;
        std::int32_t startStored, durationStored;
        std::vector<std::string> warnings;
    } cases[] = {
        {"0", "999", 0, 1000, {durationWarning}},
        {"0", "1000", 0, 1000, {}},
        {"250", "60000", 250, 60000, {}},
        {"-5", "2500", 0, 2500, {startWarning}},
        {"3000000000", "3000000000", 0, 1000, {startWarning, durationWarning}},
        {"", "x", 0, 1000, {startWarning, durationWarning}},
        {"2147483647", "2147483647", 2147483647, 2147483647, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        boxes.clear();
        // Bad input does not hold the dialog open: OK still ends it with IDOK and the corrected
        // values are stored.
        EXPECT_EQ(run([&](DialogTester& t) {
                      t.setText(Start, c.start);
                      t.setText(Duration, c.duration);
                      t.press(IDOK);
                  }),
                  IDOK);
        EXPECT_EQ(banner->getStartTime(), c.startStored);
        EXPECT_EQ(banner->getDuration(), c.durationStored);
        EXPECT_EQ(captions(), c.warnings);
        for (const MessageBoxCall& call : boxes.calls()) {
            EXPECT_EQ(call.type, 0x30u);
            if (call.utf8Caption() == startWarning) {
                EXPECT_EQ(call.utf8Text(), "开始时间无效。它将被设为 0 毫秒。");
            }
        }
    }
}

TEST_F(WizardDialogsTest, TheTextPropertiesOfferTheMouseOverColourOnlyForFlyingText)
{
    for (int row : {4, 0, 1}) {
        // Starts as true, so for rows 0 and 1 a properties dialog that did not run would fail the
        // check.
        bool rollover = true;
        std::string sample;
        run([&](DialogTester& t) {
            t.setText(Text, gbText(u8"你好"));
            t.select(Effect, row);
            // Queued from inside the wizard's script and before the press, because the properties
            // dialog opens, runs and closes within that press.
            driver.answer([&](DialogTester& properties) { rollover = properties.isEnabled(105); });
            t.press(TextProperties);
        });
        EXPECT_EQ(rollover, row == 4) << row;
        ASSERT_GE(driver.runs().size(), 2u);
        // The inner dialog ends first and so stands before the wizard in the list of runs, second
        // from the end.
        EXPECT_EQ(driver.runs()[driver.runs().size() - 2].caption, gbText(u8"横幅文字属性"));
    }
}

TEST_F(WizardDialogsTest, FinishingRebuildsTheLettersAnnouncesAndEmptiesTheHistory)
{
    // Two changes and one undo leave one step on each stack, so the emptying of both can be seen.
    ChangeManager::instance()->record(std::make_unique<Noted>());
    ChangeManager::instance()->record(std::make_unique<Noted>());
    ChangeManager::instance()->undo();
    ASSERT_TRUE(ChangeManager::instance()->canUndo() && ChangeManager::instance()->canRedo());
    EXPECT_EQ(run([](DialogTester& t) {
                  t.setText(Text, "Hi");
                  t.select(Effect, 8); // typewriter: one actor per letter
                  t.press(IDOK);
              }),
              IDOK);
    EXPECT_EQ(banner->getText(), "Hi");
    EXPECT_FALSE(banner->children().empty());
    EXPECT_FALSE(ChangeManager::instance()->canUndo());
    EXPECT_FALSE(ChangeManager::instance()->canRedo());
    EXPECT_TRUE(isModified());
    EXPECT_EQ(manager.getStage(), production->sceneAt(0)) << "the shown scene attached again";
}

TEST_F(WizardDialogsTest, CancelKeepsTheAnswersUnwrittenButALookChangedMeanwhileIsRebuiltAndAnnounced)
{
    EXPECT_EQ(run([](DialogTester& t) {
                  t.setText(Text, "other");
                  t.setText(Duration, "5000");
                  t.press(IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(banner->getText(), "banner");
    EXPECT_EQ(banner->getDuration(), 2500);
    EXPECT_TRUE(banner->children().empty()) << "nothing changed: no rebuild";
    EXPECT_FALSE(isModified());

    manager.choice = RGB(10, 20, 30);
    EXPECT_EQ(run([&](DialogTester& t) {
                  t.setText(Text, "other");
                  // OK in the inner dialog writes the colour to the banner straight away. The
                  // wizard's own Cancel afterwards drops the typed text but does not take the
                  // colour back, so the letters have to be rebuilt and the modified flag set.
                  driver.answer([](DialogTester& properties) {
                      properties.press(102);
                      properties.press(IDOK);
                  });
                  t.press(TextProperties);
                  t.press(IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(banner->fontStyle().getColour(), RGB(10, 20, 30));
    EXPECT_EQ(banner->getText(), "banner");
    EXPECT_FALSE(banner->children().empty()) << "rebuilt with the new look";
    EXPECT_TRUE(isModified());
}

TEST_F(WizardDialogsTest, HelpShowsTheBannerWizardsTopic)
{
    std::vector<DWORD> topics;
    // The setter returns the handler it replaces; that one is put back below because the new one
    // captures the local topics list.
    DialogHelpHandler old = setDialogHelpHandler([&](UINT, DWORD topic) { topics.push_back(topic); });
    run([](DialogTester& t) { t.press(9); });
    setDialogHelpHandler(std::move(old));
    EXPECT_EQ(topics, (std::vector<DWORD>{111}));
}

// The finishing pass: the lines of a set-multi-line-text action broken again for its
// target's width.
class WizardFinishTest : public WizardDialogsTest {
protected:
    // Adds a rectangle whose mouse click runs a set-text action holding a single long line, so
    // that a line count above one shows the action was broken again.
    ActionScript* lineAction(MultiLineTextActor* target)
    {
        auto* trigger = new RectangleActor(0, 0, 0, 10, 10);
        production->sceneAt(0)->getMainLayer()->appendChild(trigger);
        auto* action = new ActionScript(ActionKinds::SetMultiLineText, target);
        action->setLines({"one two three four five six seven eight"});
        trigger->addScript(TriggerEvents::MouseClick, action);
        return action;
    }
    void SetUp() override
    {
        WizardDialogsTest::SetUp();
        // Replaces the applier with one that counts its calls and hands the work to the target's
        // wrapText. It captures this, so TearDown must put the old one back before the fixture is
        // gone.
        old = setMultiLineTextApplier([this](const std::string& text, std::vector<std::string>& lines, MultiLineTextActor* actor) {
            ++applied;
            return actor->wrapText(text, lines);
        });
    }
    void TearDown() override
    {
        setMultiLineTextApplier(std::move(old));
        WizardDialogsTest::TearDown();
    }
    MultiLineTextApplier old;
    int applied = 0;
};

TEST_F(WizardFinishTest, ANarrowTargetGetsTheActionsLinesBrokenAgainAndAnActionWithoutATargetIsSkipped)
{
    auto* narrow = new MultiLineTextActor(0, 10, 10, 60, 20);
    production->sceneAt(0)->getMainLayer()->appendChild(narrow);
    ActionScript* action = lineAction(narrow);
    ActionScript* orphan = lineAction(nullptr);
    orphan->setTarget(nullptr);
    run([](DialogTester& t) { t.press(IDOK); });
    // One call for two actions: the one with the narrow target. The action without a target does
    // not reach the applier and keeps its single line.
    EXPECT_EQ(applied, 1);
    EXPECT_GT(action->getLines().size(), 1u);
    EXPECT_EQ(orphan->getLines(), (std::vector<std::string>{"one two three four five six seven eight"}));
}

} // namespace
