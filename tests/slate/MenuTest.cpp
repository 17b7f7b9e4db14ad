// Context menus: dynamic ids, the menu tree, and commands reaching the icon or the slate.

#include "support/slate/SlateTestSupport.h"

#include "platform/win32/Menu.h"
#include "slate/menus/KrMenu.h"

#include <gtest/gtest.h>

namespace {

// Reads the text by position, not by command id, so that it works for entries whose id is unknown.
// On input cch is the size of the buffer; longer labels are cut to 63 characters.
std::string labelAt(HMENU menu, int position)
{
    char text[64] = {};
    MENUITEMINFOA info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = text;
    info.cch = sizeof text;
    GetMenuItemInfoA(menu, UINT(position), TRUE, &info);
    return text;
}

TEST(ContextMenus, IdsStartAt23001PerMenuTreeWhateverTheKeys)
{
    auto menu = std::make_unique<KrMenu>(nullptr, nullptr, -1);
    menu->addOption("one", 500, MF_STRING, -1);
    menu->addOption("two", 7, MF_STRING, -1);
    // The submenu comes back detached and owned by the caller. It is filled first and becomes an
    // entry of the menu only through appendSubmenu, which takes it over and returns a plain
    // pointer for further use.
    std::unique_ptr<KrMenu> sub = menu->addSubmenu("more", MF_STRING, -1);
    EXPECT_EQ(GetMenuItemCount(menu->getHandle()), 2); // not appended yet
    sub->addOption("three", 9, MF_STRING, -1);
    sub->addOption("again", 9, MF_STRING, -1); // a key given twice keeps its first id
    KrMenu* appended = menu->appendSubmenu(std::move(sub));
    menu->addSeparator();
    menu->addOptionByResource(7000, -1, MF_STRING, -1);

    KrMenuContextMgr* ids = menu->contextManager();
    // Parent and submenu share one manager. That keeps ids unique across the tree, so a command
    // can be traced back without knowing which menu it came from.
    EXPECT_EQ(appended->contextManager(), ids);
    EXPECT_EQ(GetMenuItemID(menu->getHandle(), 0), 23001u);
    EXPECT_EQ(GetMenuItemID(menu->getHandle(), 1), 23002u);
    EXPECT_EQ(GetMenuItemID(appended->getHandle(), 1), 23004u);
    EXPECT_EQ(GetSubMenu(menu->getHandle(), 2), appended->getHandle());
    // Position 4 counts the two options, the submenu and the separator before it.
    EXPECT_EQ(labelAt(menu->getHandle(), 4), "lookup failed");
    // Ids follow the order of adding, whatever the key: the submenu's two options get 23003 and
    // 23004, and the separator uses none, so the last option gets 23005. Key 9 belongs to 23003;
    // its repetition at 23004 finds no key and gives -1, as does an id that was never handed out.
    const struct {
        int id, key;
    } keys[] = {{23001, 500}, {23002, 7}, {23003, 9}, {23004, -1}, {23005, 7000}, {23099, -1}};
    for (const auto& k : keys)
        EXPECT_EQ(ids->keyFor("_default", k.id), k.key) << k.id;
    // A new context continues the numbering at 23006 but keeps its keys to itself, so the same id
    // gives -1 when looked up in the default context.
    ids->selectContext("other");
    EXPECT_EQ(ids->idFor(1), 23006);
    EXPECT_EQ(ids->keyFor("_default", 23006), -1);
    EXPECT_EQ(ids->keyFor("other", 23006), 1);

    // A hundred more options carry the ids beyond 23100, so nothing may assume that they stay
    // within a block of a hundred.
    for (int i = 0; i < 100; ++i)
        menu->addOption("many", i, MF_STRING, -1);
    EXPECT_GT(GetMenuItemID(menu->getHandle(), GetMenuItemCount(menu->getHandle()) - 1), 23100u);

    // The numbering belongs to the menu tree: a new menu starts again at 23001 while the first one
    // still exists.
    auto fresh = std::make_unique<KrMenu>(nullptr, nullptr, -1);
    fresh->addOption("first", 3, MF_STRING, -1);
    EXPECT_EQ(GetMenuItemID(fresh->getHandle(), 0), 23001u);

    // The handles are saved now because the objects that hold them are about to go. Destroying the
    // top menu must destroy the submenu it took over as well.
    HMENU handle = menu->getHandle();
    HMENU subHandle = appended->getHandle();
    menu.reset();
    EXPECT_FALSE(IsMenu(handle));
    EXPECT_FALSE(IsMenu(subHandle));
}

TEST(ContextMenus, OptionsWithImagesAreOwnerDrawnAndCarryThemselves)
{
    KrMenu menu(nullptr, nullptr, -1);
    menu.addOption("plain", 1, MF_STRING, -1);
    // An image index of 0 or more makes the entry owner-drawn even though it was added as a plain
    // string.
    menu.addOption("picture", 2, MF_STRING, 4);
    menu.addOption("drawn", 3, MF_OWNERDRAW, -1);
    const auto& options = menu.children();
    EXPECT_FALSE(options[0]->ownerDrawn);
    EXPECT_TRUE(options[1]->ownerDrawn);
    EXPECT_TRUE(options[2]->ownerDrawn);
    MENUITEMINFOA info;
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    GetMenuItemInfoA(menu.getHandle(), 1, TRUE, &info);
    EXPECT_EQ(info.fType, UINT(MF_OWNERDRAW));
    // The pointer is converted to KrMenuItem first, because the menu stores the address as a plain
    // number and the type used for writing it must match the one used for reading it back.
    EXPECT_EQ(info.dwItemData, reinterpret_cast<ULONG_PTR>(static_cast<KrMenuItem*>(options[1])));
    MEASUREITEMSTRUCT measure;
    // Only the item data is filled in, so the menu has to find the option through that pointer
    // alone.
    measure.itemData = info.dwItemData;
    menu.getPlatformMenu().MeasureItem(measure);
    EXPECT_GT(measure.itemWidth, 26u);
    EXPECT_EQ(measure.itemHeight, 19u);
}

// A slate with a menu of its own on empty canvas.
class MenuSlate : public KrSlateCore {
public:
    // Returning true tells the slate that there is a menu to show. The entry has a fixed id of its
    // own and doesn't go through the numbering of KrMenu.
    bool buildContextMenu(HMENU menu, int, int) override
    {
        AppendMenu(menu, MF_STRING, 23002, "centre");
        return true;
    }
    void handleMenuCommand(int command, int x, int y) override { handled.push_back({command, x, y}); }
    struct Handled {
        int command, x, y;
        friend bool operator==(const Handled&, const Handled&) = default;
    };
    std::vector<Handled> handled;
};

// The window stands at (1000, 500) on the screen, so client and screen coordinates can't be
// confused. The services exist before setupWindow is called.
class Menus : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSlateGlobals();
        slate.setupWindow();
    }
    // A right click at the point; answers the command that the menu delivered.
    UINT rightClick(int x, int y, UINT choice)
    {
        // The choice is made in advance, because the menu is shown and answered within the
        // right-click call. The recorder ends with this method, so what it saw is copied into the
        // fixture.
        PopupMenuRecorder menus;
        menus.choose(choice);
        POINT p{x, y};
        slate.EvRButtonDown(MK_RBUTTON, p);
        shown = menus.shown();
        // 0 stands for no command, either because no menu appeared or because nothing was chosen
        // from it.
        return menus.delivered().empty() ? 0 : menus.delivered().back().command;
    }
    MenuSlate slate;
    FakeServices services{slate, 400, 300, {1000, 500}};
    std::vector<PopupMenuRecorder::Shown> shown;
};

TEST_F(Menus, AnIconsMenuCommandReachesTheIconByItsKey)
{
    auto* icon = new TestIcon(&slate, {10, 10, 50, 50});
    icon->menuKeys = {{"cut", 40}, {"copy", 41}};
    slate.addIcon(icon, false);
    // The two entries get 23001 and 23002 in order, so this choice means "copy". The slate must
    // turn it back into key 41 for the icon.
    const UINT command = rightClick(20, 30, 23002);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].labels, (std::vector<std::string>{"cut", "copy"}));
    EXPECT_EQ(shown[0].request.x, 1020); // screen coordinates
    EXPECT_EQ(shown[0].request.flags, UINT(TPM_RIGHTBUTTON));
    EXPECT_EQ(slate.menuTarget(), icon);
    EXPECT_EQ(slate.selection().selected(), std::vector<Icon*>{icon});
    ASSERT_EQ(command, 23002u);
    services.invalidated.clear();
    // The answer tells the slate what to do next. For a changed icon it repaints the bounds, 10 to
    // 50, widened by 8 on each side for the handles, which gives 2 to 58.
    icon->commandAnswer = IconChanged;
    slate.menuCommand(int(command));
    EXPECT_EQ(icon->commands, std::vector<int>{41});
    ASSERT_FALSE(services.invalidated.empty());
    EXPECT_EQ(services.invalidated.front(), (RECT{2, 2, 58, 58})); // its area, widened for the handles
    // After this answer the slate must drop its target and not use the icon again, since the
    // pointer could be dangling.
    icon->commandAnswer = IconDeletedItself;
    slate.menuCommand(int(command));
    EXPECT_EQ(slate.menuTarget(), nullptr);
    EXPECT_TRUE(slate.handled.empty());
}

TEST_F(Menus, EmptyCanvasGivesTheSlatesMenuAndItsHandlerTheRawCommand)
{
    // Nothing lies at (200, 100), so the slate's own menu appears. Its handler gets the id
    // untranslated and the point in client coordinates, not the screen point (1200, 600).
    const UINT command = rightClick(200, 100, 23002);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].labels, std::vector<std::string>{"centre"});
    slate.menuCommand(int(command));
    EXPECT_EQ(slate.handled, (std::vector<MenuSlate::Handled>{{23002, 200, 100}}));
}

TEST_F(Menus, ACommandForAnIconThatWentAwayIsDropped)
{
    auto* icon = new TestIcon(&slate, {10, 10, 50, 50});
    icon->menuKeys = {{"delete", 1}};
    slate.addIcon(icon, false);
    const UINT command = rightClick(20, 30, 23001);
    // The icon goes between the choice and its command, as the two arrive separately. The slate
    // must forget its target here, and must not hand the orphaned command to its own handler,
    // where the id would mean something else.
    slate.discardIcon(icon);
    slate.menuCommand(int(command));
    EXPECT_TRUE(slate.handled.empty());
    EXPECT_EQ(slate.menuTarget(), nullptr);
}

TEST_F(Menus, AnIconWithoutAMenuShowsNone)
{
    slate.addIcon(new TestIcon(&slate, {10, 10, 50, 50}, 0xF49), false); // no 0x20
    // The slate offers a menu for empty canvas, but it must not step in here: an icon without a
    // menu shows nothing at all.
    rightClick(20, 30, 0);
    EXPECT_TRUE(shown.empty());
}

} // namespace
