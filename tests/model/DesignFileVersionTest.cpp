/*
 * Opens design files that are too new, altered, missing or written by older versions, and checks
 * what the manager does with them. Refused files must leave the current production, the modified
 * flag and the path as they were and end in a particular message. Accepted older files must come
 * out converted to the current model. Files of the current version are made by saving and then
 * patching or renaming, older ones come from fixture functions that return complete bytes. The
 * constructor puts a new production in place, so a refusal has something to keep.
 */
#include "DesignFileFixtures.h"

#include "framework/ClassIds.h"
#include "framework/observers/Modified.h"
#include "framework/streams/StreamKinds.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/ScriptGroup.h"
#include "model/scripts/ScriptTable.h"
#include "model/tree/Actor.h"
#include "model/tree/GroupActor.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

// The refusals are told apart by their text, so each is compared in full. A file refused on
// opening gives one of the next four, a presentation without its design gives the last.
const std::string damagedText = utf8Text(u8"损坏的文件");
const std::string unreadableText = utf8Text(u8"读取文件出错 - 可能的原因：\n\n1. 它是新版的 Tavu 工作室创建的；\n\n2. 它可能已被损坏。");
const std::string newerText = utf8Text(u8"你试图打开一个该版本 Tavu 工作室不支持格式的设计文件。\n\n你将需要一个更新版本的程序以编辑该文件。\n\n");
const std::string exporterText = utf8Text(u8"因为设计文件格式的版本问题，输出器不能对它工作。\n\n");
const std::string presentationText = utf8Text(u8"你不能直接编辑 .tvp 演示文件。你必须改为打开同名的 .tvd 设计文件。\n当 .tvd 设计文件被保存它将更新你的 .tvp 演示文件。\n\n注意：你可以打开使用 4.2 版以前的 Tavu 创建的 .tvp 文件，但保存以后你必须编辑你的 .tvd 设计文件而不是 .tvp 演示文件。");

class StrictManager : public ProductionManager {
public:
    // Higher than the 0x72 that the current writer puts into its designs, so this manager refuses
    // files that the ordinary one reads.
    std::int16_t minimumReadableVersion() override { return 0x80; }
};

class DesignFileVersionTest : public ::testing::Test {
protected:
    DesignFileVersionTest() { manager.replaceProduction(manager.newProduction()); }

    std::string path(const std::string& name) const { return dir.file(name); }

    // A saved new design, with bytes changed before it is written back.
    void savePatched(const std::string& name, const std::vector<std::pair<std::size_t, std::uint8_t>>& patches)
    {
        // A failed assertion here leaves just this helper, and the calling test goes on.
        ASSERT_TRUE(manager.saveFile(path(name), DesignMagic));
        // saveFile adds the extension itself, but the byte helpers need the full name.
        Bytes bytes = readFileBytes(path(name) + ".tvd");
        // Offsets count from the start of the file. The trailer's byte sum stays that of the
        // unpatched file.
        for (auto [offset, value] : patches)
            bytes[offset] = value;
        writeFileBytes(path(name) + ".tvd", bytes);
    }

    TempDir dir;
    MessageBoxRecorder rec;
    ProductionManager manager;
};

TEST_F(DesignFileVersionTest, RefusalsKeepTheCurrentProduction)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::size_t, std::uint8_t>> patches;
        std::string text;
    };
    // In the 27-byte stream header, offset 22 is the version, 0x72 when written. 0x73 is thus one
    // too new and 0x71 one too old. The latter disagrees with the design header after it, which
    // still says 0x72. Offset 3 is the last byte of the magic, 0x51 when written.
    const Case cases[] = {
        {"newer", {{22, 0x73}}, newerText},
        {"magic", {{3, 0x52}}, unreadableText},
        {"refkind", {{25, 0x07}}, unreadableText},
        {"older", {{22, 0x71}}, damagedText}, // this writer's files always carry their own version
    };
    Production* current = manager.getProduction();
    for (const Case& c : cases) {
        savePatched(c.name, c.patches);
        // Saving comes before this, so whatever the recorder holds afterwards was shown by
        // opening.
        rec.clear();
        // The save inside savePatched clears the flag. Setting it again shows that a refused file
        // does not make unsaved changes look saved.
        setModified(true);
        EXPECT_FALSE(manager.openFile(path(c.name), DesignMagic, true)) << c.name;
        EXPECT_EQ(manager.getProduction(), current) << c.name;
        EXPECT_TRUE(isModified()) << c.name;
        // Has to stop the test when nothing was shown, because back() on an empty list is
        // undefined.
        ASSERT_FALSE(rec.calls().empty()) << c.name;
        EXPECT_EQ(rec.calls().back().utf8Text(), c.text) << c.name;
        EXPECT_EQ(rec.calls().back().utf8Caption(), path(c.name) + ".tvd") << c.name;
        EXPECT_EQ(rec.calls().back().type, UINT(MB_TOPMOST | MB_TASKMODAL | MB_ICONERROR)) << c.name;
    }

    rec.clear();
    // A file that does not exist has a message of its own, again with the full file name as the
    // caption.
    EXPECT_FALSE(manager.openFile(path("missing"), DesignMagic, true));
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0].utf8Text(), utf8Text(u8"文件不能被打开。"));
    EXPECT_EQ(rec.calls()[0].utf8Caption(), path("missing") + ".tvd");

    rec.clear();
    // With false as the last argument the same failure is reported by the return value alone.
    EXPECT_FALSE(manager.openFile(path("missing"), DesignMagic, false));
    EXPECT_TRUE(rec.calls().empty());
}

TEST_F(DesignFileVersionTest, ManagerMinimumVersionRefusesWithTheExporterText)
{
    // Written by the ordinary manager and never patched, so the refusal below comes from the
    // stricter minimum and not from the content.
    ASSERT_TRUE(manager.saveFile(path("plain"), DesignMagic));
    StrictManager strict;
    // The strict manager is a separate object and needs its own production to show that it keeps
    // it.
    strict.replaceProduction(strict.newProduction());
    Production* current = strict.getProduction();
    EXPECT_FALSE(strict.openFile(path("plain"), DesignMagic, true));
    EXPECT_EQ(strict.getProduction(), current);
    ASSERT_FALSE(rec.calls().empty());
    EXPECT_EQ(rec.calls().back().utf8Text(), exporterText);
}

TEST_F(DesignFileVersionTest, PresentationPathsPreferTheDesignOfTheSameName)
{
    ASSERT_TRUE(manager.saveFile(path("both"), DesignMagic));
    ASSERT_TRUE(manager.saveFile(path("both"), PresentationMagic));
    ASSERT_TRUE(manager.saveFile(path("alone"), PresentationMagic));
    Production* current = manager.getProduction();

    manager.setFilePath(path("both.tvp"));
    EXPECT_TRUE(manager.openDocument());
    // The path has moved from .tvp to .tvd, so a later save goes to the design that was actually
    // read.
    EXPECT_EQ(manager.getFilePath(), path("both.tvd"));
    EXPECT_NE(manager.getProduction(), current);
    EXPECT_TRUE(rec.calls().empty());

    // Opening has replaced the production, so the one to be kept by the next refusal must be
    // fetched again.
    current = manager.getProduction();
    manager.setFilePath(path("alone.tvp"));
    EXPECT_FALSE(manager.openDocument());
    EXPECT_EQ(manager.getProduction(), current);
    // With no design beside it, the presentation is refused and the path stays as given, still
    // ending in .tvp.
    EXPECT_EQ(manager.getFilePath(), path("alone.tvp"));
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0].utf8Text(), presentationText);
    EXPECT_EQ(rec.calls()[0].utf8Caption(), utf8Text(u8"打开 .tvd 设计文件而不是 .tvp 演示文件"));
}

TEST_F(DesignFileVersionTest, OtherExtensionsOpenAndSaveThatVeryFile)
{
    ASSERT_TRUE(manager.saveFile(path("work"), DesignMagic));
    // saveFile can only produce the usual extension, so the file gets its other name afterwards.
    std::filesystem::rename(path("work.tvd"), path("work.design"));
    ASSERT_TRUE(manager.saveFile(path("UPPER"), DesignMagic));
    std::filesystem::rename(path("UPPER.tvd"), path("UPPER.TVD"));

    for (const char* name : {"work.design", "UPPER.TVD"}) {
        Production* current = manager.getProduction();
        manager.setFilePath(path(name));
        EXPECT_TRUE(manager.openDocument()) << name;
        EXPECT_NE(manager.getProduction(), current) << name;
        EXPECT_EQ(manager.getFilePath(), path(name));
        // Marks the file, so that opening work.design again shows the save went there.
        manager.getProduction()->setRepeatCount(9);
        EXPECT_TRUE(manager.saveDocument(false)) << name;
    }
    // Saving must not put a second file with the usual extension beside the one that was opened.
    EXPECT_FALSE(std::filesystem::exists(path("work.tvd")));
    EXPECT_FALSE(std::filesystem::exists(path("UPPER.tvd")));
    manager.setFilePath(path("work.design"));
    ASSERT_TRUE(manager.openDocument());
    EXPECT_EQ(manager.getProduction()->getRepeatCount(), 9);
    EXPECT_TRUE(rec.calls().empty());
}

TEST_F(DesignFileVersionTest, Version20RaisesEveryRepeatCount)
{
    writeFileBytes(path("v20.tvd"), version20Design());
    // The text is built only on failure, and the inner test keeps calls()[0] from being read when
    // no message was shown.
    ASSERT_TRUE(manager.openFile(path("v20"), DesignMagic, true)) << (rec.calls().empty() ? "" : rec.calls()[0].utf8Text());
    Production* production = manager.getProduction();
    EXPECT_EQ(production->getRepeatCount(), 4);
    ASSERT_EQ(production->sceneCount(), 1);
    Scene* scene = production->sceneAt(0);
    EXPECT_EQ(scene->getRepeatCount(), 3);
    EXPECT_EQ(scene->getTitle(), gbText(u8"旧布景"));
    EXPECT_EQ(scene->getDuration(false), 5000);
    // The stage size comes back through two references.
    std::int16_t width = 0, height = 0;
    production->getStageSize(width, height);
    EXPECT_EQ(width, 600);
    EXPECT_EQ(height, 400);
    // Raising the counts changes the model, but opening an old file must not count as an edit by
    // the user.
    EXPECT_FALSE(isModified());
}

POINT positionOf(Actor* actor)
{
    // The actor reports its position through two references. Returning both as one value lets the
    // tests pick x or y directly.
    int x = 0, y = 0;
    actor->getPosition(x, y);
    return POINT{x, y};
}

TEST_F(DesignFileVersionTest, Version5FMakesPositionsRelativeToTheParent)
{
    writeFileBytes(path("v5f.tvd"), version5FDesign());
    ASSERT_TRUE(manager.openFile(path("v5f"), DesignMagic, true)) << (rec.calls().empty() ? "" : rec.calls()[0].utf8Text());
    Production* production = manager.getProduction();
    ASSERT_EQ(production->sceneCount(), 2);
    Scene* first = production->sceneAt(0);
    // Stops the test before element 0 is taken from an empty layer.
    ASSERT_EQ(first->getMainLayer()->children().size(), 1u);
    auto* group = dynamic_cast<GroupActor*>(first->getMainLayer()->children()[0]);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(positionOf(group).x, 100);
    EXPECT_EQ(positionOf(group).y, 100);
    // Relative to the group: with the group at 100, 100, the child lies at 120, 130 in the
    // coordinates the group itself is placed in.
    EXPECT_EQ(positionOf(group->children()[0]).x, 20);
    EXPECT_EQ(positionOf(group->children()[0]).y, 30);

    // The common layer belongs to the production and is shared by scenes, so it must be converted
    // exactly once. Subtracting the group's 10 a second time would leave the child at x 10 instead
    // of 20.
    Layer* common = production->getCommonBackgroundLayer();
    ASSERT_EQ(common->children().size(), 1u);
    auto* commonGroup = dynamic_cast<GroupActor*>(common->children()[0]);
    ASSERT_NE(commonGroup, nullptr);
    EXPECT_EQ(positionOf(commonGroup).x, 10);
    EXPECT_EQ(positionOf(commonGroup->children()[0]).x, 20);
    EXPECT_EQ(positionOf(commonGroup->children()[0]).y, 20);
    EXPECT_EQ(production->sceneAt(1)->getBackgroundLayer(), common);
}

TEST_F(DesignFileVersionTest, FilesBefore65AimAddressActionsAtTheProduction)
{
    // The two versions on either side of the change. The same design must give the production as
    // target at 0x64 and the actor itself at 0x65.
    for (std::int16_t version : {std::int16_t(0x64), std::int16_t(0x65)}) {
        // Both rounds write the same name, so the second file replaces the first.
        writeFileBytes(path("links.tvd"), addressActionDesign(version));
        ASSERT_TRUE(manager.openFile(path("links"), DesignMagic, true))
            << version << (rec.calls().empty() ? "" : rec.calls()[0].utf8Text());
        Layer* main = manager.getProduction()->sceneAt(0)->getMainLayer();
        ASSERT_EQ(main->children().size(), 1u);
        Actor* actor = main->children()[0];
        // The next line goes through this pointer, so a missing script has to end the test here.
        ASSERT_NE(actor->firstScript(0), nullptr);
        DesignElement* target = actor->firstScript(0)->getTarget();
        if (version < 0x65)
            EXPECT_EQ(target, manager.getProduction());
        else
            EXPECT_EQ(target, actor);
    }
}

TEST_F(DesignFileVersionTest, RecordsOfOlderClassesReadAsTheirCurrentOnes)
{
    writeFileBytes(path("legacy.tvd"), legacyRecordsDesign());
    ASSERT_TRUE(manager.openFile(path("legacy"), DesignMagic, true))
        << (rec.calls().empty() ? "" : rec.calls()[0].utf8Text());
    Layer* main = manager.getProduction()->sceneAt(0)->getMainLayer();
    ASSERT_EQ(main->children().size(), 1u);
    const Actor* actor = main->children()[0];
    ASSERT_EQ(actor->scriptTables().size(), 1u);
    // Gathered across all groups, because the test cares which classes were read and not how they
    // are grouped.
    std::vector<ClassId> classes;
    for (const ScriptGroup* group : actor->scriptTables()[0]->groups())
        for (const Script* script : group->scripts())
            classes.push_back(script->classId());
    // Sorting makes the comparison independent of the order in the file. The expected list has to
    // be in ascending order of class id for the same reason.
    std::sort(classes.begin(), classes.end());
    EXPECT_EQ(classes, (std::vector<ClassId>{ClassIds::ActionScript, ClassIds::PropertyAnimation}));
}

} // namespace
