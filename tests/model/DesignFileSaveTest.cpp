/*
 * Runs saves through a real production manager into temporary folders and checks what is left on
 * disk, what the message box said and whether the modified flag is still set. The failure tests
 * share one pattern: save once, keep those bytes as the reference, change the production, make the
 * next save fail, then compare the file with the reference. Failure comes from a stream that
 * refuses bytes past a limit, from lists too long to be counted, or from a folder without write
 * permission. The remaining tests cover saves that succeed: file permissions, very long names and
 * the media folders made beside the design.
 */
#include "framework/observers/Modified.h"
#include "framework/streams/FileOutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/ScriptGroup.h"
#include "model/scripts/ScriptTable.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "support/MemoryStreams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A disk that fills up after limit bytes: later writes are lost and the stream says so.
class FullDiskStream : public FileOutputStream {
public:
    FullDiskStream(const std::string& path, std::size_t limit)
        : FileOutputStream(path)
        , limit_(limit)
    {
    }
    // A write that would pass the limit is dropped whole, and written_ stays as it was. With a
    // limit of 20 and 18 bytes written, a 4-byte write is lost, yet a following 2-byte write still
    // reaches the file. Because full_ is never cleared, hasError() goes on reporting the loss.
    void writeBytes(const void* bytes, std::size_t count) override
    {
        if (written_ + count > limit_) {
            full_ = true;
            return;
        }
        written_ += count;
        FileOutputStream::writeBytes(bytes, count);
    }
    bool hasError() const override { return full_ || FileOutputStream::hasError(); }

private:
    std::size_t limit_;
    std::size_t written_ = 0;
    bool full_ = false;
};

class FullDiskManager : public ProductionManager {
public:
    // SIZE_MAX means no limit. The value is copied into each stream as it is made, so a change
    // affects only streams opened afterwards.
    std::size_t limit = SIZE_MAX;

protected:
    FileOutputStream* makeFileOutputStream(const std::string& path) override { return new FullDiskStream(path, limit); }
};

// Permission checks apply to the process while it lives, also when it runs as root.
class WithoutPrivileges {
public:
    // Root passes permission checks whatever a folder's mode says, so the file-system user ID,
    // which Linux uses for file access, is switched to an unprivileged one. The effective user
    // stays root, which is what lets the destructor switch back. For other users nothing changes,
    // and -1 marks that there is nothing to restore.
    WithoutPrivileges()
        : previous_(::geteuid() == 0 ? ::setfsuid(65534) : -1)
    {
    }
    ~WithoutPrivileges()
    {
        if (previous_ >= 0)
            ::setfsuid(uid_t(previous_));
    }

private:
    int previous_;
};

// Bare file names in sorted order, since directory iteration has no fixed order. Comparing the
// whole list also reveals temporary files left behind.
std::vector<std::string> folderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class DesignFileSaveTest : public ::testing::Test {
protected:
    DesignFileSaveTest() { manager.replaceProduction(manager.newProduction()); }

    // Declared first and so destroyed last: the folder outlives the manager that saves into it.
    TempDir dir;
    MessageBoxRecorder rec;
    FullDiskManager manager;
};

TEST_F(DesignFileSaveTest, FullDiskKeepsTheOldFileAndTheModifiedFlag)
{
    const std::string base = dir.file("work");
    ASSERT_TRUE(manager.saveFile(base, DesignMagic));
    const Bytes good = readFileBytes(base + ".tvd");
    // Makes the production differ from the saved file, so that a save that did go through would
    // show in the bytes.
    manager.getProduction()->setRepeatCount(5);

    // The limits run from a disk with no room at all to one two bytes smaller than the first file,
    // so the failure falls at different points of the writing.
    for (std::size_t limit : {std::size_t(0), std::size_t(20), std::size_t(40), good.size() - 2}) {
        manager.limit = limit;
        rec.clear();
        setModified(true);
        manager.setFilePath(base + ".tvd");
        EXPECT_FALSE(manager.saveDocument(false)) << limit;
        EXPECT_TRUE(isModified()) << limit;
        EXPECT_EQ(hexOf(readFileBytes(base + ".tvd")), hexOf(good)) << limit;
        EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"work.tvd"}) << limit;
        ASSERT_EQ(rec.calls().size(), 1u) << limit;
        EXPECT_EQ(rec.calls()[0].utf8Text(), utf8Text(u8"文件不能被保存。"));
        EXPECT_EQ(rec.calls()[0].utf8Caption(), base + ".tvd");
    }
    // The same change saves once there is room, which ties the failures above to the limit alone.
    manager.limit = SIZE_MAX;
    EXPECT_TRUE(manager.saveDocument(false));
    EXPECT_FALSE(isModified());
    EXPECT_NE(hexOf(readFileBytes(base + ".tvd")), hexOf(good));
}

TEST_F(DesignFileSaveTest, AListTooLongForItsCountFailsTheSave)
{
    struct Case {
        const char* name;
        std::function<void(Layer*)> fill;
    };
    const Case cases[] = {
        {"65,536 scripts in a table",
         [](Layer* layer) {
             auto* actor = new Actor(0, 0, 1, 1);
             layer->appendChild(actor);
             for (int i = 0; i < 65536; ++i) {
                 auto* action = new ActionScript(ActionKinds::Show, nullptr);
                 action->setStartTime(i);
                 actor->addScript(TriggerEvents::MouseClick, action);
             }
             // ASSERT_EQ returns from the lambda only, not from the test. It confirms that the
             // scripts all landed in one group, whose size of 65,536 is one more than an unsigned
             // 16-bit number can hold.
             ASSERT_EQ(actor->findScriptTable(TriggerEvents::MouseClick)->groups()[0]->scripts().size(), 65536u);
         }},
        {"32,768 lines of a text action",
         [](Layer* layer) {
             auto* actor = new Actor(0, 0, 1, 1);
             layer->appendChild(actor);
             auto* action = new ActionScript(ActionKinds::SetMultiLineText, actor);
             // One line more than 32,767, the largest signed 16-bit number.
             action->setLines(std::vector<std::string>(32768, "x"));
             actor->addScript(TriggerEvents::MouseClick, action);
         }},
    };
    const std::string base = dir.file("work");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh production for each case, so the long list of the first cannot be what makes the
        // second fail.
        manager.replaceProduction(manager.newProduction());
        ASSERT_TRUE(manager.saveFile(base, DesignMagic));
        const Bytes good = readFileBytes(base + ".tvd");
        c.fill(manager.getProduction()->sceneAt(0)->getMainLayer());
        rec.clear();
        EXPECT_FALSE(manager.saveFile(base, DesignMagic));
        EXPECT_TRUE(isModified());
        EXPECT_EQ(readFileBytes(base + ".tvd"), good);
        ASSERT_EQ(rec.calls().size(), 1u);
        EXPECT_EQ(rec.calls()[0].utf8Text(), utf8Text(u8"文件不能被保存。"));
    }
}

TEST_F(DesignFileSaveTest, ReadOnlyFolderKeepsTheOldFile)
{
    const std::string folder = dir.file("locked");
    fs::create_directory(folder);
    const std::string base = folder + "/work";
    ASSERT_TRUE(manager.saveFile(base, DesignMagic));
    const Bytes good = readFileBytes(base + ".tvd");
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(folder.c_str(), 0555);
    // The folder has lost its write permission by now, so no file can be created, renamed or
    // removed in it; its parent stays open to other users so that the unprivileged ID can still
    // reach it.
    manager.getProduction()->setRepeatCount(5);
    setModified(true);
    {
        // The scope ends before the folder's mode is restored, because chmod needs the owner's or
        // root's identity.
        WithoutPrivileges unprivileged;
        EXPECT_FALSE(manager.saveFile(base, DesignMagic));
        EXPECT_FALSE(manager.saveFile(base, PresentationMagic));
    }
    ::chmod(folder.c_str(), 0755);
    EXPECT_TRUE(isModified());
    EXPECT_EQ(hexOf(readFileBytes(base + ".tvd")), hexOf(good));
    EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"work.tvd"});
    ASSERT_EQ(rec.calls().size(), 2u);
    EXPECT_EQ(rec.calls()[0].utf8Caption(), base + ".tvd");
    EXPECT_EQ(rec.calls()[1].utf8Caption(), base + ".tvp");
}

TEST_F(DesignFileSaveTest, ResavingKeepsTheFilesPermissions)
{
    const std::string base = dir.file("shared");
    ASSERT_TRUE(manager.saveFile(base, DesignMagic));
    ::chmod((base + ".tvd").c_str(), 0640);
    ASSERT_TRUE(manager.saveFile(base, DesignMagic));
    struct stat info {};
    ASSERT_EQ(::stat((base + ".tvd").c_str(), &info), 0);
    // Under the common umask of 022 a newly created file would usually get 0644, so finding 0640
    // shows that the mode was carried over. The mask strips the file type bits.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(DesignFileSaveTest, NamesUpToTheSystemsLimitSave)
{
    std::string chinese; // 83 characters of three bytes: 253 bytes with the extension
    for (int i = 0; i < 83; ++i)
        chinese += utf8Text(u8"长");
    // The second name is 251 + 4 = 255 bytes with its extension, the usual limit for a file name
    // on Linux. A temporary name made by adding a suffix to it would not fit.
    for (const std::string& name : {chinese, std::string(251, 'n')}) {
        TempDir design;
        manager.setFilePath(design.file(name + ".tvd"));
        ASSERT_TRUE(manager.saveDocument(true)) << name.size();
        EXPECT_EQ(folderEntries(design.path()), (std::vector<std::string>{name + ".tvd", name + ".tvp"}));
        ASSERT_TRUE(manager.openDocument()) << name.size();
    }
    EXPECT_TRUE(rec.calls().empty());
}

TEST_F(DesignFileSaveTest, MissingMediaFoldersAreCreatedAndReportedOnce)
{
    // Folder names are stored in the production as GB2312 but appear on disk in UTF-8, hence
    // gbText here and utf8Text in the checks.
    manager.getProduction()->setGraphicsFolder(gbText(u8"图形"));
    manager.getProduction()->setAudioFolder(gbText(u8"音频"));
    manager.setFilePath(dir.file("show.tvd"));
    ASSERT_TRUE(manager.saveDocument(true));
    EXPECT_TRUE(fs::is_directory(dir.file(utf8Text(u8"图形"))));
    EXPECT_TRUE(fs::is_directory(dir.file(utf8Text(u8"音频"))));
    ASSERT_EQ(rec.calls().size(), 1u);
    const std::string list = dir.file(utf8Text(u8"图形")) + utf8Text(u8" [图形]\n") + dir.file(utf8Text(u8"音频"))
        + utf8Text(u8" [声音]\n");
    EXPECT_EQ(rec.calls()[0].utf8Text(),
              utf8Text(u8"文件夹：\\\\") + list + "\\"
                  + utf8Text(u8"刚被创建来存储你的 Tavu 设计需要的各种附加文件。\\\\当你添加图形或声音到你的设计时，Tavu 将输出它们到适当的文件夹。"));
    EXPECT_EQ(rec.calls()[0].utf8Caption(), utf8Text(u8"图形和声音文件夹已被创建"));
    EXPECT_EQ(rec.calls()[0].type, UINT(MB_TOPMOST | MB_TASKMODAL | MB_ICONINFORMATION));

    // The folders exist now, so a second save has nothing to report.
    rec.clear();
    ASSERT_TRUE(manager.saveDocument(false));
    EXPECT_TRUE(rec.calls().empty());
}

TEST_F(DesignFileSaveTest, MediaFolderNamesStayInsideTheDesignsFolder)
{
    struct Case {
        const char* stored;
        std::string created; // UTF-8, relative to the design's folder; empty: none
    };
    // A plain relative path is cut to its first part, so "a/b" gives "a". Names that are absolute,
    // carry a drive or contain ".." are replaced whole by the default name, even "a/../..", which
    // begins with a usable part. An empty name creates no folder.
    const Case cases[] = {
        {"../escape", utf8Text(u8"图形")},
        {"/tmp/escape", utf8Text(u8"图形")},
        {"a/b", "a"},
        {"a\\b", "a"},
        {"a/../..", utf8Text(u8"图形")},
        {"..", utf8Text(u8"图形")},
        {"C:x", utf8Text(u8"图形")},
        {"media\\", "media"},
        {"", ""},
    };
    for (const Case& c : cases) {
        TempDir design;
        manager.getProduction()->setGraphicsFolder(c.stored);
        // Without an audio folder, the graphics folder is the only one that can appear beside the
        // design.
        manager.getProduction()->setAudioFolder("");
        manager.setFilePath(design.file("d.tvd"));
        ASSERT_TRUE(manager.saveDocument(false)) << c.stored;
        std::vector<std::string> expected = {"d.tvd"};
        if (!c.created.empty())
            expected.push_back(c.created);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(folderEntries(design.path()), expected) << c.stored;
    }
    EXPECT_FALSE(fs::exists("/tmp/escape"));
    EXPECT_FALSE(fs::exists(fs::path(dir.path()).parent_path() / "escape"));
}

} // namespace
