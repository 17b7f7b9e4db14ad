// The shapes' dialogs: gradient fills, outlines and rounded corners.

#include "DialogsTestSupport.h"

#include "dialogs/LinearGradientDlg.h"
#include "dialogs/OutlinePropertiesDialog.h"
#include "dialogs/RadialGradientDlg.h"
#include "dialogs/RoundCornerDialog.h"
#include "framework/undo/ChangeManager.h"
#include "model/actors/RectangleActor.h"
#include "model/styles/GradientFill.h"
#include "model/styles/LineStyle.h"
#include "support/StreamRoundTrip.h"

namespace {

// The dialogs here edit an object handed in by pointer and need no production. As in the scene
// tests, the answer is queued first and runs while the dialog is open. The manager supplies the
// colour picked in choice and records in offered the colours that the chooser was opened with.
class ShapeDialogsTest : public DialogsTest {
protected:
    ChoosingManager manager;
};

// Captions in the order shown. The corner test compares them because they name the field that was
// refused.
std::vector<std::string> captions(const MessageBoxRecorder& boxes)
{
    std::vector<std::string> out;
    for (const MessageBoxCall& call : boxes.calls())
        out.push_back(call.utf8Caption());
    return out;
}

// An opacity is a fraction in the model and a number out of 255 in the dialog, rounded for
// display: 0.5 * 255 = 127.5 shows as 128. Writing 128 back gives 128/255, about 0.502, and no
// longer exactly 0.5.
TEST_F(ShapeDialogsTest, GradientOpacitiesShowOutOf255AndOkWritesThemWithTheAngleOrCentre)
{
    LinearGradientFill linear(RGB(10, 20, 30));
    linear.stopAt(0)->setOpacity(0.5f);
    linear.setAngle(30);
    std::vector<std::string> shown;
    driver.answer([&](DialogTester& t) {
        shown = {t.text(101), t.text(103), t.text(113)};
        t.setText(101, "128");
        t.setText(103, "0");
        t.setText(113, "360");
        t.press(IDOK);
    });
    EXPECT_EQ(editLinearGradientFill(nullptr, &linear), IDOK);
    // The test sets neither the second stop's opacity nor a centre for the radial fill below; 77
    // and 50/50 are what the constructors leave.
    EXPECT_EQ(shown, (std::vector<std::string>{"128", "77", "30"}));
    EXPECT_FLOAT_EQ(linear.stopAt(0)->getOpacity(), float(128 * (1.0 / 255)));
    EXPECT_EQ(linear.stopAt(1)->getOpacity(), 0.0f);
    // 360 is kept as typed and not folded to 0. The centre below takes both its limits, 0 and 100,
    // in the same way.
    EXPECT_EQ(linear.getAngle(), 360);

    RadialGradientFill radial(RGB(10, 20, 30));
    driver.answer([&](DialogTester& t) {
        shown = {t.text(114), t.text(115)};
        t.setText(114, "0");
        t.setText(115, "100");
        t.press(IDOK);
    });
    EXPECT_EQ(editRadialGradientFill(nullptr, &radial), IDOK);
    EXPECT_EQ(shown, (std::vector<std::string>{"50", "50"}));
    EXPECT_EQ(radial.getCentreX(), 0);
    EXPECT_EQ(radial.getCentreY(), 100);
}

// The values lie one step outside: opacities run from 0 to 255, the angle up to 360 and the centre
// from 0 to 100.
TEST_F(ShapeDialogsTest, AValueOutsideItsRangeKeepsTheGradientDialogOpenAndWritesNothing)
{
    struct Case {
        bool radial;
        int id;
        const char* text;
    } cases[] = {{false, 101, "256"}, {false, 103, "-1"}, {false, 113, "361"}, {true, 114, "101"}, {true, 115, "-1"}};
    for (const Case& c : cases) {
        LinearGradientFill linear(RGB(1, 2, 3));
        RadialGradientFill radial(RGB(1, 2, 3));
        // Lets the byte comparison handle both kinds of fill. The cast is needed because the two
        // branches of the conditional would otherwise be unrelated types.
        GradientFill& fill = c.radial ? static_cast<GradientFill&>(radial) : linear;
        const Bytes before = objectRecordBytes(&fill);
        boxes.clear();
        bool open = false;
        driver.answer([&](DialogTester& t) {
            t.setText(c.id, c.text);
            t.press(IDOK);
            open = t.isOpen();
        });
        const int result = c.radial ? editRadialGradientFill(nullptr, &radial) : editLinearGradientFill(nullptr, &linear);
        EXPECT_TRUE(open) << c.id;
        EXPECT_EQ(result, IDCANCEL) << c.id;
        ASSERT_EQ(boxes.calls().size(), 1u) << c.id;
        // Matches just the word for range, so the wording and the limits in the message may differ
        // from field to field.
        EXPECT_NE(boxes.calls()[0].utf8Text().find("范围"), std::string::npos) << c.id;
        EXPECT_EQ(objectRecordBytes(&fill), before) << c.id;
    }
}

// IDOK from the edit function means that the fill has changed, not that OK was pressed. A plain
// Cancel returns IDCANCEL, but Cancel after a colour was chosen returns IDOK so that the caller
// announces the change.
TEST_F(ShapeDialogsTest, AStopColourIsWrittenAtOnceAndCancelThenStillAsksTheOpenerToAnnounce)
{
    LinearGradientFill fill(RGB(1, 2, 3));
    const Bytes before = objectRecordBytes(&fill);
    driver.answer([](DialogTester& t) { t.press(IDCANCEL); });
    EXPECT_EQ(editLinearGradientFill(nullptr, &fill), IDCANCEL);
    EXPECT_EQ(objectRecordBytes(&fill), before);

    manager.choice = RGB(200, 100, 0);
    driver.answer([](DialogTester& t) {
        sendCommand(t, 106);
        t.setText(101, "0");
        t.press(IDCANCEL);
    });
    EXPECT_EQ(editLinearGradientFill(nullptr, &fill), IDOK);
    // One entry shows that the chooser opened once and started from the stop's stored colour.
    EXPECT_EQ(manager.offered, (std::vector<std::uint32_t>{RGB(1, 2, 3)}));
    EXPECT_EQ(fill.stopAt(1)->getColour(), RGB(200, 100, 0));
    EXPECT_EQ(fill.stopAt(0)->getOpacity(), 1.0f) << "the opacity waits for OK";
    EXPECT_FALSE(ChangeManager::hasInstance() && ChangeManager::instance()->canUndo());
}

// Entry n stands for a width of n * 20, with n from 0 to 15. A stored 30 shows entry 1 (30 / 20),
// and OK then writes 20 even though the user chose nothing. A stored 400 would be entry 20, which
// the list lacks, so it shows no selection and keeps its width.
TEST_F(ShapeDialogsTest, TheThicknessListStandsForTwentiethsAndAWidthOutsideItIsKept)
{
    struct Case {
        std::int16_t stored;
        int shownIndex;
        int chosen; // -1: left as shown
        std::int16_t written;
    } cases[] = {{30, 1, -1, 20}, {300, 15, 0, 0}, {400, -1, -1, 400}, {0, 0, 3, 60}};
    for (const Case& c : cases) {
        SolidLine line(c.stored, RGB(0, 0, 0));
        // Starts at -2 because -1 is a real answer, no selection; a leftover -2 would mean that
        // the answer never ran.
        int shown = -2;
        int count = 0;
        driver.answer([&](DialogTester& t) {
            shown = t.selection(101);
            count = static_cast<TListBox*>(t.dialog().ChildWithId(101))->GetCount();
            if (c.chosen >= 0)
                t.select(101, c.chosen);
            t.press(IDOK);
        });
        EXPECT_EQ(editOutline(nullptr, &line), IDOK);
        EXPECT_EQ(count, 16);
        EXPECT_EQ(shown, c.shownIndex) << c.stored;
        EXPECT_EQ(line.getWidth(), c.written) << c.stored;
    }
}

// As with the gradient colours, Cancel after a colour change returns IDOK. Entry 5 would have
// meant a width of 100, but it is dropped and 40 stays.
TEST_F(ShapeDialogsTest, TheOutlineColourIsWrittenAtOnceAndItsThicknessOnlyOnOk)
{
    SolidLine line(40, RGB(0, 0, 0));
    manager.choice = RGB(0, 90, 0);
    driver.answer([](DialogTester& t) {
        t.press(105);
        t.select(101, 5);
        t.press(IDCANCEL);
    });
    EXPECT_EQ(editOutline(nullptr, &line), IDOK);
    EXPECT_EQ(line.getColour(), RGB(0, 90, 0));
    EXPECT_EQ(line.getWidth(), 40);
}

// A stored height of -1 means that the height follows the width. Both values are written together
// or not at all: with 3 and -1 the valid width is dropped along with the bad height. Both fields
// are checked before giving up, so 128 and abc bring two messages.
TEST_F(ShapeDialogsTest, CornersFrom0To127AreWrittenAndEachWrongValueShowsItsMessage)
{
    struct Case {
        std::int8_t width, height; // stored
        const char* typedWidth;
        const char* typedHeight; // nullptr: as shown
        // Ticked, the height field is ignored: 99 is not written and 200 brings no message, and a
        // valid width stores -1 as the height. Typing -1 with the box clear is an error and no
        // other way to ask for this.
        bool follow;             // the box ticked
        std::vector<std::string> messages;
        std::int8_t writtenWidth, writtenHeight;
    } cases[] = {
        {10, -1, "20", "99", true, {}, 20, -1},
        {10, 5, "127", "127", false, {}, 127, 127},
        {10, 5, "128", nullptr, false, {"无效的宽度"}, 10, 5},
        {10, 5, "128", "abc", false, {"无效的宽度", "无效的高度"}, 10, 5},
        {10, 5, "3", "-1", false, {"无效的高度"}, 10, 5},
        {10, 5, "-1", "200", true, {"无效的宽度"}, 10, 5},
    };
    for (const Case& c : cases) {
        RectangleActor actor(RGB(1, 1, 1), 0, 0, 50, 50);
        actor.setCornerRounding(c.width, c.height);
        boxes.clear();
        bool open = false;
        driver.answer([&](DialogTester& t) {
            t.setText(103, c.typedWidth);
            if (c.typedHeight)
                t.setText(104, c.typedHeight);
            // Set explicitly for both states, because a stored height of -1 opens the dialog with
            // the box already ticked.
            t.setCheck(101, c.follow ? BST_CHECKED : BST_UNCHECKED);
            t.press(IDOK);
            open = t.isOpen();
        });
        const int result = editRoundCorners(nullptr, &actor);
        EXPECT_EQ(captions(boxes), c.messages) << c.typedWidth;
        EXPECT_EQ(open, !c.messages.empty()) << c.typedWidth;
        EXPECT_EQ(result, c.messages.empty() ? IDOK : IDCANCEL);
        EXPECT_EQ(actor.cornerWidth(), c.writtenWidth) << c.typedWidth;
        EXPECT_EQ(actor.cornerHeight(), c.writtenHeight) << c.typedWidth;
    }
}

// The marker -1 is not shown to the user: the height field reads 0 and is disabled along with 124
// while the box 101 is ticked.
TEST_F(ShapeDialogsTest, AHeightThatFollowsTheWidthOpensTickedWithZeroInTheDisabledField)
{
    RectangleActor actor(RGB(1, 1, 1), 0, 0, 50, 50);
    actor.setCornerRounding(12, -1);
    const Bytes before = objectRecordBytes(&actor);
    std::vector<std::string> state;
    driver.answer([&](DialogTester& t) {
        state = {t.text(103), t.text(104), std::to_string(t.check(101)), std::to_string(t.isEnabled(104)),
                 std::to_string(t.isEnabled(124))};
        // Clears the box, which must enable the height field at once. This gives the last "1" of
        // the expected state, and Cancel then leaves the stored -1 alone.
        t.press(101);
        state.push_back(std::to_string(t.isEnabled(104)));
        t.press(IDCANCEL);
    });
    EXPECT_EQ(editRoundCorners(nullptr, &actor), IDCANCEL);
    EXPECT_EQ(state, (std::vector<std::string>{"12", "0", "1", "0", "0", "1"}));
    EXPECT_EQ(objectRecordBytes(&actor), before);
}

} // namespace
