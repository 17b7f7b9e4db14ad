/*
 * Checks path and folder helpers, the test for writable files and the opening of documents, using
 * real files in temporary folders. Windows-style paths are given to helpers that work on a POSIX
 * file system, so both separators are mixed and drive or network paths are expected to lead
 * nowhere. The opening tests record message boxes and use a fake opener, apart from one that puts
 * a script on PATH. They call runPostedWork because a failure that comes late is reported through
 * posted work, not from the opening call. Tests that depend on missing rights go through
 * asUnprivilegedUser, since root is not held back by permission bits.
 */
#include "framework/helpers/FileHelpers.h"
#include "platform/app/PostedWork.h"
#include "platform/shell/Shell.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "support/MemoryStreams.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <thread>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(PathHelpers, NormalizeSeparatorsBothWays)
{
    const struct {
        const char* in;
        bool forward;
        const char* out;
    } cases[] = {
        {"a/b\\c", false, "a\\b\\c"},
        {"a/b\\c", true, "a/b/c"},
        {"C:\\x\\", true, "C:/x/"},
        {"", true, ""},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        normalizePathSeparators(text, c.forward);
        EXPECT_EQ(text, c.out) << c.in;
        std::string buffer = c.in;
        normalizePathSeparators(buffer.data(), c.forward);
        EXPECT_EQ(buffer, c.out);
    }
    // A null buffer is allowed and left alone.
    normalizePathSeparators(static_cast<char*>(nullptr), true);
}

TEST(PathHelpers, RelativeUnlessRootedOrDriveQualified)
{
    // A drive letter alone makes a path absolute here, so C:x is not relative even without a
    // separator after the colon. The empty path is relative.
    const struct {
        const char* path;
        bool relative;
    } cases[] = {
        {"\\x", false}, {"/x", false}, {"C:x", false}, {"C:\\x", false}, {"\\\\server\\share", false},
        {"x\\y", true}, {"x/y", true},  {"", true},     {"x", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isRelativePath(c.path), c.relative) << c.path;
}

TEST(PathHelpers, DirectoryAndFileTestsTakeWindowsStyleInput)
{
    TempDir dir;
    fs::create_directory(dir.file("sub"));
    writeFileBytes(dir.file("sub/page.htm"), bytesOf({'x'}));
    std::string windows = dir.path() + "\\sub";
    // The empty path counts as a folder but not as a file; a drive path matches nothing here.
    const struct {
        std::string path;
        bool directory, file;
    } cases[] = {
        {"", true, false},
        {dir.file("sub"), true, false},
        {dir.file("sub") + "/", true, false},
        {windows, true, false},
        {windows + "\\", true, false},
        {windows + "\\page.htm", false, true},
        {dir.file("missing"), false, false},
        {"C:\\Windows", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(directoryExists(c.path), c.directory) << c.path;
        EXPECT_EQ(fileExists(c.path), c.file) << c.path;
    }
    EXPECT_TRUE(fileReadable(windows + "\\page.htm"));
    EXPECT_FALSE(fileReadable(windows)); // a folder is no readable file
    EXPECT_FALSE(fileReadable(dir.file("missing")));
}

TEST(PathHelpers, PathsAreNativeAndStoredNamesAreJoinedAsNative)
{
    TempDir dir;
    const std::string sports = dir.path() + "/" + utf8Text(u8"體育");
    fs::create_directory(sports);
    EXPECT_TRUE(directoryExists(sports));
    // 體 has no GB2312 code, so a detour through that encoding could leave a question mark in its
    // place. A match here would mean the path was converted on the way.
    EXPECT_FALSE(directoryExists(dir.path() + "/?" + utf8Text(u8"育")));
    EXPECT_TRUE(createDirectoryPath(sports + "\\" + utf8Text(u8"jörg")));
    EXPECT_TRUE(fs::is_directory(fs::path(sports) / utf8Text(u8"jörg")));
    // A single entry in the temporary folder shows that the new folder was made inside the
    // existing one and that no second, differently spelled parent appeared.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

    // A name or relative path stored in a design (GB2312, either separator) joins a native folder.
    EXPECT_EQ(nativeFromStored(gbText(u8"图形\\声音")), utf8Text(u8"图形/声音"));
    EXPECT_EQ(nativeFromStored("media/a.png"), "media/a.png");
    EXPECT_TRUE(createDirectoryPath(dir.path() + "/" + nativeFromStored(gbText(u8"图形\\声音"))));
    EXPECT_TRUE(fs::is_directory(fs::path(dir.path()) / utf8Text(u8"图形") / utf8Text(u8"声音")));
}

TEST(CreateDirectoryPath, MakesEveryMissingFolderOfAnAbsolutePath)
{
    TempDir dir;
    fs::create_directory(dir.file("a"));
    writeFileBytes(dir.file("file"), bytesOf({'x'}));
    // answer is the result expected, made the folder that must exist afterwards. A folder that is
    // already there and the empty path both count as success; the relative, network and drive
    // paths are refused.
    const struct {
        std::string path;
        bool answer;
        const char* made; // below the temporary folder, or null
    } cases[] = {
        {dir.file("a\\b\\c"), true, "a/b/c"},
        {dir.file("x/y/"), true, "x/y"},
        {dir.file("a"), true, "a"},
        {"", true, nullptr},
        {"rel\\a\\b", false, nullptr},              // relative: nothing is made
        {"\\\\server\\share\\x", false, nullptr},   // network path
        {"C:\\tavu-test-nowhere\\b", false, nullptr},
        {dir.file("file/sub"), false, nullptr},     // a file is in the way
    };
    for (const auto& c : cases) {
        EXPECT_EQ(createDirectoryPath(c.path), c.answer) << c.path;
        if (c.made) {
            EXPECT_TRUE(fs::is_directory(dir.file(c.made))) << c.made;
        }
    }
    // A refused path must not leave a folder in the working directory, where rel and C: would be
    // ordinary names.
    EXPECT_FALSE(fs::exists("rel"));
    EXPECT_FALSE(fs::exists("C:"));
}

TEST(CreateDirectoryPath, AnswersFalseInAFolderItMayNotWrite)
{
    asUnprivilegedUser([](const std::string& folder) {
        const std::string locked = folder + "/locked";
        fs::create_directory(locked);
        // Without the write right no entry can be made in the folder, while the kept execute right
        // still lets it be looked into.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(createDirectoryPath(locked + "/a/b"));
        fs::permissions(locked, fs::perms::owner_all);
        EXPECT_FALSE(fs::exists(locked + "/a"));
    });
}

TEST(CheckFileWritable, TellsMissingFromLocked)
{
    TempDir dir;
    const std::string path = dir.file("page.htm");
    // Three answers are told apart: 0 for a file that can be written, -1 for one that is missing
    // or is a folder, -2 for one that is there but locked.
    EXPECT_EQ(CheckFileWritable(path), -1);
    writeFileBytes(path, bytesOf({'x'}));
    EXPECT_EQ(CheckFileWritable(path), 0);
    EXPECT_EQ(CheckFileWritable(dir.path()), -1);

    // flock ties the lock to this open file description, so a holder within the same process is
    // enough for a conflict. Closing the descriptor releases it.
    const int holder = ::open(path.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    EXPECT_EQ(CheckFileWritable(path), -2);
    ::close(holder);
    EXPECT_EQ(CheckFileWritable(path), 0);
}

TEST(CheckFileWritable, ReadOnlyAndUnreadableFiles)
{
    asUnprivilegedUser([](const std::string& folder) {
        const std::string path = folder + "/page.htm";
        writeFileBytes(path, bytesOf({'x'}));
        ::chmod(path.c_str(), 0444);
        // Readable but not writable gives -2; with no rights left the file gives -1, the same as a
        // missing one.
        EXPECT_EQ(CheckFileWritable(path), -2);
        ::chmod(path.c_str(), 0);
        EXPECT_EQ(CheckFileWritable(path), -1);
    });
}

TEST(ShellHelpers, ReportNamesTheFileAndTheReason)
{
    MessageBoxRecorder rec;
    reportShellError(2, utf8Text(u8"页.htm"));
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0].utf8Text(), utf8Text(u8"打开“页.htm”失败。\n\n原因：“指定的文件未找到。”。"));
    EXPECT_EQ(rec.calls()[0].utf8Caption(), utf8Text(u8"调用程序失败"));
    EXPECT_EQ(rec.calls()[0].type, UINT(MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL));
    // Values above 32 mean success in the ShellExecute convention; 1, 4 and -1 bring up no message
    // here either.
    for (int silent : {42, 33, 1, 4, -1})
        reportShellError(silent, "x");
    EXPECT_EQ(rec.calls().size(), 1u);
}

TEST(ShellHelpers, OpenReportsWhatTheOpenerCameTo)
{
    TempDir dir;
    const std::string page = dir.file("page.htm");
    writeFileBytes(page, bytesOf({'x'}));
    // A missing file and a missing folder get different reasons and do not reach the opener at
    // all, while a web address is passed on although no such file exists.
    const struct {
        std::string path;
        // What the fake opener reports: an errno from starting it, whether it has ended, and its
        // exit code.
        OpenerRun run;
        const char8_t* reason; // null: nothing shown
        bool runs;
        bool later; // told only once the opener ended, after the open returned
    } cases[] = {
        {page, {0, true, 0}, nullptr, true, false},
        {page, {0, false, 0}, nullptr, true, false}, // still running: the document is being shown
        {"http://example.invalid/a b", {0, true, 0}, nullptr, true, false},
        {dir.file("missing.htm"), {}, u8"指定的文件未找到。", false, false},
        {dir.file("nowhere\\missing.htm"), {}, u8"指定的路径未找到。", false, false},
        {page, {0, true, 2}, u8"指定的文件未找到。", true, true},
        {page, {0, true, 3}, u8"没有程序关联到给出的文件扩展名。", true, true},
        {page, {0, true, 4}, u8"没有程序关联到给出的文件扩展名。", true, true},
        {page, {0, true, 1}, u8"文件名关联不完整或无效。", true, true},
        {page, {ENOENT, false, 0}, u8"没有程序关联到给出的文件扩展名。", true, false},
        {page, {EACCES, false, 0}, u8"操作系统拒绝访问指定的文件。", true, false},
        {page, {ENOMEM, false, 0}, u8"没有足够的内存以完成操作。", true, false},
        {page, {EAGAIN, false, 0}, u8"操作系统内存或资源不足。", true, false},
    };
    for (bool extended : {false, true}) {
        for (const auto& c : cases) {
            MessageBoxRecorder rec;
            FakeOpener opener;
            opener.answer(c.run);
            if (extended)
                shellExecutePath(c.path);
            else
                shellOpenPath(nullptr, c.path);
            EXPECT_EQ(opener.calls().size(), c.runs ? 1u : 0u) << c.path;
            // Checked before the posted work runs: a failure to start is shown at once, a bad exit
            // code only after runPostedWork.
            EXPECT_EQ(rec.calls().size(), c.reason && !c.later ? 1u : 0u) << c.path;
            runPostedWork();
            if (!c.reason) {
                EXPECT_TRUE(rec.calls().empty()) << c.path;
                continue;
            }
            ASSERT_EQ(rec.calls().size(), 1u) << c.path;
            EXPECT_NE(rec.calls()[0].utf8Text().find(utf8Text(c.reason)), std::string::npos)
                << rec.calls()[0].utf8Text();
        }
    }
}

TEST(ShellHelpers, AnOpenerThatFailsLaterIsToldOfOnceItEnds)
{
    MessageBoxRecorder rec;
    FakeOpener opener;
    opener.answer({0, false, 0});
    TempDir dir;
    writeFileBytes(dir.file("page.htm"), bytesOf({'x'}));
    shellOpenPath(nullptr, dir.file("page.htm"));
    runPostedWork();
    EXPECT_TRUE(rec.calls().empty());
    opener.end(2);
    EXPECT_TRUE(rec.calls().empty()); // the report waits for the GUI thread
    runPostedWork();
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0].utf8Text(),
              utf8Text(u8"打开“") + dir.file("page.htm") + utf8Text(u8"”失败。\n\n原因：“指定的文件未找到。”。"));
}

// The real opener: a stand-in on PATH that takes its time and then fails.
TEST(ShellHelpers, TheOpenReturnsWithoutWaitingForTheOpener)
{
    TempDir dir;
    const std::string opener = dir.file("xdg-open");
    // Sleeps longer than the 500 ms allowed below, so a call that waited would fail; exit code 4
    // then has to arrive as a late report.
    const std::string script = "#!/bin/sh\nsleep 1\nexit 4\n";
    writeFileBytes(opener, Bytes(script.begin(), script.end()));
    ::chmod(opener.c_str(), 0755);
    writeFileBytes(dir.file("page.htm"), bytesOf({'x'}));
    // Keeps the old PATH and puts the temporary folder first, so that this xdg-open is found ahead
    // of an installed one.
    const std::string path = ::getenv("PATH") ? ::getenv("PATH") : "";
    ::setenv("PATH", (dir.path() + ":" + path).c_str(), 1);
    MessageBoxRecorder rec;
    const auto start = std::chrono::steady_clock::now();
    shellOpenPath(nullptr, dir.file("page.htm"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_TRUE(rec.calls().empty());
    // Runs the posted work until the report arrives, giving up after 20 seconds so that a lost
    // report fails the test rather than hanging it.
    while (rec.calls().empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        runPostedWork();
    }
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_NE(rec.calls()[0].utf8Text().find(utf8Text(u8"没有程序关联到给出的文件扩展名。")), std::string::npos);
}

TEST(ShellHelpers, AnUnreadableDocumentIsAccessDenied)
{
    asUnprivilegedUser([](const std::string& folder) {
        const std::string page = folder + "/page.htm";
        writeFileBytes(page, bytesOf({'x'}));
        ::chmod(page.c_str(), 0);
        MessageBoxRecorder rec;
        FakeOpener opener;
        shellOpenPath(nullptr, page);
        // The missing read right is noticed before anything is started.
        EXPECT_TRUE(opener.calls().empty());
        ASSERT_EQ(rec.calls().size(), 1u);
        EXPECT_NE(rec.calls()[0].utf8Text().find(utf8Text(u8"操作系统拒绝访问指定的文件。")), std::string::npos);
    });
}

TEST(ShellHelpers, TheOpenerGetsOneArgumentAndNoShell)
{
    TempDir dir;
    // Blanks, a semicolon, a command substitution and a quote would be split or run by a shell.
    // The exact argument list shows that they arrive as one argument, with the backslash before
    // the name turned into a slash.
    const std::string name = utf8Text(u8"jörg a b;$(touch x)'.htm");
    writeFileBytes(dir.file(name), bytesOf({'x'}));
    MessageBoxRecorder rec;
    FakeOpener opener;
    shellOpenPath(nullptr, dir.path() + "\\" + name);
    ASSERT_EQ(opener.calls().size(), 1u);
    EXPECT_EQ(opener.calls()[0], (std::vector<std::string>{"xdg-open", dir.file(name)}));
    EXPECT_TRUE(rec.calls().empty());
}

} // namespace
