// The actor icon: its state in and out of the anti-aliased pass, its menu and commands,
// the drag as one undo step, selection and the target, and finding it.

#include "StageTestSupport.h"

#include "model/scripts/ActionScript.h"
#include "model/scripts/ScriptTable.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/owl/InputDialog.h"
#include "dialogs/UserInputDlg.h"

namespace {

using ActorIconTest = StageFixture;

// An icon that notes what its getters answer while the stage paints it.
class ProbeIcon : public ActorIcon {
public:
    using ActorIcon::ActorIcon;
    // Nothing is drawn. The getters are asked from in here because their answers change for the
    // length of the paint, and a test that asked afterwards would get the design values.
    void drawContents(Gdiplus::Graphics&, int, int) override
    {
        getOrigin(origin);
        getSize(size);
        alpha = getOpacity();
        RECT r{0, 0, 0, 0};
        shadow = enlargeForShadow(r);
        getScale(sx, sy);
        ++painted;
    }
    POINT origin{};
    SIZE size{};
    // A value of -1 cannot be mistaken for a real answer, so it shows that the stage did not ask
    // yet.
    int alpha = -1;
    int shadow = -1;
    float sx = 0, sy = 0;
    int painted = 0;
};

void paint(StageSlateCore& core, FakeServices& services)
{
    core.paintContents(services.dc(), false, RECT{0, 0, services.width, services.height});
}

// Ids come in menu order. Windows answers 0 for a separator and -1 for an entry that opens a
// submenu, so these keep their places in the list.
std::vector<UINT> idsOf(HMENU menu)
{
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        ids.push_back(GetMenuItemID(menu, i));
    return ids;
}

TEST_F(ActorIconTest, InsideThePaintTheIconAnswersTheActorsCurrentStateAndOutsideItsDesign)
{
    auto* group = new GroupActor();
    // The child gives the group its design size of 40 by 20, against which the current size is
    // measured: 80 / 40 is a scale of 2 and 10 / 20 one of 0.5.
    group->appendChild(new RectangleActor(0, 0, 0, 40, 20));
    mainLayer()->appendChild(group);
    auto* probe = new ProbeIcon(&core(), group);
    core().addIcon(probe, false);
    // Fractions that round in different directions: 60.4 goes down to 60 and 70.6 up to 71.
    group->setCurrentPosition(60.4f, 70.6f);
    group->setCurrentSize(80, 10);
    group->setCurrentProperty(ActorProperties::Brightness, 5000);
    group->setCurrentProperty(ActorProperties::Shadow, 25);
    group->setCurrentProperty(ActorProperties::Rotation, 90);

    paint(core(), services);
    ASSERT_EQ(probe->painted, 1);
    EXPECT_EQ(probe->origin, (POINT{60, 71}));
    EXPECT_EQ(probe->size.cx, 80);
    EXPECT_EQ(probe->size.cy, 10);
    // Brightness is in hundredths of a percent, so 5000 is one half; 255 / 2 is 127.5, and the
    // fraction is dropped.
    EXPECT_EQ(probe->alpha, 127);
    EXPECT_EQ(probe->shadow, 3) << "25 % of 10 rounded half up";
    EXPECT_FLOAT_EQ(probe->sx, 2.0f);
    EXPECT_FLOAT_EQ(probe->sy, 0.5f);
    // Asked after the paint has ended and still the current value: 90 degrees come back as -900,
    // in tenths of a degree and with the sign turned.
    EXPECT_EQ(probe->getRotation(), -900);
    EXPECT_FALSE(core().isDrawingCurrentState());

    POINT origin;
    probe->getOrigin(origin);
    EXPECT_EQ(origin, (POINT{0, 0}));
    EXPECT_EQ(probe->getOpacity(), 255);
    float sx = 0, sy = 0;
    probe->getScale(sx, sy);
    EXPECT_EQ(sx, 1.0f);

    // Brightness is still at 5000 from above, so the 0 that follows comes from the visibility
    // alone.
    group->setCurrentProperty(ActorProperties::Visibility, 0);
    paint(core(), services);
    EXPECT_EQ(probe->alpha, 0) << "currently invisible";
}

TEST_F(ActorIconTest, TheMenuOffersTheActorItemsAndTheClickLinkThatExists)
{
    PopupMenuRecorder menus;
    RectangleActor* actor = placeWithPlainIcon(10, 10);
    POINT p{15, 15};
    // Menu labels are stored as GB2312 and converted for comparison with the UTF-8 literals here.
    // A separator stands as "-".
    auto labelsOf = [&](std::size_t shown) {
        std::vector<std::string> labels;
        for (const std::string& label : menus.shown()[shown].labels)
            labels.push_back(label == "-" ? label : utf8FromGb2312(label));
        return labels;
    };
    // The new actor arrives selected and takes the press itself: its own first waypoint.
    ASSERT_TRUE(iconOf(actor)->isSelected());
    core().EvRButtonDown(0, p);
    ASSERT_EQ(menus.shown().size(), 1u);
    const std::vector<std::string> own = {"-", "添加路点", "-", "名称...", "演示管理器...", "-", "原点", "排序", "鼠标点击动作", "-", "删除演员..."};
    EXPECT_EQ(labelsOf(0), own);

    // Unselected, the press lands on the start point: its items come first, and the
    // actor's own "添加路点" stays out because the menu holds it already.
    core().selection().clear(nullptr);
    core().EvRButtonDown(0, p);
    ASSERT_EQ(menus.shown().size(), 2u);
    const std::vector<std::string> expected = {"添加路点", "-", "方位...", "大小...", "-", "-", "名称...", "演示管理器...",
                                               "-",        "原点", "排序",  "鼠标点击动作", "-", "删除演员..."};
    EXPECT_EQ(labelsOf(1), expected);
    HMENU menu = menus.shown()[1].request.menu;
    // Submenus are found by position, and separators count: in the list above, 原点 is entry 9, 排序
    // entry 10 and 鼠标点击动作 entry 11.
    EXPECT_EQ(idsOf(GetSubMenu(menu, 10)), (std::vector<UINT>{23026, 23027, 23028, 23029}));
    EXPECT_EQ(idsOf(GetSubMenu(menu, 11)), (std::vector<UINT>{23022, 23023}));
    HMENU origin = GetSubMenu(menu, 9);
    // The two inner menus split by axis: ids from 23080 set the horizontal origin and ids from
    // 23083 the vertical one.
    EXPECT_EQ(idsOf(GetSubMenu(origin, 0)), (std::vector<UINT>{23080, 23081, 23082}));
    EXPECT_EQ(idsOf(GetSubMenu(origin, 1)), (std::vector<UINT>{23083, 23084, 23085}));

    // The link adds two entries behind the first two of the click menu, so the menu must be built
    // from the actor's scripts at each press.
    actor->addScript(TriggerEvents::MouseClick, new ActionScript(ActionKinds::GoToAddress, nullptr));
    core().EvRButtonDown(0, p);
    ASSERT_EQ(menus.shown().size(), 3u);
    const std::vector<UINT> linked = idsOf(GetSubMenu(menus.shown()[2].request.menu, 11));
    ASSERT_EQ(linked.size(), 4u);
    EXPECT_EQ(linked[2], 23024u);
    EXPECT_EQ(linked[3], 23025u);
}

TEST_F(ActorIconTest, TheOriginCommandsStoreThousandthsOfTheDesignSize)
{
    RectangleActor* actor = place(10, 10, 100, 50);
    ActorIcon* icon = iconOf(actor);
    // The origin is relative to the design size: 1000 is the full width, the right edge, and 0 is
    // the top.
    EXPECT_EQ(icon->onCommand(&core(), 23082), IconChanged);
    EXPECT_EQ(actor->getOriginX(), 1000);
    EXPECT_EQ(icon->onCommand(&core(), 23083), IconChanged);
    EXPECT_EQ(actor->getOriginY(), 0);

    // The answer has to be queued before the command that opens the box, because the command does
    // not return until the box closes. The two texts are captured by value, as the handler runs
    // after this lambda has returned.
    auto answer = [&](const char* x, const char* y) {
        dialogs.answer([=](DialogTester& t) {
            EXPECT_EQ(utf8FromGb2312(t.dialog().Title), "输入新的原点位置");
            t.setText(UserInputDlg::FirstId, x);
            t.setText(UserInputDlg::SecondId, y);
            t.press(IDOK);
        });
    };
    dialogs.answer([](DialogTester& t) {
        EXPECT_EQ(t.text(UserInputDlg::FirstId), "100") << "the centre in pixels of the design size";
        EXPECT_EQ(t.text(UserInputDlg::SecondId), "0");
        t.press(IDCANCEL);
    });
    icon->onCommand(&core(), 23086);
    answer("150", "25");
    icon->onCommand(&core(), 23086);
    // Pixels become thousandths: 150 of a width of 100 is 1500, and 25 of a height of 50 is 500.
    EXPECT_EQ(actor->getOriginX(), 1500) << "outside the actor, stored as it is";
    EXPECT_EQ(actor->getOriginY(), 500);

    // A width of 0 would otherwise be the divisor. The entry 3 then becomes 3 / 1 * 1000 = 3000,
    // and -5 of 50 becomes -100, so negative origins are kept as well.
    actor->setSize(0, 50, Actor::Store);
    answer("3", "-5");
    icon->onCommand(&core(), 23086);
    EXPECT_EQ(actor->getOriginX(), 3000) << "a width of 0 counts as 1";
    EXPECT_EQ(actor->getOriginY(), -100);
}

TEST_F(ActorIconTest, TheBrightnessBoxShowsWholePercentAndStoresHundredths)
{
    RectangleActor* actor = placeWithPlainIcon(10, 10);
    // 7321 is shown as 73, and accepting 73 stores 7300: the box drops the 21 hundredths even if
    // the user leaves its number as it was.
    actor->setBrightness(7321);
    dialogs.answer([](DialogTester& t) {
        EXPECT_EQ(utf8FromGb2312(t.dialog().Title), "开始亮度");
        EXPECT_EQ(t.text(TInputDialog::EditId), "73");
        t.setText(TInputDialog::EditId, "101");
        t.press(IDOK);
        EXPECT_TRUE(t.isOpen()) << "the range refuses it";
        t.setText(TInputDialog::EditId, "73");
        t.press(IDOK);
    });
    // The flag is cleared first so that the check at the end can be credited to the command.
    setModified(false);
    iconOf(actor)->onCommand(&core(), 23004);
    EXPECT_EQ(actor->getBrightness(), 7300);
    EXPECT_EQ(actor->getCurrentBrightness(), 7300) << "brought to the current time";
    EXPECT_TRUE(isModified());

    dialogs.answer([](DialogTester& t) { t.press(IDCANCEL); });
    EXPECT_EQ(editActorJitter(&core(), actor), IDCANCEL);
    dialogs.answer([](DialogTester& t) {
        t.setText(TInputDialog::EditId, "40");
        t.press(IDOK);
    });
    EXPECT_EQ(editActorJitter(&core(), actor), IDOK);
    // Jitter is stored as the number typed, without the factor of 100 that brightness has.
    EXPECT_EQ(actor->getJitter(), 40);
}

TEST_F(ActorIconTest, TheNameBoxHoldsAtMost199BytesCutAtACharacter)
{
    RectangleActor* actor = place(10, 10);
    // 105 characters of two bytes make 210. The limit of 199 falls in the middle of the hundredth
    // character, so the box holds 99 whole ones, 198 bytes. Half a character would turn into
    // garbage.
    std::string wide;
    for (int i = 0; i < 105; ++i)
        wide += gbText(u8"名");
    actor->setName(wide);
    dialogs.answer([&](DialogTester& t) {
        EXPECT_EQ(t.text(TInputDialog::EditId), wide.substr(0, 198));
        t.setText(TInputDialog::EditId, gbText(u8"新名"));
        t.press(IDOK);
    });
    iconOf(actor)->onCommand(&core(), 23030);
    EXPECT_EQ(utf8FromGb2312(actor->getName()), "新名");
}

TEST_F(ActorIconTest, ADragMovesTheActorAsOneUndoStep)
{
    RectangleActor* actor = place(100, 50, 40, 30);
    // The pointer goes 20 right and 10 up, and the actor follows from (100, 50) to (120, 40), with
    // the icon's bounds in step.
    dragFromTo(core(), {110, 60}, {130, 50});
    int x = 0, y = 0;
    actor->getPosition(x, y);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 40);
    EXPECT_EQ(boundsOf(iconOf(actor)), (RECT{120, 40, 160, 70}));
    ASSERT_TRUE(ChangeManager::instance()->canUndo());
    // One undo brings the old place back and leaves the manager empty, so the moves in between
    // were not recorded as steps of their own.
    core().undo();
    actor->getPosition(x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    EXPECT_FALSE(ChangeManager::instance()->canUndo());
}

TEST_F(ActorIconTest, AnActorThatMovesRepaintsTheAreaItLeaves)
{
    RectangleActor* actor = place(100, 50, 40, 30);
    // The click selects the actor, so a frame around it has to be repainted too. What the click
    // itself invalidated is then cleared, and the rest stems from the move.
    click(core(), 110, 60);
    services.invalidated.clear();
    actor->setPosition(300, 200, Actor::Store, false);
    // A single rectangle must hold the whole area; several pieces that cover it together would not
    // count.
    auto covers = [&](const RECT& area) {
        for (const RECT& r : services.invalidated)
            if (r.left <= area.left && r.top <= area.top && r.right >= area.right && r.bottom >= area.bottom)
                return true;
        return false;
    };
    // The frame adds 4 on each side: 100 - 4 and 50 - 4 give 96 and 46, 140 + 4 and 80 + 4 give
    // 144 and 84.
    EXPECT_TRUE(covers(RECT{96, 46, 144, 84})) << "the old place with its selection frame";
    EXPECT_TRUE(covers(RECT{296, 196, 344, 234})) << "the new place";
}

TEST_F(ActorIconTest, SelectionMakesTheActorTheTargetAndAHiddenActorDropsIt)
{
    RectangleActor* actor = place(10, 10);
    click(core(), 15, 15);
    EXPECT_EQ(manager.getTargetContainer(), actor);
    // A press on an empty place clears the selection, and the target falls back to the scene
    // instead of becoming null.
    click(core(), 700, 500);
    EXPECT_EQ(manager.getTargetContainer(), scene()) << "none: the scene";

    click(core(), 15, 15);
    actor->setShown(false);
    // The selection is checked after this notification; hiding has to take the icon out of the
    // selection as well as out of the hit test, or commands could still act on an actor nobody
    // sees.
    actor->notifyChanged();
    EXPECT_EQ(core().selection().count(), 0u);
    EXPECT_EQ(core().iconAt(POINT{15, 15}), nullptr) << "a hidden actor is not hit";

    actor->setShown(true);
    // Locking is separate from hiding: the actor is shown again here, and the lock alone makes it
    // unselectable.
    actor->setLocked(true);
    EXPECT_FALSE(iconOf(actor)->isSelectable());
}

TEST_F(ActorIconTest, FindingAnActorsIconTakesTheEarliestOne)
{
    RectangleActor* actor = place(10, 10);
    ActorIcon* first = iconOf(actor);
    ASSERT_NE(first, nullptr);
    // Two icons in one core may stand for the same actor. The later one must not take the place of
    // the first in the search.
    auto* second = new ActorIcon(&core(), actor);
    core().addIcon(second, false);
    EXPECT_EQ(findActorIcon(actor), first);
    EXPECT_EQ(findActorIcon(nullptr), nullptr);
    // An actor that was never placed has no icon, and the search gives null for it just as for a
    // null actor.
    RectangleActor loose(0, 0, 0, 5, 5);
    EXPECT_EQ(findActorIcon(&loose), nullptr);
}

} // namespace
