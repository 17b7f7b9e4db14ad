// The bars of paths and colour animations and the pictures of actions: which icon each
// script gets, the waypoint number, the colour ramp, the picture by kind and mode.

#include "SequencerTestSupport.h"

#include "model/actors/TextActor.h"
#include "model/actors/TextEffectActor.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/EffectScript.h"
#include "slate/core/SlateGlobals.h"
#include "platform/win32/MessageBox.h"
#include "platform/text/Gb2312.h"
#include "model/scripts/ColourAnimation.h"
#include "model/scripts/PathScript.h"
#include "sequencer/icons/ColourScriptIcon.h"
#include "resources/StudioResources.h"
#include "sequencer/icons/PathScriptIcon.h"
#include "stage/StageMenuSupport.h"
#include "model/effects/Effect.h"

namespace {

// Draws the bars and marks of scripts into a test device context and reads the pixels back, and
// drives the bars of text effects by drags and menu commands. file() and colour() put a script on
// an actor, show() returns its icon on a given row, and at() reads the result after draw().
// Expected positions follow from the scale of 80 pixels a second and from rows 20 pixels apart.
// EffectBars adds an effect actor whose three linked phases, arrival, view and departure, each
// have a bar.
class Bars : public TimelineFixture {
protected:
    template <class Script>
    Script* file(Actor* actor, Script* script, int start, int end)
    {
        // Target and times are set before the script is added, so the actor files it with its
        // final values. The colour follows afterwards in colour().
        script->setTarget(actor);
        script->setStartTime(start);
        script->setEndTime(end);
        actor->addScript(TriggerEvents::SceneStart, script);
        return script;
    }
    ColourAnimation* colour(Actor* actor, COLORREF target, int start, int end)
    {
        auto* script = file(actor, new ColourAnimation, start, end);
        script->setTargetColour(target);
        return script;
    }
    COLORREF at(int x, int y) { return services.devicePixel(x, y); }
};

TEST_F(Bars, PathsAndColoursGetTheirOwnBarsAndTheClassIdsTheyAreStoredUnder)
{
    RectangleActor* actor = placeActor();
    // The second argument of show() is the row. Each bar gets its own, so that the three do not
    // share a place.
    EXPECT_EQ(show(file(actor, new PathScript(1, 2, 3, 4), 0, 1000))->classId(), ClassIds::PathScriptIcon);
    EXPECT_EQ(show(colour(actor, RGB(0, 0, 255), 0, 1000), 1)->classId(), ClassIds::ColourScriptIcon);
    EXPECT_EQ(show(animate(actor, 0, 1000), 2)->classId(), ClassIds::TargetedScriptIcon);
}

TEST_F(Bars, APathBarShowsItsWaypointNumber)
{
    RectangleActor* actor = placeActor();
    PathScript* first = file(actor, new PathScript(10, 10, 20, 20), 0, 1000);
    PathScript* second = file(actor, new PathScript(30, 30, 20, 20), 1500, 2500);
    ASSERT_EQ(first->getWaypointIndex(), 1);
    ASSERT_EQ(second->getWaypointIndex(), 2);
    // Bars of one size, labelled 1 and 2: the labels' pixels differ.
    int row = 3;
    const auto labelPixels = [&](Script* script) {
        ScriptIcon* bar = show(script, row++);
        bar->draw(services.dc(), nullptr, 0);
        std::vector<COLORREF> pixels;
        RECT b;
        bar->getBounds(b);
        // Covers a strip 20 pixels wide, starting 30 pixels into the bar and clear of its upper
        // and lower edges, where the label is drawn.
        for (int y = b.top + 4; y < b.bottom - 2; ++y)
            for (int x = b.left + 30; x < b.left + 50; ++x)
                pixels.push_back(at(x, y));
        return pixels;
    };
    const std::vector<COLORREF> one = labelPixels(first);
    // Both bars now run from 0 to 1000 and are 80 pixels wide from the same left edge. Only then
    // does a difference in the sampled pixels come from the number and not from size or position.
    second->setStartTime(0);
    second->setEndTime(1000);
    EXPECT_NE(labelPixels(second), one);
}

TEST_F(Bars, TheColourRampRunsFromTheChainsStartColourInsideTheBar)
{
    RectangleActor* actor = placeActor(); // red
    // 124 pixels: 100 ramp lines from x 12 to 111 of the bar.
    ColourAnimation* blue = colour(actor, RGB(0, 0, 255), 0, 1550);
    ScriptIcon* bar = show(blue);
    bar->draw(services.dc(), nullptr, 0);
    const COLORREF grey = RGB(192, 192, 192);
    EXPECT_EQ(at(12, 10), RGB(255, 0, 0)) << "the shape's own colour first";
    EXPECT_EQ(at(11, 10), grey);
    EXPECT_NE(at(111, 10), grey);
    EXPECT_NE(at(111, 10), RGB(255, 0, 0));
    EXPECT_EQ(at(112, 10), grey) << "100 lines";
    EXPECT_EQ(at(60, 4), grey) << "5 pixels in from the top";
    // The last of 100 lines is step 99, so about 255 x 1/100, or 2 to 3, of the red is left. The
    // target itself is not reached inside the bar.
    EXPECT_LT(GetRValue(at(111, 10)), 10) << "the last just short of the target";

    // The next animation of the chain starts from blue.
    ColourAnimation* green = colour(actor, RGB(0, 255, 0), 2000, 3550);
    ASSERT_EQ(green->getPrevious(), blue);
    ScriptIcon* next = show(green, 1);
    next->draw(services.dc(), nullptr, 0);
    // The bar starts at 2000 ms, which is 160 pixels, and its ramp 12 pixels further in; y 30 lies
    // in the second row. Blue here shows that the chain's previous target is used and not the
    // shape's red.
    EXPECT_EQ(at(160 + 12, 30), RGB(0, 0, 255));

    // Under 24 pixels: no ramp.
    ColourAnimation* brief = colour(placeActor(), RGB(0, 0, 255), 0, 250); // 20 pixels
    ScriptIcon* small = show(brief, 2);
    small->draw(services.dc(), nullptr, 0);
    // Walks the whole width of the 20 pixel bar at y 50, in the third row. Red at any place would
    // mean that a ramp had begun.
    for (int x = 0; x < 20; ++x)
        EXPECT_NE(at(x, 50), RGB(255, 0, 0)) << x;
}

TEST_F(Bars, ALongRampTakesItsTimesWithoutOverflow)
{
    // 600 s at 80 px/s: i x span reaches 48000 x 600000, past 32 bits.
    scene()->setDuration(600000);
    // One animation over the full 600 seconds makes a bar of 48000 pixels, of which the view shows
    // only the beginning.
    ColourAnimation* slow = colour(placeActor(), RGB(0, 0, 255), 0, 600000);
    ScriptIcon* bar = show(slow);
    bar->draw(services.dc(), nullptr, 0);
    // Midway along the view the ramp is part way from red to blue, never wrapped back.
    const COLORREF mid = at(700, 10);
    // Pixel 700 is about 1.4 percent of the way along 48000, so red should be near 251. The
    // product behind it reaches 28,800,000,000, and a wrapped one would put the colour outside
    // these bounds.
    EXPECT_LT(GetRValue(mid), 255);
    EXPECT_GT(GetRValue(mid), 200);
}

class EffectBars : public Bars {
protected:
    void SetUp() override
    {
        auto* text = new TextActor("ABC", 0x00204080, 100, 50, 80, 20);
        scene()->getMainLayer()->appendChild(text);
        // The effect actor works on the text as its source and becomes its parent. The text
        // returns to the layer only when the last effect is removed.
        effects = new TextEffectActor(text, 100, 50, 80, 20);
        scene()->getMainLayer()->appendChild(effects);
        for (int i = 0; i < 3; ++i)
            phase[i] = effects->phaseScript(i);
        // The times are set from the last phase back to the first, so a later phase already ends
        // beyond the earlier one. The arrival ends up at 1000 to 2000 ms, with the view phase
        // ending at 4000 and the departure at 6000.
        phase[2]->setEndTime(6000);
        phase[1]->setEndTime(4000);
        phase[0]->setStartTime(1000);
        phase[0]->setEndTime(2000);
        for (int i = 0; i < 3; ++i)
            bar[i] = show(phase[i], i);
    }
    void TearDown() override { activeHandle = 0; }
    // A drag by dx pixels ending with the handle (0: a move of the whole bar).
    void drag(int i, int handle, int dx)
    {
        // applyGeometry takes the dragged handle from this global and not from a parameter. It is
        // set just for the call and cleared again, or the next move would be taken for a resize.
        activeHandle = handle;
        bar[i]->applyGeometry(services.dc(), dx, 0);
        activeHandle = 0;
    }

    TextEffectActor* effects = nullptr;
    Script* phase[3] = {};
    ScriptIcon* bar[3] = {};
};

TEST_F(EffectBars, AnArrivalsRightEdgeTakesTimeFromTheViewPhaseOnly)
{
    ASSERT_EQ(phase[1]->getPrevious(), phase[0]);
    EXPECT_EQ(bar[0]->classId(), ClassIds::EffectScriptIcon);
    const std::int32_t viewEnd = phase[1]->getEndTime();
    // Handle 8 is the right edge. 40 pixels at 80 a second are 500 ms, so the arrival's end goes
    // from 2000 to 2500, and the view phase becomes shorter by as much because its own end stays.
    drag(0, 8, 40); // 500 ms
    EXPECT_EQ(phase[0]->getEndTime(), 2500);
    EXPECT_EQ(phase[1]->getEndTime(), viewEnd) << "the view phase keeps its end";
}

TEST_F(EffectBars, MovingTheViewPhaseMovesTheWholeEffectNeverBeforeZero)
{
    // Noted before the drag, since all three phases shift together: 80 pixels are 1000 ms for each
    // of them.
    const std::int32_t starts[3] = {phase[0]->getStartTime(), phase[1]->getStartTime(), phase[2]->getStartTime()};
    drag(1, 0, 80);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(phase[i]->getStartTime(), starts[i] + 1000) << i;
    // 4000 pixels are 50 seconds, far more than the room on the left. The move stops when the
    // arrival, the first phase, reaches 0.
    drag(1, 0, -4000);
    EXPECT_EQ(phase[0]->getStartTime(), 0);
    EXPECT_GE(phase[1]->getStartTime(), 0);
}

TEST_F(EffectBars, TheViewPhaseHasNoMenuAndSaysWhy)
{
    MessageBoxRecorder boxes;
    HMENU menu = CreatePopupMenu();
    // 0 means that there is no menu to show. The bar explains this in a box of its own, so the
    // caller has nothing more to report.
    EXPECT_EQ(bar[1]->buildContextMenu(menu), 0);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].utf8Caption(), "查看阶段效果");
    EXPECT_EQ(boxes.calls()[0].type, UINT(MB_ICONINFORMATION | MB_TASKMODAL));
    DestroyMenu(menu);
}

TEST_F(EffectBars, TheArrivalAndDepartureBarsCarryOutTheEffectMenusOfTheirPhase)
{
    MessageBoxRecorder boxes;
    TextActor* text = effects->getSourceText();
    // A departure wide enough to be clicked.
    phase[2]->setEndTime(phase[2]->getStartTime() + 1000);
    // A right click on a bar and the chosen item, as the timeline routes them; the
    // labels shown (the submenu's items in braces).
    auto choose = [&](int i, int command) {
        RECT b;
        bar[i]->getBounds(b);
        PopupMenuRecorder menus;
        // The choice is queued before the click, because the popup menu opens during
        // EvRButtonDown.
        menus.choose(UINT(command));
        POINT p{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
        // The right click also makes the bar under the pointer the target of the menu, and
        // menuCommand then goes to that bar. The click must therefore come first, in the middle of
        // the bar.
        core.EvRButtonDown(MK_RBUTTON, p);
        core.menuCommand(command);
        EXPECT_EQ(menus.shown().size(), 1u);
    };
    auto menuOf = [](ScriptIcon* icon) {
        HMENU menu = CreatePopupMenu();
        // An arrival or departure bar adds a single entry to the menu, a submenu whose items
        // menuItems lists in braces.
        EXPECT_EQ(icon->buildContextMenu(menu), 1);
        std::vector<std::string> items = menuItems(menu);
        DestroyMenu(menu);
        return items;
    };
    EXPECT_EQ(menuOf(bar[0]), std::vector<std::string>{
                                  "到达效果 {淡入/扩展...;淡入/旋转/扩展...;波形...;飞行...;压缩...;内爆...;打字机...;}"});
    EXPECT_EQ(menuOf(bar[2]), std::vector<std::string>{"离开效果 {滑出/滑入...;淡出/旋转/扩展...;波形...;压缩...;内爆...;}"});

    // 23035 and 23036 are also commands of the action menu. Here they mean effects, because the
    // command goes to the bar that was clicked.
    choose(0, 23035);
    EXPECT_EQ(effects->getEffect(0)->classId(), ClassIds::CompressEffect);
    std::string label;
    phase[0]->description(label);
    EXPECT_EQ(label, effects->getEffect(0)->name());
    // Once an effect is set, the list of effects gives way to its properties, grey for this one,
    // and an item that removes it.
    EXPECT_EQ(menuOf(bar[0]), std::vector<std::string>{"到达效果 {属性... (grey);移除;}"});
    choose(2, 23041);
    EXPECT_EQ(effects->getEffect(2)->classId(), ClassIds::SlideEffect);
    // An arrival id on the departure's bar is not its phase's.
    choose(2, 23036);
    // The departure's bar was given an arrival command, and the arrival must still have its
    // compress effect.
    EXPECT_EQ(effects->getEffect(0)->classId(), ClassIds::CompressEffect);

    choose(2, 23050);
    // Removal leaves an object of class NoEffect in place, not a null pointer. The text stays with
    // the effect actor because the arrival still has an effect.
    EXPECT_EQ(effects->getEffect(2)->classId(), ClassIds::NoEffect);
    EXPECT_EQ(text->getParent(), effects);
    // The last one gives the text back where the actor stood; its bars go with it.
    choose(0, 23040);
    EXPECT_EQ(text->getParent(), scene()->getMainLayer());
    int x = 0, y = 0;
    text->getPosition(x, y);
    EXPECT_EQ((POINT{x, y}), (POINT{100, 50}));
    // The timeline holds no bars any more, so the pointers in phase and bar are not used beyond
    // this point. The menu target must be cleared as well, or it would still name a bar that is
    // gone.
    EXPECT_TRUE(core.icons().empty());
    EXPECT_EQ(core.menuTarget(), nullptr);
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(Bars, AnActionShowsThePictureOfItsKindAndModeOverItsShadow)
{
    // The pictures come from the registered resources, so this has to happen before the first mark
    // is drawn.
    registerStudioResources();
    RectangleActor* actor = placeActor();
    // The expected colours in the middle of the five pictures. Each differs from the others, so
    // one pixel is enough to tell which picture was drawn.
    constexpr COLORREF generic = RGB(0xE0, 0x90, 0x20), stop = RGB(0xD0, 0x20, 0x20), play = RGB(0x20, 0xA0, 0x40),
                       loop = RGB(0x20, 0x60, 0xD0), back = RGB(0x80, 0x40, 0xB0);
    const struct {
        std::uint8_t kind;
        // Decides the picture for SetCyclingMode: 0 gives stop, 1 loop and 2 play.
        // SetAudioPlayMode with 3 falls back to the generic picture.
        int mode;
        COLORREF middle;
    } cases[] = {
        {ActionKinds::StopAllSounds, 0, stop},   {ActionKinds::StopAnimation, 0, stop},
        {ActionKinds::SetCyclingMode, 0, stop},  {ActionKinds::SetCyclingMode, 1, loop},
        {ActionKinds::SetCyclingMode, 2, play},  {ActionKinds::SetAudioPlayMode, 3, generic},
        {ActionKinds::PlayAnimation, 0, play},   {ActionKinds::RestartAnimation, 0, back},
        {ActionKinds::Reset, 0, generic},
    };
    int row = 0;
    for (const auto& c : cases) {
        auto* action = new ActionScript(c.kind, actor);
        action->setFlag(std::uint8_t(c.mode));
        action->setStartTime(1000);
        actor->addScript(TriggerEvents::SceneStart, action);
        ScriptIcon* mark = show(action, row);
        RECT b;
        mark->getBounds(b);
        // Taken before drawing, as the background to compare with. The point lies to the lower
        // right of the picture's middle, where the shadow is expected to change it.
        const COLORREF under = at(b.left + 15, b.top + 11);
        mark->draw(services.dc(), nullptr, 0);
        EXPECT_EQ(at(b.left + 8, b.top + 8), c.middle) << int(c.kind) << " mode " << c.mode;
        EXPECT_NE(at(b.left + 15, b.top + 11), under) << "the shadow, 3 pixels down and right, " << int(c.kind);
        core.selection().select(mark, true);
        mark->draw(services.dc(), nullptr, 0);
        EXPECT_NE(at(b.left + 8, b.top + 8), c.middle) << "highlighted";
        // Takes the mark out of the selection again, so that the next rows start with nothing
        // highlighted.
        core.selection().select(mark, false);
        ++row;
    }
}

} // namespace
