// Bringing a chosen image or sound into the design's folder, and the program's folder.

#include "DialogsTestSupport.h"

#include "dialogs/CommonBoxes.h"
#include "model/manager/ProductionManager.h"
#include "platform/owl/CommonDialogs.h"
#include "platform/system/ProgramFolder.h"
#include "platform/text/Gb2312.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A label and its pattern, each ended by a bar. The file dialog driver reports only the label,
// "Images (*.png)", as the filter.
const char* const imageFilter = "Images (*.png)|*.png|";

// Works on a real directory tree made for each test, with the design in one folder and the files
// to import beside it. A test writes its source files, queues the answers of the file dialog and
// the message boxes, runs importMediaFile, and compares the reference, the captions shown and the
// file contents. The import changes its path buffer in place, so the old reference goes in and the
// resulting one comes out.
class MediaImportTest : public DialogsTest {
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "media-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // Assigned only after mkdtemp has filled in the name, so the clean-up is not pointed at
        // the raw pattern if the directory could not be made.
        root = pattern;
        design = root + "/design";
        fs::create_directories(design + "/" + graphics + "/old");
        fs::create_directories(design + "/inner");
        fs::create_directories(root + "/elsewhere");
        // Its name starts with the whole name of the design folder. A plain text prefix comparison
        // would take files in it for files inside the design.
        fs::create_directories(root + "/design2");
        // The folder of this path is the design's folder, against which the import resolves and
        // shortens references.
        manager.setFilePath(design + "/show.tvd");
    }
    void TearDown() override
    {
        fs::remove_all(root);
        DialogsTest::TearDown();
    }
    // The stream is a temporary and closes at the end of the statement, so the content is on disk
    // before the import looks for it.
    static void write(const std::string& path, const std::string& content) { std::ofstream(path) << content; }
    // A file that cannot be opened gives an empty string, so the tests compare with content that
    // is not empty.
    static std::string read(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    struct Outcome {
        int result;
        std::string path; // UTF-8
    };
    // Runs the import on a reference with the file dialog's answer (empty: cancel) and
    // the message boxes' answers.
    Outcome import(const std::string& reference, const std::string& chosen, std::initializer_list<int> answers = {},
                   bool forward = true)
    {
        // The boxes open inside the import call, so their answers must be queued beforehand, in
        // the order of the questions.
        for (int answer : answers)
            boxes.answer(answer);
        if (chosen.empty())
            files.cancel();
        else
            files.answer(chosen);
        char path[260];
        // The buffer takes GB2312 bytes, while the tests and the disk paths use UTF-8. The
        // reference must fit in 260 bytes with its terminator, since strcpy does not check.
        std::strcpy(path, gb2312FromUtf8(reference).c_str());
        const int result = importMediaFile(nullptr, path, sizeof path, imageFilter, gb2312FromUtf8(graphics).c_str(),
                                           forward);
        return {result, utf8FromGb2312(path)};
    }
    // Lists the boxes recorded since the last clear, in order. A test that imports twice without
    // clearing would see the captions of both runs.
    std::vector<std::string> captions() const
    {
        std::vector<std::string> shown;
        for (const MessageBoxCall& call : boxes.calls())
            shown.push_back(call.utf8Caption());
        return shown;
    }

    // A name outside ASCII, used as UTF-8 for the disk and as GB2312 for the import, so a missed
    // conversion would show up as a wrong folder.
    const std::string graphics = "图形";
    std::string root, design;
    ProductionManager manager;
    FileDialogDriver files;
};

using Captions = std::vector<std::string>;
const std::string importQuestion = "输入文件到关联文件夹";
const std::string existsQuestion = "文件已存在";
const std::string blankRefusal = "文件名中不允许空格";
const std::string copyFailure = "复制文件失败";
const std::string unstorableName = "名称不能使用";

TEST_F(MediaImportTest, TheFileDialogStartsAtTheReferenceInTheDesignsFolder)
{
    import("old\\pic.png", "");
    import("/abs/pic.png", "");
    ASSERT_EQ(files.calls().size(), 2u);
    EXPECT_EQ(files.calls()[0].flags, DWORD(0x285008));
    // A relative reference is joined to the design's folder and its backslash becomes a slash. The
    // absolute one in the second call is used as it stands.
    EXPECT_EQ(files.calls()[0].initialPath, design + "/old/pic.png");
    EXPECT_EQ(files.calls()[0].filters, std::vector<std::string>{"Images (*.png)"});
    EXPECT_EQ(files.calls()[1].initialPath, "/abs/pic.png");
}

TEST_F(MediaImportTest, EachBranchStoresTheRightReferenceOrKeepsTheOldOne)
{
    write(design + "/bare.png", "b");
    write(design + "/inner/a.png", "a");
    write(design + "/with blank.png", "w");
    write(root + "/elsewhere/pic.png", "e");
    write(root + "/elsewhere/my pic.png", "m");
    write(root + "/design2/pic.png", "s");
    // The letter ö can be written in the UTF-8 path but has no GB2312 code, so this file exists
    // and yet cannot be stored as a reference.
    write(design + "/jörg.png", "j");
    // result and path are separate expectations because a refusal or a declined import still
    // returns IDOK. Whether a new reference was taken shows only in path.
    struct Case {
        const char* name;
        std::string chosen;
        std::vector<int> answers;
        bool forward;
        int result;
        std::string path;
        Captions shown;
    };
    const std::string copied = graphics + "/pic.png";
    // The starting reference is old\ref.png. A path of old/ref.png therefore means that the
    // reference was kept and only its separators changed, which happens on Cancel too; with
    // forward false the backslashes stay.
    const Case cases[] = {
        {"inside", design + "/bare.png", {}, true, IDOK, "bare.png", {}},
        {"inside a subfolder", design + "/inner/a.png", {}, true, IDOK, "inner/a.png", {}},
        {"inside, backslashes kept", design + "/inner/a.png", {}, false, IDOK, "inner\\a.png", {}},
        {"inside through a dotted path", design + "/inner/../bare.png", {}, true, IDOK, "bare.png", {}},
        {"outside, imported", root + "/elsewhere/pic.png", {IDYES}, true, IDOK, copied, {importQuestion}},
        {"outside, declined", root + "/elsewhere/pic.png", {IDNO}, true, IDOK, "old/ref.png", {importQuestion}},
        {"sibling folder with the design's name as prefix", root + "/design2/pic.png", {IDYES}, true, IDOK, copied,
         {importQuestion}},
        {"blank inside", design + "/with blank.png", {}, true, IDOK, "old/ref.png", {blankRefusal}},
        {"a name GB2312 lacks is refused, never stored as '?'", design + "/jörg.png", {}, true, IDOK, "old/ref.png",
         {unstorableName}},
        {"blank outside, refused after the copy", root + "/elsewhere/my pic.png", {IDYES}, true, IDOK, "old/ref.png",
         {importQuestion, blankRefusal}},
        {"cancelled: only the separators change", "", {}, true, IDCANCEL, "old/ref.png", {}},
        {"cancelled without forward slashes", "", {}, false, IDCANCEL, "old\\ref.png", {}},
    };
    for (const Case& c : cases) {
        boxes.clear();
        // Two cases copy to the same target. Without this removal the second would meet the first
        // one's copy, and the overwrite question would appear among its captions.
        fs::remove(design + "/" + copied);
        for (int answer : c.answers)
            boxes.answer(answer);
        if (c.chosen.empty())
            files.cancel();
        else
            files.answer(c.chosen);
        char path[260];
        std::strcpy(path, "old\\ref.png");
        EXPECT_EQ(importMediaFile(nullptr, path, sizeof path, imageFilter, gb2312FromUtf8(graphics).c_str(), c.forward),
                  c.result)
            << c.name;
        EXPECT_EQ(utf8FromGb2312(path), c.path) << c.name;
        EXPECT_EQ(captions(), c.shown) << c.name;
    }
    EXPECT_EQ(read(design + "/bare.png"), "b") << "a file inside is never copied";
    EXPECT_EQ(read(design + "/" + graphics + "/my pic.png"), "m") << "the blank refusal comes after the copy";
}

TEST_F(MediaImportTest, TheQuestionsAndRefusalsUseTheirOwnTypes)
{
    write(root + "/elsewhere/my pic.png", "m");
    import("old", root + "/elsewhere/my pic.png", {IDYES});
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[0].type, UINT(0x2024));
    EXPECT_EQ(boxes.calls()[0].utf8Text().rfind("图形和音频文件必须", 0), 0u);
    // The same value as the exclamation type that the copy failure uses; the question before it
    // shares its type with the overwrite question.
    EXPECT_EQ(boxes.calls()[1].type, UINT(0x2030));
    EXPECT_EQ(boxes.calls()[1].utf8Text().rfind("你选择的文件的名称中包含空格", 0), 0u);
}

TEST_F(MediaImportTest, AnExistingCopyIsReplacedOnlyWhenTheUserSaysSo)
{
    const std::string target = design + "/" + graphics + "/pic.png";
    write(root + "/elsewhere/pic.png", "new");
    write(target, "old");
    // The first answer accepts the import, the second refuses to overwrite. The reference is kept
    // although a file of the wanted name already lies in the folder.
    Outcome kept = import("old/ref.png", root + "/elsewhere/pic.png", {IDYES, IDNO});
    EXPECT_EQ(kept.path, "old/ref.png");
    EXPECT_EQ(read(target), "old");
    // Checked before the second import, because the boxes are not cleared and that run adds its
    // own captions.
    EXPECT_EQ(captions(), (Captions{importQuestion, existsQuestion}));
    EXPECT_EQ(boxes.calls()[1].utf8Text(), "文件已存在。\n\n你想要覆盖它吗？");
    EXPECT_EQ(boxes.calls()[1].type, UINT(0x2024));

    Outcome replaced = import("old/ref.png", root + "/elsewhere/pic.png", {IDYES, IDYES});
    EXPECT_EQ(replaced.result, IDOK);
    EXPECT_EQ(replaced.path, graphics + "/pic.png");
    EXPECT_EQ(read(target), "new");
}

TEST_F(MediaImportTest, AFailedCopyIsReportedWithTheTargetAndKeepsTheReference)
{
    write(root + "/elsewhere/pic.png", "new");
    fs::remove_all(design + "/" + graphics);
    // A plain file takes the folder's place, so the copy cannot be created beneath it. This makes
    // the failure independent of access rights.
    write(design + "/" + graphics, "a file where the folder should be");
    Outcome failed = import("old/ref.png", root + "/elsewhere/pic.png", {IDYES});
    EXPECT_EQ(failed.result, IDOK);
    EXPECT_EQ(failed.path, "old/ref.png");
    ASSERT_EQ(captions(), (Captions{importQuestion, copyFailure}));
    // The message must contain the full target path, not just the file name.
    EXPECT_NE(boxes.calls()[1].utf8Text().find(design + "/" + graphics + "/pic.png"), std::string::npos);
    EXPECT_EQ(boxes.calls()[1].type, UINT(MB_ICONEXCLAMATION | MB_TASKMODAL));
}

TEST_F(MediaImportTest, NoCopyLandsOutsideTheDesignsFolder)
{
    write(root + "/elsewhere/pic.png", "new");
    write(root + "/elsewhere/victim.png", "victim");
    // The target name already exists as a link to a file outside the design. Agreeing to overwrite
    // must not write through it, so the copy fails, the victim keeps its content and the old
    // reference stays.
    fs::create_symlink(root + "/elsewhere/victim.png", design + "/" + graphics + "/pic.png");
    Outcome through = import("old/ref.png", root + "/elsewhere/pic.png", {IDYES, IDYES});
    EXPECT_EQ(through.path, "old/ref.png");
    EXPECT_EQ(read(root + "/elsewhere/victim.png"), "victim");
    EXPECT_EQ(captions(), (Captions{importQuestion, existsQuestion, copyFailure}));

    // A subfolder that climbs out means the design's folder itself; one of two levels
    // receives the copy.
    struct Case {
        const char* subfolder;
        const char* reference;
    } cases[] = {{"../..", "pic.png"}, {"a/../..", "pic.png"}, {"a\\b", "a/b/pic.png"}};
    // The two-level folder exists before the import. Its name is passed with a backslash and comes
    // back as a/b in the reference.
    fs::create_directories(design + "/a/b");
    for (const Case& c : cases) {
        boxes.clear();
        files.answer(root + "/elsewhere/pic.png");
        boxes.answer(IDYES);
        // Meant for the overwrite question. The first two cases both end at pic.png in the
        // design's folder, so the second finds the first one's copy there.
        boxes.answer(IDYES);
        char path[260] = "old";
        importMediaFile(nullptr, path, sizeof path, imageFilter, c.subfolder, true);
        EXPECT_STREQ(path, c.reference) << c.subfolder;
        EXPECT_EQ(read(design + "/" + c.reference), "new") << c.subfolder;
    }
}

TEST_F(MediaImportTest, TheProgramFolderIsTheExecutablesFolderWhenItFits)
{
    const std::string folder = getProgramFolder();
    ASSERT_FALSE(folder.empty());
    char buffer[4096];
    // The returned length does not count the terminator, so it equals the size of the string form.
    EXPECT_EQ(getProgramFolder(nullptr, buffer, sizeof buffer), int(folder.size()));
    EXPECT_EQ(std::string(buffer), folder);
    // Filled beforehand so that the emptying can be seen. A folder of four or more characters
    // cannot fit here with its terminator, and the call returns -1 instead of a shortened path.
    char small[4] = "xyz";
    EXPECT_EQ(getProgramFolder(nullptr, small, sizeof small), -1);
    EXPECT_STREQ(small, "") << "a cut folder would name another place";
}

} // namespace
