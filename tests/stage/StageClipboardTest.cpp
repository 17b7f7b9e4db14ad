// The stage clipboard: cut, copy and paste of whole actors through the clipboard file,
// its refusals, and damaged or foreign files.

#include "StageTestSupport.h"

#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/FileOutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "model/actors/EllipseActor.h"
#include "model/actors/MenuActor.h"
#include "model/scripts/Script.h"
#include "model/scripts/ActionScript.h"
#include "platform/window/Messaging.h"
#include "slate/host/SlateCommands.h"
#include "stage/core/StageClipboard.h"
#include "stage/window/tavuWindow.h"
#include "support/MemoryStreams.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// TMPDIR points at a fresh folder while it lives, so that every test has its own
// clipboard file.
class OwnTemporaryFolder {
public:
    // The old value is copied into a string before setenv runs, because the pointer getenv
    // returned may not survive a change of the environment.
    OwnTemporaryFolder()
    {
        if (const char* old = std::getenv("TMPDIR"))
            old_ = old;
        ::setenv("TMPDIR", (dir_.path() + "/").c_str(), 1);
    }
    // Restores the variable, or removes it if it was not set before. This body runs before the
    // members are destroyed, so TMPDIR no longer names the folder by the time dir_ goes.
    ~OwnTemporaryFolder()
    {
        if (old_)
            ::setenv("TMPDIR", old_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    // The folder without the closing slash that the environment variable gets, so callers add
    // their own before a file name.
    const std::string& base() const { return dir_.path(); }

private:
    TempDir dir_;
    // Empty means the variable was not set at all, which is different from being set to an empty
    // string and is undone differently.
    std::optional<std::string> old_;
};

std::vector<Actor*> childrenOf(CompositeActor* container)
{
    return {container->children().begin(), container->children().end()};
}

// Works for actors on a layer and for those a test holds on its own, which lets a pasted copy be
// compared with an original that was never on the stage.
RECT boundsOf(Actor* actor)
{
    RECT r;
    actor->getBounds(r, false);
    return r;
}

// Runs the clipboard through a real stage window: command() sends the menu command to the window,
// the core acts on its selection, and the tests then look at the layer, the clipboard file and the
// recorded message boxes.
class StageClipboard : public StageFixture {
protected:
    void SetUp() override
    {
        StageFixture::SetUp();
        stage = std::make_unique<tavuWindow>(nullptr, "stage", nullptr);
        stage->Attr.W = 600;
        stage->Attr.H = 400;
        // A fatal failure in SetUp makes the test framework skip the test body, so no test sends
        // commands to a window that was not created.
        ASSERT_TRUE(stage->Create());
        PumpWaitingMessages();
    }
    void TearDown() override
    {
        // The window goes while the fixture's members still live, and the messages its end leaves
        // in the queue are handled here rather than in the next test.
        stage.reset();
        PumpWaitingMessages();
    }
    // SendMessage returns only after the window has handled the command, so a test can check the
    // result on its next line.
    void command(unsigned id) { stage->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    void select(std::initializer_list<Actor*> actors)
    {
        core().selection().clear(nullptr);
        for (Actor* actor : actors)
            core().selection().select(iconOf(actor), true);
    }
    // A clipboard file of the elements given, in the stream's form.
    void writeFile(const std::vector<Pobject*>& objects, VersionManager* versions)
    {
        // The writer is a local: it is destroyed when the function returns, so the file is
        // complete before a paste reads it. The versions argument decides which format the file
        // claims, while the magic stays the same.
        ObjOutputStream out(new FileOutputStream(stageClipboardFileName()), SelectionMagic, versions);
        // Made as a list that does not own its elements, because the tests pass actors that live
        // on the stack or belong to a group.
        OwnedPtrVector<Pobject> list(false);
        for (Pobject* object : objects)
            list.push_back(object);
        writePointerArray(out, &list);
    }
    std::string fileName() const { return stageClipboardFileName(); }

    // Declared before the window, so it is in place when SetUp creates the window and is destroyed
    // after it. The clipboard name therefore stays inside the private folder for the whole test.
    OwnTemporaryFolder temporary;
    std::unique_ptr<tavuWindow> stage;
};

TEST_F(StageClipboard, ACopyKeepsTheLayersOrderAndPastesAsNewCopiesEveryTime)
{
    RectangleActor* a = place(10, 10, 40, 20);
    auto* b = new EllipseActor(RGB(0, 0, 255), 60, 30, 20, 20);
    mainLayer()->appendChild(b);
    // Puts a script aimed at the ellipse under event 6, where firstScript(6) finds it again on the
    // original and on the copies.
    b->makeShowHideAction(500, false, 6);
    // Selected against the layer's order, so that the pasted order shows which of the two the copy
    // followed.
    select({b, a});
    command(CM_EDITCOPY);
    ASSERT_TRUE(boxes.calls().empty());
    struct stat info {};
    // lstat looks at the name itself and would not follow a link, so the mode belongs to the
    // clipboard file: reading and writing for its owner and nothing for others.
    ASSERT_EQ(::lstat(fileName().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(mainLayer()->children().size(), 2u) << "a copy changes nothing";

    command(CM_EDITPASTE);
    // The second paste reads the same file again and must make new actors, not insert those of the
    // first paste once more.
    command(CM_EDITPASTE);
    const std::vector<Actor*> all = childrenOf(mainLayer());
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0], a);
    EXPECT_EQ(all[1], b);
    // The layer now holds the originals at 0 and 1, the first paste at 2 and 3 and the second at 4
    // and 5. Each pair begins with the rectangle, as the layer does.
    for (int pair : {2, 4}) {
        SCOPED_TRACE(pair);
        EXPECT_EQ(all[pair]->classId(), ClassIds::RectangleActor);
        EXPECT_EQ(all[pair + 1]->classId(), ClassIds::EllipseActor);
        EXPECT_EQ(boundsOf(all[pair]), boundsOf(a));
        EXPECT_EQ(boundsOf(all[pair + 1]), boundsOf(b));
        Script* script = all[pair + 1]->firstScript(6);
        ASSERT_NE(script, nullptr) << "the scripts come along";
        EXPECT_EQ(script->getTarget(), all[pair + 1]) << "aimed at the copy, not the original";
        EXPECT_NE(iconOf(all[pair]), nullptr);
    }
    EXPECT_NE(all[2], all[4]);
    // The original's script must still aim at the original: redirecting the copies' targets may
    // not reach back into the source.
    EXPECT_EQ(b->firstScript(6)->getTarget(), b);
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(StageClipboard, ACutRemovesTheActorsAndAPasteBringsCopiesBackIntoTheLayerGiven)
{
    RectangleActor* a = place(10, 10);
    RectangleActor* b = place(80, 10);
    select({a});
    command(CM_EDITCUT);
    EXPECT_EQ(childrenOf(mainLayer()), std::vector<Actor*>{b});
    EXPECT_EQ(layerIcon()->children()->size(), 1u) << "its icon went with it";

    auto* other = new Layer();
    mainLayer()->appendChild(other);
    // The container is passed directly, so the paste goes into this inner layer whatever is
    // selected.
    core().pasteActors(other);
    ASSERT_EQ(other->children().size(), 1u);
    // place() without a size makes an actor of 40 by 30, so one at (10, 10) ends at (50, 40).
    EXPECT_EQ(boundsOf(other->children()[0]), (RECT{10, 10, 50, 40}));
    // The two are b and the inner layer; a third would mean that the paste also reached the outer
    // layer.
    EXPECT_EQ(mainLayer()->children().size(), 2u);
}

TEST_F(StageClipboard, SelectionsThatAreNoWholeActorsOfOneLayerCopyNothing)
{
    RectangleActor* a = place(10, 10);
    auto* group = new GroupActor();
    group->appendChild(new RectangleActor(0, 0, 0, 10, 10));
    mainLayer()->appendChild(group);
    auto* second = new Layer();
    scene()->appendChild(second);
    auto* elsewhere = new RectangleActor(0, 5, 5, 10, 10);
    second->appendChild(elsewhere);
    manager.attachStage(scene(), nullptr);

    auto* handle = new Icon(&core(), RECT{0, 0, 5, 5}, nullptr);
    iconOf(a)->addChild(handle, false, -1);
    struct Case {
        const char* name;
        std::function<void()> select;
        const char* caption; // none: no box
    } cases[] = {
        {"a handle", [&] { select({a}); core().selection().select(handle, true); }, "选择完整的演员"},
        {"two layers", [&] { select({a, elsewhere}); }, "从相同的层选择演员"},
        {"inside a group", [&] {
             core().selection().clear(nullptr);
             core().selection().select(iconOf(group->children()[0]), true);
         }, nullptr},
        {"a layer", [&] { core().selection().clear(nullptr); core().selection().select(layerIcon(), true); }, nullptr},
    };
    // Cut is used because it both writes the file and removes the actors, so one command shows
    // that neither happened. The cases can share the stage for the same reason.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        c.select();
        command(CM_EDITCUT);
        // The test's folder started without a clipboard file, so one found here would have been
        // written by this case or an earlier one.
        EXPECT_FALSE(fs::exists(fileName()));
        EXPECT_EQ(mainLayer()->children().size(), 2u);
        if (c.caption) {
            ASSERT_EQ(boxes.calls().size(), 1u);
            EXPECT_EQ(boxes.calls()[0].utf8Caption(), c.caption);
        } else {
            EXPECT_TRUE(boxes.calls().empty());
        }
    }
}

TEST_F(StageClipboard, AMissingOrForeignFilePastesNothing)
{
    place(10, 10);
    command(CM_EDITPASTE);
    ASSERT_EQ(boxTexts(), std::vector<std::string>{"剪贴板为空"});
    EXPECT_EQ(boxes.calls()[0].utf8Caption(), "剪贴板错误");
    // Only the icon bits of the box type are compared, which leaves the buttons and other flags
    // free.
    EXPECT_EQ(boxes.calls()[0].type & MB_ICONSTOP, UINT(MB_ICONSTOP));

    RectangleActor copy(0, 0, 0, 5, 5);
    // Right magic but the versions of a design file: the stream opens, yet its contents are of
    // another format, and this has its own message.
    writeFile({&copy}, designVersions());
    boxes.clear();
    command(CM_EDITPASTE);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"剪贴板中的数据是另外的格式"});

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // paste. A file without a readable header is reported just like a missing one.
    std::ofstream(fileName(), std::ios::trunc) << "not a stream";
    boxes.clear();
    command(CM_EDITPASTE);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"剪贴板为空"});
    EXPECT_EQ(mainLayer()->children().size(), 1u);
}

TEST_F(StageClipboard, ADamagedFilePastesOnlyTheWholeActorsBeforeTheDamageOnce)
{
    RectangleActor first(0, 1, 1, 5, 5);
    RectangleActor second(0, 20, 20, 5, 5);
    ActionScript stray(ActionKinds::Show, nullptr);
    // Four entries of which two count: the script is no actor, and the second mention of first
    // refers to an object already read. Inserting that one again would put one actor into the
    // layer twice.
    writeFile({&first, &stray, &first, &second}, selectionVersions());
    command(CM_EDITPASTE);
    ASSERT_EQ(mainLayer()->children().size(), 2u) << "the script and the repeated reference are skipped";
    EXPECT_EQ(boundsOf(mainLayer()->children()[0]), boundsOf(&first));
    EXPECT_EQ(boundsOf(mainLayer()->children()[1]), boundsOf(&second));
    // Skipped entries raise no message; a file that ends too early does, as the next step shows.
    EXPECT_TRUE(boxes.calls().empty());

    // Cut inside the second record.
    writeFile({&first, &second}, selectionVersions());
    const auto size = fs::file_size(fileName());
    // Six bytes less leave the first record whole and break the second. The paste reports the
    // failure and still keeps first, so the layer grows from two actors to three.
    fs::resize_file(fileName(), size - 6);
    command(CM_EDITPASTE);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].utf8Caption(), "粘贴失败在读取剪贴板数据");
    ASSERT_EQ(mainLayer()->children().size(), 3u);
    EXPECT_EQ(boundsOf(mainLayer()->children()[2]), boundsOf(&first));

    // A group whose child is listed again on its own: the child stays in the group.
    auto* group = new GroupActor();
    auto* part = new RectangleActor(0, 0, 0, 10, 10);
    group->appendChild(part);
    writeFile({group, part}, selectionVersions());
    // Deleting the group deletes its part as well, and both are already in the file. The paste has
    // to build them from there.
    delete group;
    command(CM_EDITPASTE);
    ASSERT_EQ(mainLayer()->children().size(), 4u);
    auto* pasted = dynamic_cast<GroupActor*>(mainLayer()->children()[3]);
    ASSERT_NE(pasted, nullptr);
    // The group was read with its child inside, so the separate entry for that child must neither
    // pull it out of the group nor add it to the layer: one new actor, four in all.
    EXPECT_EQ(pasted->children().size(), 1u);
}

TEST_F(StageClipboard, AFailedWriteKeepsTheOldClipboardAndDeletesNothing)
{
    RectangleActor* a = place(10, 10);
    // A folder at the clipboard's name makes the write fail without any change to permissions.
    fs::create_directories(fileName());
    select({a});
    command(CM_EDITCUT);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"剪贴板数据不能被写入。"});
    EXPECT_EQ(boxes.calls()[0].utf8Caption(), "剪贴板错误");
    // The cut removes its actors only once the file is written. With the order turned round, a
    // failed write would lose them.
    EXPECT_EQ(childrenOf(mainLayer()), std::vector<Actor*>{a});
    EXPECT_TRUE(fs::is_directory(fileName()));
}

TEST_F(StageClipboard, ALinkAtTheNameIsReplacedAndItsTargetLeftAlone)
{
    const std::string target = temporary.base() + "/elsewhere";
    std::ofstream(target) << "keep";
    fileName(); // the private folder exists from here on
    fs::create_symlink(target, fileName());
    // place() runs before the selection is made, so the new actor already has its icon when
    // select() looks for it.
    select({place(10, 10)});
    command(CM_EDITCOPY);
    // The copy puts a new file at the name instead of writing through the link; writing through it
    // would have overwritten the text in the target.
    EXPECT_FALSE(fs::is_symlink(fileName()));
    std::ifstream in(target);
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "keep");
    command(CM_EDITPASTE);
    EXPECT_EQ(mainLayer()->children().size(), 2u);
}

TEST_F(StageClipboard, AnotherProductionPastesWhatTheLastOneCopied)
{
    select({place(33, 44)});
    command(CM_EDITCOPY);
    manager.replaceProduction(manager.newProduction());
    manager.attachStage(scene(), nullptr);
    // With the new production's layer empty, the one actor found after the paste can only have
    // come from the file.
    ASSERT_TRUE(mainLayer()->children().empty());
    command(CM_EDITPASTE);
    ASSERT_EQ(mainLayer()->children().size(), 1u);
    // The default size of 40 by 30 placed at (33, 44) ends at (73, 74).
    EXPECT_EQ(boundsOf(mainLayer()->children()[0]), (RECT{33, 44, 73, 74}));
}

TEST_F(StageClipboard, AMenuPastedWithoutItsDescriptionBoxIsPastedWithAWarning)
{
    auto* menu = new MenuActor(false);
    mainLayer()->appendChild(menu);
    // The menu asks for descriptions while no box to show them in is selected along with it, so
    // the copied data holds the menu alone.
    menu->setShowDescription(true);
    select({menu});
    command(CM_EDITCOPY);
    command(CM_EDITPASTE);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].utf8Caption(), "菜单项目需要显示它们的描述");
    // The original and its copy: the message warns but does not stop the paste.
    EXPECT_EQ(mainLayer()->children().size(), 2u);
}

} // namespace
