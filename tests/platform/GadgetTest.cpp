/*
 * Drives a bar of button gadgets on a decorated frame, the frame's tooltip texts and a status bar
 * with simulated input, and checks what they show and send. Bar builds the windows, and
 * CommandFrame records the commands its response table routes to it. Buttons start disabled, so a
 * click test first runs the frame's IdleAction(0), which asks the frame's handlers and enablers. A
 * click is then three mouse messages to the bar, and waiting messages are pumped before the
 * recorded commands are read.
 */
#include "WindowTestSupport.h"

#include "platform/owl/Application.h"
#include "platform/owl/GadgetWindow.h"
#include "platform/text/Gb2312.h"
#include "platform/window/InputSimulation.h"
#include "platform/window/Resources.h"

#include <memory>

namespace {

using GadgetTest = WindowTest;

// The table gives the three cases of enabling: 7301 has a handler only, 7302 has a handler and an
// enabler, and 7303, used by the third button, has neither.
class CommandFrame : public TDecoratedFrame {
public:
    CommandFrame()
        : TDecoratedFrame(nullptr, "frame", new TWindow(nullptr), true)
    {
    }
    void onCommand(UINT id) { commands.push_back(id); }
    void enableTwo(TCommandEnabler& enabler) { enabler.Enable(twoEnabled); }
    std::vector<UINT> commands;
    bool twoEnabled = true;

    DECLARE_RESPONSE_TABLE(CommandFrame);
};

DEFINE_RESPONSE_TABLE1(CommandFrame, TDecoratedFrame)
EV_COMMAND_AND_ID(7301, onCommand),
EV_COMMAND_AND_ID(7302, onCommand),
EV_COMMAND_ENABLE(7302, enableTwo),
END_RESPONSE_TABLE;

// Members initialise in declaration order, so the frame exists before the bar that takes it as
// parent. Bar and gadgets are plain pointers that this struct never deletes.
struct Bar {
    std::unique_ptr<CommandFrame> frame = std::make_unique<CommandFrame>();
    TControlBar* bar = new TControlBar(frame.get());
    TButtonGadget* one = new TButtonGadget(7301, 7301);
    TButtonGadget* two = new TButtonGadget(7302, 7302, TButtonGadget::NonExclusive);
    TButtonGadget* three = new TButtonGadget(7303, 7303);
    Bar()
    {
        bar->Insert(*one);
        bar->Insert(*new TSeparatorGadget(6));
        bar->Insert(*two);
        bar->Insert(*three);
        // The gadgets and the bar go in before Create, because the tests read their bounds as soon
        // as the constructor returns.
        frame->Insert(*bar, TDecoratedFrame::Top);
        frame->Create();
    }
    // In the bar's client coordinates, as simulateMouse expects for the bar: bounds starting at
    // (10, 2) give (13, 5).
    TPoint inside(const TGadget& g) const { return TPoint(g.GetBounds().left + 3, g.GetBounds().top + 3); }
    // dx shifts the release point while the button is held, so 0 clicks in place and 40 lets go
    // outside the pressed button.
    void click(const TGadget& g, int dx = 0)
    {
        const TPoint p = inside(g);
        simulateMouse(*bar, WM_LBUTTONDOWN, p.x, p.y);
        simulateMouse(*bar, WM_MOUSEMOVE, p.x + dx, p.y, MK_LBUTTON);
        simulateMouse(*bar, WM_LBUTTONUP, p.x + dx, p.y, MK_LBUTTON);
        PumpWaitingMessages();
    }
};

TEST_F(GadgetTest, GadgetsLieInARowAndTheBarIsAsHighAsTheTallest)
{
    Bar b;
    const TRect one = b.one->GetBounds(), two = b.two->GetBounds(), three = b.three->GetBounds();
    EXPECT_EQ(one.left, b.bar->Margins.left);
    // Only the separator puts space between buttons: if one ends at 30, two starts at 36, and
    // three starts exactly where two ends.
    EXPECT_EQ(two.left, one.right + 6);
    EXPECT_EQ(three.left, two.right);
    EXPECT_EQ(one.Height(), two.Height());
    EXPECT_EQ(b.bar->Attr.H, one.Height() + b.bar->Margins.top + b.bar->Margins.bottom);
    EXPECT_EQ(b.bar->GetClientRect().Height(), b.bar->Attr.H);
}

TEST_F(GadgetTest, IdlePassEnablesButtonsByTheFramesRoute)
{
    Bar b;
    EXPECT_FALSE(b.one->GetEnabled());
    b.frame->IdleAction(0);
    EXPECT_TRUE(b.one->GetEnabled()) << "a handler exists";
    EXPECT_TRUE(b.two->GetEnabled());
    EXPECT_FALSE(b.three->GetEnabled()) << "no handler";
    // The flag is read only when the enabler runs. A pass with count 1 does not ask again, so the
    // button keeps its old state until the next pass with count 0.
    b.frame->twoEnabled = false;
    b.frame->IdleAction(1);
    EXPECT_TRUE(b.two->GetEnabled()) << "one pass per idle time";
    b.frame->IdleAction(0);
    EXPECT_FALSE(b.two->GetEnabled());
}

TEST_F(GadgetTest, AClickEndingOnAnEnabledButtonSendsItsCommandToTheFrame)
{
    Bar b;
    b.frame->IdleAction(0);
    b.click(*b.one);
    EXPECT_EQ(b.frame->commands, std::vector<UINT>{7301});
    b.click(*b.one, 40); // released elsewhere: no click
    b.click(*b.three);   // disabled
    EXPECT_EQ(b.frame->commands, std::vector<UINT>{7301});
    EXPECT_EQ(b.two->GetButtonState(), TButtonGadget::Up);
    b.click(*b.two);
    EXPECT_EQ(b.two->GetButtonState(), TButtonGadget::Down) << "a toggle";
    EXPECT_EQ(b.frame->commands, (std::vector<UINT>{7301, 7302}));
    EXPECT_EQ(b.bar->GetCapturedGadget(), nullptr);
}

TEST_F(GadgetTest, TheMouseEntersAndLeavesGadgets)
{
    Bar b;
    simulateMouse(*b.bar, WM_MOUSEMOVE, b.inside(*b.one).x, b.inside(*b.one).y);
    EXPECT_TRUE(b.one->IsMouseInside());
    simulateMouse(*b.bar, WM_MOUSEMOVE, b.inside(*b.two).x, b.inside(*b.two).y);
    EXPECT_FALSE(b.one->IsMouseInside());
    EXPECT_TRUE(b.two->IsMouseInside());
    // Moving onto another gadget ends the stay in the first, but leaving the bar brings no further
    // move, so this message has to clear the last one.
    b.bar->SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(b.two->IsMouseInside());
}

TEST_F(GadgetTest, ToolTipTextsComeFromTheMenuOrTheStringsSecondLine)
{
    registerMenuResource(7300, {{0, "&Tools", MF_POPUP,
                                 {{7301, "&Open...\tCtrl+O", MF_STRING},
                                  {7302, "Line\bright", MF_STRING},
                                  {7304, gbText(u8"很长的菜单项文字很长的菜单项文字很长的菜单项文字很长的菜单项文字"), MF_STRING},
                                  {7305, "a" + gbText(u8"很长的菜单项文字很长的菜单项文字很长的菜单项文字很长的菜单项文字"), MF_STRING}}}});
    registerStringResource(7306, "Hint only\nThe tip");
    registerStringResource(7307, "Hint without a tip");
    Bar b;
    ASSERT_TRUE(b.frame->AssignMenu(7300));
    // These characters take two bytes each, so 50 bytes hold 25 of them. After the one-byte "a"
    // only 24 fit, since a 25th would end at byte 51.
    const std::string wide = gbText(u8"很长的菜单项文字很长的菜单项文字很长的菜单项文字很长的菜单项文字");
    struct Case {
        UINT id;
        std::string tip;
    } cases[] = {
        {7301, "Open"},
        {7302, "Line"},
        {7304, wide.substr(0, 50)},
        {7305, "a" + wide.substr(0, 48)}, // 49 bytes: the next character would not fit
        {7306, "The tip"},
        {7307, ""},
        {7399, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(b.frame->GetTooltipText(c.id), c.tip) << c.id;

    // A tool asks through WM_NOTIFY with its client point; the frame's enabler route
    // decides the text (this frame sets none).
    NMTTDISPINFOA info;
    info.hdr.code = TTN_NEEDTEXTA;
    info.lParam = pointLParam(b.inside(*b.one).x, b.inside(*b.one).y);
    b.bar->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    // Empty although GetTooltipText gives "Open" for the same id: this path does not fall back on
    // the menu text.
    EXPECT_STREQ(info.lpszText, "");
}

TEST_F(GadgetTest, AStatusBarShowsTheMenuHintsAndTheToggledModes)
{
    registerStringResource(7301, "Opens a design");
    CommandFrame frame;
    auto* status = new TStatusBar(&frame, TGadget::Recessed, TStatusBar::CapsLock | TStatusBar::NumLock);
    frame.Insert(*status, TDecoratedFrame::Bottom);
    ASSERT_TRUE(frame.Create());
    frame.menuHover(7301);
    EXPECT_EQ(status->GetText(), "Opens a design");
    frame.menuHover(7399);
    EXPECT_EQ(status->GetText(), "");
    // Sets a hint again so that closing the menu has something to clear.
    frame.menuHover(7301);
    frame.menuLoop(true);
    frame.menuLoop(false);
    EXPECT_EQ(status->GetText(), "") << "a closed menu leaves no hint";
    EXPECT_EQ(status->IndicatorGadget(TStatusBar::ScrollLock), nullptr);

    // Press and release leave the toggle on, and the indicator follows the toggle, not the held
    // key. The bar reads it in its idle pass.
    setKeyState(VK_CAPITAL, true);
    setKeyState(VK_CAPITAL, false);
    status->IdleAction(0);
    EXPECT_EQ(status->IndicatorGadget(TStatusBar::CapsLock)->GetText(), "CAPS");
    EXPECT_EQ(status->IndicatorGadget(TStatusBar::NumLock)->GetText(), "");
    resetKeyStates();
    status->IdleAction(0);
    EXPECT_EQ(status->IndicatorGadget(TStatusBar::CapsLock)->GetText(), "");
    EXPECT_GT(status->MessageGadget()->GetBounds().Width(), status->IndicatorGadget(TStatusBar::CapsLock)->GetBounds().Width());
}

} // namespace
