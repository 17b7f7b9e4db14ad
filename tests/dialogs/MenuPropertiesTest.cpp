// The menu properties: the parts switched on and off (each released once), the opacity
// lists, the item height and thickness read back, the colours and the button form.

#include "DialogsTestSupport.h"

#include "dialogs/MenuPropertiesDialog.h"
#include "model/actors/MenuActor.h"
#include "model/styles/TextAttributes.h"
#include "platform/text/Gb2312.h"
#include "resources/dialogs/MenuDialogIds.h"

#include <memory>

namespace {

using namespace MenuPropertiesIds;

// Opens the menu properties dialog on a menu the fixture owns, with a script in the place of the
// user. A test sets up the menu, run queues the script and opens the dialog, the script reads and
// changes controls, and the test then checks the menu. Values read inside a script are copied to
// locals, because the dialog has closed by the time the checks run.
class MenuPropertiesTest : public DialogsTest {
protected:
    // The script has to be queued before the call, because editMenuProperties does not return
    // until the dialog has closed.
    int run(DialogDriver::Script script)
    {
        driver.answer(std::move(script));
        return editMenuProperties(nullptr, menu.get());
    }
    ChoosingManager manager;
    std::unique_ptr<MenuActor> menu = std::make_unique<MenuActor>(false);
};

TEST_F(MenuPropertiesTest, EachPartSwitchedOnOrOffIsTheMenusOwnOrGoneAndAnOwnPartIsEditedInPlace)
{
    // The values 0, 1 and 2 index checks below, so both must keep the same order. These names also
    // hide the control ids Bullet and Border, which is why checks spells those out in full.
    enum Part { Highlight, Bullet, Border };
    // Gives the part's address as an untyped pointer, so that three different types can be
    // compared for identity; null means the menu lacks the part.
    const auto has = [&](Part part) -> const void* {
        return part == Highlight ? static_cast<const void*>(menu->getHighlight())
               : part == Bullet  ? static_cast<const void*>(menu->getMarker())
                                 : static_cast<const void*>(menu->getBorder());
    };
    const auto give = [&](Part part, bool on) {
        if (part == Highlight)
            menu->setHighlight(on ? new HighlightAttribute : nullptr);
        else if (part == Bullet)
            menu->setMarker(on ? new MarkerAttribute(0, 0) : nullptr);
        else
            menu->setBorder(on ? new BorderAttribute : nullptr);
    };
    const int checks[] = {Fill, MenuPropertiesIds::Bullet, MenuPropertiesIds::Border};
    // Makes 3 x 2 x 2 x 2 = 24 runs on one menu; give sets the part afresh at the start of each,
    // so a run does not depend on the one before.
    for (Part part : {Highlight, Bullet, Border})
        for (bool owned : {false, true})
            for (bool on : {false, true})
                for (int ending : {IDOK, IDCANCEL}) {
                    SCOPED_TRACE(testing::Message() << part << owned << on << ending);
                    give(part, owned);
                    const void* before = has(part);
                    // Neither BST_UNCHECKED (0) nor BST_CHECKED (1), so a script that did not run
                    // fails the check below.
                    UINT shown = 99;
                    run([&](DialogTester& t) {
                        shown = t.check(checks[part]);
                        t.setCheck(checks[part], on ? BST_CHECKED : BST_UNCHECKED);
                        t.press(ending);
                    });
                    EXPECT_EQ(shown, owned ? BST_CHECKED : BST_UNCHECKED);
                    if (ending == IDCANCEL)
                        EXPECT_EQ(has(part), before);
                    else if (!on)
                        EXPECT_EQ(has(part), nullptr);
                    else if (owned)
                        EXPECT_EQ(has(part), before) << "the menu's own part, edited in place";
                    else
                        EXPECT_NE(has(part), nullptr);
                }
}

TEST_F(MenuPropertiesTest, OpacitiesShowTheirTenthAndWriteItBackAndAComboWithoutSelectionKeepsTheStoredValue)
{
    // This pointer stays usable after the runs because OK edits an existing highlight in place.
    // Brightness 5500 selects row 5, shown as 50, and OK writes back 5 x 1000, so the odd 500 is
    // lost. 20000 has no row, which gives selection -1 and leaves the value alone.
    auto* highlight = new HighlightAttribute;
    highlight->setBrightness(5500);
    highlight->setRolloverBrightness(20000);
    menu->setHighlight(highlight);
    menu->getMarker()->setMarkerShape(20);
    int normal = -1, mouseOver = -1, shape = 0;
    std::string shown;
    run([&](DialogTester& t) {
        normal = t.selection(NormalAlpha);
        mouseOver = t.selection(MouseOverAlpha);
        shape = t.selection(BulletShape);
        shown = dynamic_cast<TComboBox*>(t.dialog().ChildWithId(NormalAlpha))->GetText();
        t.press(IDOK);
    });
    EXPECT_EQ(normal, 5);
    EXPECT_EQ(shown, "50");
    EXPECT_EQ(mouseOver, -1);
    EXPECT_EQ(shape, -1);
    EXPECT_EQ(highlight->getBrightness(), 5000);
    EXPECT_EQ(highlight->getRolloverBrightness(), 20000);
    EXPECT_EQ(menu->getMarker()->getMarkerShape(), 20);

    run([](DialogTester& t) {
        t.select(MouseOverAlpha, 10);
        t.select(BulletShape, 3);
        t.press(IDOK);
    });
    EXPECT_EQ(highlight->getRolloverBrightness(), 10000);
    EXPECT_EQ(menu->getMarker()->getMarkerShape(), 3);
}

TEST_F(MenuPropertiesTest, TheItemHeightAndThicknessAreReadAsNumbersWithTheirFallbacks)
{
    // A height that is zero, negative or not a number becomes 10; a thickness that is negative or
    // not a number becomes 0. One field falling back leaves the other as typed: "-7" with "12"
    // stores 10 and 12.
    struct Case {
        const char* height;
        const char* thickness;
        std::int32_t heightStored, thicknessStored;
    } cases[] = {{"0", "x", 10, 0}, {"30", "3", 30, 3}, {"x", "-4", 10, 0}, {"-7", "12", 10, 12}};
    menu->setBorder(new BorderAttribute);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        run([&](DialogTester& t) {
            t.setText(ItemHeight, c.height);
            t.setText(Thickness, c.thickness);
            t.press(IDOK);
        });
        EXPECT_EQ(menu->getItemHeight(), c.heightStored);
        EXPECT_EQ(menu->getBorder()->getWidth(), c.thicknessStored);
    }
    menu->setItemHeight(31);
    std::string height;
    run([&](DialogTester& t) { height = dynamic_cast<TComboBox*>(t.dialog().ChildWithId(ItemHeight))->GetText(); });
    EXPECT_EQ(height, "31") << "a height not in the list shows as it is";
}

TEST_F(MenuPropertiesTest, ANewHighlightShowsTheDefaultColoursAndTheChosenColoursSideAndEdgesAreWritten)
{
    menu->setHighlight(nullptr);
    auto* border = new BorderAttribute;
    border->setEdges(BorderEdges::All);
    menu->setBorder(border);
    std::vector<COLORREF> swatches;
    manager.choice = RGB(1, 2, 3);
    run([&](DialogTester& t) {
        auto& dialog = static_cast<PropertyDialog&>(t.dialog());
        // Read before a colour button is pressed, so these are the starting colours. COLORREF
        // keeps red in the low byte: 0xF2DED7 is red 0xD7, green 0xDE and blue 0xF2.
        swatches = {dialog.swatchColour(111), dialog.swatchColour(102)};
        t.setCheck(Fill, BST_CHECKED);
        t.press(MouseOverColour);
        t.press(BorderColour);
        t.setCheck(TopEdge, BST_UNCHECKED);
        t.setCheck(LeftEdge, BST_UNCHECKED);
        t.press(BulletRight);
        t.setCheck(ShowDescription, BST_UNCHECKED);
        t.press(IDOK);
    });
    EXPECT_EQ(swatches, (std::vector<COLORREF>{0xFFFFFF, 0xF2DED7}));
    ASSERT_NE(menu->getHighlight(), nullptr);
    // The script picked just the mouse-over and border colours, so OK stores the normal colour as
    // the white shown at opening.
    EXPECT_EQ(menu->getHighlight()->getColour(), 0xFFFFFFu);
    EXPECT_EQ(menu->getHighlight()->getRolloverColour(), RGB(1, 2, 3));
    EXPECT_EQ(border->getColour(), RGB(1, 2, 3));
    EXPECT_EQ(border->getEdges(), BorderEdges::Right | BorderEdges::Bottom);
    EXPECT_EQ(menu->getMarker()->getSide(), 1);
    EXPECT_FALSE(menu->showsDescription());
}

TEST_F(MenuPropertiesTest, AButtonHasItsOwnCaptionAndNoDescriptionBox)
{
    for (bool button : {false, true}) {
        menu = std::make_unique<MenuActor>(button);
        bool description = !button;
        run([&](DialogTester& t) { description = t.isVisible(ShowDescription); });
        EXPECT_EQ(description, !button);
        EXPECT_EQ(driver.runs().back().caption, gbText(button ? u8"按键颜色、填充和边界属性" : u8"菜单项目外观"));
    }
}

TEST_F(MenuPropertiesTest, HelpShowsTheMenuPropertiesTopic)
{
    std::vector<DWORD> topics;
    // The handler holds a reference to topics, so the old one has to be back before this test
    // returns.
    DialogHelpHandler old = setDialogHelpHandler([&](UINT, DWORD topic) { topics.push_back(topic); });
    run([](DialogTester& t) { t.press(9); });
    setDialogHelpHandler(std::move(old));
    EXPECT_EQ(topics, (std::vector<DWORD>{114}));
}

} // namespace
