// The button and menu wizards: the height question, the layout, the item list's buttons,
// the descriptions broken for the description box, Cancel after an edit that took
// effect at once, and help.

#include "WizardTestSupport.h"

#include "dialogs/ButtonWizardDialog.h"
#include "dialogs/MenuWizardDialog.h"
#include "dialogs/WizardFinishVisitor.h"
#include "framework/observers/Modified.h"
#include "framework/observers/ObserverRef.h"
#include "framework/undo/Change.h"
#include "framework/undo/ChangeManager.h"
#include "model/actors/MenuActor.h"
#include "model/actors/MenuActorItem.h"
#include "model/actors/MultiLineTextActor.h"
#include "model/scripts/ActionScript.h"
#include "model/styles/TextAttributes.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"
#include "resources/dialogs/WizardIds.h"

namespace {

using namespace MenuWizardIds;

// Runs the button and menu wizards on one menu that sits on the main layer of the first scene.
// runMenu and runButton queue a script and open the wizard; where an inner dialog needs answers,
// the outer script queues them just before the press that opens it. The list and item buttons
// change the menu while the wizard is still open, so the tests compare the rows shown, the menu
// itself and the modified flag, also after Cancel. giveItems leaves the menu's built children as
// they were until rebuild or the wizard makes them anew.
class MenuWizardsTest : public WizardTest {
protected:
    void SetUp() override
    {
        WizardTest::SetUp();
        menu = new MenuActor(false);
        layer()->appendChild(menu);
        // Breaks text with the actor's own wrapText for the length of a test; the applier that was
        // there before is kept and put back in TearDown.
        oldApplier = setMultiLineTextApplier([](const std::string& text, std::vector<std::string>& lines, MultiLineTextActor* actor) {
            return actor->wrapText(text, lines);
        });
        // Cleared last, so that adding the menu does not count as a change in the tests that check
        // the flag.
        setModified(false);
    }
    void TearDown() override
    {
        setMultiLineTextApplier(std::move(oldApplier));
        DialogsTest::TearDown();
    }
    Layer* layer() { return production->sceneAt(0)->getMainLayer(); }
    int runMenu(DialogDriver::Script script)
    {
        driver.answer(std::move(script));
        return runMenuWizard(nullptr, menu);
    }
    int runButton(DialogDriver::Script script)
    {
        driver.answer(std::move(script));
        return runButtonWizard(nullptr, menu);
    }
    // The menu's items replaced by these captions.
    void giveItems(std::initializer_list<const char*> captions)
    {
        menu->items().clear();
        for (const char* caption : captions)
            menu->items().push_back(new MenuActorItem(menu, caption));
    }
    std::vector<std::string> captions() const
    {
        std::vector<std::string> out;
        for (const MenuActorItem* item : menu->items())
            out.push_back(item->getLabel());
        return out;
    }
    // Reads what the list box shows, whereas captions() reads the menu's items, so a test can tell
    // the screen from the model.
    static std::vector<std::string> rows(DialogTester& t)
    {
        auto* list = dynamic_cast<TListBox*>(t.dialog().ChildWithId(Items));
        std::vector<std::string> out;
        for (int i = 0; i < list->GetCount(); ++i)
            out.push_back(list->GetString(i));
        return out;
    }

    MenuActor* menu = nullptr;
    MultiLineTextApplier oldApplier;
};

TEST_F(MenuWizardsTest, ALabelFontTallerThanTheItemsAsksToRaiseTheHeightAndTheButtonWizardMakesAButton)
{
    // The expected heights follow points x 96 / 72: 24 points need 32 pixels and 12 points need
    // 16. An item height of 25 is below 32, so the question comes, and Yes stores 32 while No
    // keeps 25. Heights of exactly 32 and 16 fit and raise no question.
    struct Case {
        int points, itemHeight, answer, stored;
        bool asked;
    } cases[] = {{24, 25, IDYES, 32, true}, {24, 25, IDNO, 25, true}, {24, 32, IDYES, 32, false}, {12, 16, IDYES, 16, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " " << c.itemHeight << " " << c.answer);
        // The pass before left the menu a button, so the layout is set back to make the layout
        // check count for this pass.
        menu->setLayout(MenuLayouts::Vertical);
        menu->labelStyle().font().lfHeight = c.points;
        menu->setItemHeight(c.itemHeight);
        boxes.clear();
        boxes.answer(c.answer);
        EXPECT_EQ(runButton([](DialogTester& t) { t.press(IDOK); }), IDOK);
        EXPECT_EQ(menu->getItemHeight(), c.stored);
        EXPECT_EQ(menu->getLayout(), MenuLayouts::Button) << "finishing the button wizard makes a button";
        ASSERT_EQ(boxes.calls().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            // 0x24 is MB_YESNO (4) together with MB_ICONQUESTION (0x20).
            EXPECT_EQ(boxes.calls()[0].type, 0x24u);
            EXPECT_EQ(boxes.calls()[0].utf8Caption(), "文字可能不适合项目");
            EXPECT_EQ(boxes.calls()[0].utf8Text(), "指定的字体大小将使得文字高度大于项目高度，这会导致文字不适合。\n"
                                                   "你可能要求这样作为一种效果或者它是个疏漏。\n\n"
                                                   "你想要 Tavu 增加项目高度以适应文字吗？");
        }
    }
    EXPECT_EQ(driver.runs().back().caption, gbText(u8"按键向导"));
    EXPECT_EQ(driver.runs().back().resourceId, 33);
}

TEST_F(MenuWizardsTest, TheLayoutComboShowsTheMenusLayoutAndFinishingStoresTheChosenOneRebuiltWithoutHistory)
{
    // Puts a change into the history first; on an empty history the canUndo check below would pass
    // by itself.
    ChangeManager::instance()->record(std::make_unique<Noted>());
    menu->setLayout(MenuLayouts::Horizontal);
    int shown = -1;
    std::vector<std::string> layouts;
    EXPECT_EQ(runMenu([&](DialogTester& t) {
                  shown = t.selection(Layout);
                  auto* combo = dynamic_cast<TComboBox*>(t.dialog().ChildWithId(Layout));
                  for (int i = 0; i < combo->GetCount(); ++i)
                      layouts.push_back(utf8FromGb2312(combo->GetString(i)));
                  // The rows are vertical, then horizontal: the horizontal menu shows row 1, and
                  // picking row 0 must end as Vertical.
                  t.select(Layout, 0);
                  t.press(IDOK);
              }),
              IDOK);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(layouts, (std::vector<std::string>{"垂直", "水平"}));
    EXPECT_EQ(menu->getLayout(), MenuLayouts::Vertical);
    EXPECT_EQ(menu->children().size(), menu->items().size()) << "one built group per item";
    EXPECT_FALSE(ChangeManager::instance()->canUndo());
    EXPECT_TRUE(isModified());
    EXPECT_EQ(driver.runs().back().caption, gbText(u8"菜单向导"));
}

TEST_F(MenuWizardsTest, TheListButtonsActAtOnceAndDoNothingAtTheEndsOrOnAnEmptyList)
{
    giveItems({"a", "b", "c"});
    std::vector<std::vector<std::string>> seen;
    std::vector<int> selections;
    const auto note = [&](DialogTester& t) {
        seen.push_back(rows(t));
        selections.push_back(t.selection(Items));
    };
    runMenu([&](DialogTester& t) {
        note(t); // row 0 selected at the start
        // Row 0 cannot go up and, in the next step, row 2 of three cannot go down, so both leave
        // the rows alone. Moving a down then gives b, a, c, and moving c up gives b, c, a; the
        // selection follows the moved item to row 1 both times. Deleting c there selects row 0.
        t.press(MoveUp);
        note(t);
        t.select(Items, 2);
        t.press(MoveDown);
        note(t);
        t.select(Items, 0);
        t.press(MoveDown);
        note(t);
        t.select(Items, 2);
        t.press(MoveUp);
        note(t);
        t.press(DeleteItem);
        note(t);
        t.press(ClearItems);
        note(t);
        for (int id : {MoveUp, MoveDown, DeleteItem, ItemProperties})
            t.press(id);
        // The double click is sent as the list box would report it: control id in the low word,
        // LBN_DBLCLK in the high word and the list's window in LPARAM.
        t.dialog().SendMessage(WM_COMMAND, MAKEWPARAM(Items, LBN_DBLCLK), LPARAM(t.dialog().ChildWithId(Items)->GetHandle()));
        note(t);
        t.press(IDOK);
    });
    using Rows = std::vector<std::string>;
    EXPECT_EQ(seen, (std::vector<Rows>{{"a", "b", "c"},
                                       {"a", "b", "c"},
                                       {"a", "b", "c"},
                                       {"b", "a", "c"},
                                       {"b", "c", "a"},
                                       {"b", "a"},
                                       {},
                                       {}}));
    // The last two entries were taken on the emptied list and are left out, so six of the eight
    // selections are compared.
    EXPECT_EQ((std::vector<int>(selections.begin(), selections.begin() + 6)), (std::vector<int>{0, 0, 2, 1, 1, 0}));
    EXPECT_TRUE(menu->items().empty());
    EXPECT_EQ(driver.runs().size(), 1u) << "no item dialog on an empty list";
    EXPECT_TRUE(boxes.calls().empty()) << "the item buttons ask nothing";
}

TEST_F(MenuWizardsTest, ANewItemJoinsOnlyAfterOkAndPropertiesOrADoubleClickEditTheSelectedItem)
{
    giveItems({"a", "b"});
    std::vector<std::vector<std::string>> seen;
    std::vector<int> selections;
    std::vector<std::string> offered;
    const auto note = [&](DialogTester& t) {
        seen.push_back(rows(t));
        selections.push_back(t.selection(Items));
    };
    runMenu([&](DialogTester& t) {
        // The press on NewItem does not return until the item dialog has closed, so the inner
        // script must be queued beforehand.
        driver.answer([&](DialogTester& item) {
            offered.push_back(item.text(116));
            item.press(IDCANCEL);
        });
        t.press(NewItem);
        note(t);
        driver.answer([&](DialogTester& item) {
            offered.push_back(item.text(116));
            item.press(IDOK);
        });
        t.press(NewItem);
        note(t);
        t.select(Items, 0);
        driver.answer([&](DialogTester& item) {
            offered.push_back(item.text(116));
            item.setText(116, "first");
            item.press(IDOK);
        });
        t.press(ItemProperties);
        note(t);
        t.select(Items, 1);
        driver.answer([&](DialogTester& item) {
            offered.push_back(item.text(116));
            item.press(IDCANCEL);
        });
        t.dialog().SendMessage(WM_COMMAND, MAKEWPARAM(Items, LBN_DBLCLK), LPARAM(t.dialog().ChildWithId(Items)->GetHandle()));
        note(t);
        t.press(IDCANCEL);
    });
    const std::string added = gbText(u8"新项目");
    using Rows = std::vector<std::string>;
    EXPECT_EQ(offered, (Rows{added, added, "a", "b"}));
    EXPECT_EQ(seen, (std::vector<Rows>{{"a", "b"}, {"a", "b", added}, {"first", "b", added}, {"first", "b", added}}));
    // The selection stays on row 0 after the cancelled item, goes to the added one at row 2 after
    // OK, and then shows the script's own picks of rows 0 and 1.
    EXPECT_EQ(selections, (std::vector<int>{0, 2, 0, 1}));
    EXPECT_EQ(captions(), (Rows{"first", "b", added})) << "kept on Cancel";
    EXPECT_EQ(menu->items()[2]->getMenu(), menu);

    menu->setLayout(MenuLayouts::Button);
    runButton([](DialogTester& t) { t.press(ButtonWizardIds::Item); });
    // An inner dialog is entered in runs() before the wizard that opened it, so the item dialog is
    // the last but one.
    EXPECT_EQ(driver.runs()[driver.runs().size() - 2].caption, gbText(u8"按键标题和上面点击的动作"))
        << "the button wizard's item button opens the first item";
}

TEST_F(MenuWizardsTest, ALinkedSceneMadeMeanwhileStaysAndAnExistingItemsLinkSurvivesCancel)
{
    giveItems({"a", "b"});
    menu->rebuild();
    setModified(false);
    const int scenes = production->sceneCount();
    // Prepares two levels of dialog: the item dialog's script types the caption, queues the link
    // dialog's script, opens that dialog with 110 and finally cancels the item. The caption is
    // captured by value because the script runs after this lambda has returned.
    const auto linkToNewScene = [&](const char* caption) {
        driver.answer([this, caption](DialogTester& item) {
            item.setText(116, caption);
            driver.answer([](DialogTester& link) { link.press(105); });
            item.press(110);
            item.press(IDCANCEL);
        });
    };
    EXPECT_EQ(runMenu([&](DialogTester& t) {
                  linkToNewScene("next");
                  t.press(NewItem);
                  t.select(Items, 0);
                  linkToNewScene("other");
                  t.press(ItemProperties);
                  t.press(IDCANCEL);
              }),
              IDCANCEL);
    ASSERT_EQ(production->sceneCount(), scenes + 2) << "both scenes stay";
    // The first new scene gets index scenes and takes its name from the caption typed into the
    // item dialog, although that dialog was cancelled; the second, made from item a, gets scenes +
    // 1.
    EXPECT_EQ(production->sceneAt(scenes)->getName(), "next");
    EXPECT_EQ(captions(), (std::vector<std::string>{"a", "b"})) << "the cancelled new item went";
    ASSERT_NE(menu->items()[0]->getClickAction(), nullptr) << "the link was made at once";
    EXPECT_EQ(menu->items()[0]->getClickAction()->getSceneIndex(), scenes + 1);
    EXPECT_EQ(menu->items()[0]->getLabel(), "a") << "the caption waits for OK";
    EXPECT_TRUE(isModified());
    EXPECT_EQ(menu->children().size(), 2u);
}

TEST_F(MenuWizardsTest, FinishingBreaksEachItemsDescriptionForTheDescriptionBoxAndLeavesTheBoxsOwnText)
{
    giveItems({"one", "two"});
    menu->items()[0]->lines() = {"a long description of the first item that cannot stand on one narrow line"};
    menu->items()[1]->lines() = {"short"};
    runMenu([](DialogTester& t) { t.press(IDOK); });
    MultiLineTextActor* box = menu->getDescriptionBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(menu->items()[0]->getLines().size(), 1u) << "the stage-wide box takes the line whole";

    // At a width of 80 the line that was kept whole must be broken by the second run, and a height
    // of 20 is too small for the result. The box gets its own text to show that fitting the
    // descriptions does not leave one of them behind in it.
    box->setSize(80, 20, Actor::Store);
    box->lines() = {"own"};
    runMenu([](DialogTester& t) { t.press(IDOK); });
    ASSERT_EQ(menu->getDescriptionBox(), box);
    EXPECT_GT(menu->items()[0]->getLines().size(), 2u) << "broken for the narrow box";
    EXPECT_EQ(menu->items()[1]->getLines(), std::vector<std::string>{"short"});
    EXPECT_EQ(box->getLines(), std::vector<std::string>{"own"});
    RECT bounds;
    box->getBounds(bounds, false);
    EXPECT_GT(bounds.bottom - bounds.top, 20) << "the box grew for the longest description";
}

TEST_F(MenuWizardsTest, CancelAfterAnEditThatTookEffectRebuildsAndAnnouncesItAndKeepsTheEdit)
{
    struct Case {
        const char* name;
        std::function<void(DialogDriver&, DialogTester&)> edit;
        bool changed;
        // Cases that give no list expect the three items as they were.
        std::vector<std::string> kept = {"a", "b", "c"};
    } cases[] = {
        {"nothing", [](DialogDriver&, DialogTester&) {}, false},
        {"delete", [](DialogDriver&, DialogTester& t) { t.press(DeleteItem); }, true, {"b", "c"}},
        {"move", [](DialogDriver&, DialogTester& t) { t.press(MoveDown); }, true, {"b", "a", "c"}},
        {"clear", [](DialogDriver&, DialogTester& t) { t.press(ClearItems); }, true, {}},
        {"font cancelled", [](DialogDriver&, DialogTester& t) { t.press(InteractiveWizardIds::TextProperties); }, false},
        {"font",
         [](DialogDriver& d, DialogTester& t) {
             // OK in the font dialog counts as a change even though the script alters nothing
             // there, unlike the case above, which queues no script.
             d.answer([](DialogTester& p) { p.press(IDOK); });
             t.press(InteractiveWizardIds::TextProperties);
         },
         true},
        {"look",
         [](DialogDriver& d, DialogTester& t) {
             d.answer([](DialogTester& p) { p.press(IDOK); });
             t.press(InteractiveWizardIds::Appearance);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        giveItems({"a", "b", "c"});
        menu->rebuild();
        setModified(false);
        // Watches the first built child: getSubject turns null once that child is destroyed, which
        // is how a rebuild shows. A child has to exist for this, hence the rebuild just above.
        ObserverRef built(menu->children()[0]);
        EXPECT_EQ(runMenu([&](DialogTester& t) {
                      c.edit(driver, t);
                      t.press(IDCANCEL);
                  }),
                  IDCANCEL);
        EXPECT_EQ(built.getSubject() == nullptr, c.changed) << "rebuilt";
        EXPECT_EQ(isModified(), c.changed);
        EXPECT_EQ(captions(), c.kept);
        EXPECT_EQ(menu->children().size(), menu->items().size()) << "the menu shows what it holds";
        EXPECT_EQ(menu->getLayout(), MenuLayouts::Vertical);
    }
}

TEST_F(MenuWizardsTest, TheLookAndFontButtonsOpenTheirDialogsOnTheMenuAndHelpShowsTheWizardsTopic)
{
    std::vector<DWORD> topics;
    DialogHelpHandler old = setDialogHelpHandler([&](UINT, DWORD topic) { topics.push_back(topic); });
    std::string sample;
    for (bool button : {false, true}) {
        const auto script = [&](DialogTester& t) {
            t.press(InteractiveWizardIds::Appearance);
            t.press(InteractiveWizardIds::TextProperties);
            t.press(9);
        };
        // With the button layout the look dialog opens in its button form, which the caption of
        // run 3 checks below.
        if (button)
            menu->setLayout(MenuLayouts::Button);
        button ? runButton(script) : runMenu(script);
    }
    setDialogHelpHandler(std::move(old));
    EXPECT_EQ(topics, (std::vector<DWORD>{112, 112}));
    std::vector<int> opened;
    for (const DialogDriver::Run& run : driver.runs())
        opened.push_back(run.resourceId);
    // Inner dialogs come before their wizard: 20 and 15 are the look and font dialogs and 14 is
    // the menu wizard; the second pass repeats the first two and ends with 33, the button wizard.
    // So index 1 is the first font dialog and index 3 the second look dialog.
    EXPECT_EQ(opened, (std::vector<int>{20, 15, 14, 20, 15, 33}));
    EXPECT_EQ(driver.runs()[1].caption, gbText(u8"菜单文字属性"));
    EXPECT_EQ(driver.runs()[3].caption, gbText(u8"按键颜色、填充和边界属性")) << "the button form";
}

TEST_F(MenuWizardsTest, TheButtonWizardsItemButtonDoesNothingOnAMenuWithoutItems)
{
    menu->items().clear();
    EXPECT_EQ(runButton([](DialogTester& t) {
                  t.press(ButtonWizardIds::Item);
                  t.press(IDCANCEL);
              }),
              IDCANCEL);
    // The one run is the wizard itself, so the item button opened no dialog.
    EXPECT_EQ(driver.runs().size(), 1u);
    EXPECT_FALSE(isModified());
}

} // namespace
