// The scene manager pane in a real window: its controls and their places, the list
// below them, and the new, edit, delete and help commands.

#include "StageTestSupport.h"

#include "dialogs/PropertyDialog.h"
#include "platform/gdi/Gdi.h"
#include "platform/owl/Controls.h"
#include "platform/win32/SysColors.h"
#include "platform/window/Messaging.h"
#include "platform/window/WindowApi.h"
#include "slate/host/KrOwlSlate.h"
#include "stage/core/StageBoxes.h"
#include "stage/manager/DesignManagerSlate.h"
#include "stage/manager/SceneManager.h"
#include "stage/manager/SceneStateIcon.h"

namespace {

// Drives the pane through a real window and compares three views of the same scenes: the
// production's order, the rows of the list and the scene on the stage. A frame window holds the
// pane, and the buttons are pressed by sending the pane their click notifications. The details
// dialog is replaced by an answerer that records the scene it is asked about and returns a chosen
// result, and message boxes are answered from replies given before the press.
class ScenePane : public StageFixture {
protected:
    void SetUp() override
    {
        StageFixture::SetUp();
        Production* production = manager.getProduction();
        // The fixture's production already holds one scene and -1 appends, so the order becomes
        // "布景 1", "two", "three".
        for (const char* name : {"two", "three"}) {
            auto* scene = new Scene(production);
            scene->setName(name);
            production->insertScene(scene, -1);
        }
        frame = std::make_unique<TWindow>(nullptr, "frame");
        frame->Attr.W = 320;
        frame->Attr.H = 480;
        pane = new SceneManager(frame.get(), gbText(u8"布景管理器").c_str());
        pane->Attr.W = 300;
        pane->Attr.H = 400;
        // Raised before the windows exist, so that the first test finds it down only if it was
        // lowered during the set-up.
        setModified(true);
        ASSERT_TRUE(frame->Create());
        frame->ShowWindow(SW_SHOW);
        PumpWaitingMessages();
        // The answerer captures this fixture, so the one it replaces is kept and put back in
        // TearDown; left installed, it would reach a destroyed object.
        previous = setSceneDetailsAnswerer([this](Scene* scene) {
            asked.push_back(scene);
            return answer;
        });
    }
    void TearDown() override
    {
        setSceneDetailsAnswerer(previous);
        // The window goes here, while the manager in the base class still exists; the messages its
        // closing leaves behind are then pumped out.
        frame.reset();
        PumpWaitingMessages();
    }
    Production* production() { return manager.getProduction(); }
    DesignManagerSlate& list() { return *manager.getDesignManagerSlate(); }
    // SendMessage returns only after the command has been handled, so a test can check the outcome
    // straight away, and any reply to a box must be given before the press.
    void press(int id) { pane->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(pane->GetDlgItem(id))); }
    // The first row of the scene, selected.
    void selectScene(Scene* scene)
    {
        list().selection().clear(nullptr);
        // Rows of other kinds fail the cast, and the null check comes before the scene is asked
        // for.
        for (Icon* icon : list().icons())
            if (auto* row = dynamic_cast<SceneStateIcon*>(icon); row && row->scene() == scene)
                list().selection().select(row, true);
    }
    // The window's rectangle is in screen coordinates. Only its top left corner is converted to
    // the pane's client area; the size is added back, since a shift leaves it unchanged.
    RECT placeOf(TWindow* child)
    {
        TRect r = child->GetWindowRect();
        TPoint topLeft(r.left, r.top);
        pane->ScreenToClient(topLeft);
        return RECT{topLeft.x, topLeft.y, topLeft.x + r.Width(), topLeft.y + r.Height()};
    }
    std::vector<std::string> sceneNames()
    {
        std::vector<std::string> names;
        for (Scene* scene : production()->scenes())
            names.push_back(utf8FromGb2312(scene->getName()));
        return names;
    }

    std::unique_ptr<TWindow> frame;
    SceneManager* pane = nullptr;
    SceneDetailsAnswerer previous;
    std::vector<Scene*> asked;
    // Read at the moment the dialog would open, so a test may change it between presses.
    int answer = IDOK;
};

TEST_F(ScenePane, TheControlsSitAboveTheListWhichTakesTheRestOfThePane)
{
    EXPECT_EQ(manager.getSceneManager(), pane);
    EXPECT_FALSE(isModified()) << "setting the pane up is no edit";
    // Places are left, top, right and bottom in the pane's client area: {40, 26, 90, 46} is a
    // button 50 wide and 20 high, and the next one starts 4 further right at 94.
    struct Control {
        int id;
        const char* text;
        RECT place;
    } controls[] = {
        {14002, "新建...", {40, 26, 90, 46}}, {14004, "编辑...", {94, 26, 144, 46}},
        {14003, "删除", {148, 26, 198, 46}},  {9, "帮助", {148, 4, 198, 24}},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.id);
        TWindow* child = pane->ChildWithId(c.id);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(utf8FromGb2312(child->GetWindowText()), c.text);
        EXPECT_EQ(placeOf(child), c.place);
    }
    // The label is searched for by class and text, and the flag makes a missing one fail instead
    // of skipping its check.
    bool label = false;
    for (TWindow* child : pane->GetChildren())
        if (dynamic_cast<TStatic*>(child) && utf8FromGb2312(child->GetWindowText()) == "布景管理器") {
            label = true;
            EXPECT_EQ(placeOf(child), (RECT{40, 4, 140, 24}));
        }
    EXPECT_TRUE(label);

    const TRect client = pane->GetClientRect();
    EXPECT_EQ(placeOf(pane->slateWindow()), (RECT{0, 52, client.Width(), client.Height()}));
    // Icon 1010 at (3, 10): the front frame of its stack of scenes.
    pane->Invalidate(true);
    // Paints at once; after Invalidate alone the pixels read below could still be the old ones.
    pane->UpdateWindow();
    HDC dc = GetDC(pane->GetHandle());
    EXPECT_EQ(GetPixel(dc, 3 + 20, 10 + 20), RGB(0x9C, 0xC3, 0xE6));
    EXPECT_EQ(GetPixel(dc, 3 + 40, 10 + 20), GetSysColor(COLOR_BTNFACE)) << "beside it the pane's colour";
    ReleaseDC(pane->GetHandle(), dc);
    EXPECT_EQ(pane->slateWindow()->getCore(), &list());
    EXPECT_EQ(list().icons().size(), 6u) << "three scenes with their main layers";

    pane->MoveWindow(0, 0, 250, 300, true);
    PumpWaitingMessages();
    // The client size is read anew, because the list must keep its top at 52 while its right and
    // bottom follow the pane.
    const TRect resized = pane->GetClientRect();
    EXPECT_EQ(placeOf(pane->slateWindow()), (RECT{0, 52, resized.Width(), resized.Height()}));
    RECT row;
    list().icons()[0]->getBounds(row);
    EXPECT_EQ(row.right, pane->slateWindow()->GetClientRect().Width()) << "the rows follow the width";
}

// With scene 0 selected the new one lands at index 1; with nothing selected the fifth lands at
// index 4. Each new scene also goes on the stage, and adds two rows to the list.
TEST_F(ScenePane, ANewSceneGoesAfterTheSelectedOneOrLastAndCancelAddsNone)
{
    selectScene(production()->sceneAt(0));
    press(14002);
    ASSERT_EQ(production()->sceneCount(), 4);
    EXPECT_EQ(utf8FromGb2312(production()->sceneAt(1)->getName()), "无标题");
    EXPECT_EQ(manager.getStage(), production()->sceneAt(1));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], production()->sceneAt(1));
    EXPECT_EQ(list().icons().size(), 8u);

    list().selection().clear(nullptr);
    press(14002);
    EXPECT_EQ(production()->sceneCount(), 5);
    EXPECT_EQ(manager.getStage(), production()->sceneAt(4));

    answer = IDCANCEL;
    press(14002);
    EXPECT_EQ(production()->sceneCount(), 5);
}

// No row is selected here: the scene attached to the stage decides, both for the button and for
// the manager's own call.
TEST_F(ScenePane, EditOpensTheDialogOnTheSceneOnTheStageAlsoFromTheManager)
{
    Scene* shown = production()->sceneAt(2);
    manager.attachStage(shown, nullptr);
    press(14004);
    manager.editCurrentScene();
    EXPECT_EQ(asked, (std::vector<Scene*>{shown, shown}));
    EXPECT_EQ(manager.getStage(), shown);
}

TEST_F(ScenePane, DeletingAsksAndShowsTheFirstSceneButNeverTheLast)
{
    selectScene(production()->sceneAt(1));
    boxes.answer(IDCANCEL);
    press(14003);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].type, 0x2021u);
    EXPECT_EQ(boxes.calls()[0].utf8Caption(), "Tavu");
    EXPECT_EQ(sceneNames().size(), 3u);

    selectScene(production()->sceneAt(1));
    boxes.answer(IDOK);
    press(14003);
    EXPECT_EQ(sceneNames(), (std::vector<std::string>{"布景 1", "three"}));
    EXPECT_EQ(manager.getStage(), production()->sceneAt(0));
    EXPECT_EQ(list().icons().size(), 4u);

    // After the first deletion index 1 is "three". This time the manager is called directly, and
    // one scene must remain.
    selectScene(production()->sceneAt(1));
    boxes.answer(IDOK);
    manager.deleteCurrentScene();
    ASSERT_EQ(sceneNames().size(), 1u);
    selectScene(production()->sceneAt(0));
    // Forgets the earlier questions, so that the first recorded box below is the refusal.
    boxes.clear();
    press(14003);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"你不能删除全部布景！"});
    EXPECT_EQ(boxes.calls()[0].type, 0x2030u);
    EXPECT_EQ(sceneNames().size(), 1u);
}

TEST_F(ScenePane, HelpOpensTopic109)
{
    std::vector<std::pair<UINT, DWORD>> requests;
    DialogHelpHandler old = setDialogHelpHandler([&](UINT command, DWORD data) { requests.emplace_back(command, data); });
    press(9);
    // Put back before the test ends, since the handler writes to a local vector.
    setDialogHelpHandler(old);
    EXPECT_EQ(requests, (std::vector<std::pair<UINT, DWORD>>{{HELP_CONTEXT, 109}}));
}

} // namespace
