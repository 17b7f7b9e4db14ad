// The timeline's script icons: geometry, following the script, drags and their limits,
// drawing, labels, the context menu, editing, and the stream form.

#include "SequencerTestSupport.h"

#include "framework/streams/ObjInputStream.h"
#include "framework/streams/StreamKinds.h"
#include "model/actors/TextActor.h"
#include "model/actors/TextEffectActor.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/ColourAnimation.h"
#include "model/scripts/EffectScript.h"
#include "model/scripts/WaypointScript.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/SysColors.h"
#include "sequencer/icons/ActionScriptIcon.h"
#include "sequencer/icons/TargetedScriptIcon.h"
#include "support/MemoryStreams.h"
#include "support/StreamRoundTrip.h"

#include <memory>

namespace {

using ScriptIcons = TimelineFixture;

// Works for bars in row 0, which cover y 0 to 20: y 10 runs through their middle, and the fixed
// height leaves a purely horizontal drag.
void drag(KrSlateCore& core, int fromX, int toX)
{
    dragFromTo(core, {fromX, 10}, {toX, 10});
}

// The smallest rectangle holding every device pixel that differs between two screens.
RECT changedArea(const FakeServices& services, const std::vector<COLORREF>& before, const std::vector<COLORREF>& after)
{
    // Starts inside out, so the first differing pixel sets all four sides. Right and bottom lie
    // one past the last difference, as in any RECT. With no difference the inverted rectangle is
    // returned, which equals no real frame.
    RECT r{services.width, services.height, 0, 0};
    for (int y = 0; y < services.height; ++y)
        for (int x = 0; x < services.width; ++x)
            if (before[std::size_t(y * services.width + x)] != after[std::size_t(y * services.width + x)])
                r = {std::min<LONG>(r.left, x), std::min<LONG>(r.top, y), std::max<LONG>(r.right, x + 1),
                     std::max<LONG>(r.bottom, y + 1)};
    return r;
}

TEST_F(ScriptIcons, BarsSpanTheirScriptsAtLeastTwoPixelsWideAndActionsAreMarks)
{
    RectangleActor* actor = placeActor();
    // The scale is 80 pixels to 1000 ms, with fractions dropped: 1010 ms is 80.8, so 80, and the
    // right edge is pushed out to 82. An end before the start also gives two pixels, counted from
    // the start. The last row times 80 would overflow 32 bits.
    const struct {
        int start, end, left, right;
    } bars[] = {
        {0, 0, 0, 2},       {1000, 1010, 80, 82}, {1000, 2000, 80, 160},
        {12, 37, 0, 2},     {5000, 4000, 400, 402},
        {0, 0x7FFFFFFF, 0, 171798691}, // a time from a file, far past the timeline
    };
    for (const auto& b : bars) {
        PropertyAnimation script(PropertyKinds::Jitter);
        script.setStartTime(b.start);
        script.setEndTime(b.end);
        // The last argument is a row here: row 2 of 20 pixels each starts at y 40. The icon is
        // declared after its script and is therefore destroyed before it.
        std::unique_ptr<ScriptIcon> icon = createScriptIcon(&core, &script, 2);
        ASSERT_NE(dynamic_cast<TargetedScriptIcon*>(icon.get()), nullptr);
        EXPECT_EQ(boundsOf(icon.get()), (RECT{b.left, 40, b.right, 60})) << b.start << "-" << b.end;
    }
    ActionScript action(ActionKinds::Reset, actor);
    action.setStartTime(1500);
    std::unique_ptr<ScriptIcon> mark = createScriptIcon(&core, &action, 1);
    ASSERT_NE(dynamic_cast<ActionScriptIcon*>(mark.get()), nullptr);
    // An action has a start but no length, so its mark is a fixed 16 by 16 square, centred in the
    // 20 pixels of its row: 20 + 2 is 22.
    EXPECT_EQ(boundsOf(mark.get()), (RECT{120, 22, 136, 38}));
    action.setStartTime(2000);
    EXPECT_EQ(boundsOf(mark.get()), (RECT{160, 22, 176, 38})) << "the mark follows its action";
    // Without handles the mark can be moved but not stretched.
    EXPECT_EQ(mark->getCapabilities() & IconHasHandles, 0u);
    EXPECT_EQ(findScriptIcon(&action), mark.get());
}

TEST_F(ScriptIcons, AChangedScriptMovesItsBarAtOnceAZeroLengthOneToNoWidth)
{
    PropertyAnimation* script = animate(placeActor(), 1000, 2000);
    ScriptIcon* bar = show(script);
    // No call to the bar follows these setters; it moves because it is told of the script's
    // change.
    script->setStartTime(3000);
    script->setEndTime(4500);
    EXPECT_EQ(boundsOf(bar), (RECT{240, 0, 360, 20}));
    script->setEndTime(3000);
    EXPECT_EQ(boundsOf(bar), (RECT{240, 0, 240, 20}));
    // The two-pixel minimum comes from this call. Following a change does not apply it, which is
    // why the same times give a width of 0 before and 2 after.
    bar->updateBoundsFromTimes();
    EXPECT_EQ(boundsOf(bar), (RECT{240, 0, 242, 20}));
}

TEST_F(ScriptIcons, DragsStayBetweenZeroAndTheScenesEndAndKeepTwoPixels)
{
    PropertyAnimation* script = animate(placeActor(), 1000, 2000); // x 80 to 160
    show(script);
    // Set to a time none of the drags produces, so finding it again below means the current time
    // was set anew and not moved.
    manager.setCurrentTime(2500);
    // Where the press lands decides the drag: 120 takes the body, 82 the start and 158 the end. A
    // move keeps the length, so 80 pixels right gives 2000 to 3000. A start dragged past the end
    // stops at 2000 and the end gives way by two pixels, which is 25 ms.
    const struct {
        const char* what;
        int from, to, start, end;
    } drags[] = {
        {"move", 120, 200, 2000, 3000},          {"move left of 0", 120, -100, 0, 1000},
        {"move past the end", 120, 1200, 9000, 10000}, {"start past the end", 82, 300, 2000, 2025},
        {"start before 0", 82, -50, 0, 2000},    {"end before the start", 158, 20, 1000, 1025},
        {"end past the scene", 158, 900, 1000, 10000},
    };
    for (const auto& d : drags) {
        // Each drag changes the script, so it goes back to x 80 to 160, where the table's press
        // positions are valid.
        script->setStartTime(1000);
        script->setEndTime(2000);
        manager.times.clear();
        drag(core, d.from, d.to);
        EXPECT_EQ(script->getStartTime(), d.start) << d.what;
        EXPECT_EQ(script->getEndTime(), d.end) << d.what;
        EXPECT_EQ(manager.times, std::vector<std::int32_t>{2500}) << d.what << ": the stage shows the new timing";
    }
}

TEST_F(ScriptIcons, LinkedNeighboursBoundAMove)
{
    RectangleActor* actor = placeActor();
    PropertyAnimation* first = animate(actor, 1000, 2000);  // x 80 to 160
    PropertyAnimation* second = animate(actor, 3000, 4000); // x 240 to 320
    // The limits come from this link between neighbours; without it the drags below would be held
    // by the scene alone.
    ASSERT_EQ(second->getPrevious(), first);
    show(first);
    show(second);
    // 200 pixels left would put the bar at x 40, over the first one. It stops at 160, the first
    // one's end, and keeps its length.
    drag(core, 280, 80);
    EXPECT_EQ(second->getStartTime(), 2000) << "not before x 160";
    EXPECT_EQ(second->getEndTime(), 3000);
    // Put back, so that the first bar again has room up to x 240.
    second->setStartTime(3000);
    second->setEndTime(4000);
    drag(core, 120, 520);
    EXPECT_EQ(first->getStartTime(), 2000);
    EXPECT_EQ(first->getEndTime(), 3000) << "its end stops at the next one's start";
}

TEST_F(ScriptIcons, TheXorFrameStaysInTheRoomAndIsErasedWhenTheDragEnds)
{
    RectangleActor* actor = placeActor();
    PropertyAnimation* first = animate(actor, 1000, 2000);  // x 80 to 160, y 0 to 20
    PropertyAnimation* second = animate(actor, 3000, 4000); // x 240 to 320
    show(first);
    show(second);
    // The reference for both checks: what a drag adds while it runs, and that nothing of it stays.
    const std::vector<COLORREF> before = services.screenPixels();
    const struct {
        const char* what;
        int from, to;
        // The frame is cut at the limit, not pushed back whole: the second bar moved 100 pixels
        // left would cover 140 to 220, and the part before 160 is left out.
        RECT frame;
    } drags[] = {
        {"the second bar moved left", 280, 180, {160, 0, 220, 20}},
        {"the first bar's end moved right", 158, 358, {80, 0, 240, 20}},
        {"the first bar moved left of 0", 120, 0, {0, 0, 40, 20}},
    };
    for (const auto& d : drags) {
        press(core, d.from, 10);
        // The halfway stop makes an earlier frame that must be gone by the next comparison, or the
        // changed area would be too large.
        moveTo(core, (d.from + d.to) / 2, 10);
        moveTo(core, d.to, 10);
        EXPECT_EQ(changedArea(services, before, services.screenPixels()), d.frame) << d.what;
        release(core, d.to, 10);
        // Drawing an XOR frame again in the same place restores the pixels, so a missing or
        // doubled erase would show here.
        EXPECT_EQ(services.screenPixels(), before) << d.what;
        // Both scripts are reset, since a drag of one also depends on where the other stands.
        for (auto [script, start] : {std::pair{first, 1000}, std::pair{second, 3000}}) {
            script->setStartTime(start);
            script->setEndTime(start + 1000);
        }
    }
}

TEST_F(ScriptIcons, ValueLabelsShowTheAnimationsTarget)
{
    // Brightness is divided by 100 and cut towards zero, so -150 reads -1%. The other kinds show
    // the stored number with their own unit.
    const struct {
        std::uint8_t kind;
        std::int16_t value;
        const char* label;
    } labels[] = {
        {PropertyKinds::Brightness, 5000, "50%"}, {PropertyKinds::Brightness, -150, "-1%"},
        {PropertyKinds::Shadow, 30, "30%"},       {PropertyKinds::Jitter, 7, "7%"},
        {PropertyKinds::FontHeight, 12, "12pt"},  {PropertyKinds::Rotation, 90, "90 °"},
        {PropertyKinds::SweepAngle, -45, "-45 °"},
    };
    for (const auto& l : labels) {
        PropertyAnimation script(l.kind);
        script.setTargetValue(l.value);
        TargetedScriptIcon bar(&core, &script, 0);
        // Labels are GB2312 bytes, and the degree sign is outside ASCII, so the comparison needs
        // the conversion.
        EXPECT_EQ(utf8FromGb2312(bar.valueLabel()), l.label) << int(l.kind);
    }
    WaypointScript path(0, 0, 10, 10);
    ColourAnimation colour;
    // A path and a colour have no single number to show, so their label is empty.
    EXPECT_EQ(TargetedScriptIcon(&core, &path, 0).valueLabel(), "");
    EXPECT_EQ(TargetedScriptIcon(&core, &colour, 0).valueLabel(), "");
}

TEST_F(ScriptIcons, TheBarHasAShadowABodyEndMarksALabelAndARaisedFrame)
{
    PropertyAnimation* script = animate(placeActor(), 1000, 2000); // x 80 to 160
    script->setTargetValue(5000);
    ScriptIcon* bar = show(script, 1);                              // y 20 to 40
    auto pixelsOf = [&] {
        // Drawn anew at each call, so the same seven points can be compared before and after
        // selecting. The bar covers x 80 to 159 and y 20 to 39, so points at x 160 or y 40 lie
        // just outside it, on its shadow.
        bar->draw(services.dc(), nullptr, 0);
        return std::vector<COLORREF>{services.devicePixel(120, 36), services.devicePixel(80, 20),
                                     services.devicePixel(159, 39), services.devicePixel(83, 40),
                                     services.devicePixel(160, 23), services.devicePixel(83, 33),
                                     services.devicePixel(83, 30)};
    };
    const COLORREF grey = RGB(192, 192, 192), white = RGB(255, 255, 255), shadow = RGB(100, 100, 180);
    // Asked from the system, because this colour depends on the user's settings while the others
    // are fixed.
    const COLORREF frameShadow = GetSysColor(COLOR_BTNSHADOW);
    EXPECT_EQ(pixelsOf(), (std::vector<COLORREF>{grey, white, frameShadow, shadow, shadow, RGB(128, 128, 128), grey}));
    core.selection().select(bar, true);
    // Selecting turns the body white and the end marks black; the frame and the shadow stay as
    // they were.
    EXPECT_EQ(pixelsOf(), (std::vector<COLORREF>{white, white, frameShadow, shadow, shadow, RGB(0, 0, 0), white}));

    int dark = 0;
    // The area keeps clear of the frame and the end marks. On the selected bar's white body,
    // whatever is not white there belongs to the label.
    for (int y = 22; y < 36; ++y)
        for (int x = 100; x < 140; ++x)
            dark += services.devicePixel(x, y) != white;
    EXPECT_GT(dark, 5) << "the label";
}

TEST_F(ScriptIcons, TheValueLabelIsAsTallAsTheEventNames)
{
    PropertyAnimation* script = animate(placeActor(), 1000, 2000); // x 80 to 160
    script->setTargetValue(5000);
    ScriptIcon* bar = show(script, 1); // y 20 to 40
    core.selection().select(bar, true); // a white body
    bar->draw(services.dc(), nullptr, 0);
    // If no label is drawn, these give a height of -100, and the lower limit below fails.
    int top = 100, bottom = -1;
    for (int y = 22; y < 39; ++y)
        for (int x = 95; x < 145; ++x)
            if (services.devicePixel(x, y) != RGB(255, 255, 255)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // "50%" in the 8-point interface font at 96 dpi: digits of about 8 pixels.
    EXPECT_GE(bottom - top + 1, 8);
    EXPECT_LE(bottom - top + 1, 14);
}

TEST_F(ScriptIcons, TheBarsMenuReachesTheWindowsDelete)
{
    show(animate(placeActor(), 1000, 2000));
    PopupMenuRecorder menus;
    // The choice must be in place before the right click, which opens the menu and returns with
    // the answer.
    menus.choose(ScriptDeleteCommand);
    POINT p{120, 10};
    core.EvRButtonDown(MK_RBUTTON, p);
    ASSERT_EQ(menus.shown().size(), 1u);
    std::vector<std::string> labels;
    for (const std::string& label : menus.shown()[0].labels)
        labels.push_back(utf8FromGb2312(label));
    EXPECT_EQ(labels, (std::vector<std::string>{"属性", "触发", "-", "删除"}));
    // The recorder keeps the delivered command, and the test passes it on by hand as the window
    // would.
    core.menuCommand(int(menus.delivered().at(0).command));
    EXPECT_EQ(host.deletions, 1);
    EXPECT_EQ(core.menuTarget(), nullptr) << "answered as gone";
}

TEST_F(ScriptIcons, CommandsAnswerAsTheirGuardsSay)
{
    MessageBoxRecorder boxes;
    RectangleActor* actor = placeActor();
    PropertyAnimation untargeted(PropertyKinds::Shadow);
    ScriptIcon* loose = show(&untargeted);
    // The target is checked before any editor opens, so the refusal is one error box and the icon
    // reports no change.
    EXPECT_EQ(loose->onCommand(&core, ScriptPropertiesCommand), IconUnchanged);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].utf8Caption(), "无目标演员");
    EXPECT_EQ(boxes.calls()[0].utf8Text(),
              "在试图编辑该动作的属性前请指派一个目标演员给它。\n\n要指派一个目标演员则右击动作并点击“触发”，然后点击“修改目标...”。");
    EXPECT_EQ(boxes.calls()[0].type, UINT(MB_ICONERROR));

    PropertyAnimation* script = animate(actor, 1000, 2000);
    ScriptIcon* bar = show(script, 1);
    // Emptied here, so that the silent commands below can be checked and the later count of 1
    // belongs to the effect's refusal alone.
    boxes.clear();
    EXPECT_EQ(bar->onCommand(&core, ScriptPropertiesCommand), IconUnchanged) << "its editor was cancelled";
    EXPECT_EQ(bar->onCommand(&core, ScriptTriggersCommand), IconUnchanged) << "the host's trigger dialog was cancelled";
    EXPECT_EQ(host.triggerEdits, std::vector<Script*>{script});
    EXPECT_TRUE(host.refreshes.empty());
    // A command the bar does not handle changes nothing and shows no message.
    EXPECT_EQ(bar->onCommand(&core, 23006), IconUnchanged);
    EXPECT_TRUE(boxes.calls().empty());
    // This answer tells the caller not to use the icon again, so the test does not touch the bar
    // after it either.
    EXPECT_EQ(bar->onCommand(&core, ScriptDeleteCommand), IconDeletedItself);
    EXPECT_EQ(host.deletions, 1);

    auto* text = new TextActor("ABC", 0x00204080, 100, 50, 80, 20);
    scene()->getMainLayer()->appendChild(text);
    auto* effects = new TextEffectActor(text, 100, 50, 80, 20);
    scene()->getMainLayer()->appendChild(effects);
    // A phase script belongs to its text effect, so its triggers are not open to editing: a notice
    // replaces the dialog.
    ScriptIcon* phase = show(effects->phaseScript(0), 2);
    EXPECT_EQ(phase->onCommand(&core, ScriptTriggersCommand), IconUnchanged);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].utf8Caption(), "触发详细资料");
    EXPECT_EQ(boxes.calls()[0].utf8Text(), "你不能修改该效果的触发详细资料。");
    EXPECT_EQ(boxes.calls()[0].type, UINT(MB_ICONINFORMATION));
    // Still 1 from the earlier bar, so the refusal came before the host was asked.
    EXPECT_EQ(host.triggerEdits.size(), 1u);
}

// A bar whose editor rebuilds the rows before it is confirmed.
class RebuildingBar : public TargetedScriptIcon {
public:
    RebuildingBar(KrSlateCore* core, Script* script, TimelineHost& host)
        : TargetedScriptIcon(core, script, 0)
        , host_(host)
    {
    }
    bool edit(TWindow*, bool) override
    {
        // The refresh may delete this very bar, so nothing of the object may be used afterwards;
        // returning a constant is all that is left to do.
        host_.refresh(true, nullptr);
        return true;
    }

private:
    // Belongs to the fixture, which outlives the bars.
    TimelineHost& host_;
};

TEST_F(ScriptIcons, ABarRebuiltAwayDuringItsCommandAnswersGoneAndIsNotTouched)
{
    PropertyAnimation* script = animate(placeActor(), 1000, 2000);
    // Stands in for a window that rebuilds its rows: the old icons go, and a new bar for the same
    // script appears in row 3.
    host.rebuildRows = [&] {
        core.clearAll();
        show(script, 3);
    };
    // The right click comes first because the core sends a menu command to the icon that was
    // clicked. The command must find out for itself whether that icon still exists when it ends.
    auto rightClickAndChoose = [&](int command) {
        PopupMenuRecorder menus;
        menus.choose(UINT(command));
        POINT p{120, 10};
        core.EvRButtonDown(MK_RBUTTON, p);
        core.menuCommand(command);
    };

    core.addIcon(new RebuildingBar(&core, script, host), false);
    rightClickAndChoose(ScriptPropertiesCommand);
    ASSERT_EQ(core.icons().size(), 1u);
    // Row 3 times 20 pixels is 60, so the icon left over is the new one and not the clicked bar.
    EXPECT_EQ(boundsOf(core.icons()[0]).top, 60) << "the rebuilt row";

    core.clearAll();
    show(script);
    host.triggerDialogRuns = true;
    rightClickAndChoose(ScriptTriggersCommand);
    // One refresh came from the bar's own editor and one from the confirmed trigger dialog.
    EXPECT_EQ(host.refreshes, (std::vector<bool>{true, true}));
    EXPECT_EQ(core.menuTarget(), nullptr);

    // With no rebuild the bar survives its refresh, so it can report a change and not that it is
    // gone.
    host.rebuildRows = nullptr;
    core.clearAll();
    ScriptIcon* kept = show(script);
    EXPECT_EQ(kept->onCommand(&core, ScriptTriggersCommand), IconChanged) << "a refresh that only repaints";
}

TEST_F(ScriptIcons, EditingAScriptWithoutABarUsesATemporaryOne)
{
    MessageBoxRecorder boxes;
    // editScript is given no timeline, so it has to find one that was registered.
    ScriptSlateCore::setSequencerTimeline(&core);
    PropertyAnimation* targeted = animate(placeActor(), 1000, 2000);
    PropertyAnimation untargeted(PropertyKinds::Brightness);

    EXPECT_FALSE(editScript(nullptr, &untargeted, false));
    EXPECT_EQ(boxes.calls().size(), 1u) << "the target check ran";
    EXPECT_EQ(findScriptIcon(&untargeted), nullptr) << "the temporary bar is gone";
    EXPECT_TRUE(core.icons().empty());
    // This script has a target, so the check passes without a box; false now means the editor was
    // cancelled.
    EXPECT_FALSE(editScript(nullptr, targeted, false));
    EXPECT_EQ(boxes.calls().size(), 1u);

    ScriptIcon* bar = show(targeted);
    EXPECT_EQ(findScriptIcon(targeted), bar);
    // Withdrawn before the fixture's core is destroyed, so no later test can reach it through the
    // registration.
    ScriptSlateCore::setSequencerTimeline(nullptr);
}

TEST_F(ScriptIcons, TheStreamFormCarriesTheClassValuesAndTheScript)
{
    PropertyAnimation* script = animate(placeActor(), 1000, 2000);
    script->setTargetValue(700);
    // The constructor takes the top edge in pixels, unlike createScriptIcon, which takes a row.
    TargetedScriptIcon bar(&core, script, 40);
    ScriptIcon::storedValue1 = 7;
    ScriptIcon::storedValue2 = 9;
    const Bytes bytes = writeObjectStream(&bar, SlateClipboardMagic);
    // Changed between writing and reading, so that 7 and 9 can come from nowhere but the stream.
    ScriptIcon::storedValue1 = 3;
    ScriptIcon::storedValue2 = 16;

    ObjInputStream in(new MemoryInputStream(bytes), SlateClipboardMagic, DesignVersionKey);
    in.check();
    auto* copy = dynamic_cast<TargetedScriptIcon*>(in.readObject());
    ASSERT_NE(copy, nullptr);
    in.adopt(copy);
    std::unique_ptr<TargetedScriptIcon> owned(copy);
    EXPECT_EQ(ScriptIcon::storedValue1, 7);
    EXPECT_EQ(ScriptIcon::storedValue2, 9);
    EXPECT_EQ(boundsOf(copy), (RECT{80, 40, 160, 60}));
    Script* read = copy->getScript();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getEndTime(), 2000);
    // The value travelled with the script: 700 / 100 is 7%.
    EXPECT_EQ(copy->valueLabel(), "7%");
    // These values are shared by all icons and outlive the test, so they are put back.
    ScriptIcon::storedValue1 = 3;
    ScriptIcon::storedValue2 = 16;
}

} // namespace
