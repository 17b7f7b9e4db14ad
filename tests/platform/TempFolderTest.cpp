/*
 * Checks how the private temporary folder is found, created or refused, and how GetTempPathA
 * reports it. Each case gets its own TMPDIR, puts something at the place where the private folder
 * belongs, and only then asks for the folder. A usable case must give the expected path with mode
 * 0700, while a refused one must give an empty path and a length of 0.
 */
#include "platform/system/TempFolder.h"
#include "support/MemoryStreams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// TMPDIR points at a fresh folder while it lives.
class TemporaryBase {
public:
    // The variable is set with a trailing slash, while folder() expects a single slash before the
    // name, so a doubled slash would fail the comparison.
    TemporaryBase()
    {
        if (const char* old = std::getenv("TMPDIR"))
            old_ = old;
        ::setenv("TMPDIR", (dir_.path() + "/").c_str(), 1);
    }
    // This body runs before dir_ is destroyed, so TMPDIR no longer names the folder when it goes.
    ~TemporaryBase()
    {
        if (old_)
            ::setenv("TMPDIR", old_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    std::string folder() const { return dir_.path() + "/tavu-" + std::to_string(::geteuid()); }
    const std::string& base() const { return dir_.path(); }

private:
    TempDir dir_;
    std::optional<std::string> old_;
};

// lstat looks at a link itself and not at its target. A failure gives 0, which can't pass for the
// expected 0700.
mode_t modeOf(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

TEST(TempFolderTest, ThePrivateFolderIsTheUsersOwnAndNothingElse)
{
    struct Case {
        const char* name;
        std::function<void(const TemporaryBase&)> prepare;
        bool usable;
    } cases[] = {
        {"made anew", [](const TemporaryBase&) {}, true},
        {"ours but open to others", [](const TemporaryBase& t) { fs::create_directory(t.folder()); ::chmod(t.folder().c_str(), 0777); }, true},
        {"a link to a folder", [](const TemporaryBase& t) {
             fs::create_directory(t.base() + "/elsewhere");
             fs::create_directory_symlink(t.base() + "/elsewhere", t.folder());
         }, false},
        {"a file", [](const TemporaryBase& t) { std::FILE* f = std::fopen(t.folder().c_str(), "w"); std::fclose(f); }, false},
        {"another user's", [](const TemporaryBase& t) {
             fs::create_directory(t.folder());
             ASSERT_EQ(::chown(t.folder().c_str(), 65534, 65534), 0);
         }, false},
    };
    for (const Case& c : cases) {
        if (::geteuid() != 0 && std::string(c.name) == "another user's")
            continue; // only root can give a folder away
        // Made anew for each case, so nothing prepared for one is found by the next.
        TemporaryBase base;
        c.prepare(base);
        const std::string folder = privateTempFolder();
        if (!c.usable) {
            EXPECT_EQ(folder, "") << c.name;
            char buffer[8] = "x";
            EXPECT_EQ(GetTempPathA(sizeof buffer, buffer), 0u) << c.name;
            continue;
        }
        EXPECT_EQ(folder, base.folder() + "/") << c.name;
        EXPECT_EQ(modeOf(base.folder()), 0700u) << c.name;
        char small[4];
        // When the buffer is too small the answer is the size needed, terminator included; when
        // the path fits, it is the length without it. A path of 20 characters gives 21 here and 20
        // below.
        EXPECT_EQ(GetTempPathA(sizeof small, small), DWORD(folder.size() + 1)) << c.name;
        std::string buffer(folder.size() + 1, 'x');
        EXPECT_EQ(GetTempPathA(DWORD(buffer.size()), buffer.data()), DWORD(folder.size())) << c.name;
        EXPECT_STREQ(buffer.c_str(), folder.c_str()) << c.name;
    }
}

} // namespace
