// Image icons: the frame, the resource image one pixel in when framed, presses, and
// the icons of the program's resources.

#include "SlateWindowSupport.h"

#include "platform/gdi/Dc.h"
#include "platform/win32/SysColors.h"
#include "platform/window/Icons.h"
#include "slate/icons/ImageIcon.h"

#include <vector>

namespace {

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF red = RGB(255, 0, 0);

// The icon resource drawn alone at 32 x 32 over a colour.
std::vector<COLORREF> iconPixels(UINT id, COLORREF under)
{
    // The drawing happens in memory, so the result depends on no window and serves as the
    // reference for what a slate shows on screen.
    TMemoryDC dc;
    HBITMAP bitmap = CreateCompatibleBitmap(dc, ICON_SIDE, ICON_SIDE);
    HGDIOBJ old = dc.SelectObject(bitmap);
    HBRUSH brush = CreateSolidBrush(under);
    // The ground is filled first, because the transparent parts of the icon let it show through.
    // Callers choose a colour that they can tell from the image.
    dc.FillRect({0, 0, ICON_SIDE, ICON_SIDE}, brush);
    DrawIcon(dc, 0, 0, LoadIcon(programInstance(), id));
    std::vector<COLORREF> pixels;
    for (int y = 0; y < ICON_SIDE; ++y)
        for (int x = 0; x < ICON_SIDE; ++x)
            pixels.push_back(dc.GetPixel(x, y));
    // A bitmap can't be deleted properly while it is selected in a device context, so the old one
    // is put back first.
    dc.SelectObject(old);
    DeleteObject(bitmap);
    DeleteObject(brush);
    return pixels;
}

std::vector<COLORREF> clientPixels(HWND window, POINT at)
{
    // Pixels are read row by row, as in iconPixels, so the two vectors can be compared directly.
    std::vector<COLORREF> pixels;
    for (int y = 0; y < ICON_SIDE; ++y)
        for (int x = 0; x < ICON_SIDE; ++x)
            pixels.push_back(clientPixel(window, at.x + x, at.y + y));
    return pixels;
}

// Counts calls of the press hook, so that a test can tell which releases reach it.
class PressCounter : public ImageIcon {
public:
    PressCounter(KrSlateCore* core, const RECT& bounds)
        : ImageIcon(core, bounds, nullptr, ImageFrameRaised)
    {
    }
    void onPress() override { ++presses; }
    int presses = 0;
};

using ImageIcons = SlateWindowTest;

TEST_F(ImageIcons, TheProgramsIconsShareIdsWithItsCursorsAndAreTransparentAroundTheImage)
{
    // Icons and cursors are separate resource types, so one number can name one of each without a
    // clash.
    for (UINT id : {30000u, 30001u}) {
        ASSERT_NE(LoadIcon(programInstance(), id), nullptr) << id;
        EXPECT_NE(LoadCursor(programInstance(), id), nullptr) << id;
        const std::vector<COLORREF> pixels = iconPixels(id, red);
        EXPECT_EQ(pixels.front(), red) << id << ": a transparent corner";
        // Any pixel that isn't red was painted by the icon. Asking for more than 150 of the 32 x
        // 32 = 1024 pixels rules out an image that is nearly empty.
        EXPECT_GT(std::count_if(pixels.begin(), pixels.end(), [](COLORREF c) { return c != red; }), 150) << id;
    }
    EXPECT_NE(iconPixels(30000, white), iconPixels(30001, white));
}

TEST_F(ImageIcons, TheImageSitsAtTheCornerOrOnePixelInsideTheFrame)
{
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    struct Case {
        std::int32_t frame;
        COLORREF topLeft, bottomRight;
    };
    // The entries for no frame are placeholders that are never compared, since the corner checks
    // are skipped there. 7 matches none of the named frame styles, and such a value is expected to
    // give a plain black frame.
    const Case cases[] = {
        {ImageFrameNone, CLR_INVALID, CLR_INVALID},
        {ImageFrameSunken, shadow, white},
        {ImageFrameRaised, white, shadow},
        {7, black, black},
    };
    const std::vector<COLORREF> image = iconPixels(30000, white);
    const std::vector<COLORREF> blank(image.size(), white);
    for (const Case& c : cases) {
        // The id -1 stands for no image: the area inside the frame must then keep the white
        // background.
        for (std::int32_t id : {30000, -1}) {
            HostedCore core;
            core.setBackgroundColour(white);
            auto& slate = open(&core);
            // The bounds are 34 x 34, which is the 32-pixel image plus one pixel of frame on each
            // side.
            const RECT bounds{10, 10, 44, 44};
            core.addIcon(new ResourceImageIcon(&core, bounds, id, nullptr, c.frame), false);
            // The slate paints when its waiting messages are handled, so no pixel may be read
            // before this.
            PumpWaitingMessages();
            const int inset = c.frame == ImageFrameNone ? 0 : 1;
            EXPECT_EQ(clientPixels(slate, {10 + inset, 10 + inset}), id < 0 ? blank : image) << c.frame << " " << id;
            if (c.frame != ImageFrameNone) {
                EXPECT_EQ(clientPixel(slate, 10, 10), c.topLeft) << c.frame;
                // The right and bottom bounds are exclusive, so the last pixel of the frame is at
                // 44 - 1 = 43.
                EXPECT_EQ(clientPixel(slate, 43, 43), c.bottomRight) << c.frame;
            }
            // The window is closed while the core still exists; the core goes out of scope at the
            // end of this pass.
            closeFrame();
        }
    }
}

TEST_F(ImageIcons, APressIsNeverASelectionOrAMoveAndTheReleaseCallsTheHook)
{
    HostedCore core;
    auto& slate = open(&core);
    TestIcon* other = add(core, {100, 10, 140, 50});
    auto* button = new PressCounter(&core, {10, 10, 40, 40});
    core.addIcon(button, false);

    // The drag starts on the button and covers 10 pixels each way, which would shift an icon that
    // could be moved.
    sendMouse(slate, WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
    sendMouse(slate, WM_MOUSEMOVE, 30, 30, MK_LBUTTON);
    sendMouse(slate, WM_LBUTTONUP, 30, 30);
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(boundsOf(button), (RECT{10, 10, 40, 40})) << "not moved";

    // The release goes to the icon that holds the mouse (a row passes it on the same way).
    core.setMouseOwner(button);
    sendMouse(slate, WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
    sendMouse(slate, WM_LBUTTONUP, 20, 20);
    core.releaseMouseOwner();
    // The count covers the earlier press too. It is 1, so the release without a mouse owner did
    // not call the hook.
    EXPECT_EQ(button->presses, 1);

    // A band around both selects only the other icon.
    sendMouse(slate, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    sendMouse(slate, WM_MOUSEMOVE, 100, 100, MK_LBUTTON);
    sendMouse(slate, WM_MOUSEMOVE, 160, 70, MK_LBUTTON);
    sendMouse(slate, WM_LBUTTONUP, 160, 70);
    EXPECT_EQ(core.selection().selected(), std::vector<Icon*>{other});
}

} // namespace
