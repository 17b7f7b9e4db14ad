// The timeline core: its extent, its painting, the menu on empty space, the time input
// and its scrolling.

#include "SequencerTestSupport.h"

#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "platform/app/GuiApplication.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/InputDialog.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "platform/window/Messaging.h"
#include "support/MemoryStreams.h"
#include "support/StreamRoundTrip.h"

namespace {

// A second is drawn as two columns: secondLine at its exact x and shadowLine one pixel to the
// left. All else below the bars is background.
constexpr COLORREF background = RGB(180, 180, 200);
constexpr COLORREF shadowLine = RGB(150, 150, 170);
constexpr COLORREF secondLine = RGB(200, 200, 240);

using Timeline = TimelineFixture;

TEST_F(Timeline, ItsExtentIsTheScenesLengthWideAndReachesTheLastRow)
{
    RectangleActor* actor = placeActor();
    show(animate(actor, 1000, 2000), 0);
    show(animate(actor, 3000, 4000, PropertyKinds::Rotation), 2);
    SIZE extent;
    core.getExtent(extent);
    // The width follows the scene and not the bars: 10000 ms at 80 pixels a second is 800. The
    // height is the lower edge of row 2, 3 times 20.
    EXPECT_EQ(extent.cx, 800);
    EXPECT_EQ(extent.cy, 60);
    RECT bounds{0, 0, 0, 0};
    core.getIconsBounds(bounds);
    EXPECT_EQ(bounds, (RECT{0, 0, 800, 60}));

    // Beyond the cap the width stops growing: 600 seconds times 80 is 48000, where 700 would give
    // 56000.
    scene()->setDuration(700000);
    core.getExtent(extent);
    EXPECT_EQ(extent.cx, 48000) << "capped at 600000 ms";

    core.clearAll();
    // Without a scene a small fixed extent is reported, while the end time still answers 10000, so
    // callers need no case of their own.
    manager.attachStage(nullptr, nullptr);
    core.getExtent(extent);
    EXPECT_EQ(extent.cx, 200);
    EXPECT_EQ(extent.cy, 10);
    EXPECT_EQ(core.sceneEndTime(), 10000);
}

TEST_F(Timeline, SecondLinesEndAtTheScenesEndAndStartRightOfTheView)
{
    // The last line is then at 5000 ms, x 400. The samples at 479 and 480 are where 6000 ms would
    // have been drawn.
    scene()->setDuration(5000);
    const RECT clip{0, 0, 800, 200};
    core.paintContents(services.dc(), false, clip);
    const struct {
        int x;
        COLORREF colour;
    } unscrolled[] = {
        {0, background},    {78, background}, {79, shadowLine}, {80, secondLine}, {81, background},
        {399, shadowLine},  {400, secondLine}, {401, background}, {479, background}, {480, background},
    };
    for (const auto& p : unscrolled)
        EXPECT_EQ(services.devicePixel(p.x, 150), p.colour) << p.x;

    // Scrolled to exactly 2000 ms: the line of 2000 ms is at the left edge and not drawn.
    services.dc().SetViewportOrg({-160, 0});
    // The clip is in logical pixels, so it starts at 160 as the view does, while the samples below
    // are device pixels: 3000 ms is 240 - 160, so 80.
    core.paintContents(services.dc(), false, RECT{160, 0, 960, 200});
    EXPECT_EQ(services.devicePixel(0, 150), background);
    EXPECT_EQ(services.devicePixel(79, 150), shadowLine) << "3000 ms";
    EXPECT_EQ(services.devicePixel(80, 150), secondLine);
    EXPECT_EQ(services.devicePixel(240, 150), secondLine) << "5000 ms";
    EXPECT_EQ(services.devicePixel(320, 150), background) << "past the end";
}

TEST_F(Timeline, AnActionChosenOnEmptySpaceStartsWhereTheMenuWasOpened)
{
    host.eventCode = 2;
    services.dc().SetViewportOrg({-160, 0});
    PopupMenuRecorder menus;
    menus.choose(23002);
    // Given in device pixels. With the view scrolled by 160 it is logical x 200, and 200 / 80
    // seconds is 2500 ms.
    POINT p{40, 30};
    core.EvRButtonDown(MK_RBUTTON, p);
    ASSERT_EQ(menus.shown().size(), 1u);
    EXPECT_EQ(utf8FromGb2312(menus.shown()[0].labels.front()), "设置轨迹");
    ASSERT_EQ(menus.delivered().size(), 1u);
    // The command carries no position, so the start time must have been remembered from the right
    // click.
    core.menuCommand(int(menus.delivered()[0].command));
    EXPECT_EQ(host.added, (std::vector<FakeHost::Added>{{23002, 2, 2500}})) << "logical x 200";
}

TEST_F(Timeline, SettingTheOriginScrollsToItAndKeepsTheVerticalPosition)
{
    services.scroller = true;
    services.dc().SetViewportOrg({0, -40});
    const int repaints = services.invalidatedAll;
    // 2010 ms is 160.8 pixels. The pixel origin drops the fraction while the time is kept as
    // given, so neither can be derived from the other afterwards.
    core.setOrigin(2010);
    EXPECT_EQ(core.originTime(), 2010);
    EXPECT_EQ(core.originPixels(), 160);
    ASSERT_EQ(services.scrolls.size(), 1u);
    // The vertical part repeats the 40 pixels the view was already scrolled by, or setting a time
    // would throw the user back to the top row.
    EXPECT_EQ(services.scrolls[0], (POINT{160, 40}));
    EXPECT_GT(services.invalidatedAll, repaints);
}

TEST_F(Timeline, TheStreamFormKeepsTheIconsAndTheOrigin)
{
    show(animate(placeActor(), 1000, 2000));
    core.setOrigin(3000);
    Bytes bytes;
    {
        // The inner scope destroys the writer before its bytes are read.
        ObjOutputStream out(new MemoryOutputStream(bytes), SlateClipboardMagic, versionsFor(SlateClipboardMagic));
        core.write(out);
    }
    ScriptSlateCore copy;
    ObjInputStream in(new MemoryInputStream(bytes), SlateClipboardMagic, DesignVersionKey);
    in.check();
    copy.read(in);
    EXPECT_EQ(copy.originPixels(), 240);
    EXPECT_EQ(copy.originTime(), 3000);
    ASSERT_EQ(copy.icons().size(), 1u);
    EXPECT_EQ(boundsOf(copy.icons()[0]), (RECT{80, 0, 160, 20}));
    // The icon must point to the core that read it, not to the one it was written from.
    EXPECT_EQ(copy.icons()[0]->getSlateCore(), &copy);
}

class TimeInput : public TimelineFixture {
protected:
    // The input dialog is a real window and needs a running application object.
    void SetUp() override { ASSERT_TRUE(ensureWidgetApplication()); }
    // Handles messages the closed dialogs may have left in the queue, so the next test does not
    // receive them.
    void TearDown() override { PumpWaitingMessages(); }
    void doubleClick(int x, int y)
    {
        POINT p{x, y};
        core.EvLButtonDblClk(MK_LBUTTON, p);
    }
    DialogDriver dialogs;
    MessageBoxRecorder boxes;
};

TEST_F(TimeInput, TheTopBandAsksForTheTimeEvenOverABarAndScrolled)
{
    // Covers the whole width and y 0 to 20, so the clicks below all land on a bar, and the band
    // must win over it.
    show(animate(placeActor(), 0, 10000));
    services.dc().SetViewportOrg({-400, 0});
    manager.setCurrentTime(1234);
    manager.times.clear();
    dialogs.answer([](DialogTester& t) {
        EXPECT_EQ(utf8FromGb2312(t.dialog().Title), "设置当前时间");
        EXPECT_EQ(utf8FromGb2312(t.text(TInputDialog::PromptId)), "输入以毫秒为单位的时间");
        EXPECT_EQ(t.text(TInputDialog::EditId), "1234");
        // One more than the scene's 10000 ms. The validator keeps the dialog open, so the same run
        // can go on to a valid time.
        t.setText(TInputDialog::EditId, "10001");
        t.press(IDOK);
        EXPECT_TRUE(t.isOpen()) << "past the scene's end";
        t.setText(TInputDialog::EditId, "2500");
        t.press(IDOK);
    });
    doubleClick(300, 15);
    EXPECT_EQ(dialogs.runs().size(), 1u);
    EXPECT_EQ(boxes.calls().size(), 1u) << "the validator's refusal";
    // A single entry, so the refused 10001 never reached the manager.
    EXPECT_EQ(manager.times, std::vector<std::int32_t>{2500});
    EXPECT_EQ(manager.getCurrentTime(), 2500);

    // The band covers y 0 to 15; this is the first row of pixels below it.
    doubleClick(300, 16);
    EXPECT_EQ(dialogs.runs().size(), 1u) << "below the band";
    doubleClick(300, 0); // cancelled: no script
    EXPECT_EQ(dialogs.runs().size(), 2u);
    EXPECT_EQ(manager.times, std::vector<std::int32_t>{2500});
}

} // namespace
