// The selection manager and observing icons.

#include "support/slate/SlateTestSupport.h"

#include "framework/observers/Modified.h"
#include "framework/observers/Subject.h"
#include "framework/observers/UpdateData.h"
#include "slate/icons/IconObserver.h"
#include "support/AnnouncementLog.h"

#include <gtest/gtest.h>

namespace {

// Works on the core's own selection manager. The reference and the fake window both depend on
// core, so core is declared before them.
class Selection : public ::testing::Test {
protected:
    void SetUp() override { resetSlateGlobals(); }
    TestIcon* add(RECT bounds, UINT caps = 0xF69)
    {
        auto* icon = new TestIcon(&core, bounds, caps);
        core.addIcon(icon, false);
        return icon;
    }
    KrSlateCore core;
    FakeServices services{core};
    IconManager& selection = core.selection();
};

// The log is attached after the icons are added, so it holds only what follows. Selecting three
// icons at once gives one announcement, and calls between beginUpdate and endUpdate are held back
// until the end. Selecting is no change to the design, so the modified flag stays off.
TEST_F(Selection, ObserversHearOnceWhenTheOutermostUpdateEndsAndTheDesignStaysUnmodified)
{
    TestIcon* a = add({0, 0, 10, 10});
    add({20, 0, 30, 10});
    add({40, 0, 50, 10});
    AnnouncementLog log(&selection);
    setModified(false);
    core.selectAll();
    EXPECT_EQ(log.kinds, std::vector<int>{UpdateData::Changed});
    EXPECT_EQ(selection.count(), 3u);
    selection.beginUpdate();
    selection.select(a, false);
    selection.clear(nullptr);
    EXPECT_EQ(log.kinds.size(), 1u);
    selection.endUpdate();
    EXPECT_EQ(log.kinds.size(), 2u);
    a->selectOnly(true); // a clear and a select: one announcement
    EXPECT_EQ(log.kinds.size(), 3u);
    EXPECT_FALSE(isModified());
}

// A refused select leaves the selection as it was. Losing the right to be selected blocks only new
// selections: an icon that is already selected can still be deselected. The default caps without
// the bit 0x8, 0xF61, give an icon that is unselectable from the start.
TEST_F(Selection, SelectingIsRefusedForInactiveOrUnselectableIconsAndDeselectingAGroupTakesItsChildren)
{
    TestIcon* hidden = add({0, 0, 10, 10});
    hidden->setActive(false);
    EXPECT_FALSE(selection.select(hidden, true));
    EXPECT_FALSE(hidden->isSelected());
    TestIcon* fixed = add({0, 0, 10, 10}, 0xF61);
    selection.select(fixed, true);
    EXPECT_EQ(selection.count(), 0u);
    TestIcon* madeUnselectable = add({0, 0, 10, 10});
    selection.select(madeUnselectable, true);
    madeUnselectable->setSelectable(false);
    EXPECT_FALSE(madeUnselectable->isSelectable());
    selection.select(madeUnselectable, false);
    EXPECT_FALSE(madeUnselectable->isSelected()) << "an unselectable icon can still be let go";
    selection.select(madeUnselectable, true);
    EXPECT_EQ(selection.count(), 0u);

    auto* group = new IconGroup(&core, {0, 0, 100, 100}, nullptr);
    core.addIcon(group, false);
    auto* child = new TestIcon(&core, {0, 0, 10, 10});
    group->addChild(child, true, -1);
    EXPECT_TRUE(child->isSelected());
    // The group itself is not selected here, yet deselecting it still reaches its children.
    selection.select(group, false);
    EXPECT_FALSE(child->isSelected());
    EXPECT_EQ(selection.count(), 0u);
    selection.select(child, true);
    selection.select(group, true); // selecting a group deselects its children
    EXPECT_FALSE(child->isSelected());
    EXPECT_EQ(selection.selected(), std::vector<Icon*>{group});
    group->setSelectable(false);
    EXPECT_FALSE(child->isSelectable()) << "the group's children follow it";
    // The group is still selected after setSelectable(false), so the selection is emptied before
    // the child is tried.
    selection.clear(nullptr);
    selection.select(child, true);
    EXPECT_FALSE(child->isSelected());
}

// While suspended, icons can still be selected but clear does nothing, so the icon stays selected.
// The clear given a list of icons to keep is tried afterwards, with the suspension over, and
// spares the icon named in it.
TEST_F(Selection, SuspendingKeepsTheSelectionFromClearsAndNeverCountsBelowZero)
{
    TestIcon* a = add({0, 0, 10, 10});
    selection.select(a, true);
    selection.suspend(); // the first suspension clears
    EXPECT_EQ(selection.count(), 0u);
    selection.select(a, true);
    selection.clear(nullptr);
    EXPECT_TRUE(a->isSelected());
    selection.resume();
    // One resume more than there were suspensions. If the count fell to -1, a later suspend would
    // only bring it back to 0 and not take hold.
    selection.resume();
    EXPECT_EQ(selection.suspendCount(), 0);
    // The result is the icon's new state: false as the selected icon is let go, then true as it is
    // selected again.
    EXPECT_FALSE(selection.toggle(a));
    EXPECT_TRUE(selection.toggle(a));
    std::vector<Icon*> keep{a};
    selection.clear(&keep);
    EXPECT_TRUE(a->isSelected());
}

// Windows gives the same number for the same registered name, from 0xC000 upwards, so data copied
// in one slate is known in another.
TEST_F(Selection, EveryCoreRegistersTheSameClipboardFormat)
{
    KrSlateCore other;
    EXPECT_EQ(other.selection().getClipboardFormat(), selection.getClipboardFormat());
    EXPECT_GE(selection.getClipboardFormat(), 0xC000u);
}

class Element : public Subject {};

class ObservingIcons : public Selection {};

// Both icons show the same element, so one deletion tests both ways out. The pointers to them must
// not be used afterwards, so the checks look only at the lists and the count. The group has no
// subject and stays, empty.
TEST_F(ObservingIcons, ATopLevelIconWhoseSubjectGoesIsDiscardedAndAChildLeavesItsGroup)
{
    auto element = std::make_unique<Element>();
    auto* icon = new IconObserver(&core, element.get(), {0, 0, 10, 10}, nullptr);
    core.addIcon(icon, true);
    auto* group = new IconGroup(&core, {50, 50, 100, 100}, nullptr);
    core.addIcon(group, false);
    auto* child = new IconObserver(&core, element.get(), {0, 0, 10, 10}, nullptr);
    group->addChild(child, false, -1);
    element.reset();
    EXPECT_EQ(core.icons().raw(), std::vector<Icon*>{group});
    EXPECT_EQ(selection.count(), 0u);
    EXPECT_TRUE(group->children()->empty());
}

TEST_F(ObservingIcons, AnIconOnNoListOnlyLetsGoOfItsSubject)
{
    auto element = std::make_unique<Element>();
    // This icon lives on the stack and is on no list, so it must not be deleted when its subject
    // goes; it only forgets the subject.
    IconObserver loose(&core, element.get(), {0, 0, 10, 10}, nullptr);
    element.reset();
    EXPECT_EQ(loose.getSubject(), nullptr);
}

// A group that asks to be left out of locking, so it stays selected when its subject announces
// Locked.
struct LockKeeping : IconGroupObserver {
    using IconGroupObserver::IconGroupObserver;
    bool ignoresLocking() override { return true; }
};

TEST_F(ObservingIcons, LockingDeselectsAndRemovalsTakeTheChildrenThatShowTheRemovedObject)
{
    Element parent, kept, removed;
    auto* group = new IconGroupObserver(&core, &parent, {0, 0, 100, 100}, nullptr);
    core.addIcon(group, true);
    auto* stays = new IconObserver(&core, &kept, {0, 0, 10, 10}, nullptr);
    auto* goes = new IconObserver(&core, &removed, {20, 0, 30, 10}, nullptr);
    group->addChild(stays, false, -1);
    group->addChild(goes, false, -1);
    // The parent sends the announcement but the data names the removed object. The group compares
    // its children with that object, so only the child showing it goes, while the element itself
    // still exists.
    UpdateData removal(&removed, UpdateData::Removed);
    parent.notify(&removal);
    EXPECT_EQ(group->children()->raw(), std::vector<Icon*>{stays});
    UpdateData locked(&parent, UpdateData::Locked);
    parent.notify(&locked);
    EXPECT_FALSE(group->isSelected());

    auto* keeping = new LockKeeping(&core, &parent, {0, 0, 10, 10}, nullptr);
    core.addIcon(keeping, true);
    parent.notify(&locked);
    EXPECT_TRUE(keeping->isSelected());
}

} // namespace
