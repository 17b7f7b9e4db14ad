// The grid options dialog answered through the dialog test hook.

#include "SlateWindowSupport.h"

#include "platform/owl/Dialog.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "slate/host/GridOptionsDlg.h"
#include "slate/host/OwlWindowServices.h"
#include "slate/host/SlateCommands.h"

#include <string>

namespace {

// Every test starts from a 10 x 10 grid that is visible with snap off. Tests for refusal and
// cancelling rely on these values to show that nothing was written.
class GridOptions : public SlateWindowTest {
protected:
    void SetUp() override
    {
        SlateWindowTest::SetUp();
        slate = &open(&core); // the base core's set-up clears the grid
        core.setGridSize({10, 10});
        core.setGridVisible(true);
        core.setSnap(false);
    }
    SIZE grid()
    {
        SIZE size;
        core.getGridSize(size);
        return size;
    }

    HostedCore core;
    KrOwlSlate* slate = nullptr;
};

TEST_F(GridOptions, TheCommandOpensTheDialogWithTheCoresGrid)
{
    DialogDriver driver;
    std::string shown;
    // 9 is no button state, so if the callback never ran, the checks below would fail instead of
    // passing by chance.
    UINT visible = 9, snap = 9;
    // The callback has to be registered before the command is sent: SendMessage returns only when
    // the command has been handled, and the dialog is open during that call. The captured locals
    // are filled by then.
    driver.answer([&](DialogTester& dialog) {
        shown = dialog.text(GridOptionsDlg::SizeId);
        visible = dialog.check(GridOptionsDlg::VisibleId);
        snap = dialog.check(GridOptionsDlg::SnapId);
    });
    SendMessage(*slate, WM_COMMAND, CM_GRIDOPTIONS, 0);
    ASSERT_EQ(driver.runs().size(), 1u);
    EXPECT_EQ(driver.runs()[0].resourceId, 1079);
    EXPECT_EQ(driver.runs()[0].caption, gbText(u8"网格选项"));
    EXPECT_EQ(shown, "10");
    EXPECT_EQ(visible, UINT(BST_CHECKED));
    EXPECT_EQ(snap, UINT(BST_UNCHECKED));
}

TEST_F(GridOptions, ASizeFromOneTo400IsTakenWithTheChecks)
{
    // One number sets both directions, so 25 gives a 25 x 25 grid. The grid was visible already;
    // the size and the snap flag are the values that really change here.
    DialogDriver driver;
    driver.answer([](DialogTester& dialog) {
        dialog.setText(GridOptionsDlg::SizeId, "25");
        dialog.setCheck(GridOptionsDlg::VisibleId, BST_CHECKED);
        dialog.setCheck(GridOptionsDlg::SnapId, BST_CHECKED);
        dialog.press(IDOK);
    });
    SendMessage(*slate, WM_COMMAND, CM_GRIDOPTIONS, 0);
    EXPECT_EQ(driver.runs().at(0).result, IDOK);
    EXPECT_EQ(grid(), (SIZE{25, 25}));
    EXPECT_TRUE(core.isGridVisible());
    EXPECT_TRUE(core.isSnapOn());
}

TEST_F(GridOptions, AnythingElseIsRefusedAndChangesNothing)
{
    // 0 and 401 lie just outside the two ends of the permitted range, so an error of one in either
    // limit would show.
    for (const char* entry : {"0", "401", "abc", "-5", ""}) {
        // A new recorder and driver for each entry keep the counts separate, so exactly one box
        // can be demanded every time.
        MessageBoxRecorder boxes;
        DialogDriver driver;
        bool stayedOpen = false;
        driver.answer([&](DialogTester& dialog) {
            dialog.setText(GridOptionsDlg::SizeId, entry);
            // Both boxes are set to the opposite of the core's state. If the checks were applied
            // before the size was validated, the visible and snap expectations below would fail.
            dialog.setCheck(GridOptionsDlg::VisibleId, BST_UNCHECKED);
            dialog.setCheck(GridOptionsDlg::SnapId, BST_CHECKED);
            dialog.press(IDOK);
            // This has to be read inside the callback, right after OK: a refused entry must leave
            // the dialog open for another try.
            stayedOpen = dialog.isOpen();
        });
        SendMessage(*slate, WM_COMMAND, CM_GRIDOPTIONS, 0);
        EXPECT_TRUE(stayedOpen) << entry;
        ASSERT_EQ(boxes.calls().size(), 1u) << entry;
        EXPECT_EQ(boxes.calls()[0].utf8Text(), "输入的网格大小值非法。请输入一个在 1-400 之间的值。");
        EXPECT_EQ(boxes.calls()[0].utf8Caption(), "无效的网格大小");
        EXPECT_EQ(boxes.calls()[0].type, UINT(MB_ICONEXCLAMATION));
        EXPECT_EQ(grid(), (SIZE{10, 10})) << entry;
        EXPECT_TRUE(core.isGridVisible()) << entry;
        EXPECT_FALSE(core.isSnapOn()) << entry;
    }
}

TEST_F(GridOptions, CancelChangesNothing)
{
    // 50 would be a valid size, so only the cancelling can keep the grid at 10.
    DialogDriver driver;
    driver.answer([](DialogTester& dialog) {
        dialog.setText(GridOptionsDlg::SizeId, "50");
        dialog.setCheck(GridOptionsDlg::SnapId, BST_CHECKED);
        dialog.press(IDCANCEL);
    });
    SendMessage(*slate, WM_COMMAND, CM_GRIDOPTIONS, 0);
    EXPECT_EQ(driver.runs().at(0).result, IDCANCEL);
    EXPECT_EQ(grid(), (SIZE{10, 10}));
    EXPECT_FALSE(core.isSnapOn());
}

TEST_F(GridOptions, ACoreDeletedWhileTheDialogIsOpenIsNotTouched)
{
    // The core lives on the heap so that it can be deleted in mid-dialog. The frame opened by
    // SetUp is closed first, and from here on the test uses window and not the fixture's slate.
    auto* doomed = new HostedCore;
    closeFrame();
    KrOwlSlate& window = open(doomed);
    DialogDriver driver;
    driver.answer([&](DialogTester& dialog) {
        // The core goes away while showGridOptions is still running with a pointer to it. The OK
        // that follows carries a valid size, so the code after the dialog must find out that the
        // core is gone before it stores anything.
        delete doomed;
        dialog.setText(GridOptionsDlg::SizeId, "25");
        dialog.press(IDOK);
    });
    window.getServices()->showGridOptions(doomed);
    EXPECT_EQ(driver.runs().at(0).result, IDOK);
    // Deleting the core must also detach it from its window, which outlives it here.
    EXPECT_EQ(window.getCore(), nullptr);
}

} // namespace
