/*
 * Tests the Win32-style services that need no real window: registered names, the clipboard, popup
 * menus and cursors. Window handles are plain numbers used for identity, and the outside world is
 * replaced by an in-process clipboard, a recorder that picks menu items, and a hook that catches
 * cursor changes. State persists between calls, so the order of steps inside a test matters: a
 * clipboard must be open before it is read, and menu choices must be queued before a menu is
 * tracked.
 */
#include "platform/gdi/Gdi.h"
#include "platform/win32/Clipboard.h"
#include "platform/win32/Cursor.h"
#include "platform/win32/Menu.h"
#include "platform/win32/Messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The number becomes the handle and no window stands behind it, so it suits calls that merely
// store or compare handles.
HWND fakeWindow(std::uintptr_t n) { return reinterpret_cast<HWND>(n); }

TEST(RegisteredNames, OneNumberPerNameSharedByMessagesAndClipboardFormats)
{
    // Registered numbers start at 0xC000, above the fixed message range. Letter case does not
    // matter, and both registration functions draw on one table, so a name gets the same number
    // from either.
    const UINT drag = RegisterWindowMessage("QDX_DragCanAccept");
    EXPECT_GE(drag, 0xC000u);
    EXPECT_EQ(RegisterWindowMessage("qdx_dragcanaccept"), drag);
    EXPECT_NE(RegisterWindowMessage("QDX_DragDrop"), drag);
    EXPECT_EQ(RegisterClipboardFormat("QDX_DragCanAccept"), drag);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
}

// The block is returned unlocked, as the clipboard expects. Once SetClipboardData succeeds the
// clipboard owns it, and the caller must not free it.
HGLOBAL blockWith(const std::string& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

// Reads as many bytes as GlobalSize reports, with no search for a terminating zero. Comparing with
// "abc" therefore needs a reported size of exactly 3.
std::string bytesIn(HANDLE block)
{
    auto* global = static_cast<HGLOBAL>(block);
    std::string bytes(static_cast<const char*>(GlobalLock(global)), GlobalSize(global));
    GlobalUnlock(global);
    return bytes;
}

TEST(Clipboard, HoldsFormatsUntilEmptiedAndIsOpenToOneWindowAtATime)
{
    useInProcessClipboard();
    const UINT format = RegisterClipboardFormat("Test Object");
    ASSERT_TRUE(OpenClipboard(fakeWindow(1)));
    EXPECT_FALSE(OpenClipboard(fakeWindow(2)));
    // Emptying makes the window that opened the clipboard its owner, which is why window 1 is
    // still the owner after closing.
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_NE(SetClipboardData(format, blockWith("abc")), nullptr);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GetClipboardOwner(), fakeWindow(1));
    EXPECT_TRUE(IsClipboardFormatAvailable(format));
    EXPECT_EQ(GetClipboardData(format), nullptr); // closed

    ASSERT_TRUE(OpenClipboard(fakeWindow(2)));
    EXPECT_EQ(bytesIn(GetClipboardData(format)), "abc");
    EmptyClipboard();
    // The explicit length 2 keeps the terminating zero that CF_TEXT data carries; without it the
    // string would stop after "x".
    SetClipboardData(CF_TEXT, blockWith(std::string("x\0", 2)));
    CloseClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(format));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(SetClipboardData(format, blockWith("late")), nullptr);
}

TEST(PopupMenus, TrackingAnswersOrDeliversTheChosenCommand)
{
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    int data = 0;
    AppendMenu(menu, MF_STRING, 23001, "one");
    AppendMenu(menu, MF_SEPARATOR, 0, "-");
    // For an owner-drawn item the last argument is not text but the item's data pointer, which
    // must come back unchanged in dwItemData.
    AppendMenu(sub, MF_OWNERDRAW, 23002, reinterpret_cast<const char*>(&data));
    // With MF_POPUP the id argument carries the submenu's handle instead of a command number.
    EXPECT_TRUE(AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "more"));
    EXPECT_FALSE(AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "again")); // one parent only
    EXPECT_EQ(GetMenuItemCount(menu), 3);
    EXPECT_EQ(GetMenuItemID(menu, 0), 23001u);
    EXPECT_EQ(GetSubMenu(menu, 2), sub);
    MENUITEMINFOA info;
    info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_ID;
    ASSERT_TRUE(GetMenuItemInfoA(sub, 0, TRUE, &info));
    EXPECT_EQ(info.fType, UINT(MF_OWNERDRAW));
    EXPECT_EQ(info.dwItemData, reinterpret_cast<ULONG_PTR>(&data));
    EXPECT_EQ(info.wID, 23002u);

    PopupMenuRecorder recorder;
    // Choices are used up in order, one per tracking call: 23002 answers the first, 23001 the
    // second, and the third finds none left. 23002 sits in the submenu, so choices reach nested
    // items too.
    recorder.choose(23002);
    recorder.choose(23001);
    // TPM_RETURNCMD makes the chosen id the return value and delivers nothing to the owner; the
    // next call, without that flag, does the reverse.
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 5, 6, 0, fakeWindow(9), nullptr), 23002);
    EXPECT_TRUE(recorder.delivered().empty());
    EXPECT_TRUE(TrackPopupMenu(menu, TPM_RIGHTBUTTON, 7, 8, 0, fakeWindow(9), nullptr));
    ASSERT_EQ(recorder.delivered().size(), 1u);
    EXPECT_EQ(recorder.delivered()[0].owner, fakeWindow(9));
    EXPECT_EQ(recorder.delivered()[0].command, 23001u);
    EXPECT_FALSE(TrackPopupMenu(menu, 0, 0, 0, 0, fakeWindow(9), nullptr)); // nothing chosen
    // The call without a choice is recorded as well, which makes three. Labels list the top level
    // alone, so the submenu appears as "more" without its item.
    ASSERT_EQ(recorder.shown().size(), 3u);
    EXPECT_EQ(recorder.shown()[1].request.x, 7);
    EXPECT_EQ(recorder.shown()[1].labels, (std::vector<std::string>{"one", "-", "more"}));

    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(sub)); // submenus go with their menu
}

TEST(Cursors, SystemAndResourceCursorsWithTheirHotSpots)
{
    EXPECT_EQ(LoadCursor(nullptr, IDC_SIZEWE), LoadCursor(nullptr, IDC_SIZEWE));
    EXPECT_NE(LoadCursor(nullptr, IDC_SIZEWE), nullptr);
    EXPECT_EQ(LoadCursor(nullptr, 30003), nullptr); // resources are the program's
    EXPECT_EQ(LoadCursor(programInstance(), 12345), nullptr);
    // Each row gives a cursor resource and the hot spot expected for it; 30000, for instance, must
    // point at x 20, y 16.
    const struct {
        UINT id;
        DWORD x, y;
    } resources[] = {{30003, 0, 0}, {30000, 20, 16}, {30001, 11, 16}};
    for (const auto& c : resources) {
        HCURSOR cursor = LoadCursor(programInstance(), c.id);
        ASSERT_NE(cursor, nullptr) << c.id;
        ICONINFO info;
        ASSERT_TRUE(GetIconInfo(cursor, &info));
        EXPECT_EQ(info.xHotspot, c.x) << c.id;
        EXPECT_EQ(info.yHotspot, c.y) << c.id;
        ASSERT_NE(info.hbmMask, nullptr);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, info.hbmMask);
        // The hot spot is drawn (AND mask black there); the far corner shows the screen.
        EXPECT_EQ(GetPixel(dc, int(c.x), int(c.y)), RGB(0, 0, 0)) << c.id;
        EXPECT_EQ(GetPixel(dc, 31, 31), RGB(255, 255, 255)) << c.id;
        // The mask is taken out of the device context before deletion, because a bitmap cannot be
        // deleted while it is selected. GetIconInfo hands out bitmaps that the caller has to
        // delete.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(info.hbmMask);
    }
    std::vector<HCURSOR> applied;
    // The hook holds a reference to the local list, so the previous hook must be put back before
    // this test returns.
    CursorHook previous = setCursorHook([&](HCURSOR cursor) { applied.push_back(cursor); });
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    SetCursor(arrow);
    EXPECT_EQ(GetCursor(), arrow);
    EXPECT_EQ(applied, std::vector<HCURSOR>{arrow});
    setCursorHook(previous);
}

} // namespace
