// The sequencer pane: its layout, the event combo and event commands, the rows of the
// target's scripts, the action commands with their guards, where new scripts go, and
// the target of a script.

#include "SequencerWindowSupport.h"
#include "support/AnnouncementLog.h"

#include "model/scripts/ActionScript.h"
#include "model/scripts/WaypointScript.h"
#include "stage/icons/ActorIcon.h"
#include "stage/icons/PathWaypointIcon.h"
#include "platform/gdi/ImageDC.h"
#include "platform/owl/CommandEnabler.h"
#include "platform/owl/Controls.h"
#include "platform/win32/Menu.h"
#include "platform/win32/SysColors.h"
#include "sequencer/core/ActionMenu.h"
#include "sequencer/window/TLedWindow.h"
#include "sequencer/window/TimeScale.h"

#include <QImage>

namespace {

// A child's place in its parent's client area.
TRect placeOf(const TWindow& child)
{
    // The child's rectangle is in screen coordinates, so the screen position of the parent's
    // client origin is subtracted. With that origin at (100, 50), a child at (105, 52) on the
    // screen comes out at (5, 2).
    TPoint origin(0, 0);
    child.GetParentO()->ClientToScreen(origin);
    return child.GetWindowRect().OffsetBy(-origin.x, -origin.y);
}

TStatic* labelWithText(SequencerWindow& window, const char8_t* text)
{
    // Children that aren't static controls are skipped by the cast. The result is the first label
    // with this text, or null.
    for (TWindow* child : window.GetChildren())
        if (auto* label = dynamic_cast<TStatic*>(child); label && label->GetText() == gbText(text))
            return label;
    return nullptr;
}

// What a test compares of a message box: its strings in UTF-8 and its type without the flags that
// don't matter here.
struct Box {
    std::string caption;
    std::string text;
    UINT type;
};

void sendMouseMessage(HWND window, UINT message, int x, int y, UINT keys)
{
    SendMessage(window, message, keys, MAKELPARAM(WORD(x), WORD(y)));
}

// Only the button set and the icon are kept. MB_OK is 0, so a plain OK box with an error icon
// compares equal to MB_ICONERROR alone.
Box boxOf(const MessageBoxCall& call) { return {call.utf8Caption(), call.utf8Text(), call.type & (MB_ICONMASK | MB_TYPEMASK)}; }

TEST_F(SequencerTest, ThePaneLaysOutItsLabelsComboClockAndTimeline)
{
    const struct {
        const char8_t* text;
        TRect place;
        DWORD align;
    } labels[] = {
        {u8"动作触发", {5, 2, 150, 18}, SS_RIGHT}, {u8"当事件：", {5, 17, 150, 33}, SS_RIGHT},
        {u8"发生在", {345, 2, 400, 18}, SS_RIGHT}, {u8"演员上：", {345, 17, 400, 33}, SS_RIGHT},
        {u8"秒", {698, 14, 782, 30}, SS_LEFT},     {u8"动作：", {7, 39, 67, 55}, SS_LEFT},
        {u8"应用到：", {67, 39, 157, 55}, SS_LEFT},
    };
    for (const auto& l : labels) {
        TStatic* label = labelWithText(*window, l.text);
        ASSERT_NE(label, nullptr) << reinterpret_cast<const char*>(l.text);
        EXPECT_EQ(placeOf(*label), l.place) << reinterpret_cast<const char*>(l.text);
        // The low two bits are enough to tell SS_LEFT (0) from SS_RIGHT (2).
        EXPECT_EQ(label->Attr.Style & 0x3, l.align) << reinterpret_cast<const char*>(l.text);
    }

    TComboBox* combo = window->getEventCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetId(), EventComboId);
    // CBS_HASSTRINGS is in the mask but not in the expected value, so the check also demands that
    // it is absent.
    EXPECT_EQ(combo->Attr.Style & (CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS),
              CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED);
    EXPECT_EQ(placeOf(*combo).TopLeft(), TPoint(155, 2));
    ASSERT_EQ(combo->GetCount(), 6);
    for (int i = 0; i < 6; ++i) {
        // The data runs from 1 to 6, one more than the index; the drawing code picks name and icon
        // by it.
        EXPECT_EQ(combo->GetItemData(i), i + 1);
        EXPECT_EQ(combo->GetString(i), "") << "items carry data, no strings";
    }
    EXPECT_EQ(combo->GetSelIndex(), 0);

    EXPECT_EQ(placeOf(*SequencerWindow::clock()), TRect(610, 5, 693, 30));
    const TRect client = window->GetClientRect();
    // The scale, the view and the list are measured from the client area: 5 pixels stay free at
    // the right and 2 at the bottom. For a client of 800 x 200 the view is (155, 56, 795, 198).
    // The list ends at x 155, where the view and the scale begin.
    const int w = client.Width(), h = client.Height();
    EXPECT_EQ(placeOf(*window->getTimeScale()), TRect(155, 36, w - 5, 56));
    EXPECT_EQ(placeOf(*window->getScriptView()), TRect(155, 56, w - 5, h - 2));
    EXPECT_EQ(placeOf(*window->getScriptList()), TRect(5, 56, 155, h - 2));

    window->MoveWindow(0, 0, 640, 300, true);
    // The client area is read again, because the layout must follow the new size. At 640 x 300 the
    // view's right edge would be 635 and its bottom 298.
    const TRect resized = window->GetClientRect();
    EXPECT_EQ(placeOf(*window->getScriptView()), TRect(155, 56, resized.Width() - 5, resized.Height() - 2));
}

TEST_F(SequencerTest, EventCommandsComboIndexesAndCodesMapOntoEachOther)
{
    // Index and code are separate numberings: scene start has code 6 but comes first, and code 3
    // is missing, so neither can be computed from the other.
    const struct {
        UINT command;
        char code;
        int index;
    } events[] = {{20000, 6, 0}, {20001, 0, 1}, {20002, 1, 2}, {20003, 2, 3}, {20004, 4, 4}, {20005, 5, 5}};
    for (const auto& e : events) {
        EXPECT_EQ(eventCommandToCode(int(e.command)), e.code);
        // One command has to reach three places: the combo's selection, the code the pane reports
        // and the manager's trigger event.
        command(e.command);
        EXPECT_EQ(window->getEventCombo()->GetSelIndex(), e.index);
        EXPECT_EQ(window->selectedEventCode(), e.code);
        EXPECT_EQ(manager->getTriggerEvent(), e.code);
        // The commands behave like radio items: all six stay enabled whichever event is shown, and
        // just the current one is checked.
        for (const auto& other : events) {
            TCommandState state(other.command);
            window->EvCommandEnable(state);
            EXPECT_TRUE(state.GetHandled());
            EXPECT_TRUE(state.enabled);
            EXPECT_EQ(state.check, other.command == e.command ? 1 : 0) << other.command << " while " << e.command;
        }
    }
    // An unknown command falls back to code 6, scene start.
    EXPECT_EQ(eventCommandToCode(12345), 6);
    // A code without an entry clears the selection instead of keeping the old one. Readers of the
    // code still get a usable value, because an empty selection reads as 6.
    EXPECT_EQ(window->setEventFilter(3), -1) << "code 3 has no entry";
    EXPECT_EQ(window->getEventCombo()->GetSelIndex(), -1);
    EXPECT_EQ(window->selectedEventCode(), 6) << "no selection reads as scene start";
}

TEST_F(SequencerTest, EventItemsAreDrawnByTheWindowWithTheirNameRightOfTheIcon)
{
    QImage image(180, 26, QImage::Format_RGB32);
    // The items cover a selected entry, an unselected one and, with 9, data outside 1 to 6, for
    // which nothing but the background may be drawn.
    const struct {
        ULONG_PTR data;
        UINT state;
        COLORREF fill;
    } items[] = {{1, ODS_SELECTED, GetSysColor(COLOR_HIGHLIGHT)}, {4, 0, GetSysColor(COLOR_WINDOW)}, {9, 0, GetSysColor(COLOR_WINDOW)}};
    for (const auto& item : items) {
        // Black lets the test see that the window paints the item's background itself.
        image.fill(Qt::black);
        HDC dc = createImageDC(&image);
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_COMBOBOX;
        draw.CtlID = EventComboId;
        draw.itemState = item.state;
        draw.hDC = dc;
        draw.rcItem = {0, 0, 180, 26};
        draw.itemData = item.data;
        // The message goes to the pane because it owns the combo and draws its items; 1 means it
        // handled the message.
        EXPECT_EQ(window->SendMessage(WM_DRAWITEM, EventComboId, LPARAM(&draw)), 1);
        DeleteDC(dc);
        // The bottom right corner is clear of icon and text, so it shows the plain fill.
        EXPECT_EQ(GetRValue(item.fill), qRed(image.pixel(179, 25)));
        EXPECT_EQ(GetBValue(item.fill), qBlue(image.pixel(179, 25)));
        bool inkRightOfIcon = false, inkLeftOfText = false, iconInk = false;
        for (int y = 0; y < 26; ++y)
            for (int x = 0; x < 180; ++x) {
                const QRgb p = image.pixel(x, y);
                // Ink is a pixel that differs from the fill. The channels are compared one by one
                // because QRgb and COLORREF store red and blue in opposite places.
                const bool ink = qRed(p) != GetRValue(item.fill) || qGreen(p) != GetGValue(item.fill) || qBlue(p) != GetBValue(item.fill);
                if (ink && x >= 30)
                    inkRightOfIcon = true;
                if (ink && x > 25 && x < 30)
                    inkLeftOfText = true;
                // The item splits into three zones: the icon at x 1 to 24, a gap checked at 26 to
                // 29, and the name from 30 on.
                if (ink && x >= 1 && x < 25 && y >= 1 && y < 25)
                    iconInk = true;
            }
        EXPECT_EQ(inkRightOfIcon, item.data <= 6) << "the name from x 30, none for unknown data";
        EXPECT_FALSE(inkLeftOfText);
        EXPECT_EQ(iconInk, item.data <= 6) << "the icon at 24 x 24 from (1, 1)";
    }
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_COMBOBOX;
    window->SendMessage(WM_MEASUREITEM, EventComboId, LPARAM(&measure));
    // The 24-pixel icon with one pixel above and one below gives 26.
    EXPECT_EQ(measure.itemHeight, 26u);
}

TEST_F(SequencerTest, RowsShowTheTargetsGroupsForTheShownEvent)
{
    RectangleActor* actor = placeActor();
    // Fade and later animate the same property and share a row; the rotation gets its own. The
    // fourth script waits for a click and must not show under scene start.
    PropertyAnimation* fade = animate(actor, 0, 1000);
    PropertyAnimation* later = animate(actor, 2000, 3000);
    PropertyAnimation* turn = animate(actor, 500, 1500, PropertyKinds::Rotation);
    PropertyAnimation* onClick = animate(actor, 0, 4000, PropertyKinds::Shadow, TriggerEvents::MouseClick);
    target(actor);

    ASSERT_EQ(window->getScriptList()->rows().size(), 2u);
    std::vector<ScriptIcon*> shown = bars();
    ASSERT_EQ(shown.size(), 3u);
    // A second is 80 pixels wide and a row 20 high. The script from 2000 to 3000 ms therefore
    // spans x 160 to 240, and the rotation from 500 to 1500 ms spans 40 to 120 in the second row,
    // from y 20.
    EXPECT_EQ(boundsOf(findScriptIcon(fade)), (RECT{0, 0, 80, 20}));
    EXPECT_EQ(boundsOf(findScriptIcon(later)), (RECT{160, 0, 240, 20}));
    EXPECT_EQ(boundsOf(findScriptIcon(turn)), (RECT{40, 20, 120, 40}));
    EXPECT_EQ(findScriptIcon(onClick), nullptr);

    // Switches to the event with code 0, which leaves the click script as the single bar.
    command(20001);
    ASSERT_EQ(bars().size(), 1u);
    EXPECT_EQ(bars()[0]->getScript(), onClick);
    EXPECT_EQ(window->getScriptList()->rows().size(), 1u);

    window->setEventFilter(6);
    // The second argument names the script whose bar is to be selected after the rebuild.
    window->refresh(true, turn);
    ASSERT_EQ(timeline().selection().count(), 1u);
    EXPECT_EQ(timeline().selection().selected()[0], findScriptIcon(turn));
}

TEST_F(SequencerTest, TheTargetBoxHasARaisedEdgeAndTheScenesBackground)
{
    scene()->setBackgroundColour(RGB(10, 200, 30));
    window->refresh(false, nullptr);
    // Paints at once, so the pixels read next show the new background and not what was there
    // before.
    window->UpdateWindow();
    const COLORREF inside = pixelAt(window->GetHandle(), 480, 17);
    EXPECT_EQ(inside, RGB(10, 200, 30));
    EXPECT_EQ(pixelAt(window->GetHandle(), 405, 10), GetSysColor(COLOR_BTNHIGHLIGHT)) << "the raised edge's light side";
}

TEST_F(SequencerTest, CommandsRefuseWithTheirMessages)
{
    const std::string noActor = "没有选择演员。";
    // The order matters: the two refusals of a new action need a scene without actors, and the
    // actor placed for a later case stays. An empty expected text means that the text isn't
    // compared.
    const struct {
        const char* name;
        UINT command;
        bool scene;
        bool actors;
        Box box;
    } cases[] = {
        {"new, no scene", CM_NEWACTION, false, false, {"布景没有演员", "", MB_ICONWARNING}},
        {"new, empty scene", CM_NEWACTION, true, false, {"布景没有演员", "", MB_ICONWARNING}},
        {"edit, no scene", CM_EDITACTION, false, false, {noActor, "请选择一个演员并重试。", MB_ICONERROR}},
        {"delete, no scene", CM_DELETEACTION, false, false, {noActor, "请选择一个演员并重试。", MB_ICONERROR}},
        {"retarget, no scene", CM_CHANGETARGET, false, false, {noActor, "请选择一个演员并重试。", MB_ICONERROR}},
        {"edit, nothing selected", CM_EDITACTION, true, true, {"没有选择动作", "请选择一个动作并重试。", MB_ICONERROR}},
        {"delete, nothing selected", CM_DELETEACTION, true, true, {"没有选择动作", "请选择一个动作并重试。", MB_ICONERROR}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Places an actor only once, so the count at the end is 1 unless a refused command has
        // added something.
        if (c.actors && scene()->isEmpty())
            placeActor();
        // Attaching null gives the state without a scene; the cases that need one attach it again.
        manager->attachStage(c.scene ? scene() : nullptr, nullptr);
        // New recorders for each case, so the count of one message box refers to this command
        // alone.
        MessageBoxRecorder boxes;
        PopupMenuRecorder menus;
        command(c.command);
        ASSERT_EQ(boxes.calls().size(), 1u);
        const Box shown = boxOf(boxes.calls()[0]);
        EXPECT_EQ(shown.caption, c.box.caption);
        if (!c.box.text.empty()) {
            EXPECT_EQ(shown.text, c.box.text);
        }
        EXPECT_EQ(shown.type, c.box.type);
        // The refusal has to come before the action menu opens.
        EXPECT_TRUE(menus.shown().empty());
    }
    EXPECT_EQ(scene()->getMainLayer()->children().size(), 1u);
}

TEST_F(SequencerTest, ARetargetRefusedByTheKindLeavesTheScriptWhereItWas)
{
    RectangleActor* actor = placeActor();
    RectangleActor* other = placeActor(300, 50);
    target(actor);
    // The dialog of the new script has to be confirmed, since a cancelled one would leave no
    // script to retarget.
    acceptTriggers();
    window->addScript(23008, 6, 0); // a web address: no actor takes it
    ASSERT_EQ(bars().size(), 1u);
    Script* address = bars()[0]->getScript();
    DesignElement* production = manager->getProduction();
    // The script sits in the actor's table but acts on the production: where a script is filed and
    // what it targets are separate things.
    EXPECT_EQ(address->getTarget(), production) << "the model's rule, not the owner";
    // setScriptTarget takes just the new target; the script it changes is the selected one.
    selectBarOf(address);
    MessageBoxRecorder boxes;
    window->setScriptTarget(other);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxOf(boxes.calls()[0]).caption, "不能设置目标");
    EXPECT_EQ(boxOf(boxes.calls()[0]).text, "你不能在选择的对象上执行该类型的动作。");
    EXPECT_EQ(boxOf(boxes.calls()[0]).type, MB_ICONERROR);
    // After the refusal both must be unchanged: the table that holds the script and its target.
    EXPECT_EQ(actor->findScriptTableOf(address), actor->findScriptTable(6));
    EXPECT_EQ(address->getTarget(), production);
}

TEST_F(SequencerTest, ARetargetIsAnnouncedOnceToEachTargetAndShowsTheScriptSelected)
{
    RectangleActor* actor = placeActor();
    RectangleActor* other = placeActor(300, 50);
    PropertyAnimation* fade = animate(actor, 0, 1000);
    target(actor);
    selectBarOf(fade);
    // The logs start after the target and the selection are set, so they hold the announcements of
    // the retarget alone.
    AnnouncementLog oldTarget(actor);
    AnnouncementLog newTarget(other);
    window->setScriptTarget(other);
    EXPECT_EQ(fade->getTarget(), other);
    // The old target hears one removal and the new one a single addition. A removal at the new
    // target would mean that it was told of a script leaving it.
    EXPECT_EQ(std::count(oldTarget.kinds.begin(), oldTarget.kinds.end(), UpdateData::Removed), 1);
    EXPECT_EQ(std::count(newTarget.kinds.begin(), newTarget.kinds.end(), UpdateData::Added), 1);
    EXPECT_EQ(std::count(newTarget.kinds.begin(), newTarget.kinds.end(), UpdateData::Removed), 0);
    EXPECT_EQ(actor->findScriptTableOf(fade), actor->findScriptTable(6)) << "the owner keeps the script";
    ASSERT_EQ(timeline().selection().count(), 1u);
    // The scripts are compared, not the bars, because the rows may have been rebuilt with new
    // icons.
    EXPECT_EQ(static_cast<ScriptIcon*>(timeline().selection().selected()[0])->getScript(), fade);
}

TEST_F(SequencerTest, ARetargetedPathKeepsOneWaypointHandleOnTheNewTargetOnly)
{
    RectangleActor* actor = placeActor();
    RectangleActor* other = placeActor(300, 50);
    auto* path = new WaypointScript(200, 100, 40, 30);
    path->setTarget(actor);
    path->setStartTime(0);
    path->setEndTime(1000);
    actor->addScript(TriggerEvents::SceneStart, path);
    target(actor);
    selectBarOf(path);
    window->setScriptTarget(other);
    ASSERT_EQ(path->getTarget(), other);
    // Counts the handles under the actor's stage icon that still have a script. An actor without
    // an icon, or an icon without children, counts as 0.
    auto handlesOf = [](Actor* owner) {
        int count = 0;
        if (ActorIcon* icon = findActorIcon(owner); icon && icon->children())
            for (Icon* child : *icon->children())
                if (auto* handle = dynamic_cast<PathWaypointIcon*>(child))
                    count += handle->getScript() != nullptr;
        return count;
    };
    // One handle, not two: the retarget may neither leave the old actor's handle behind nor add a
    // second one for the new actor.
    EXPECT_EQ(handlesOf(other), 1);
    EXPECT_EQ(handlesOf(actor), 0);
}

// One case of placing a script. A time of -1 asks for the place after the track's last script;
// start and end mean nothing when the case is refused.
struct Placement {
    const char* name;
    std::vector<std::pair<int, int>> existing;
    int time;
    bool refused;
    int start, end;
};

TEST_F(SequencerTest, NewScriptsArePlacedAtTheTimeOrAfterTheTracksLast)
{
    // Without a following script the new one lasts 1000 ms, and after a last script it starts 1 ms
    // past that script's end: 1000 gives 1001 to 2001. With a following script it runs to 1 ms
    // before that one's start, whether this shortens or lengthens it: from 1500 with the next at
    // 2000 it ends at 1999, and from 1200 with the next at 4000 it ends at 3999.
    const Placement placements[] = {
        {"empty track, after the last", {}, -1, false, 0, 1000},
        {"after the last", {{0, 1000}}, -1, false, 1001, 2001},
        {"after the last of two", {{0, 1000}, {3000, 3500}}, -1, false, 3501, 4501},
        {"at a time on an empty track", {}, 2500, false, 2500, 3500},
        {"inside a script", {{0, 1000}}, 500, true, 0, 0},
        {"ends before the next", {{2000, 3000}}, 1500, false, 1500, 1999},
        {"up to the next after a gap", {{0, 1000}, {4000, 5000}}, 1200, false, 1200, 3999},
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.name);
        // A new actor for each case gives an empty track, so scripts from earlier cases don't
        // count.
        RectangleActor* actor = placeActor();
        for (auto [start, end] : p.existing)
            animate(actor, start, end);
        target(actor);
        MessageBoxRecorder boxes;
        // A refused script opens no trigger dialog, so an answer queued for it would be left over
        // for the next case.
        if (!p.refused)
            acceptTriggers();
        window->addScript(23002, 6, p.time);
        ScriptTable* table = actor->findScriptTable(6);
        ASSERT_NE(table, nullptr);
        // The new script joins the existing ones in one group, which is what makes them compete
        // for the same stretch of time.
        ASSERT_EQ(table->groups().size(), 1u);
        const auto& scripts = table->groups()[0]->scripts();
        if (p.refused) {
            ASSERT_EQ(boxes.calls().size(), 1u);
            EXPECT_EQ(boxOf(boxes.calls()[0]).caption, "不能添加脚本");
            EXPECT_EQ(boxOf(boxes.calls()[0]).text, "这里已有该类型的脚本。");
            EXPECT_EQ(boxOf(boxes.calls()[0]).type, MB_ICONERROR);
            EXPECT_EQ(scripts.size(), p.existing.size());
            EXPECT_EQ(timeline().selection().count(), 0u);
            continue;
        }
        EXPECT_TRUE(boxes.calls().empty());
        ASSERT_EQ(scripts.size(), p.existing.size() + 1);
        Script* added = nullptr;
        // Found by its start time, so the test doesn't depend on where in the group the script was
        // put.
        for (Script* s : scripts)
            if (s->getStartTime() == p.start)
                added = s;
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->getEndTime(), p.end);
        EXPECT_EQ(added->getTarget(), actor);
        ASSERT_EQ(timeline().selection().count(), 1u) << "the new script is selected";
        EXPECT_EQ(static_cast<ScriptIcon*>(timeline().selection().selected()[0])->getScript(), added);
    }
}

TEST_F(SequencerTest, TheActionMenuAnswersThePaneAndAppendsToTheTrack)
{
    RectangleActor* actor = placeActor(100, 50, 40, 30);
    target(actor);
    PopupMenuRecorder menus;
    // Both choices are queued before the first menu opens, one for each command below.
    menus.choose(23001);
    menus.choose(23001);
    acceptTriggers(2);
    command(CM_NEWACTION);
    // The chosen menu command is delivered through the message queue. It has to be handled before
    // the next one is sent, or the second script wouldn't find the first and be placed after it.
    PumpWaitingMessages();
    command(CM_NEWACTION);
    PumpWaitingMessages();
    ASSERT_EQ(menus.shown().size(), 2u);
    EXPECT_EQ(utf8FromGb2312(menus.shown()[0].labels.front()), "添加路点/路径...");
    EXPECT_EQ(menus.shown()[0].request.owner, window->GetHandle());
    ASSERT_EQ(menus.delivered().size(), 2u);
    EXPECT_EQ(menus.delivered()[0].owner, window->GetHandle()) << "never through the frame";

    ScriptTable* table = actor->findScriptTable(6);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->groups().size(), 1u);
    const auto& path = table->groups()[0]->scripts();
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path[0]->getStartTime(), 0);
    EXPECT_EQ(path[0]->getEndTime(), 1000);
    // The first script ends at 1000, so the appended one starts at 1001.
    EXPECT_EQ(path[1]->getStartTime(), 1001);
    EXPECT_EQ(path[1]->getEndTime(), 2001);
    EXPECT_EQ(boundsOf(findScriptIcon(path[0])), (RECT{0, 0, 80, 20}));
}

TEST_F(SequencerTest, TheTimelinesOwnMenuPlacesTheScriptWhereItWasOpened)
{
    RectangleActor* actor = placeActor();
    target(actor);
    ScriptView* view = window->getScriptView();
    PopupMenuRecorder menus;
    menus.choose(23025);
    acceptTriggers();
    // At 80 pixels a second, x 200 stands for 2500 ms, which is the start expected below. The
    // track is empty, so the script gets its full 1000 ms and ends at 3500.
    sendMouseMessage(view->GetHandle(), WM_RBUTTONDOWN, 200, 30, MK_RBUTTON);
    sendMouseMessage(view->GetHandle(), WM_RBUTTONUP, 200, 30, 0);
    PumpWaitingMessages();
    ASSERT_EQ(menus.delivered().size(), 1u);
    // This menu belongs to the script view, so its command returns there, unlike the pane's own
    // action menu.
    EXPECT_EQ(menus.delivered()[0].owner, view->GetHandle());
    ScriptTable* table = actor->findScriptTable(6);
    ASSERT_NE(table, nullptr);
    Script* turn = table->groups()[0]->scripts()[0];
    EXPECT_EQ(turn->getKind(), PropertyKinds::Rotation);
    EXPECT_EQ(turn->getStartTime(), 2500);
    EXPECT_EQ(turn->getEndTime(), 3500);
}

TEST_F(SequencerTest, DeletingAsksFirstAndRebuildsTheRows)
{
    RectangleActor* actor = placeActor();
    PropertyAnimation* fade = animate(actor, 0, 1000);
    animate(actor, 2000, 3000);
    target(actor);
    selectBarOf(fade);
    std::string description;
    fade->description(description);
    MessageBoxRecorder boxes;
    // With No the script and both bars must stay. The bar also stays selected, which is why the
    // second command works without selecting it again.
    boxes.answer(IDNO);
    command(CM_DELETEACTION);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].caption, gbText(u8"删除动作"));
    // The question contains the script's own description, compared in the GB2312 encoding in which
    // the box receives it.
    EXPECT_EQ(boxes.calls()[0].text, gbText(u8"删除") + description + gbText(u8"？"));
    EXPECT_EQ(boxes.calls()[0].type & 0xFF, UINT(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(bars().size(), 2u);

    boxes.answer(IDYES);
    command(CM_DELETEACTION);
    EXPECT_EQ(actor->findScriptTable(6)->scriptCount(), 1);
    ASSERT_EQ(bars().size(), 1u);
    // The remaining script is the one at 2000, so the selected one was deleted and not its
    // neighbour.
    EXPECT_EQ(bars()[0]->getScript()->getStartTime(), 2000);
}

TEST_F(SequencerTest, ABarsDeleteRebuildsItAwayAndItIsNotTouchedAfterwards)
{
    RectangleActor* actor = placeActor();
    PropertyAnimation* fade = animate(actor, 0, 1000);
    animate(actor, 2000, 3000);
    target(actor);
    selectBarOf(fade);
    ScriptView* view = window->getScriptView();
    MessageBoxRecorder boxes;
    boxes.answer(IDYES);
    PopupMenuRecorder menus;
    menus.choose(ScriptDeleteCommand);
    // (40, 10) is the middle of the first bar, which covers x 0 to 80 and y 0 to 20.
    sendMouseMessage(view->GetHandle(), WM_RBUTTONDOWN, 40, 10, MK_RBUTTON);
    sendMouseMessage(view->GetHandle(), WM_RBUTTONUP, 40, 10, 0);
    PumpWaitingMessages();
    ASSERT_EQ(menus.delivered().size(), 1u);
    EXPECT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(actor->findScriptTable(6)->scriptCount(), 1);
    ASSERT_EQ(bars().size(), 1u);
    // Deleting rebuilds the rows while the bar's own menu command is being handled. The timeline
    // must not keep that bar as its menu target, because the icon no longer exists.
    EXPECT_EQ(timeline().menuTarget(), nullptr);
}

TEST_F(SequencerTest, ABarsTriggerCommandRebuildsItAwayAndItsPropertiesLookTheBarUpAgain)
{
    RectangleActor* actor = placeActor();
    PropertyAnimation* fade = animate(actor, 0, 1000);
    target(actor);
    // This pointer is good only until the command below: the result IconDeletedItself says that
    // the icon is gone. From then on the bar is looked up again by its script.
    ScriptIcon* bar = findScriptIcon(fade);
    // The trigger dialog's "关闭" moves the script to its event again: the rows are rebuilt.
    EXPECT_EQ(bar->onCommand(&timeline(), ScriptTriggersCommand), IconDeletedItself);
    ASSERT_NE(findScriptIcon(fade), nullptr);

    // The rebuilt bar is a new icon, so it has to be selected before the edit command can find an
    // action.
    selectBarOf(fade);
    MessageBoxRecorder boxes;
    command(CM_EDITACTION);
    EXPECT_TRUE(boxes.calls().empty()) << "the script has its target";
    EXPECT_EQ(boundsOf(findScriptIcon(fade)), (RECT{0, 0, 80, 20}));
}

TEST_F(SequencerTest, TheTargetsChangesRepaintAndItsNewScriptsRebuildWithTheNewOneSelected)
{
    RectangleActor* actor = placeActor();
    PropertyAnimation* fade = animate(actor, 0, 1000);
    target(actor);
    ScriptIcon* bar = findScriptIcon(fade);
    // Empties the update region, so that what is found in it later comes from the change notice.
    window->getScriptView()->Validate();
    actor->notifyChanged();
    EXPECT_EQ(findScriptIcon(fade), bar) << "a change only repaints";
    TRect update;
    EXPECT_TRUE(window->getScriptView()->GetUpdateRect(update));

    // Nothing refreshes the pane here: it observes its target, so adding the script is enough to
    // rebuild the rows and select the new bar.
    PropertyAnimation* later = animate(actor, 2000, 3000);
    ASSERT_EQ(bars().size(), 2u);
    ASSERT_EQ(timeline().selection().count(), 1u);
    EXPECT_EQ(timeline().selection().selected()[0], findScriptIcon(later));
}

TEST_F(SequencerTest, AGoneTargetLeavesTheRowsOfTheShownScene)
{
    RectangleActor* actor = placeActor();
    animate(actor, 0, 1000);
    // The scene gets a script of its own, with equal start and end times, so there is something to
    // show once the actor is gone.
    auto* sceneAction = new ActionScript(ActionKinds::GoToAddress, nullptr);
    sceneAction->setStartTime(500);
    sceneAction->setEndTime(500);
    scene()->addScript(6, sceneAction);
    target(actor);
    // The actor's script is the one shown: the scene's isn't listed while the actor is the target.
    ASSERT_EQ(bars().size(), 1u);
    scene()->getMainLayer()->removeChild(actor, false);
    actor->destroy();
    // Lets queued work from the removal finish before the pane is examined.
    PumpWaitingMessages();
    EXPECT_EQ(manager->getTargetContainer(), scene());
    // The pane must have let go of the actor, or it would go on observing an object that is gone.
    EXPECT_EQ(window->observer().getSubject(), nullptr);
    ASSERT_EQ(bars().size(), 1u);
    EXPECT_EQ(bars()[0]->getScript(), sceneAction);
}

TEST_F(SequencerTest, AScriptCancelledInItsTriggerDialogIsNeitherShownNorSelected)
{
    RectangleActor* actor = placeActor();
    PropertyAnimation* fade = animate(actor, 0, 1000);
    target(actor);
    // No answer is queued, so the driver cancels the trigger dialog. The start at 3000 is clear of
    // the existing script, so the script isn't refused before the dialog opens.
    window->addScript(23025, 6, 3000); // the trigger dialog is cancelled
    ASSERT_EQ(dialogs.runs().size(), 1u);
    EXPECT_EQ(dialogs.runs()[0].resourceId, 23);
    ScriptTable* table = actor->findScriptTable(6);
    ASSERT_NE(table, nullptr);
    // Cancelling takes the new script out of the table again, and the existing one stays.
    EXPECT_EQ(table->scriptCount(), 1);
    EXPECT_EQ(timeline().selection().count(), 0u);
    // Counts all icons on the timeline and not just bars, so a leftover of the cancelled script in
    // another form would be noticed too.
    ASSERT_EQ(timeline().icons().size(), 1u);
    EXPECT_EQ(static_cast<ScriptIcon*>(timeline().icons()[0])->getScript(), fade);
}

} // namespace
