/*
 * Checks the replacement of text between a start and an end marker, first on in-memory streams and
 * then on real files. The stream cases run a table of inputs through the replacer and compare its
 * result code and the whole output. The file cases share a fixture that gives each test a path in
 * its own temporary directory, and they compare the returned status, the bytes left on disk and
 * the message boxes recorded. Text goes to and from disk as raw bytes, so NUL bytes and GB2312
 * characters take part in the comparisons.
 */
#include "framework/helpers/FileSectionReplacer.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "support/MemoryStreams.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string readText(const std::string& path)
{
    const Bytes bytes = readFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

void writeText(const std::string& path, const std::string& text)
{
    writeFileBytes(path, Bytes(text.begin(), text.end()));
}

struct StreamCase {
    std::string input, start, end, replacement;
    std::int32_t result;
    std::string output;
};

TEST(StreamSectionReplacer, ReplacesBetweenMarkersAndKeepsTheRest)
{
    const std::string sentinel = "____________$$%%GOTOEND%%$$___________";
    // Result 0 means the section was replaced, 1 that the start marker was not found and the input
    // was copied as it is, and 2 that no end marker followed. In the last case the text after the
    // start marker is lost: "a<!--S-->b" becomes "a<!--S-->new" without the b. Both markers stay
    // in the output. The NUL cases pass the length 9 because a plain literal would end at the NUL.
    const StreamCase cases[] = {
        {"head<!--S-->old<!--E-->tail", "<!--S-->", "<!--E-->", "new", 0, "head<!--S-->new<!--E-->tail"},
        {"<!--S--><!--E-->", "<!--S-->", "<!--E-->", "", 0, "<!--S--><!--E-->"},
        {"no markers", "<!--S-->", "<!--E-->", "new", 1, "no markers"},
        {"a<!--S-->b", "<!--S-->", "<!--E-->", "new", 2, "a<!--S-->new"},
        {"aaab", "aab", "x", "new", 1, "aaab"}, // the third a breaks the match and is not tried again
        {"aab[old]z", "aab", "]", "N", 0, "aabN]z"},
        // The sentinel and NUL bytes after the section are content like any other.
        {"S1E" + sentinel + "more", "S", "E", "2", 0, "S2E" + sentinel + "more"},
        {std::string("S1E\0after", 9), "S", "E", "2", 0, std::string("S2E\0after", 9)},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.input);
        std::ostringstream out;
        StreamSectionReplacer replacer(in, out, c.start, c.end, c.replacement);
        EXPECT_EQ(replacer.result(), c.result) << c.input;
        EXPECT_EQ(out.str(), c.output) << c.input;
    }
}

class FileSectionReplacerTest : public ::testing::Test {
protected:
    TempDir dir;
    // Must stay below dir, since members are initialised in the order of their declaration and
    // this one calls dir.file().
    std::string path = dir.file("page.htm");
    MessageBoxRecorder boxes;
};

TEST_F(FileSectionReplacerTest, ReplacesTheSectionInTheFile)
{
    const std::string chinese = gbText(u8"中文");
    writeText(path, "<html>" + chinese + "<!--S-->old<!--E-->" + std::string("\0z", 2) + "</html>");
    EXPECT_EQ(FileSectionReplacer(path).replace("<!--S-->", "<!--E-->", "new"), FileSectionReplacer::Done);
    EXPECT_EQ(readText(path), "<html>" + chinese + "<!--S-->new<!--E-->" + std::string("\0z", 2) + "</html>");
    EXPECT_TRUE(boxes.calls().empty());
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(FileSectionReplacerTest, MissingMarkersAndFilesLeaveTheFileAlone)
{
    // The stream replacer drops the tail when the end marker is missing, so the second case shows
    // that such output never reaches the file.
    const struct {
        std::string content, start, end;
    } cases[] = {
        {"no start<!--E-->", "<!--S-->", "<!--E-->"},
        {"<!--S-->no end", "<!--S-->", "<!--E-->"},
    };
    for (const auto& c : cases) {
        writeText(path, c.content);
        EXPECT_EQ(FileSectionReplacer(path).replace(c.start, c.end, "new"), FileSectionReplacer::MarkerMissing);
        EXPECT_EQ(readText(path), c.content);
    }
    EXPECT_EQ(FileSectionReplacer(dir.file("missing.htm")).replace("a", "b", "c"), FileSectionReplacer::FileUnreadable);
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(FileSectionReplacerTest, KeepsTheFilesModeAndFollowsALink)
{
    writeText(path, "<!--S-->old<!--E-->");
    ::chmod(path.c_str(), 0640);
    fs::create_symlink(path, dir.file("link.htm"));
    // The replacement goes through the link. A new file renamed over the link's own name would
    // leave a plain file there and the old text in the target.
    EXPECT_EQ(FileSectionReplacer(dir.file("link.htm")).replace("<!--S-->", "<!--E-->", "x"), FileSectionReplacer::Done);
    EXPECT_TRUE(fs::is_symlink(dir.file("link.htm")));
    EXPECT_EQ(readText(path), "<!--S-->x<!--E-->");
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits that stat() puts in the same field.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(FileSectionReplacerTest, ARefusedWriteFailsAndKeepsTheOldText)
{
    // This text is 8 + 3 + 8 = 19 bytes and fits the limit of 24 set below, while the new text of
    // 8 + 100 + 8 = 116 bytes does not. By default SIGXFSZ ends the process; once it is ignored,
    // the write fails with an error instead.
    writeText(path, "<!--S-->old<!--E-->");
    // A file size limit refuses the new text whoever runs the test.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit oldLimit;
    ::getrlimit(RLIMIT_FSIZE, &oldLimit);
    rlimit limit = oldLimit;
    // Only the soft limit is lowered, so the old value can be put back without special rights.
    limit.rlim_cur = 24;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The result is kept and checked later, after the limit and the handler are restored, so that
    // a failing check does not report under the limit.
    const int result = FileSectionReplacer(path).replace("<!--S-->", "<!--E-->", std::string(100, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, FileSectionReplacer::WriteRefused);
    EXPECT_EQ(readText(path), "<!--S-->old<!--E-->");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].utf8Text(), utf8Text(u8"文件不能被修改"));
    EXPECT_EQ(boxes.calls()[0].caption, path);
}

TEST_F(FileSectionReplacerTest, AFileInUseIsNotTouched)
{
    writeText(path, "<!--S-->old<!--E-->");
    // A flock belongs to the open file, not to the process, so this descriptor conflicts with one
    // the replacer opens itself. The lock is advisory and stops nobody who does not ask for it.
    // Closing the descriptor releases it.
    const int holder = ::open(path.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    EXPECT_EQ(FileSectionReplacer(path).replace("<!--S-->", "<!--E-->", "new"), FileSectionReplacer::FileNotWritable);
    ::close(holder);
    EXPECT_EQ(readText(path), "<!--S-->old<!--E-->");
}

} // namespace
