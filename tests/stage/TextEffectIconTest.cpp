// The text-effect icon: wrapping a text into a text-effect actor and giving it back in
// place, the question before the last effect goes, the effect menus, a resize as one undo
// step, and the letters drawn in place of the text while the production plays.

#include "StageMenuSupport.h"
#include "StageTestSupport.h"

#include "model/actors/TextActor.h"
#include "model/actors/TextEffectActor.h"
#include "model/effects/Effect.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/EffectScript.h"
#include "model/scripts/ScriptTable.h"
#include "slate/core/SlateGlobals.h"
#include "stage/icons/StartPointIcon.h"
#include "stage/icons/TextEffectActorIcon.h"

namespace {

constexpr COLORREF white = RGB(255, 255, 255);

// Each test starts on a white 640 by 480 page. The icon lookups go through iconOf on every
// command, because a command may replace the icon it runs on, so a test should hold actors rather
// than icons across commands.
class TextEffectIcon : public StageFixture {
protected:
    TextEffectIcon()
    {
        RECT page{0, 0, 640, 480};
        core().setPageRect(page, true);
        scene()->setBackgroundColour(white);
        // The handles stay out of the picture, so the pixel checks count only what the actors
        // draw.
        manager.setWaypointOutlineMode(1);
    }
    // activeHandle lives outside the fixture, so a value left in it would turn a move in the next
    // test into a resize.
    ~TextEffectIcon() override { activeHandle = 0; }
    TextActor* placeText(CompositeActor* parent, int x, int y)
    {
        auto* text = new TextActor("ABC", RGB(0, 0, 0), x, y, 60, 20);
        parent->appendChild(text);
        return text;
    }
    // The command through the actor's own icon, as the stage's routing gives it.
    int command(Actor* actor, int id) { return iconOf(actor)->onCommand(&core(), id); }
    TextEffectActor* wrap(TextActor* text, int id)
    {
        // The parent is read before the command runs, since afterwards the text's parent is the
        // new text-effect actor. The search then goes through the old parent's children for the
        // one whose source text is this text. It gives null when nothing was wrapped, so callers
        // assert on the result before using it.
        CompositeActor* parent = text->getParent();
        EXPECT_EQ(command(text, id), IconDeletedItself);
        for (Actor* child : parent->children())
            if (auto* effects = dynamic_cast<TextEffectActor*>(child); effects && effects->getSourceText() == text)
                return effects;
        return nullptr;
    }
    static POINT positionOf(const Actor* actor)
    {
        int x = 0, y = 0;
        actor->getPosition(x, y);
        return {x, y};
    }
    static SIZE sizeOf(const Actor* actor)
    {
        int w = 0, h = 0;
        actor->getSize(w, h);
        return {w, h};
    }
    // Phase 0 is the arrival and phase 2 the leaving. A phase without an effect still holds an
    // object, whose class id is NoEffect, so the result of getEffect is used here without a null
    // check.
    static ClassId effectOf(TextEffectActor* effects, int phase) { return effects->getEffect(phase)->classId(); }
    // A group at (100, 50) of a rectangle, the text at (10, 5), a rectangle.
    TextActor* textInGroup()
    {
        group = new GroupActor();
        group->beginUpdate(true);
        group->appendChild(new RectangleActor(RGB(255, 0, 0), 0, 0, 10, 10));
        TextActor* text = placeText(group, 10, 5);
        // With a rectangle on either side the text has index 1 of 3. A wrapper that was merely
        // appended, or put first, would show up as a wrong index.
        group->appendChild(new RectangleActor(RGB(255, 0, 0), 80, 30, 10, 10));
        group->beginUpdate(false);
        group->setPosition(100, 50, Actor::Store, false);
        mainLayer()->appendChild(group);
        return text;
    }
    void paint() { core().paintContents(services.dc(), true, RECT{0, 0, services.width, services.height}); }
    // The right and bottom edges are exclusive and the rectangle is clipped to the device. An
    // empty rectangle, or one wholly outside, therefore counts as not inked, so a test expecting
    // no ink must first make sure its rectangle has an area.
    bool inked(const RECT& r)
    {
        for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, services.height); ++y)
            for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, services.width); ++x)
                if (services.devicePixel(x, y) != white)
                    return true;
        return false;
    }

    GroupActor* group = nullptr;
};

TEST_F(TextEffectIcon, CompressOnATextInAGroupWrapsItInPlaceAndTheLastRemovalGivesItBack)
{
    TextActor* text = textInGroup();
    TextEffectActor* effects = wrap(text, 23035);
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->getParent(), group);
    EXPECT_EQ(group->children().indexOf(effects), 1) << "the text's index";
    EXPECT_EQ(positionOf(effects), (POINT{10, 5})) << "the same spot on the stage";
    EXPECT_EQ(sizeOf(effects).cx, 60);
    EXPECT_EQ(text->getParent(), effects);
    // The wrapper takes over the text's position in the group and the text moves to the wrapper's
    // origin. On the stage the spot stays 100 + 10 + 0 = 110 across and 50 + 5 + 0 = 55 down.
    EXPECT_EQ(positionOf(text), (POINT{0, 0}));
    EXPECT_EQ(effectOf(effects, 0), ClassIds::CompressEffect);
    EXPECT_EQ(effectOf(effects, 1), ClassIds::NoEffect);
    EXPECT_EQ(effectOf(effects, 2), ClassIds::NoEffect);

    // Its icon hangs where the text's did, with the text's icon as its part.
    auto* icon = dynamic_cast<TextEffectActorIcon*>(iconOf(effects));
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(dynamic_cast<StartPointIcon*>(icon->getOwner()), nullptr) << "below the group's start point";
    EXPECT_EQ(icon->classId(), ClassIds::ContainerActorIcon);
    EXPECT_EQ(icon->getCapabilities(), 0xF69u);
    ASSERT_EQ(icon->children()->size(), 1u);
    EXPECT_EQ(dynamic_cast<ActorIcon*>((*icon->children())[0])->getActor(), text);
    EXPECT_EQ(icon->lettersIcon()->getActor(), effects->getLetters());
    // The letters icon has one part for each child of the letters actor.
    EXPECT_EQ(icon->lettersIcon()->children()->size(), effects->getLetters()->children().size());

    // A leaving effect as well: removing the arrival keeps the actor.
    EXPECT_EQ(command(effects, 23046), IconDeletedItself);
    // Adding the second effect reported that the icon deleted itself, so the icon pointer taken
    // above is not used from here on.
    EXPECT_EQ(effectOf(effects, 2), ClassIds::ExImplodeEffect);
    EXPECT_EQ(command(effects, 23040), 0);
    EXPECT_EQ(effectOf(effects, 0), ClassIds::NoEffect);
    EXPECT_EQ(text->getParent(), effects);

    // The arrival is already gone, so this removes the last effect. The text returns to index 1
    // and takes back the wrapper's position (10, 5), and the wrapper is not used after this line.
    EXPECT_EQ(command(effects, 23050), IconDeletedItself);
    EXPECT_TRUE(boxes.calls().empty()) << "no action uses it: no question";
    ASSERT_EQ(group->children().size(), 3u);
    EXPECT_EQ(group->children()[1], text);
    EXPECT_EQ(positionOf(text), (POINT{10, 5}));
    EXPECT_NE(dynamic_cast<ActorIcon*>(iconOf(text)), nullptr);
    EXPECT_EQ(iconOf(text)->getClassName(), "TextActorIcon");
}

TEST_F(TextEffectIcon, TheLastRemovalAsksFirstWhenActionsUseTheActorAndCancelKeepsAll)
{
    TextActor* text = placeText(mainLayer(), 30, 40);
    TextEffectActor* effects = wrap(text, 23037);
    ASSERT_NE(effects, nullptr);
    Actor* trigger = place(300, 300, 20, 20);
    // The action hangs on another actor and only points at the wrapper, so it outlives the
    // unwrapping and its target can be checked afterwards.
    auto* action = new ActionScript(ActionKinds::Hide, effects);
    trigger->addScript(TriggerEvents::MouseClick, action);

    // The answer has to be set before the command, because the question is asked while the command
    // runs.
    boxes.answer(IDCANCEL);
    EXPECT_EQ(command(effects, 23040), IconUnchanged);
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_EQ(boxTexts()[0], "一个或多个动作使用该演员。\n这些动作将从该演员上被分离。\n继续吗？");
    EXPECT_EQ(effects->getParent(), mainLayer());
    EXPECT_EQ(effectOf(effects, 0), ClassIds::TypewriterEffect) << "the effect is kept";
    EXPECT_EQ(text->getParent(), effects);
    EXPECT_EQ(action->getTarget(), effects);
    EXPECT_NE(iconOf(effects), nullptr);

    boxes.answer(IDOK);
    EXPECT_EQ(command(effects, 23040), IconDeletedItself);
    EXPECT_EQ(text->getParent(), mainLayer());
    EXPECT_EQ(positionOf(text), (POINT{30, 40}));
    // Going on detaches the action: it stays with its trigger, but without a target.
    EXPECT_EQ(action->getTarget(), nullptr);
}

TEST_F(TextEffectIcon, DeletingOrUngroupingTheActorTakesItsLettersIconWithIt)
{
    // Both passes use the same layer and count its children, so each has to leave the layer empty
    // for the count to hold in any order.
    for (const int id : {ActorCommands::Delete, ActorCommands::Ungroup}) {
        SCOPED_TRACE(id);
        TextActor* text = placeText(mainLayer(), 30, 40);
        TextEffectActor* effects = wrap(text, 23036);
        ASSERT_NE(effects, nullptr);
        boxes.answer(id == ActorCommands::Delete ? IDOK : IDYES);
        EXPECT_EQ(command(effects, id), IconDeletedItself);
        // Letters are drawn only while playing, so this paint would reach a letters icon that had
        // outlived its actor.
        manager.setPlaying(true);
        manager.setCurrentTime(500);
        paint();
        manager.setPlaying(false);
        // Delete takes the text along and leaves 0 children, while Ungroup puts the text back on
        // the layer and leaves 1.
        ASSERT_EQ(mainLayer()->children().size(), id == ActorCommands::Delete ? 0u : 1u);
        if (id == ActorCommands::Ungroup) {
            EXPECT_EQ(mainLayer()->children()[0], text);
            mainLayer()->deleteChild(text);
        }
    }
}

TEST_F(TextEffectIcon, TheEffectMenusOfferChoicesOrTheExistingEffectsItems)
{
    const std::string arrivalChoices =
        "到达效果 {淡入/扩展...;淡入/旋转/扩展...;波形...;飞行...;压缩...;内爆...;打字机...;}";
    const std::string leavingChoices = "离开效果 {滑出/滑入...;淡出/旋转/扩展...;波形...;压缩...;内爆...;}";
    // The builder returns 1 even when it adds nothing, as for phase 1, so the item list is what
    // tells the cases apart. The items are read before the menu is destroyed.
    auto menuFor = [](Actor* element, int phase) {
        HMENU menu = CreatePopupMenu();
        EXPECT_EQ(TextEffectActorIcon::buildEffectMenu(menu, element, phase), 1);
        std::vector<std::string> items = menuItems(menu);
        DestroyMenu(menu);
        return items;
    };
    TextActor* text = placeText(mainLayer(), 30, 40);
    EXPECT_EQ(menuFor(text, 0), std::vector<std::string>{arrivalChoices});
    EXPECT_EQ(menuFor(text, 2), std::vector<std::string>{leavingChoices});
    EXPECT_TRUE(menuFor(text, 1).empty());

    // Wrapping fills only phase 0. Its menu changes from the choices to the items of the existing
    // effect, while phase 2 still offers its choices.
    TextEffectActor* effects = wrap(text, 23037);
    EXPECT_EQ(menuFor(effects, 0), std::vector<std::string>{"到达效果 {属性... (grey);移除;}"});
    EXPECT_EQ(menuFor(effects, 2), std::vector<std::string>{leavingChoices});

    // The stage's own menu of the actor offers none of them.
    for (const std::string& item : menuOf(iconOf(effects)))
        EXPECT_EQ(item.find("效果"), std::string::npos) << item;
    EXPECT_EQ(menuOf(iconOf(effects)).front(), "取消组合...");

    // The properties, another phase's ids and ids past the range change nothing.
    for (int id : {23039, 23049, 23030, 23051})
        EXPECT_EQ(TextEffectActorIcon::applyEffect(&core(), id, effects, id < 23041 ? 0 : 2), 0) << id;
    // An arrival id is refused for the leaving phase, just as the loop above gives 23039 and 23030
    // to phase 0 and 23049 and 23051 to phase 2 without effect. The return value 0 means that
    // nothing was replaced.
    EXPECT_EQ(TextEffectActorIcon::applyEffect(&core(), 23035, effects, 2), 0);
    EXPECT_EQ(TextEffectActorIcon::applyEffect(&core(), 23050, text, 2), 0) << "no text-effect actor";
    EXPECT_EQ(effectOf(effects, 0), ClassIds::TypewriterEffect);
    // The leaving table also makes what its menu leaves out.
    EXPECT_EQ(TextEffectActorIcon::applyEffect(&core(), 23044, effects, 2), IconDeletedItself);
    // Flying is missing from the leaving choices above, yet its id in the leaving range is
    // accepted.
    EXPECT_EQ(effectOf(effects, 2), ClassIds::FlyInEffect);
}

TEST_F(TextEffectIcon, AResizeFitsTheTextAtTheOriginAndTheActorTakesItsSizeInOneUndoStep)
{
    TextActor* text = placeText(mainLayer(), 30, 40);
    TextEffectActor* effects = wrap(text, 23033);
    ASSERT_NE(effects, nullptr);
    const SIZE before = sizeOf(effects);
    const SIZE textBefore = sizeOf(text);
    // Wrapping leaves steps of its own in the history. Without this the check that nothing is left
    // to undo after one step would fail.
    ChangeManager::discardHistory();

    // The top edge up by 20: taller, and the text fits its width to the new height.
    ActorIcon* icon = iconOf(effects);
    // The active handle decides what moveBy does: with 5 it drags the top edge, with 0 it moves
    // the whole actor. It must be back at 0 before the move at the end of the test.
    activeHandle = 5;
    icon->moveBy(services.dc(), 0, -20, true, false);
    activeHandle = 0;
    // The top goes from 40 to 20 while the height grows by 20, so the bottom edge stays where it
    // was.
    EXPECT_EQ(positionOf(effects), (POINT{30, 20}));
    EXPECT_EQ(positionOf(text), (POINT{0, 0}));
    EXPECT_EQ(sizeOf(text).cy, before.cy + 20);
    EXPECT_GT(sizeOf(text).cx, textBefore.cx) << "fitted to its text";
    // The size flows from the text to the actor: the text is fitted first, and the actor then
    // takes the width that came out of it.
    EXPECT_EQ(sizeOf(effects).cx, sizeOf(text).cx);
    EXPECT_EQ(sizeOf(effects).cy, sizeOf(text).cy);
    RECT bounds;
    icon->getBounds(bounds);
    EXPECT_EQ(bounds, (RECT{30, 20, 30 + sizeOf(text).cx, 20 + sizeOf(text).cy}));

    ChangeManager::instance()->undo();
    EXPECT_FALSE(ChangeManager::instance()->canUndo()) << "one step";
    EXPECT_EQ(positionOf(effects), (POINT{30, 40}));
    EXPECT_EQ(sizeOf(effects).cx, before.cx);
    EXPECT_EQ(sizeOf(effects).cy, before.cy);
    EXPECT_EQ(sizeOf(text).cx, textBefore.cx);
    EXPECT_EQ(sizeOf(text).cy, textBefore.cy);

    // A move places the actor alone.
    icon = iconOf(effects);
    // The icon is looked up again after the undo instead of reusing the earlier pointer. The actor
    // goes from (30, 40) to (45, 45), and the text, placed relative to it, stays at the origin.
    icon->moveBy(services.dc(), 15, 5, true, false);
    EXPECT_EQ(positionOf(effects), (POINT{45, 45}));
    EXPECT_EQ(positionOf(text), (POINT{0, 0}));
}

TEST_F(TextEffectIcon, WhilePlayingTheLettersArePaintedInPlaceOfTheText)
{
    TextActor* text = placeText(mainLayer(), 200, 200);
    TextEffectActor* effects = wrap(text, 23034);
    ASSERT_NE(effects, nullptr);
    EffectScript* arrival = effects->phaseScript(0);
    // Halfway through the arrival some letter should be visible and still clear of its final
    // place.
    const std::int32_t middle = (arrival->getStartTime() + arrival->getEndTime()) / 2;

    manager.setPlaying(true);
    manager.setCurrentTime(middle);
    // A letter on its way, away from the text's own place.
    const RECT textPlace{200, 200, 260, 220};
    RECT away{0, 0, 0, 0};
    for (Actor* letter : effects->getLetters()->children()) {
        // The list of letters can hold null entries, and hidden letters would leave no ink to
        // find.
        if (letter == nullptr || !letter->getCurrentProperty(ActorProperties::Visibility))
            continue;
        float x = 0, y = 0, w = 0, h = 0;
        letter->getCurrentPosition(x, y);
        letter->getCurrentSize(w, h);
        // Letter positions are relative to the actor at (200, 200). Two pixels are taken off each
        // side to keep clear of the edges: a letter at x = -50 and 20 wide gives the columns 152
        // to 168.
        const RECT r{LONG(200 + x) + 2, LONG(200 + y) + 2, LONG(200 + x + w) - 2, LONG(200 + y + h) - 2};
        // Only a letter more than two pixels wide after the trimming, and wholly outside the
        // text's box, will do. Otherwise ink from the text itself could pass for the letter.
        if (r.right > r.left + 2 && (r.right < textPlace.left || r.left > textPlace.right || r.bottom < textPlace.top
                                     || r.top > textPlace.bottom)) {
            away = r;
            break;
        }
    }
    // An empty rectangle never counts as inked, so without this stop the last check for no ink
    // would pass without testing anything.
    ASSERT_GT(away.right, away.left) << "no letter away from the text mid-flight";
    paint();
    EXPECT_TRUE(inked(away)) << "the letter is drawn where it flies";

    manager.setPlaying(false);
    // The time is the same as before, so playing or stopped is the only difference between the two
    // paintings.
    manager.setCurrentTime(middle);
    paint();
    EXPECT_FALSE(inked(away)) << "stopped, the letters are not drawn";
    EXPECT_TRUE(inked(textPlace)) << "the text is";
}

} // namespace
