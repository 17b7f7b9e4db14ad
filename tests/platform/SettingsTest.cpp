/*
 * Checks settings stored in an ini file through the private profile calls, the recent files list
 * built on them, and the registries for images and strings. The fixture points XDG_CONFIG_HOME at
 * a fresh folder, and the calls under test find the ini file through that variable. Files hold
 * UTF-8 while callers pass and receive GB2312, so the tests write one encoding and expect the
 * other. The last two tests use no fixture: they look at resources and at the running program's
 * folder.
 */
#include "platform/ini/PrivateProfile.h"
#include "platform/owl/RecentFiles.h"
#include "platform/system/ProgramFolder.h"
#include "platform/text/Gb2312.h"
#include "platform/window/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A private configuration folder for each test.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's, so the pattern has to be a writable array.
        char pattern[] = "/tmp/tavu-settings-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        home_ = pattern;
        const char* old = std::getenv("XDG_CONFIG_HOME");
        // Kept apart from the value, so that a variable set to an empty string is not restored as
        // an unset one.
        hadOld_ = old != nullptr;
        // The text is copied because the pointer from getenv may no longer hold once setenv has
        // changed the variable.
        if (old)
            old_ = old;
        ::setenv("XDG_CONFIG_HOME", home_.c_str(), 1);
    }
    void TearDown() override
    {
        if (hadOld_)
            ::setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(home_);
    }
    std::string file(const char* name) const { return home_ + "/tavu/" + name; }
    void write(const char* name, const std::string& content) const
    {
        fs::create_directories(home_ + "/tavu");
        // The temporary stream closes at the end of this statement, so the content is in the file
        // before the code under test opens it.
        std::ofstream(file(name), std::ios::binary) << content;
    }
    std::string read(const char* name) const
    {
        std::ifstream in(file(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static std::string get(const char* section, const char* key, const char* fallback, DWORD size = 64)
    {
        // The buffer is filled with 7F, so characters counted but not written would show. Cutting
        // by the returned length also keeps the null characters inside lists of names.
        std::string buffer(size, '\x7F');
        const DWORD n = GetPrivateProfileStringA(section, key, fallback, buffer.data(), size, "tavu.ini");
        return buffer.substr(0, n);
    }

    std::string home_;
    std::string old_;
    bool hadOld_ = false;
};

TEST_F(SettingsTest, ReadsFollowThePrivateProfileRules)
{
    // Sections and keys match whatever their case, and the first of two equal sections wins, so
    // size is 25 and not 99. Blanks around names and values and a pair of quotes are dropped. The
    // fallback loses its trailing blanks, and a null one counts as empty.
    write("tavu.ini", "; comment\r\n[Grid]\r\n size = 25 \r\nvisible=\"0\"\r\nempty=\r\nneg=-12px\r\n"
                      "[grid]\r\nsize=99\r\n[" +
                          utf8Text(u8"讯息") + "]\r\nintro=0\r\nname=" + utf8Text(u8"布景") + "\r\n");
    struct Case {
        const char* section;
        const char* key;
        const char* fallback;
        std::string expected;
    } strings[] = {
        {"Grid", "size", "x", "25"},  {"GRID", "SIZE", "x", "25"}, {"Grid", "visible", "x", "0"},
        {"Grid", "empty", "x", ""},   {"Grid", "none", "x  ", "x"}, {"None", "size", nullptr, ""},
        {gbText(u8"讯息").c_str(), "name", "", gbText(u8"布景")},
    };
    for (const Case& c : strings)
        EXPECT_EQ(get(c.section, c.key, c.fallback), c.expected) << c.section << "/" << c.key;

    // Reading stops at the first character that isn't a digit, so "-12px" gives -12, returned as
    // an unsigned value. An empty value gives the fallback, not 0.
    struct Int {
        const char* key;
        INT fallback;
        UINT expected;
    } ints[] = {{"size", 7, 25}, {"visible", 7, 0}, {"empty", 7, 7}, {"neg", 7, UINT(-12)}, {"none", -3, UINT(-3)}};
    for (const Int& c : ints)
        EXPECT_EQ(GetPrivateProfileIntA("Grid", c.key, c.fallback, "tavu.ini"), c.expected) << c.key;

    EXPECT_EQ(get("Grid", "size", "", 2), "2") << "cut to fit";
    const std::string sections = get(nullptr, nullptr, nullptr, 64);
    // Each name ends with a null, and the returned length leaves out the extra null that closes
    // the list. The strings are built with explicit lengths because a plain literal would stop at
    // its first null.
    EXPECT_EQ(sections, std::string("Grid\0", 5) + gbText(u8"讯息") + std::string("\0", 1)) << "duplicates once";
    EXPECT_EQ(get("Grid", nullptr, nullptr, 64), std::string("size\0visible\0empty\0neg\0", 23));
}

TEST_F(SettingsTest, WritingKeepsTheRestAndReplacesTheFileWhole)
{
    write("tavu.ini", "; kept\n[Grid]\nsize=10\n\n[Other]\na=1\n");
    // Opened before the first write and read after the last. It still shows the old text only if
    // the writes put a new file in place of the old one instead of changing it.
    std::ifstream before(file("tavu.ini"));
    // The file's own spelling is kept, so "SIZE" updates the existing "size". A new key goes after
    // the last key of its section, ahead of the blank line, and a new section goes at the end.
    EXPECT_TRUE(WritePrivateProfileStringA("grid", "SIZE", "25", "tavu.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA("Grid", "snap", "1", "tavu.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA(gbText(u8"讯息").c_str(), "intro", "0", "tavu.ini"));
    // A null value removes the key but leaves the section's header.
    EXPECT_TRUE(WritePrivateProfileStringA("Other", "a", nullptr, "tavu.ini"));
    EXPECT_EQ(read("tavu.ini"), "; kept\n[Grid]\nsize=25\nsnap=1\n\n[Other]\n[" + utf8Text(u8"讯息") + "]\nintro=0\n");
    std::stringstream old;
    old << before.rdbuf();
    EXPECT_EQ(old.str(), "; kept\n[Grid]\nsize=10\n\n[Other]\na=1\n") << "a reader keeps the old file";
    EXPECT_TRUE(WritePrivateProfileStringA("Grid", nullptr, nullptr, "tavu.ini"));
    EXPECT_EQ(get("Grid", "size", "gone"), "gone");
    // A line break in a value would add lines of its own to the file, here a whole section, so the
    // write is refused.
    EXPECT_FALSE(WritePrivateProfileStringA("Grid", "size", "1\n[Other]\nb=2", "tavu.ini"));
    EXPECT_FALSE(WritePrivateProfileStringA(nullptr, "size", "1", "tavu.ini"));
    for (const auto& entry : fs::directory_iterator(home_ + "/tavu"))
        EXPECT_EQ(entry.path().filename(), "tavu.ini") << "no temporary file is left";
}

TEST_F(SettingsTest, ADamagedOrUnreadableFileGivesDefaultsAndIsNotOverwrittenBlindly)
{
    const char damaged[] = "\xFF\xFE[Gr\0id]\n=x\n[Grid\nsize=\xC3\n[ok]\nv=1";
    // The text contains a null, so its size is given explicitly, less the literal's own
    // terminator.
    write("tavu.ini", std::string(damaged, sizeof damaged - 1));
    EXPECT_EQ(GetPrivateProfileIntA("ok", "v", 5, "tavu.ini"), 1u);
    EXPECT_EQ(GetPrivateProfileIntA("Grid", "missing", 5, "tavu.ini"), 5u);
    // The section header lacks its closing bracket and still counts, or the fallback "d" would
    // come back.
    EXPECT_EQ(get("Grid", "size", "d"), "?") << "a broken character becomes '?'";
    EXPECT_TRUE(WritePrivateProfileStringA("ok", "v", "2", "tavu.ini"));
    EXPECT_EQ(GetPrivateProfileIntA("ok", "v", 5, "tavu.ini"), 2u);

    // Root can read the file whatever its mode, so this part makes sense only for other users.
    if (::geteuid() != 0) {
        ::chmod(file("tavu.ini").c_str(), 0);
        EXPECT_EQ(GetPrivateProfileIntA("ok", "v", 5, "tavu.ini"), 5u);
        // A write rebuilds the file from its old content. When that can't be read the write must
        // fail, or the other settings would be lost; the value is still 2 afterwards.
        EXPECT_FALSE(WritePrivateProfileStringA("ok", "v", "3", "tavu.ini"));
        ::chmod(file("tavu.ini").c_str(), 0600);
        EXPECT_EQ(GetPrivateProfileIntA("ok", "v", 5, "tavu.ini"), 2u);
    }
    EXPECT_EQ(profilePath("tavu.ini"), file("tavu.ini"));
    EXPECT_EQ(profilePath("/elsewhere/x.ini"), "/elsewhere/x.ini");
}

TEST_F(SettingsTest, RecentFilesKeepTheLastTenMostRecentFirstInTheIni)
{
    {
        TRecentFiles recent("tavu.ini", 10, 30);
        for (int i = 1; i <= 12; ++i)
            recent.SaveMenuChoice(("/designs/d" + std::to_string(i) + ".tvd").c_str());
        // After twelve choices the list runs from d12 down to d3, with d1 and d2 dropped. Choosing
        // d5 again moves it to the front without adding an entry, so d3 keeps the tenth place.
        recent.SaveMenuChoice("/designs/d5.tvd");
        EXPECT_EQ(recent.GetMruCount(), 10);
        EXPECT_EQ(recent.GetMenuText(TRecentFiles::FirstCommandId), "/designs/d5.tvd");
        EXPECT_EQ(recent.GetMenuText(TRecentFiles::FirstCommandId + 1), "/designs/d12.tvd");
        EXPECT_EQ(recent.GetMenuText(TRecentFiles::FirstCommandId + 9), "/designs/d3.tvd");
        EXPECT_EQ(recent.GetMenuText(TRecentFiles::FirstCommandId + 10), "");
        // Room for seven characters and the terminator; a text cut to fit still counts as success.
        char small[8];
        EXPECT_TRUE(recent.GetMenuText(TRecentFiles::FirstCommandId, small, sizeof small));
        EXPECT_STREQ(small, "/design");
    }
    const std::string ini = read("tavu.ini");
    EXPECT_NE(ini.find("[Recent File List]\nFile1=/designs/d5.tvd\nFile2=/designs/d12.tvd\n"), std::string::npos);
    EXPECT_NE(ini.find("File10=/designs/d3.tvd\n"), std::string::npos);

    // A second object reads the list back from the ini file, this time with a limit of 20
    // characters on menu texts.
    TRecentFiles again("tavu.ini", 10, 20);
    EXPECT_EQ(again.GetMruCount(), 10);
    EXPECT_EQ(again.GetMenuText(TRecentFiles::FirstCommandId + 1), "/designs/d12.tvd");
    again.SaveMenuChoice("/a/very/long/folder/name/here/design.tvd");
    // The file name with its slash takes 11 characters and the dots 3, which leaves 6 for the
    // start of the path.
    EXPECT_EQ(again.MenuTexts()[0], "/a/ver.../design.tvd") << "shortened to 20 characters keeping the name";
    EXPECT_EQ(again.MenuTexts()[1], "/designs/d5.tvd");
}

TEST(Resources, KeysIncludeTheTypeAndTheFrameworkStringsAreThere)
{
    registerImageResource(ResourceType::Icon, 30000, {{1, 2}, {}});
    registerImageResource(ResourceType::Cursor, 30000, {{3}, {4, 5}});
    ASSERT_NE(findImageResource(ResourceType::Icon, 30000), nullptr);
    EXPECT_EQ(findImageResource(ResourceType::Icon, 30000)->bytes, (std::vector<unsigned char>{1, 2}));
    EXPECT_EQ(findImageResource(ResourceType::Cursor, 30000)->hotSpot, (POINT{4, 5}));
    // The number 30000 is in use for two types, and a third type must still find nothing under it.
    EXPECT_EQ(findImageResource(ResourceType::Bitmap, 30000), nullptr);
    EXPECT_EQ(loadString(IDS_VALIDATOR_OUT_OF_RANGE), gbText(u8"值不在 %ld 到 %ld 的范围内。"));
    registerStringResource(7400, "hint text");
    char buffer[5];
    EXPECT_EQ(LoadStringA(nullptr, 7400, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "hint");
    // A missing string also empties the buffer, so the earlier "hint" doesn't linger.
    EXPECT_EQ(LoadStringA(nullptr, 7401, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST(ProgramFolder, IsTheFolderOfTheRunningProgram)
{
    const std::string folder = getProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '/');
    // The comparison asks whether both paths lead to the same file, so links or different
    // spellings on the way don't matter.
    EXPECT_TRUE(fs::equivalent(folder + "/" + fs::path(getProgramPath()).filename().string(), "/proc/self/exe"));
}

} // namespace
