// A menu item's dialog: its caption by layout, what OK writes, the click action added
// through the link choice (kept only when its editor accepts it), cleared or linked to a
// new scene built for the stage's size.

#include "DialogsTestSupport.h"

#include "dialogs/ActionEditing.h"
#include "dialogs/MenuItemDialog.h"
#include "dialogs/SceneListRefresh.h"
#include "model/actors/MenuActor.h"
#include "model/actors/MenuActorItem.h"
#include "model/actors/MultiLineTextActor.h"
#include "model/actors/TextActor.h"
#include "model/scripts/ActionScript.h"
#include "model/styles/TextAttributes.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"
#include "resources/dialogs/MenuItemIds.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace MenuItemIds;

// The sequencer's editor stands in: it records the kinds it is given and answers the
// scripted verdict.
struct RecordingEditor {
    // The installed function captures this, so the object must stay where it is until the
    // destructor puts the previous editor back.
    RecordingEditor()
    {
        previous = setScriptEditor([this](TWindow* parent, Script* script, bool quiet) {
            auto* action = dynamic_cast<ActionScript*>(script);
            // A script that is not an ActionScript, or a null one, is recorded as 0, so an
            // unexpected call still shows in the list.
            kinds.push_back(action ? action->getKind() : 0);
            // Once false, this stays false, as loud does, so one check afterwards covers the calls
            // made so far. With no call both remain true, so kinds must be checked as well.
            withParent = withParent && parent != nullptr;
            loud = loud && !quiet;
            return accept;
        });
    }
    ~RecordingEditor() { setScriptEditor(std::move(previous)); }
    // Read at each call, not when the editor is installed, so a test may change the verdict
    // between runs.
    bool accept = true;
    bool withParent = true;
    bool loud = true;
    std::vector<int> kinds;
    ScriptEditor previous;
};

struct CountingRebuilder {
    // Replaces the rebuilder for the lifetime of this object and only counts the calls. The
    // captured this again requires the object to stay in place.
    CountingRebuilder() { previous = setSceneListRebuilder([this] { ++count; }); }
    ~CountingRebuilder() { setSceneListRebuilder(std::move(previous)); }
    int count = 0;
    SceneListRebuilder previous;
};

// Runs the item dialog on the first item of a menu that the fixture owns. Dialogs may nest: a
// script can queue the answer for the link choice and then press the button that opens it. The
// production has a 500 by 260 stage and one scene, and new scenes are measured and linked back
// against these.
class MenuItemDialogTest : public DialogsTest {
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        production = manager.newProduction();
        manager.replaceProduction(production);
        production->setStageSize(500, 260);
        shown = production->sceneAt(0);
        // The scene attached here counts as the one on the stage, and the back button of a linked
        // scene is later expected to lead to it.
        manager.attachStage(shown, nullptr);
    }
    // Looked up on each call because tests replace the menu. It needs a live menu with at least
    // one item, so it must not be called after menu has been reset.
    MenuActorItem& item() { return *menu->items()[0]; }
    // Queues the script before Execute, which blocks until the dialog closes. A script that ends
    // without closing the dialog gives IDCANCEL, which several tests rely on.
    int run(DialogDriver::Script script)
    {
        driver.answer(std::move(script));
        MenuItemDialog dialog(nullptr, &item());
        return dialog.Execute();
    }
    // The item dialog presses 110, the link choice presses choice; then the dialog's
    // action text, its Cancel button's text and the result.
    struct Seen {
        std::string action, cancel, editButton;
        bool clearEnabled = false;
    };
    Seen addLink(int choice, int ending = IDCANCEL)
    {
        Seen seen;
        run([&](DialogTester& t) {
            // Queued from inside the running script, and before the press: the press opens the
            // link choice and returns only when that is done, so the texts read afterwards show
            // its effect.
            driver.answer([&](DialogTester& link) { link.press(choice); });
            t.press(Edit);
            // Filled by position, so the order must match the fields of Seen: action, cancel,
            // editButton, clearEnabled.
            seen = {t.text(Action), t.text(IDCANCEL), t.text(Edit), t.isEnabled(Clear)};
            t.press(ending);
        });
        return seen;
    }

    ChoosingManager manager;
    Production* production = nullptr;
    Scene* shown = nullptr;
    std::unique_ptr<MenuActor> menu = std::make_unique<MenuActor>(false);
};

TEST_F(MenuItemDialogTest, TheItemOfAButtonHasTheButtonsCaptionAndTheFieldsShowTheItem)
{
    struct Case {
        bool button;
        const char8_t* caption;
    } cases[] = {{false, u8"菜单项目属性"}, {true, u8"按键标题和上面点击的动作"}};
    for (const Case& c : cases) {
        menu = std::make_unique<MenuActor>(c.button);
        item().setLabel(gbText(u8"首页"));
        // Two separate lines in the item appear in the description field as one text joined by a
        // carriage return and line feed.
        item().lines() = {"one", "two"};
        std::vector<std::string> seen;
        // Starts as true so that the later check for false can pass only if the script has really
        // read the button.
        bool clearEnabled = true;
        EXPECT_EQ(run([&](DialogTester& t) {
                      seen = {t.dialog().GetWindowText(), t.text(Caption), t.text(Description), t.text(Action), t.text(Edit)};
                      clearEnabled = t.isEnabled(Clear);
                  }),
                  IDCANCEL);
        EXPECT_EQ(seen, (std::vector<std::string>{gbText(c.caption), gbText(u8"首页"), "one\r\ntwo", gbText(u8"无"),
                                                  gbText(u8"添加...")}))
            << c.button;
        EXPECT_FALSE(clearEnabled);
    }
}

TEST_F(MenuItemDialogTest, HelpOpensTheItemsTopic)
{
    std::vector<DWORD> topics;
    DialogHelpHandler previous = setDialogHelpHandler([&](UINT command, DWORD data) {
        // Calls with other help commands are ignored, so only the opening of a topic is counted.
        if (command == HELP_CONTEXT)
            topics.push_back(data);
    });
    run([](DialogTester& t) { t.press(Help); });
    setDialogHelpHandler(std::move(previous));
    EXPECT_EQ(topics, (std::vector<DWORD>{113}));
}

TEST_F(MenuItemDialogTest, OkWritesTheCaptionAndTheWholeDescriptionAsOneLineCutBetweenCharacters)
{
    // 1022 single bytes and a double-byte character: the cut at 1023 keeps 1022.
    const std::string longText = std::string(1022, 'a') + gbText(u8"字");
    EXPECT_EQ(run([&](DialogTester& t) {
                  t.setText(Caption, longText);
                  t.setText(Description, "first\r\nsecond\r\nthird");
                  t.press(IDOK);
              }),
              IDOK);
    EXPECT_EQ(item().getLabel(), std::string(1022, 'a'));
    // The text goes back as a single element with its line breaks inside. This differs from the
    // description of a linked scene, which is split into separate lines.
    EXPECT_EQ(item().getLines(), (std::vector<std::string>{"first\r\nsecond\r\nthird"}));

    // Runs a second dialog on the same item, whose label now holds the cut text, so a write on
    // Cancel would replace it with "changed".
    run([&](DialogTester& t) {
        t.setText(Caption, "changed");
        t.press(IDCANCEL);
    });
    EXPECT_EQ(item().getLabel(), std::string(1022, 'a')) << "Cancel writes nothing";
}

TEST_F(MenuItemDialogTest, EachLinkChoiceMakesItsActionAndACancelledEditorLeavesNoLink)
{
    // edited is what the editor should receive and kind what the item should hold afterwards. They
    // differ when the editor refuses: the new action was made and shown to it, but is not kept.
    // Cancelling the link choice makes no action at all.
    struct Case {
        int choice;
        bool accept;
        std::vector<int> edited;
        int kind; // 0: no action
    } cases[] = {
        {NewLinkIds::ExistingScene, true, {ActionKinds::GoToScene}, ActionKinds::GoToScene},
        {NewLinkIds::ExistingScene, false, {ActionKinds::GoToScene}, 0},
        {NewLinkIds::WebPage, true, {ActionKinds::GoToAddress}, ActionKinds::GoToAddress},
        {NewLinkIds::WebPage, false, {ActionKinds::GoToAddress}, 0},
        {IDCANCEL, true, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.choice << c.accept);
        // A new menu for each case, so that a link kept by the previous round does not turn "add"
        // into "edit".
        menu = std::make_unique<MenuActor>(false);
        RecordingEditor editor;
        editor.accept = c.accept;
        const Seen seen = addLink(c.choice);
        EXPECT_EQ(editor.kinds, c.edited);
        EXPECT_TRUE(editor.withParent && editor.loud) << "the dialog's own editor, not quiet";
        // Still present after the item dialog itself was cancelled: an accepted link is stored at
        // once, not on OK.
        ActionScript* action = item().getClickAction();
        ASSERT_EQ(action != nullptr, c.kind != 0);
        EXPECT_EQ(seen.clearEnabled, c.kind != 0);
        EXPECT_EQ(seen.editButton, gbText(c.kind ? u8"编辑..." : u8"添加..."));
        // The button reads "close" once a change has been made that Cancel will not take back, and
        // "cancel" while nothing has changed.
        EXPECT_EQ(seen.cancel, gbText(c.kind ? u8"关闭" : u8"取消"));
        if (!action)
            continue;
        EXPECT_EQ(action->getKind(), c.kind);
        std::string description;
        action->description(description);
        EXPECT_EQ(seen.action, description);
    }
}

TEST_F(MenuItemDialogTest, AnExistingActionGoesToItsEditorAndClearThenCancelKeepsItRemoved)
{
    RecordingEditor editor;
    // The action is handed to the item by raw pointer and not deleted here.
    item().setClickAction(new ActionScript(ActionKinds::GoToAddress, nullptr));
    // With an action present the button goes straight to the editor, without the link choice. A
    // refusal here must keep the old action, unlike the refusal of a newly made one.
    editor.accept = false;
    Seen seen;
    run([&](DialogTester& t) {
        t.press(Edit);
        seen.cancel = t.text(IDCANCEL);
    });
    EXPECT_EQ(editor.kinds, (std::vector<int>{ActionKinds::GoToAddress}));
    EXPECT_EQ(seen.cancel, gbText(u8"取消")) << "nothing changed";
    ASSERT_NE(item().getClickAction(), nullptr) << "a cancelled edit keeps the action";

    // A second dialog on the same item. Clear removes the action immediately, so the Cancel that
    // follows ends the dialog without bringing it back.
    run([&](DialogTester& t) {
        t.press(Clear);
        seen = {t.text(Action), t.text(IDCANCEL), t.text(Edit), t.isEnabled(Clear)};
        t.press(IDCANCEL);
    });
    EXPECT_EQ(item().getClickAction(), nullptr);
    EXPECT_EQ(seen.action, gbText(u8"无"));
    EXPECT_EQ(seen.cancel, gbText(u8"关闭"));
    EXPECT_FALSE(seen.clearEnabled);
}

TEST_F(MenuItemDialogTest, AnItemWhoseMenuWentAwayMeanwhileIsNotTouched)
{
    RecordingEditor editor;
    item().setClickAction(new ActionScript(ActionKinds::GoToAddress, nullptr));
    EXPECT_EQ(run([&](DialogTester& t) {
                  // Destroys the menu and its item while the dialog is open. The three presses
                  // that follow must then do nothing to the item, yet OK still closes the dialog
                  // with IDOK.
                  menu.reset();
                  t.press(Edit);
                  t.press(Clear);
                  t.press(IDOK);
              }),
              IDOK);
    EXPECT_TRUE(editor.kinds.empty());
    // One run means that only the item dialog opened. A link choice would have been counted as a
    // second.
    EXPECT_EQ(driver.runs().size(), 1u) << "no link choice";
}

} // namespace

namespace {

using Box = LinkedSceneLayout::Box;
std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << "(" << b.x << ", " << b.y << ") " << b.width << " x " << b.height;
}
// Gathers position and size in one value, so that one comparison covers all four numbers.
Box boxOf(Actor* actor)
{
    Box box{};
    actor->getPosition(box.x, box.y);
    actor->getSize(box.width, box.height);
    return box;
}

TEST(LinkedSceneLayout, PartsFollowTheStageAndKeepAtLeastOnePixel)
{
    // For 500 by 260 the title is 260 / 10 = 26 high and the button 260 / 15 = 17. The button's
    // top is 260 - 17 - 10 = 233, and the description starts at 10 + 26 + 10 = 46 with height 260
    // - 17 - 26 - 40 = 177. Sizes are raised to 1, but positions use the values before that: at
    // height 0 the description starts at 20, not 21.
    struct Case {
        int w, h;
        Box title, button, description;
        int itemHeight;
    } cases[] = {
        {500, 260, {10, 10, 480, 26}, {375, 233, 115, 17}, {10, 46, 480, 177}, 17},
        // w / 4 - 10 = -5, w - 20 = 0 and h - h / 15 - h / 10 - 40 = -23 become 1.
        {20, 20, {10, 10, 1, 2}, {15, 9, 1, 1}, {10, 22, 1, 1}, 1},
        {0, 0, {10, 10, 1, 1}, {0, -10, 1, 1}, {10, 20, 1, 1}, 1},
    };
    for (const Case& c : cases) {
        const LinkedSceneLayout layout = LinkedSceneLayout::forStage(c.w, c.h);
        EXPECT_EQ(layout.title, c.title) << c.w;
        EXPECT_EQ(layout.button, c.button) << c.w;
        EXPECT_EQ(layout.description, c.description) << c.w;
        EXPECT_EQ(layout.itemHeight, c.itemHeight) << c.w;
    }
}

// Adds the new-scene choice to the item dialog fixture. The scene is built while the dialog is
// open, from the texts in its fields at that moment and the menu's label colour, and the tests
// then inspect the scene that stays behind.
class LinkedSceneTest : public MenuItemDialogTest {
protected:
    // The new-scene choice with the caption and description typed; the new scene.
    Scene* linkNewScene(const std::string& caption, const std::string& description)
    {
        // Set before the dialog runs, because the title, the button and the description of the new
        // scene are expected to take this colour from the menu.
        menu->labelStyle().setColour(colour);
        run([&](DialogTester& t) {
            t.setText(Caption, caption);
            t.setText(Description, description);
            driver.answer([](DialogTester& link) { link.press(NewLinkIds::NewScene); });
            t.press(Edit);
            cancelText = t.text(IDCANCEL);
            // Ends with Cancel on purpose: the scene and its link remain, while the typed caption
            // is not written to the item.
            t.press(IDCANCEL);
        });
        // The production starts with one scene, so exactly two means that one was added. Other
        // counts give null, which the callers check before going on.
        return production->sceneCount() == 2 ? production->sceneAt(1) : nullptr;
    }
    static constexpr COLORREF colour = 0x00123456;
    std::string cancelText;
    CountingRebuilder rebuilder;
};

TEST_F(LinkedSceneTest, ANewSceneHasTheTitleTheBackButtonAndTheDescriptionLaidOutForTheStageAndStaysOnCancel)
{
    // Taken before the dialog runs, to prove later that the typed caption reached only the scene.
    const std::string label = item().getLabel();
    // The text contains an empty line and ends with a line break. Neither yields a line in the
    // scene, which holds just "one", "two" and "three".
    Scene* scene = linkNewScene(gbText(u8"产品"), "one\r\ntwo\r\n\r\nthree\r\n");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(rebuilder.count, 1) << "the scene manager rebuilds";
    EXPECT_EQ(scene->getName(), gbText(u8"产品"));
    EXPECT_EQ(scene->getDuration(false), 2147483647);
    EXPECT_EQ(cancelText, gbText(u8"关闭"));
    EXPECT_EQ(item().getLabel(), label) << "Cancel writes no caption";

    ActionScript* link = item().getClickAction();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->getKind(), ActionKinds::GoToScene);
    EXPECT_EQ(link->getLinkedScene(), scene);

    Layer* layer = scene->getMainLayer();
    // The count is checked before indexing. The order matters: title, back button, description.
    ASSERT_EQ(int(layer->children().size()), 3);
    auto* title = dynamic_cast<TextActor*>(layer->children()[0]);
    auto* button = dynamic_cast<MenuActor*>(layer->children()[1]);
    auto* text = dynamic_cast<MultiLineTextActor*>(layer->children()[2]);
    // Each cast gives null for an actor of another type, so this stops the test before a wrong
    // part is used.
    ASSERT_TRUE(title && button && text);

    EXPECT_EQ(boxOf(title), (Box{10, 10, 480, 26}));
    EXPECT_EQ(title->getText(), gbText(u8"产品"));
    EXPECT_EQ(title->getColour(), colour);
    EXPECT_EQ(title->getShadow(), 5);
    EXPECT_EQ(title->alignment(), TextAlignments::Left);

    int x = 0, y = 0;
    // Only the position is compared for the button; its height is checked through the item height.
    button->getPosition(x, y);
    EXPECT_EQ(x, 375);
    EXPECT_EQ(y, 233);
    EXPECT_EQ(button->getLayout(), MenuLayouts::Button);
    EXPECT_EQ(button->getItemHeight(), 17);
    EXPECT_EQ(button->labelStyle().getColour(), colour);
    ASSERT_EQ(button->items().size(), 1u);
    EXPECT_EQ(button->items()[0]->getLabel(), gbText(u8"菜单"));
    ActionScript* back = button->items()[0]->getClickAction();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getKind(), ActionKinds::GoToScene);
    // The new scene leads back to the scene on the stage, so the two are linked in both
    // directions.
    EXPECT_EQ(back->getLinkedScene(), shown);
    EXPECT_GT(int(button->children().size()), 0) << "built";

    EXPECT_EQ(boxOf(text), (Box{10, 46, 480, 177}));
    EXPECT_EQ(text->getColour(), colour);
    EXPECT_EQ(text->lines(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(LinkedSceneTest, TheSceneNameAndTheDescriptionAreCutBetweenCharactersAt1024Bytes)
{
    // 1023 single bytes and a double-byte character: the cut at 1024 keeps 1023.
    const std::string longText = std::string(1023, 'a') + gbText(u8"字");
    Scene* scene = linkNewScene(longText, longText);
    ASSERT_NE(scene, nullptr);
    // The scene's name has room for one byte more than the item's label, which is cut at 1023. The
    // same typed text would therefore differ by one letter between the two.
    EXPECT_EQ(scene->getName(), std::string(1023, 'a'));
    auto* text = dynamic_cast<MultiLineTextActor*>(scene->getMainLayer()->children()[2]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->lines(), (std::vector<std::string>{std::string(1023, 'a')}));
}

TEST_F(LinkedSceneTest, OnATinyStageEveryPartKeepsAtLeastOnePixel)
{
    production->setStageSize(20, 20);
    // Empty texts are accepted: the scene is still made with its three parts, has an empty name,
    // and its description has no lines.
    Scene* scene = linkNewScene("", "");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getName(), "");
    Layer* layer = scene->getMainLayer();
    ASSERT_EQ(int(layer->children().size()), 3);
    // Height 20 / 10 = 2 is kept as it is, while the width 20 - 20 = 0 is raised to 1.
    EXPECT_EQ(boxOf(layer->children()[0]), (Box{10, 10, 1, 2}));
    auto* button = dynamic_cast<MenuActor*>(layer->children()[1]);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getItemHeight(), 1);
    int x = 0, y = 0;
    button->getPosition(x, y);
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 9);
    // w − 20 = 0 and h − h/15 − h/10 − 40 = −23 by the arithmetic.
    EXPECT_EQ(boxOf(layer->children()[2]), (Box{10, 22, 1, 1}));
    EXPECT_TRUE(dynamic_cast<MultiLineTextActor*>(layer->children()[2])->lines().empty());
}

} // namespace
