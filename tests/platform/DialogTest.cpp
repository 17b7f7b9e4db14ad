/*
 * Drives modal dialogs through scripts and compares controls, results and the caller's data with
 * what the steps should leave. A test queues a lambda with answer(); Execute() then runs it
 * against the open dialog, and a dialog still open when the script returns ends with IDCANCEL. The
 * grid tests share one template, which must be registered before the dialog executes, and they
 * write back to a Grid held by the test. The file, colour and input dialogs follow the same order
 * of queueing first and executing after, with one answer used per run.
 */
#include "WindowTestSupport.h"

#include "platform/owl/CommonDialogs.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/InputDialog.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "platform/window/Resources.h"

#include <cstring>

namespace {

constexpr int gridDialog = 7300;

void registerGridDialog()
{
    DialogTemplate t;
    t.caption = "Grid";
    t.fontFace = gbText(u8"宋体");
    t.pointSize = 9;
    t.style |= DS_CENTER;
    t.cx = 200;
    t.cy = 100;
    using C = DialogItemClass;
    // After the style come x, y, width and height in dialog units; the last flag, set on 130
    // alone, hides the item. WS_GROUP starts a radio group that runs to the next WS_GROUP, so 110
    // and 111 exclude each other while 112 stands in a group of its own. The order here is also
    // the order that ItemOrder() is checked against.
    t.items = {
        {C::Button, IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 140, 10, 50, 14},
        {C::Button, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 140, 30, 50, 14},
        {C::Button, 101, "&Show", BS_AUTOCHECKBOX | WS_TABSTOP, 10, 10, 80, 10},
        {C::Button, 102, "S&nap", BS_AUTOCHECKBOX | WS_TABSTOP, 10, 25, 80, 10},
        {C::Static, 103, "Size", SS_LEFT, 10, 42, 40, 8},
        {C::Edit, 104, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 10, 55, 40, 12},
        {C::Button, 110, "A", BS_AUTORADIOBUTTON | WS_GROUP, 60, 40, 30, 10},
        {C::Button, 111, "B", BS_AUTORADIOBUTTON, 60, 52, 30, 10},
        {C::Button, 112, "C", BS_AUTORADIOBUTTON | WS_GROUP, 60, 64, 30, 10},
        {C::ListBox, 120, "", LBS_NOTIFY | WS_BORDER, 100, 40, 40, 40},
        {C::ComboBox, 121, "", CBS_DROPDOWNLIST, 100, 82, 40, 40},
        {C::Button, 130, "Help", BS_PUSHBUTTON, 140, 50, 50, 14, true},
    };
    registerDialogResource(gridDialog, t);
}

struct Grid {
    int size = 10;
    bool visible = true;
    bool snap = true;
};

class GridDialog : public TDialog {
public:
    GridDialog(TWindow* parent, Grid& grid)
        : TDialog(parent, gridDialog)
        , grid_(grid)
    {
        // These objects are made before the dialog has a window and are tied to their template
        // items by id, so the ids must match those in registerGridDialog.
        show_ = new TCheckBox(this, 101);
        snap_ = new TCheckBox(this, 102);
        size_ = new TEdit(this, 104);
    }
    void SetupWindow() override
    {
        // The base set-up comes first because the lines after it write into the controls' windows.
        TDialog::SetupWindow();
        show_->SetCheck(grid_.visible ? BST_CHECKED : BST_UNCHECKED);
        snap_->SetCheck(grid_.snap ? BST_CHECKED : BST_UNCHECKED);
        SetDlgItemInt(104, UINT(grid_.size), false);
    }
    bool CanClose() override
    {
        // The base check goes first and lets validators refuse. With a validator on the edit, a
        // value of 500 therefore gives the validator's message and not a second one from here.
        if (!TDialog::CanClose())
            return false;
        bool ok = false;
        const UINT size = GetDlgItemInt(104, &ok, false);
        // ok is false for text that is no number, such as "abc"; 0 and 401 convert but fall just
        // outside the range of 1 to 400.
        if (!ok || size < 1 || size > 400) {
            MessageBox("bad size", "Grid", MB_ICONEXCLAMATION);
            return false;
        }
        // The caller's grid is written in one step after the checks have passed, so a refused or
        // cancelled dialog leaves it as it was.
        grid_ = Grid{int(size), show_->GetCheck() == BST_CHECKED, snap_->GetCheck() == BST_CHECKED};
        return true;
    }
    void ListChanged() { ++listChanges; }
    void SizeChanged() { ++sizeChanges; }
    int listChanges = 0;
    int sizeChanges = 0;
    TCheckBox* show_;
    TCheckBox* snap_;
    TEdit* size_;

private:
    // Refers to the caller's object, which must outlive the dialog.
    Grid& grid_;
    DECLARE_RESPONSE_TABLE(GridDialog);
};

DEFINE_RESPONSE_TABLE1(GridDialog, TDialog)
EV_CHILD_NOTIFY(120, LBN_SELCHANGE, ListChanged), EV_CHILD_NOTIFY(104, EN_CHANGE, SizeChanged),
END_RESPONSE_TABLE;

class DialogTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        registerGridDialog();
    }
    MessageBoxRecorder boxes;
    DialogDriver driver;
};

TEST_F(DialogTest, ControlsStandWhereTheTemplateSaysInTheFontsBaseUnits)
{
    Grid grid;
    GridDialog dialog(nullptr, grid);
    // The script captures the test's locals by reference; it runs later, inside Execute(), while
    // they are still alive.
    driver.answer([&](DialogTester& t) {
        TDialog& d = t.dialog();
        EXPECT_GT(d.GetBaseUnitX(), 0);
        EXPECT_GT(d.GetBaseUnitY(), d.GetBaseUnitX());
        // The template's 200 by 100 dialog units describe the client area, without caption and
        // border.
        EXPECT_EQ(d.GetClientRect(), d.MapDialogRect(TRect(0, 0, 200, 100)));
        EXPECT_EQ(d.Title, "Grid");
        const DialogTemplate& tmpl = *findDialogResource(gridDialog);
        // An assertion rather than an expectation, because the loop below indexes ItemOrder() by
        // template position.
        ASSERT_EQ(d.ItemOrder().size(), tmpl.items.size());
        for (std::size_t i = 0; i < tmpl.items.size(); ++i) {
            const DialogItemTemplate& item = tmpl.items[i];
            TWindow* control = d.ItemOrder()[i];
            EXPECT_EQ(control->GetHandle(), GetDlgItem(d, item.id));
            TRect at = control->GetWindowRect();
            TPoint origin(0, 0);
            // The dialog's client origin in screen coordinates. Subtracting it from a control's
            // screen rectangle gives client coordinates, the space in which MapDialogRect answers.
            d.ClientToScreen(origin);
            TRect expected = d.MapDialogRect(TRect(item.x, item.y, item.x + item.cx, item.y + item.cy));
            // A drop-down box's height is its list's: the window is as high as its field.
            if (item.itemClass == DialogItemClass::ComboBox) {
                EXPECT_LT(at.Height(), expected.Height()) << item.id;
                expected.bottom = expected.top + at.Height();
            }
            EXPECT_EQ(at.OffsetBy(-origin.x, -origin.y), expected) << item.id;
        }
        EXPECT_EQ(d.ChildWithId(101), dialog.show_) << "the dialog's own object takes its item";
        EXPECT_EQ(t.text(104), "10") << "SetupWindow ran";
        EXPECT_EQ(t.check(101), BST_CHECKED);
    });
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
}

TEST_F(DialogTest, AHiddenItemStaysHiddenWhenTheDialogShows)
{
    Grid grid;
    GridDialog dialog(nullptr, grid);
    driver.answer([&](DialogTester& t) {
        // Showing the parent must not show its children one by one: OK is visible because of its
        // own style, and 130 keeps its hidden state.
        t.dialog().ShowWindow(SW_SHOW);
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(t.dialog(), IDOK)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(t.dialog(), 130)));
        EXPECT_FALSE(t.isVisible(130));
    });
    dialog.Execute();
}

TEST_F(DialogTest, TheHookAnswersThroughTheDialogsOwnChecks)
{
    // The field expected holds the grid after the run, which starts as {7, false, false}. A
    // refused OK and a Cancel both leave that start value, but only the refusal shows a message
    // box. The values 0 and 401 sit just outside the limits and 400 sits on the upper one.
    struct Case {
        const char* size;
        UINT show;
        UINT snap;
        int pressed;
        int result;
        Grid expected;
        bool complained;
    } cases[] = {
        {"25", BST_CHECKED, BST_CHECKED, IDOK, IDOK, {25, true, true}, false},
        {"400", BST_UNCHECKED, BST_CHECKED, IDOK, IDOK, {400, false, true}, false},
        {"0", BST_CHECKED, BST_CHECKED, IDOK, IDCANCEL, {7, false, false}, true},
        {"401", BST_CHECKED, BST_CHECKED, IDOK, IDCANCEL, {7, false, false}, true},
        {"abc", BST_CHECKED, BST_CHECKED, IDOK, IDCANCEL, {7, false, false}, true},
        {"25", BST_CHECKED, BST_CHECKED, IDCANCEL, IDCANCEL, {7, false, false}, false},
    };
    for (const Case& c : cases) {
        // The recorder lives as long as the test, so it is emptied for each case to make the count
        // below belong to that case.
        boxes.clear();
        Grid grid{7, false, false};
        GridDialog dialog(nullptr, grid);
        driver.answer([&](DialogTester& t) {
            t.setText(104, c.size);
            t.setCheck(101, c.show);
            // The box starts unchecked because grid.snap is false; one press checks it, and a
            // second press below clears it where the case asks for that.
            t.press(102); // a click toggles the automatic box
            EXPECT_EQ(t.check(102), BST_CHECKED);
            if (c.snap != BST_CHECKED)
                t.press(102);
            t.press(c.pressed);
            // After a refused OK the dialog stays open. The script then ends without another
            // press, which is why those cases expect IDCANCEL from Execute().
            EXPECT_EQ(t.isOpen(), c.result != IDOK && c.pressed == IDOK) << c.size;
        });
        EXPECT_EQ(dialog.Execute(), c.result) << c.size;
        EXPECT_EQ(grid.size, c.expected.size) << c.size;
        EXPECT_EQ(grid.visible, c.expected.visible) << c.size;
        EXPECT_EQ(grid.snap, c.expected.snap) << c.size;
        ASSERT_EQ(boxes.calls().size(), c.complained ? 1u : 0u) << c.size;
        if (c.complained) {
            EXPECT_EQ(boxes.calls()[0].type, UINT(MB_ICONEXCLAMATION));
        }
    }
    EXPECT_EQ(driver.runs().size(), std::size(cases));
    EXPECT_EQ(driver.runs()[0].resourceId, gridDialog);
}

TEST_F(DialogTest, RangeValidatorsFilterTypingAndRefuseOutOfRangeValues)
{
    Grid grid;
    GridDialog dialog(nullptr, grid);
    dialog.size_->SetValidator(new TRangeValidator(1, 400));
    driver.answer([&](DialogTester& t) {
        t.setText(104, "");
        // Typing goes through the validator's character filter, which drops a, b and c. setText
        // bypasses that filter, so "500" can be put in below and is caught at OK instead.
        t.type(104, "a1b2c");
        EXPECT_EQ(t.text(104), "12") << "only the characters of a number can be typed";
        t.setText(104, "500");
        t.press(IDOK);
        EXPECT_TRUE(t.isOpen());
        // One box means that the validator's refusal stopped GridDialog::CanClose before its own
        // "bad size" message.
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].text, gbText(u8"值不在 1 到 400 的范围内。"));
        EXPECT_EQ(boxes.calls()[0].type, UINT(MB_ICONEXCLAMATION));
        EXPECT_EQ(GetFocus(), dialog.size_->GetHandle()) << "the edit takes the focus";

        long value = 0;
        t.setText(104, "300");
        // Transfer moves the number between the edit and a long and returns the size of that long.
        // Reading gives 300; writing 42 changes the edit's text, and the OK that follows carries
        // 42 into the grid.
        EXPECT_EQ(dialog.size_->Transfer(&value, tdGetData), sizeof(long));
        EXPECT_EQ(value, 300);
        value = 42;
        dialog.size_->Transfer(&value, tdSetData);
        EXPECT_EQ(t.text(104), "42");
        t.press(IDOK);
    });
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_EQ(grid.size, 42);

    TRangeValidator range(-5, 5);
    // "1-2" uses permitted characters but is not one number, 6 and -6 are one past the limits, and
    // the row of nines is too large for a long.
    for (const char* text : {"", "-", "+", "1-2", "6", "-6", "99999999999999999999"})
        EXPECT_FALSE(range.IsValid(text)) << text;
    // A plus sign and leading zeros are accepted, so "005" counts as 5.
    for (const char* text : {"-5", "+5", "0", "005"})
        EXPECT_TRUE(range.IsValid(text)) << text;
}

TEST_F(DialogTest, RadioGroupsListsAndCombosBehaveAsAPersonSeesThem)
{
    Grid grid;
    GridDialog dialog(nullptr, grid);
    driver.answer([&](DialogTester& t) {
        // 112 is pressed first so that the later presses in the other group can show that they
        // leave it alone.
        t.press(112);
        t.press(110);
        t.press(111);
        EXPECT_EQ(t.check(110), BST_UNCHECKED) << "the other button of its group";
        EXPECT_EQ(t.check(111), BST_CHECKED);
        EXPECT_EQ(t.check(112), BST_CHECKED) << "a button of another group";

        auto* list = dynamic_cast<TListBox*>(dialog.ChildWithId(120));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->AddString("beta"), 0);
        EXPECT_EQ(list->AddString("alpha"), 1);
        // The list keeps insertion order, as "beta" before "alpha" shows. Inserting at 0 moves
        // beta to 1 and alpha to 2, so the data 77 and the later selection of 2 both concern
        // alpha.
        EXPECT_EQ(list->InsertString(gbText(u8"网格").c_str(), 0), 0);
        list->SetItemData(2, 77);
        list->SetSelIndex(1);
        EXPECT_EQ(dialog.listChanges, 0) << "a program's change notifies nothing";
        // The tester selects as a user would, which sends LBN_SELCHANGE and reaches ListChanged
        // through the response table.
        t.select(120, 2);
        EXPECT_EQ(dialog.listChanges, 1);
        EXPECT_EQ(list->GetSelIndex(), 2);
        EXPECT_EQ(list->GetItemData(2), 77);
        EXPECT_EQ(list->GetString(0), gbText(u8"网格"));
        // The search matches a prefix without regard to case, so "AL" finds "alpha" at 2.
        EXPECT_EQ(list->FindString("AL"), 2);
        EXPECT_EQ(list->DeleteString(9), LB_ERR);

        auto* combo = dynamic_cast<TComboBox*>(dialog.ChildWithId(121));
        ASSERT_NE(combo, nullptr);
        combo->AddString("8");
        combo->AddString("12");
        EXPECT_EQ(combo->GetSelIndex(), CB_ERR) << "a new list has no selection";
        combo->SetSelIndex(1);
        EXPECT_EQ(combo->GetText(), "12");

        // Counted from here because SetupWindow has already written to this edit before the script
        // began.
        const int changes = dialog.sizeChanges;
        t.setText(104, "3");
        EXPECT_EQ(dialog.sizeChanges, changes + 1) << "setting an edit's text is a change";
    });
    dialog.Execute();
}

TEST_F(DialogTest, DialogItemIntegersFollowTheWin32Conversion)
{
    Grid grid;
    GridDialog dialog(nullptr, grid);
    driver.answer([&](DialogTester& t) {
        // The limits depend on the sign flag: 4294967295 fits an unsigned value, 2147483648 is one
        // too large for a signed one, and -2147483648 just fits and comes back as the bits
        // 0x80000000. Spaces around a number are accepted, letters after it are not, and a failed
        // conversion gives 0.
        struct Case {
            const char* text;
            BOOL isSigned;
            BOOL translated;
            UINT value;
        } cases[] = {
            {"12", TRUE, TRUE, 12},           {" 12 ", TRUE, TRUE, 12},      {"-5", TRUE, TRUE, UINT(-5)},
            {"-5", FALSE, FALSE, 0},          {"12a", TRUE, FALSE, 0},       {"", TRUE, FALSE, 0},
            {"4294967295", FALSE, TRUE, ~0u}, {"2147483648", TRUE, FALSE, 0}, {"-2147483648", TRUE, TRUE, 0x80000000u},
        };
        for (const Case& c : cases) {
            t.setText(104, c.text);
            // Starts as neither TRUE nor FALSE, so the comparison also proves that the call wrote
            // the flag.
            BOOL translated = 2;
            EXPECT_EQ(GetDlgItemInt(t.dialog(), 104, &translated, c.isSigned), c.value) << c.text;
            EXPECT_EQ(translated, c.translated) << c.text;
        }
    });
    dialog.Execute();
}

TEST_F(DialogTest, ADialogWithoutAScriptIsCancelledAndOneWithoutATemplateFails)
{
    Grid grid;
    GridDialog dialog(nullptr, grid);
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(dialog.Execute(), IDCANCEL) << "a dialog object runs again";
    TDialog missing(nullptr, 7399);
    EXPECT_EQ(missing.Execute(), -1);
}

// Without a hook, Execute runs its own loop until the dialog ends.
class Presser : public TWindow {
public:
    Presser()
        : TWindow(nullptr)
    {
    }
    // Posts the same WM_COMMAND that a click on OK sends. Posting instead of sending lets this
    // handler return before the dialog starts to close.
    TResult EvPress(WPARAM, LPARAM)
    {
        if (target)
            target->PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return 0;
    }
    TDialog* target = nullptr;
    DECLARE_RESPONSE_TABLE(Presser);
};

DEFINE_RESPONSE_TABLE1(Presser, TWindow)
EV_MESSAGE(WM_USER + 7, EvPress),
END_RESPONSE_TABLE;

// Uses the plain WindowTest fixture, because DialogTest would bring in the driver that answers for
// the dialog. The template therefore has to be registered here.
TEST_F(WindowTest, AModalDialogRunsItsOwnLoopUntilItEnds)
{
    registerGridDialog();
    Grid grid{12, true, true};
    GridDialog dialog(nullptr, grid);
    Presser presser;
    ASSERT_TRUE(presser.Create());
    presser.target = &dialog;
    // The message waits in the queue until Execute() pumps it; EvPress then finds the dialog's
    // window in place and posts OK to it. The 12 that SetupWindow wrote is read back by CanClose,
    // which gives the final size.
    presser.PostMessage(WM_USER + 7); // arrives once the dialog's loop runs
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_EQ(grid.size, 12);
}

TEST_F(DialogTest, TheInputDialogAsksOneLineAndCopiesWhatFits)
{
    // Holds seven bytes and the terminator. In GB2312 the two Chinese characters take four bytes
    // and the space one, so of "12345" only "12" fits.
    char buffer[8] = "old";
    driver.answer([](DialogTester& t) {
        EXPECT_EQ(t.dialog().Title, "Name");
        EXPECT_EQ(t.text(TInputDialog::PromptId), "Actor:");
        EXPECT_EQ(t.text(TInputDialog::EditId), "old");
        t.setText(TInputDialog::EditId, gbText(u8"演员 12345"));
        t.press(IDOK);
    });
    // Queued behind the first script and used by the second Execute(), whose Cancel must leave the
    // buffer as the first run filled it.
    driver.answer([](DialogTester& t) {
        t.setText(TInputDialog::EditId, "x");
        t.press(IDCANCEL);
    });
    TInputDialog ask(nullptr, "Name", "Actor:", buffer, sizeof buffer);
    EXPECT_EQ(ask.Execute(), IDOK);
    EXPECT_EQ(std::string(buffer), gbText(u8"演员 12")) << "seven bytes and the end";
    EXPECT_EQ(ask.Execute(), IDCANCEL);
    EXPECT_EQ(std::string(buffer), gbText(u8"演员 12"));
}

using CommonDialogTest = WindowTest;

TEST_F(CommonDialogTest, FileDialogsConvertFiltersAndAddTheDefaultExtension)
{
    FileDialogDriver files;
    TOpenSaveDialog::TData data(OFN_OVERWRITEPROMPT, nullptr, nullptr, nullptr, "tvd");
    // The filter is a list of text and pattern pairs separated by bars. A text that already names
    // its pattern is kept, "Pictures" gets its patterns added, and "*.*" turns into "*". The
    // GB2312 texts reach the toolkit as UTF-8.
    data.SetFilter((gbText(u8"设计文件 (*.tvd)") + "|*.tvd|Pictures|*.png;*.bmp|" + gbText(u8"所有文件") + " (*.*)|*.*|").c_str());
    // Leaves room for "/tmp/picture.png" with 16 characters but not for the 27 of
    // "/tmp/a/much/longer/name.tvd" further down.
    data.SetMaxPath(24);
    std::strcpy(data.FileName, "designs\\old.tvd");

    // The answer has no extension, so the default "tvd" is added to it.
    files.answer("/tmp/new");
    EXPECT_EQ(TFileSaveDialog(nullptr, data).Execute(), IDOK);
    EXPECT_STREQ(data.FileName, "/tmp/new.tvd");
    ASSERT_EQ(files.calls().size(), 1u);
    const FileDialogCall& call = files.calls()[0];
    EXPECT_TRUE(call.save);
    EXPECT_EQ(call.initialPath, "designs/old.tvd");
    EXPECT_EQ(call.filters, (std::vector<std::string>{utf8Text(u8"设计文件 (*.tvd)"), "Pictures (*.png *.bmp)",
                                                      utf8Text(u8"所有文件 (*)")}));
    EXPECT_EQ(call.defaultExtension, "tvd");

    files.answer("/tmp/picture.png", 2);
    EXPECT_EQ(TFileOpenDialog(nullptr, data).Execute(), IDOK);
    EXPECT_STREQ(data.FileName, "/tmp/picture.png") << "a name with an extension keeps it";
    EXPECT_EQ(data.FilterIndex, 2);

    files.answer("/tmp/a/much/longer/name.tvd");
    EXPECT_EQ(TFileSaveDialog(nullptr, data).Execute(), IDCANCEL);
    EXPECT_EQ(data.Error, FNERR_BUFFERTOOSMALL);
    EXPECT_STREQ(data.FileName, "/tmp/picture.png") << "a choice that does not fit changes nothing";

    files.cancel();
    EXPECT_EQ(TFileOpenDialog(nullptr, data).Execute(), IDCANCEL);
    EXPECT_EQ(TFileOpenDialog(nullptr, data).Execute(), IDCANCEL) << "an empty script cancels";
    EXPECT_STREQ(data.FileName, "/tmp/picture.png");
}

TEST_F(CommonDialogTest, TheColourDialogKeepsTheCustomColoursItIsGiven)
{
    ColourDialogDriver colours;
    COLORREF custom[16] = {};
    custom[3] = RGB(1, 2, 3);
    TChooseColorDialog::TData data;
    data.Color = RGB(10, 20, 30);
    data.CustColors = custom;

    // Stands for the custom colours after the user's edits. OK copies the whole array back through
    // CustColors, so custom[3] becomes 0, while the recorded call still holds the RGB(1, 2, 3)
    // that was passed in.
    std::array<COLORREF, 16> edited{};
    edited[0] = RGB(9, 9, 9);
    colours.answer(RGB(200, 100, 0), edited);
    EXPECT_EQ(TChooseColorDialog(nullptr, data).Execute(), IDOK);
    EXPECT_EQ(data.Color, RGB(200, 100, 0));
    EXPECT_EQ(custom[0], RGB(9, 9, 9));
    EXPECT_EQ(custom[3], 0u);
    ASSERT_EQ(colours.calls().size(), 1u);
    EXPECT_EQ(colours.calls()[0].initial, RGB(10, 20, 30));
    EXPECT_EQ(colours.calls()[0].custom[3], RGB(1, 2, 3));

    colours.cancel();
    EXPECT_EQ(TChooseColorDialog(nullptr, data).Execute(), IDCANCEL);
    EXPECT_EQ(data.Color, RGB(200, 100, 0));
}

} // namespace
