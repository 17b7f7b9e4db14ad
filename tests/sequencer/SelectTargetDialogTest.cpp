// The element chooser: its rows per mode, the refusals of modes 2 and 3, show and hide,
// its rows' drawing and the commands that open it.

#include "SequencerWindowSupport.h"

#include "model/actors/EllipseActor.h"
#include "platform/owl/Dialog.h"
#include "sequencer/dialogs/SelectTargetDialog.h"

#include <string>

namespace {

// Each test starts with a rectangle and an ellipse on the main layer, so a mode can be asked about
// an actor that fits and one that doesn't. The helpers work as a chain: run() opens the dialog and
// copies its rows and depths while it is open, and rowOf() then turns an element into an index
// into those copies, both inside the callback and after the dialog has closed.
class Chooser : public SequencerTest {
protected:
    void SetUp() override
    {
        SequencerTest::SetUp();
        box = placeActor(10, 10);
        ellipse = new EllipseActor(RGB(0, 0, 255), 60, 10, 30, 20);
        scene()->getMainLayer()->appendChild(ellipse);
        // Handles what is already queued before a test opens a dialog.
        PumpWaitingMessages();
    }
    // Runs the chooser with the variable and reads its rows while it is open.
    int run(DesignElement*& variable, int mode, Script* script, const std::function<void(DialogTester&)>& more = {})
    {
        // The answer has to be queued before Execute, which returns only once the dialog has
        // closed. The rows are copied before `more` runs, so callbacks can already use rowOf().
        driver.answer([&](DialogTester& t) {
            auto& dialog = static_cast<SelectTargetDialog&>(t.dialog());
            rows.clear();
            for (int i = 0; i < dialog.rowCount(); ++i)
                rows.push_back(dialog.elementAt(i));
            // The depths run parallel to the rows: depths[i] is the nesting of rows[i].
            depths = SelectTargetDialog::depths();
            if (more)
                more(t);
        });
        // The dialog gets the variable's address, so an accepted choice is found in the caller's
        // variable after the return. With no press in the callback the result is IDCANCEL.
        return SelectTargetDialog(window, &variable, mode, script).Execute();
    }
    // Gives -1 for an element that isn't listed. Callers that use the result as an index cast it
    // to an unsigned type, so the element must be known to have a row by then.
    int rowOf(DesignElement* element) const
    {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == element)
                return int(i);
        return -1;
    }
    // Lets the expected row counts follow the number of layers in the scene instead of assuming
    // one.
    std::vector<DesignElement*> layers()
    {
        std::vector<DesignElement*> found;
        for (Actor* layer : scene()->children())
            found.push_back(layer);
        return found;
    }

    // The tests here script and read this driver, not the `dialogs` member of the base fixture.
    DialogDriver driver;
    MessageBoxRecorder boxes;
    RectangleActor* box = nullptr;
    EllipseActor* ellipse = nullptr;
    std::vector<DesignElement*> rows;
    std::vector<std::int16_t> depths;
};

TEST_F(Chooser, ListsTheSceneTreeWithCaptionsPerModeAndOnlyFittingActorsForATarget)
{
    const char8_t* captions[] = {u8"选择触发演员", u8"演示管理器", u8"选择目标演员", u8"选择层以添加演员到"};
    // Mode 2 is left out because it filters by a script; it is run separately below with one.
    for (int mode : {0, 1, 3}) {
        DesignElement* variable = box;
        EXPECT_EQ(run(variable, mode, nullptr), IDCANCEL);
        EXPECT_EQ(driver.runs().back().caption, gbText(captions[mode])) << mode;
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0], scene());
        EXPECT_EQ(depths[0], 0);
        EXPECT_EQ(depths[std::size_t(rowOf(scene()->getMainLayer()))], 1);
        EXPECT_EQ(depths[std::size_t(rowOf(box))], 2);
        EXPECT_EQ(depths[std::size_t(rowOf(ellipse))], 2);
        // One row for the scene, one for each layer and two for the actors: with two layers that
        // makes 1 + 2 + 2 = 5.
        EXPECT_EQ(rows.size(), 1 + layers().size() + 2);
    }

    // A sweep only an ellipse takes: the layers and the ellipse, no scene, from depth 0.
    PropertyAnimation sweep(PropertyKinds::SweepAngle);
    DesignElement* variable = ellipse;
    run(variable, 2, &sweep);
    EXPECT_EQ(driver.runs().back().caption, gbText(captions[2]));
    EXPECT_EQ(rowOf(scene()), -1);
    EXPECT_EQ(rowOf(box), -1);
    // This must stop the test on failure, since a -1 cast to std::size_t below would index far
    // outside the depths.
    ASSERT_NE(rowOf(ellipse), -1);
    // Without the scene's row everything moves up one level: the layer from depth 1 to 0, the
    // ellipse from 2 to 1.
    EXPECT_EQ(depths[std::size_t(rowOf(scene()->getMainLayer()))], 0);
    EXPECT_EQ(depths[std::size_t(rowOf(ellipse))], 1);
    EXPECT_EQ(rows.size(), layers().size() + 1);
}

TEST_F(Chooser, ATargetThatCannotTakeTheScriptIsRefusedAndTheChoiceRestored)
{
    PropertyAnimation sweep(PropertyKinds::SweepAngle);
    // The ellipse is the choice the dialog starts with, and so the one it has to return to.
    DesignElement* variable = ellipse;
    const int result = run(variable, 2, &sweep, [&](DialogTester& t) {
        // Mode 2 refuses at the moment of selection: the warning has come and the old row is back
        // before OK is pressed. OK then confirms the ellipse, which is why one message box is
        // expected and not two.
        t.select(SelectTargetIds::List, rowOf(scene()->getMainLayer()));
        EXPECT_EQ(t.selection(SelectTargetIds::List), rowOf(ellipse)) << "the previous choice is selected again";
        t.press(IDOK);
    });
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].utf8Caption(), "无效的选择");
    // The mask keeps the icon bits and drops the button bits.
    EXPECT_EQ(boxes.calls()[0].type & 0xF0, UINT(MB_ICONWARNING));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(variable, ellipse);
}

TEST_F(Chooser, ANewActorsPlaceMustBeALayer)
{
    DesignElement* variable = nullptr;
    bool stayed = false;
    const int result = run(variable, 3, nullptr, [&](DialogTester& t) {
        // Unlike mode 2, mode 3 lets the wrong row be selected and refuses it at OK. The dialog
        // must survive that press, so its state is noted in between and the second press, on a
        // layer, closes it.
        t.select(SelectTargetIds::List, rowOf(box));
        t.press(IDOK);
        stayed = t.isOpen();
        t.select(SelectTargetIds::List, rowOf(scene()->getMainLayer()));
        t.press(IDOK);
    });
    EXPECT_TRUE(stayed);
    // A single call shows that the second OK, with the layer selected, was accepted without a
    // message.
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].utf8Caption(), "没有选择层");
    EXPECT_EQ(boxes.calls()[0].utf8Text(), "你必须选择一个层。");
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(variable, scene()->getMainLayer());
}

TEST_F(Chooser, ShowAndHideChangeTheElementsAndTheirRowsShowIt)
{
    DesignElement* variable = box;
    COLORREF shown = 0, hidden = 0;
    run(variable, 1, nullptr, [&](DialogTester& t) {
        auto& dialog = static_cast<SelectTargetDialog&>(t.dialog());
        // A row drawn into an image: the visibility icon's middle.
        const auto middleOfIcon = [&](int row) {
            HDC dc = CreateCompatibleDC(nullptr);
            HBITMAP image = CreateCompatibleBitmap(dc, 300, SelectTargetDialog::RowHeight);
            // The bitmap that was in the DC is kept, because GDI can't delete a bitmap while it is
            // selected; it goes back in before the image is deleted.
            HGDIOBJ old = SelectObject(dc, image);
            DRAWITEMSTRUCT item;
            item.CtlType = ODT_LISTBOX;
            item.CtlID = SelectTargetIds::List;
            item.itemID = UINT(row);
            item.hDC = dc;
            item.rcItem = {0, 0, 300, SelectTargetDialog::RowHeight};
            dialog.drawElementItem(item);
            // The icon begins at x 3, and 16 is half of its 32 pixels, so the sample is taken at
            // (19, 16).
            const COLORREF colour = GetPixel(dc, 3 + 16, 16);
            SelectObject(dc, old);
            DeleteObject(image);
            DeleteDC(dc);
            return colour;
        };
        // The same row is sampled before and after HideAll, so the layer's visibility is what
        // differs between the two colours.
        shown = middleOfIcon(rowOf(scene()->getMainLayer()));
        t.press(SelectTargetIds::HideAll);
        hidden = middleOfIcon(rowOf(scene()->getMainLayer()));

        t.select(SelectTargetIds::List, rowOf(box));
        // Undoes HideAll, so that the Hide that follows is the one thing that can have hidden the
        // box.
        t.press(SelectTargetIds::ShowAll);
        t.press(SelectTargetIds::Hide);
        EXPECT_FALSE(box->isShown());
        t.press(SelectTargetIds::Show);
        EXPECT_TRUE(box->isShown());
        // Row 0 is the scene, which can't be hidden: this press causes the one message box counted
        // below.
        t.select(SelectTargetIds::List, 0);
        t.press(SelectTargetIds::Hide);
        EXPECT_FALSE(t.isVisible(SelectTargetIds::Properties));
    });
    EXPECT_EQ(shown, RGB(0, 0, 0)) << "the open eye's pupil";
    EXPECT_EQ(hidden, RGB(208, 32, 32)) << "icon 1006's cross over it";
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].utf8Caption(), "布景不被允许");
    // ShowAll brought the layers back, and neither hiding the box nor the refused press on the
    // scene may have hidden one again.
    for (DesignElement* layer : layers())
        EXPECT_TRUE(layer->isShown());
}

TEST_F(Chooser, TheTargetBoxChangeTargetAndThePresentationManagerOpenIt)
{
    PropertyAnimation* fade = animate(box, 0, 1000);
    target(box);
    // The command retargets the selected script, so a bar has to be selected before it is sent.
    selectBarOf(fade);
    command(CM_CHANGETARGET);
    // x 450 lies right of the labels, which end at 400, and inside the target box.
    window->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(450, 10));
    manager->showPresentationManager();
    ASSERT_EQ(driver.runs().size(), 3u);
    EXPECT_EQ(driver.runs()[0].caption, gbText(u8"选择目标演员"));
    EXPECT_EQ(driver.runs()[1].caption, gbText(u8"演示管理器"));
    EXPECT_EQ(driver.runs()[2].caption, gbText(u8"演示管理器"));
    // Nothing is scripted, so the three dialogs are cancelled, and all of them come from the same
    // resource in spite of their two captions.
    for (const DialogDriver::Run& r : driver.runs())
        EXPECT_EQ(r.resourceId, 12);
    EXPECT_EQ(fade->getTarget(), box) << "cancelled";
}

TEST_F(Chooser, TheCurrentElementChosenInTheChooserBecomesTheTarget)
{
    // The target starts as the box, so finding the ellipse at the end proves a change.
    target(box);
    // run() can't be used here because the manager opens the dialog itself, so the callback
    // searches the rows directly.
    driver.answer([&](DialogTester& t) {
        auto& dialog = static_cast<SelectTargetDialog&>(t.dialog());
        for (int i = 0; i < dialog.rowCount(); ++i)
            if (dialog.elementAt(i) == ellipse)
                t.select(SelectTargetIds::List, i);
        t.press(IDOK);
    });
    manager->showPresentationManager();
    EXPECT_EQ(manager->getTargetContainer(), ellipse);
}

} // namespace
