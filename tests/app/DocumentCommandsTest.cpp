/*
 * Drives a whole studio through WM_COMMAND messages to its main window and checks what new, open,
 * save, save as and the media report do to the design, its path, the caption, the modified mark
 * and the recent list. The answers for file dialogs and message boxes are queued in local driver
 * objects before a command is sent, because SendMessage returns only after the command and its
 * boxes are done. The fixture holds one studio at a time; tests that need a restart reset it and
 * start another, and the recent list carries over between the two. Text shown by the studio is
 * compared in GB2312, while paths, dialog filters and report contents are compared as UTF-8.
 */
#include "AppTestSupport.h"
#include "support/Unprivileged.h"

#include "app/StudioProductionManager.h"
#include "framework/observers/Modified.h"
#include "model/actors/ImageActor.h"
#include "model/actors/RectangleActor.h"
#include "model/scripts/WaypointScript.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "app/windows/TavuSplitter.h"
#include "platform/win32/Menu.h"
#include "platform/window/Timers.h"
#include "sequencer/window/SequencerWindow.h"
#include "stage/icons/ActorIcon.h"
#include "platform/owl/CommonDialogs.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/FrameWindow.h"
#include "platform/shell/Shell.h"
#include "platform/system/TempFolder.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "platform/window/DropFiles.h"

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// These ids go to the main window as raw WM_COMMAND values, so they must stay equal to the ones
// the studio itself handles.
constexpr UINT cmNew = 24331;
constexpr UINT cmOpen = 24332;
constexpr UINT cmSave = 24333;
constexpr UINT cmSaveAs = 24334;
constexpr UINT cmMediaReport = 11868;
// Entry n of the recent list, counted from zero at the top, is sent as firstRecent + n.
constexpr UINT firstRecent = 31990;

// Compared as a whole with the recorded box type, so a change of buttons, icon or modality fails
// the tests that look for the save question.
constexpr UINT saveQuestion = MB_YESNOCANCEL | MB_ICONQUESTION | MB_TASKMODAL | MB_TOPMOST;

// char8_t text does not convert to const char* by itself. The cast keeps the UTF-8 bytes as they
// are, unlike gbText, whose results are compared with the studio's own GB2312 strings.
std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Reads in binary mode so that the report's \r\n line ends can be compared byte for byte. A file
// that cannot be opened gives an empty string.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class DocumentCommandsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app = start();
    }
    void TearDown() override
    {
        // The studio has to be gone before the base fixture takes down what it ran on, the reverse
        // of the order in SetUp.
        app.reset();
        AppTest::TearDown();
    }

    // The static forms take the studio as an argument for code that has only a reference to it,
    // such as the lambda in the failed save test; the member forms pass the fixture's own studio.
    static LRESULT command(tavuApp& studio, UINT id) { return studio.GetMainWindow()->SendMessage(WM_COMMAND, id); }
    LRESULT command(UINT id) { return command(*app, id); }
    static std::string caption(tavuApp& studio) { return studio.GetMainWindow()->GetCaption(); }
    std::string caption() { return caption(*app); }
    // The caption for a path of ASCII characters; untitled for an empty one.
    static std::string titleFor(const std::string& path)
    {
        // The path is appended byte for byte without conversion, which is right only while UTF-8
        // and GB2312 agree, that is for ASCII.
        return "Tavu " + gbText(u8"工作室") + " - " + (path.empty() ? gbText(u8"无标题") : path);
    }
    // The list comes newest first, so front() is the design opened or saved last.
    static std::vector<std::string> recent(tavuApp& studio)
    {
        std::vector<std::string> list;
        studio.getMruList(list);
        return list;
    }
    std::vector<std::string> recent() { return recent(*app); }
    // Fetched anew on each use, because New and Open put another production in place of the old
    // one.
    Production* production() { return app->getProductionManager()->getProduction(); }
    // Appends straight to the main layer of the first scene, without a command. The layer takes
    // the actor over, and the tests rely on this alone marking the design modified. The differing
    // numbers of rectangles later tell which design is open.
    RectangleActor* addRectangle(int x, int y)
    {
        auto* actor = new RectangleActor(RGB(255, 0, 0), x, y, 40, 30);
        production()->sceneAt(0)->getMainLayer()->appendChild(actor);
        return actor;
    }
    // Saves under path through the save-as command; no boxes are expected.
    void saveAs(const std::string& path)
    {
        // Both helpers last only for this call, so a caller can set up its own afterwards. The
        // ASSERT below leaves just this function when it fails; the calling test goes on.
        FileDialogDriver dialog;
        dialog.answer(path);
        MessageBoxRecorder boxes;
        command(cmSaveAs);
        ASSERT_EQ(app->designPath(), path);
    }
    std::size_t actorCount() { return production()->sceneAt(0)->getMainLayer()->children().size(); }

    // Tests reset this to end the studio and start a second one within the same test.
    std::unique_ptr<tavuApp> app;
};

TEST_F(DocumentCommandsTest, NewAsksAboutAModifiedDesignAndCancelKeepsIt)
{
    const std::string path = home() + "/kept.tvd";
    saveAs(path);
    addRectangle(10, 10);
    // Kept for comparing addresses only. Once New has gone through, the production behind it has
    // been replaced and must not be used.
    Production* old = production();
    ASSERT_TRUE(isModified());

    MessageBoxRecorder boxes;
    // Cancel has to stop New before it touches anything, so the production, actor, path, caption
    // and modified mark are all compared with their state before the command.
    boxes.answer(IDCANCEL);
    command(cmNew);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].type, saveQuestion);
    EXPECT_EQ(production(), old);
    EXPECT_EQ(actorCount(), 1u);
    EXPECT_EQ(app->designPath(), path);
    EXPECT_EQ(caption(), titleFor(path));
    EXPECT_TRUE(isModified());

    // The recorder keeps counting from the first command, so the total becomes 2. No drops the
    // changes: the new design is untitled, unmodified and has one empty scene.
    boxes.answer(IDNO);
    command(cmNew);
    EXPECT_EQ(boxes.calls().size(), 2u);
    ASSERT_NE(production(), old);
    EXPECT_EQ(production()->sceneCount(), 1);
    EXPECT_EQ(production()->sceneAt(0)->getTitle(), gbText(u8"布景 1"));
    EXPECT_EQ(actorCount(), 0u);
    EXPECT_EQ(app->designPath(), "");
    EXPECT_EQ(app->getProductionManager()->getFilePath(), "");
    EXPECT_EQ(caption(), titleFor(""));
    EXPECT_FALSE(isModified());
    EXPECT_EQ(recent(), std::vector<std::string>{path}) << "the saved design stays recent";
}

TEST_F(DocumentCommandsTest, AnUntitledSaveGoesToSaveAsAndCancellingLeavesItUntitled)
{
    addRectangle(10, 10);
    FileDialogDriver dialog;
    // With no path to save under, Save must open the same kind of dialog as Save As. A cancel
    // there must leave the design modified and out of the recent list.
    dialog.cancel();
    command(cmSave);
    ASSERT_EQ(dialog.calls().size(), 1u);
    const FileDialogCall& call = dialog.calls()[0];
    EXPECT_TRUE(call.save);
    // The flags are compared as an exact set, so adding or dropping one fails here.
    EXPECT_EQ(call.flags, DWORD(OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOREADONLYRETURN | OFN_EXPLORER | OFN_LONGNAMES));
    EXPECT_EQ(call.defaultExtension, "tvd");
    ASSERT_EQ(call.filters.size(), 3u);
    EXPECT_EQ(call.filters[0], utf8(u8"Tavu 工作室文件 (*.tvd)"));
    EXPECT_EQ(call.filters[2], utf8(u8"所有文件 (*)"));
    EXPECT_EQ(call.initialPath, "");
    EXPECT_EQ(app->designPath(), "");
    EXPECT_EQ(caption(), gbText(u8"Tavu 工作室 - 无标题")) << "a cancelled save leaves the caption";
    EXPECT_TRUE(isModified());
    EXPECT_TRUE(recent().empty());

    // The dialog adds the extension to a name without one.
    dialog.answer(home() + "/named");
    // The answer has no extension, yet the design path and the file on disk must both end in .tvd,
    // the default extension checked above.
    command(cmSave);
    const std::string path = home() + "/named.tvd";
    EXPECT_EQ(app->designPath(), path);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_FALSE(isModified());
    EXPECT_EQ(caption(), titleFor(path));
    EXPECT_EQ(recent(), std::vector<std::string>{path});

    // A titled design is saved under its path without a dialog.
    addRectangle(20, 20);
    command(cmSave);
    // Still two dialogs: the cancelled one and the answered one. The third save wrote to the known
    // path.
    EXPECT_EQ(dialog.calls().size(), 2u);
    EXPECT_FALSE(isModified());
}

TEST_F(DocumentCommandsTest, APathLongerThanTheDialogBufferIsKeptWhole)
{
    std::string folder = home();
    // Each round adds 121 characters. A home of 20 characters grows to 625 after five rounds and
    // 746 after six, where the loop ends. The length is spread over folders of 120 characters
    // because file systems commonly limit a single name to 255 bytes.
    while (folder.size() < 700)
        folder += "/" + std::string(120, 'd');
    fs::create_directories(folder);
    const std::string path = folder + "/long.tvd";
    addRectangle(10, 10);
    saveAs(path);
    EXPECT_EQ(caption(), titleFor(path));
    EXPECT_EQ(recent(), std::vector<std::string>{path});

    // The design was just saved, so New asks nothing and no box answer is queued. Opening by path
    // then has to bring back the one rectangle, and the plain save after it must reuse the full
    // path.
    command(cmNew);
    app->openFile(path.c_str());
    EXPECT_EQ(app->designPath(), path);
    EXPECT_EQ(actorCount(), 1u);
    addRectangle(20, 20);
    command(cmSave);
    EXPECT_FALSE(isModified());
    EXPECT_EQ(app->designPath(), path);
}

TEST_F(DocumentCommandsTest, OnlyABlankInTheFileNameItselfIsRefused)
{
    // The design is saved here first in each case, so a cancelled save as has a path, a caption
    // and a recent entry to fall back on.
    const std::string kept = home() + "/kept.tvd";
    fs::create_directories(home() + "/with blank");
    const std::string blankFolder = home() + "/with blank/plain.tvd";
    const std::string blankName = home() + "/plain folder.tvd";
    const std::string fixed = home() + "/fixed.tvd";
    const std::string refusal = gbText(u8"你的文件名必须不包含任何空格字符，因为有些网络服务器不支持有空格的文件名。\n请移除空格并重试。");

    // One row is one save as command: the names typed in turn, the path the design should end
    // with, and the number of refusal boxes on the way. In the last row two names are refused and
    // the third is taken, which makes three dialogs and two boxes.
    struct Case {
        const char* name;
        std::vector<std::string> answers; // "" cancels
        std::string saved;                // "" when nothing is saved
        int refusals;
    } cases[] = {
        {"blank in a folder", {blankFolder}, blankFolder, 0},
        {"blank in the name, then cancel", {blankName, ""}, "", 1},
        {"refused twice, then fixed", {blankName, home() + "/a b/c d.tvd", fixed}, fixed, 2},
    };
    for (const Case& c : cases) {
        // Without this reset, start() would run while the old studio is still alive, since the
        // assignment destroys the old one only afterwards.
        app.reset();
        app = start();
        saveAs(kept);
        // Marks the design modified, so that isModified() at the end tells a real save from a
        // cancelled one.
        addRectangle(1, 1);
        FileDialogDriver dialog;
        // Queued in the order of the dialogs; an empty answer stands for Cancel.
        for (const std::string& answer : c.answers)
            answer.empty() ? dialog.cancel() : dialog.answer(answer);
        MessageBoxRecorder boxes;
        command(cmSaveAs);

        ASSERT_EQ(dialog.calls().size(), c.answers.size()) << c.name;
        EXPECT_EQ(dialog.calls()[0].initialPath, kept) << c.name;
        if (c.answers.size() > 1) {
            EXPECT_EQ(dialog.calls()[1].initialPath, c.answers[0]) << c.name << ": the dialog comes back with the refused name";
        }
        // An ASSERT on the number of dialogs and boxes comes before the checks on them, so a
        // missing one ends the test instead of being indexed.
        ASSERT_EQ(int(boxes.calls().size()), c.refusals) << c.name;
        for (const MessageBoxCall& box : boxes.calls()) {
            EXPECT_EQ(box.text, refusal) << c.name;
            EXPECT_EQ(box.caption, gbText(u8"文件名包含空格")) << c.name;
            EXPECT_EQ(box.type, UINT(MB_OK | MB_ICONEXCLAMATION)) << c.name;
        }
        // With nothing saved the design stays at kept.tvd. For the second row that means one
        // refusal, then Cancel, with path, caption and top recent entry unchanged and the design
        // still modified.
        const std::string current = c.saved.empty() ? kept : c.saved;
        EXPECT_EQ(app->designPath(), current) << c.name;
        EXPECT_EQ(caption(), titleFor(current)) << c.name;
        EXPECT_EQ(recent().front(), current) << c.name;
        EXPECT_EQ(isModified(), c.saved.empty()) << c.name;
        if (!c.saved.empty()) {
            EXPECT_TRUE(fs::exists(c.saved)) << c.name;
        }
        EXPECT_FALSE(fs::exists(blankName)) << c.name;
    }
}

TEST_F(DocumentCommandsTest, AFailedSaveChangesNothingAndTheProgramStaysOpen)
{
    tavuApp& studio = *app;
    // Permission bits do not stop root from writing, so the failure can be produced only while
    // running as an ordinary user.
    asUnprivilegedUser([&studio](const std::string& folder) {
        const std::string saved = folder + "/saved.tvd";
        const std::string refused = folder + "/refused.tvd";
        {
            FileDialogDriver dialog;
            dialog.answer(saved);
            MessageBoxRecorder boxes; // the media folders' notice
            command(studio, cmSaveAs);
        }
        ASSERT_EQ(studio.designPath(), saved);
        // Takes the write permission from the folder, so no new file can be created in it. It is
        // given back at the end of the lambda. The first save had to come before this, so that the
        // design has a good path to keep.
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        studio.getProductionManager()->getProduction()->sceneAt(0)->getMainLayer()->appendChild(
            new RectangleActor(0, 0, 0, 10, 10));

        FileDialogDriver dialog;
        dialog.answer(refused);
        // The second answer is a spare. The exit question later saves under the known path without
        // a dialog, and the last check, one dialog in all, shows that the spare was never used.
        dialog.answer(refused);
        MessageBoxRecorder boxes;
        command(studio, cmSaveAs);
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].text, gbText(u8"文件不能被保存。"));
        EXPECT_EQ(boxes.calls()[0].caption, refused);
        // The refused name must not reach the design path, the manager's path, the caption or the
        // recent list; all four still name the first file.
        EXPECT_EQ(studio.designPath(), saved);
        EXPECT_EQ(studio.getProductionManager()->getFilePath(), saved);
        EXPECT_EQ(caption(studio), titleFor(saved));
        EXPECT_EQ(recent(studio), std::vector<std::string>{saved});
        EXPECT_TRUE(isModified());
        EXPECT_FALSE(fs::exists(refused));

        // Yes to the exit question saves under the path, fails again, and the program stays.
        boxes.answer(IDYES);
        // Closing adds two boxes to the one already recorded: the save question at index 1, then
        // the failure at index 2, whose caption is now the saved path and not the refused one.
        studio.GetMainWindow()->SendMessage(WM_CLOSE);
        ASSERT_EQ(boxes.calls().size(), 3u);
        EXPECT_EQ(boxes.calls()[1].type, saveQuestion);
        EXPECT_EQ(boxes.calls()[2].caption, saved);
        EXPECT_TRUE(studio.GetMainWindow()->IsWindow());
        EXPECT_TRUE(isModified());
        EXPECT_EQ(dialog.calls().size(), 1u);
        ::chmod(folder.c_str(), 0755);
    });
}

TEST_F(DocumentCommandsTest, OpeningADesignAgainMovesItToTheTopOfTheRecentList)
{
    const std::string first = home() + "/first.tvd";
    const std::string second = home() + "/second.tvd";
    // first.tvd gets one rectangle and second.tvd two, so the number of actors shows below which
    // file is really open.
    addRectangle(10, 10);
    saveAs(first);
    addRectangle(20, 20);
    saveAs(second);
    ASSERT_EQ(recent(), (std::vector<std::string>{second, first}));

    // The open command asks about the design shown first; cancelling the dialog changes nothing.
    addRectangle(30, 30);
    FileDialogDriver dialog;
    // Two dialogs are queued but only one No. The first open uses the No and the cancel; the
    // second finds nothing modified and goes straight to its dialog.
    dialog.cancel();
    dialog.answer(first);
    MessageBoxRecorder boxes;
    boxes.answer(IDNO);
    command(cmOpen);
    ASSERT_EQ(dialog.calls().size(), 1u);
    EXPECT_FALSE(dialog.calls()[0].save);
    EXPECT_EQ(dialog.calls()[0].flags, DWORD(OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_NOREADONLYRETURN | OFN_EXPLORER | OFN_LONGNAMES));
    EXPECT_EQ(dialog.calls()[0].initialPath, second);
    EXPECT_EQ(app->designPath(), second);
    // Three rectangles, the unsaved one included: answering No does not throw the design away
    // until another file has been picked.
    EXPECT_EQ(actorCount(), 3u);

    command(cmOpen);
    EXPECT_EQ(boxes.calls().size(), 1u) << "No left nothing modified";
    EXPECT_EQ(app->designPath(), first);
    EXPECT_EQ(actorCount(), 1u);
    EXPECT_EQ(caption(), titleFor(first));
    EXPECT_FALSE(isModified());
    EXPECT_EQ(recent(), (std::vector<std::string>{first, second}));
    // The settings file already holds the new order while the studio is running, with the most
    // recent design as File1.
    EXPECT_NE(readSettings("tavu.ini").find("File1=" + first + "\nFile2=" + second + "\n"), std::string::npos);

    // The File menu's second entry.
    command(firstRecent + 1);
    EXPECT_EQ(app->designPath(), second);
    EXPECT_EQ(actorCount(), 2u);
    EXPECT_EQ(caption(), titleFor(second));
    EXPECT_EQ(recent(), (std::vector<std::string>{second, first}));
    EXPECT_EQ(boxes.calls().size(), 1u) << "nothing was modified";

    // An entry that is not there does nothing.
    app->GetMainWindow()->SendMessage(TRecentFiles::MruFileMessage(), firstRecent + 5);
    EXPECT_EQ(app->designPath(), second);
    EXPECT_EQ(boxes.calls().size(), 1u);
}

TEST_F(DocumentCommandsTest, ADesignThatCannotBeReadLeavesANewDesign)
{
    const std::string good = home() + "/good.tvd";
    const std::string damaged = home() + "/damaged.tvd";
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // file is opened.
    std::ofstream(damaged, std::ios::binary) << "not a design";
    addRectangle(10, 10);
    saveAs(good);

    // While the design shown may not close, it stays with its path.
    addRectangle(20, 20);
    MessageBoxRecorder boxes;
    // The answers follow the order of the boxes: first the error about the unreadable file, then
    // the save question for the design that would be given up.
    boxes.answer(IDOK);
    boxes.answer(IDCANCEL);
    app->openFile(damaged.c_str());
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[0].caption, damaged);
    EXPECT_EQ(boxes.calls()[1].type, saveQuestion);
    EXPECT_EQ(actorCount(), 2u);
    EXPECT_EQ(app->designPath(), good);
    EXPECT_EQ(app->getProductionManager()->getFilePath(), good);
    EXPECT_EQ(caption(), titleFor(good));

    // Clearing starts the count again, so the second attempt is also checked for exactly two
    // boxes.
    boxes.clear();
    boxes.answer(IDOK);
    boxes.answer(IDNO);
    app->openFile(damaged.c_str());
    EXPECT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(actorCount(), 0u);
    EXPECT_EQ(production()->sceneAt(0)->getTitle(), gbText(u8"布景 1"));
    EXPECT_EQ(app->designPath(), "");
    EXPECT_EQ(caption(), titleFor(""));
    // The damaged file never enters the list, and the good one stays in it though its design was
    // dropped.
    EXPECT_EQ(recent(), std::vector<std::string>{good});
}

TEST_F(DocumentCommandsTest, DesignsOpenFromTheCommandLineAsGivenAndByDropping)
{
    fs::create_directories(home() + "/two words");
    // The name holds characters that a wildcard search would treat as a pattern, and its folder
    // holds a blank. Only the folder does, so save as accepts the path.
    const std::string unusual = home() + "/two words/star*[1].tvd";
    const std::string other = home() + "/other.tvd";
    addRectangle(10, 10);
    saveAs(unusual);
    addRectangle(20, 20);
    saveAs(other);
    app.reset();

    // The last row, st*.tvd, would match the saved star*[1].tvd if arguments were expanded. It
    // must instead be taken literally and reported as a file that is not there, leaving an
    // untitled design.
    struct Case {
        std::string argument;
        std::size_t actors;
        std::string path;
        std::string errorCaption;
    } cases[] = {
        {unusual, 1, unusual, ""},
        {home() + "/missing.tvd", 0, "", home() + "/missing.tvd"},
        {home() + "/two words/st*.tvd", 0, "", home() + "/two words/st*.tvd"},
    };
    for (const Case& c : cases) {
        // argv needs writable characters, so the program name is an array and the argument a copy
        // of the row's string.
        char program[] = "tavu";
        std::string argument = c.argument;
        char* argv[] = {program, argument.data(), nullptr};
        MessageBoxRecorder boxes;
        // Has to come before the studio is made, and InitInstance is called directly here, so that
        // the studio starts with this argument.
        setProgramEntry(2, argv, SW_SHOWNORMAL);
        app = std::make_unique<tavuApp>();
        app->InitInstance();
        EXPECT_EQ(actorCount(), c.actors) << c.argument;
        EXPECT_EQ(app->designPath(), c.path) << c.argument;
        EXPECT_EQ(caption(), titleFor(c.path)) << c.argument;
        EXPECT_FALSE(isModified()) << c.argument;
        ASSERT_EQ(boxes.calls().size(), c.errorCaption.empty() ? 0u : 1u) << c.argument;
        if (!c.errorCaption.empty()) {
            EXPECT_EQ(boxes.calls()[0].caption, c.errorCaption) << c.argument;
        }
        // The studio ends while the argument buffer is still alive, before the next row replaces
        // it.
        app.reset();
    }
    // Takes away the pointers to buffers that ended with the loop, so the next studio starts
    // without an argument.
    setProgramEntry(0, nullptr);
    app = start();

    // A drop: the first file opens after the question; Cancel keeps the design.
    const HWND frame = app->GetMainWindow()->GetHandle();
    addRectangle(5, 5);
    MessageBoxRecorder boxes;
    // One answer for each of the two drops below. The drop reports true both times, so being
    // accepted does not mean that the design was replaced.
    boxes.answer(IDCANCEL);
    boxes.answer(IDNO);
    EXPECT_TRUE(dropFilesOnWindow(frame, {other, unusual}, POINT{40, 40}));
    EXPECT_EQ(actorCount(), 1u);
    EXPECT_EQ(app->designPath(), "");
    EXPECT_TRUE(dropFilesOnWindow(frame, {other, unusual}, POINT{40, 40}));
    EXPECT_EQ(boxes.calls().size(), 2u);
    // Two actors belong to other.tvd, the first file of the drop; the second file is not opened.
    EXPECT_EQ(actorCount(), 2u);
    EXPECT_EQ(app->designPath(), other);
    EXPECT_EQ(caption(), titleFor(other));
    EXPECT_EQ(recent().front(), other);
}

TEST_F(DocumentCommandsTest, MediaCommandsOnAnUntitledDesignAskToSaveItFirst)
{
    TWindow* stage = app->getStageWindow();
    production()->setGraphicsFolder("images");
    production()->setAudioFolder("sounds");
    // Setting the folder names may count as a change. Clearing the mark lets the check after No
    // show that the question itself modifies nothing.
    setModified(false);
    const std::string question = gbText(u8"图形文件的位置很重要。\n因此在继续进行之前有必要保存你的作品。\n\n现在按“是”保存你的作品。");
    FileDialogDriver dialog;
    MessageBoxRecorder boxes;
    boxes.answer(IDNO);
    // The second argument is the word for the kind of media, and the question begins with it. The
    // result says whether the design has a path afterwards, not which button was pressed.
    EXPECT_FALSE(app->ensureSaved(stage, gbText(u8"图形")));
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, question);
    EXPECT_EQ(boxes.calls()[0].caption, gbText(u8"先保存作品"));
    EXPECT_EQ(boxes.calls()[0].type, UINT(MB_YESNO | MB_ICONEXCLAMATION));
    EXPECT_TRUE(dialog.calls().empty());
    EXPECT_EQ(app->designPath(), "");
    EXPECT_FALSE(isModified());

    // Yes with a cancelled save: still untitled, so no.
    boxes.answer(IDYES);
    dialog.cancel();
    EXPECT_FALSE(app->ensureSaved(stage, gbText(u8"音频")));
    // rfind with position 0 tests whether the text starts with the phrase; a different result
    // means that the word was not used.
    EXPECT_EQ(boxes.calls()[1].text.rfind(gbText(u8"音频文件的位置很重要。"), 0), 0u);

    boxes.answer(IDYES);
    const std::string path = home() + "/design/media.tvd";
    fs::create_directories(home() + "/design");
    dialog.answer(path);
    EXPECT_TRUE(app->ensureSaved(stage, gbText(u8"图形")));
    EXPECT_EQ(app->designPath(), path);
    EXPECT_EQ(caption(), titleFor(path));
    // Saving creates the media folders beside the design, not in the home folder.
    EXPECT_TRUE(fs::is_directory(home() + "/design/images"));

    // A saved design gets its media folders back without a question.
    fs::remove(home() + "/design/images");
    fs::remove(home() + "/design/sounds");
    // The save above may have shown a notice of its own, so the next box is counted from here and
    // not from a fixed number.
    const std::size_t shown = boxes.calls().size();
    EXPECT_TRUE(app->ensureSaved(stage, gbText(u8"图形")));
    ASSERT_EQ(boxes.calls().size(), shown + 1);
    EXPECT_EQ(boxes.calls().back().caption, gbText(u8"图形和声音文件夹已被创建"));
    EXPECT_TRUE(fs::is_directory(home() + "/design/images"));
    EXPECT_TRUE(fs::is_directory(home() + "/design/sounds"));
}

TEST_F(DocumentCommandsTest, TheMediaReportListsTheMediaInThePrivateTemporaryFolder)
{
    const std::string folder = privateTempFolder();
    ASSERT_FALSE(folder.empty());
    const std::string report = folder + "mediaAssetSummary_23.txt";
    // Longer than the new report on purpose: if the old file were overwritten without being cut
    // short, its tail would show up in the comparison.
    std::ofstream(report, std::ios::binary) << "an older report that is longer than the new one will be, by far";
    struct stat info;
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // 0700 leaves the folder to its owner alone; the mask drops the file type bits that stat
    // returns as well.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Records the open request instead of starting a viewer. The report's path is the last
    // argument of the recorded call.
    FakeOpener opener;
    command(cmMediaReport);
    const std::string layers = utf8(u8"    层：普通背景层\r\n    层：普通前景层\r\n");
    const std::string scene = utf8(u8"布景：布景 1\r\n    层：主层\r\n");
    // An untitled design leaves nothing after the heading's blank, and layers without media are
    // still listed.
    EXPECT_EQ(readFile(report), utf8(u8"媒体文件用于 \r\n\r\n") + scene + layers);
    ASSERT_EQ(opener.calls().size(), 1u);
    EXPECT_EQ(opener.calls()[0].back(), report);

    // The actor holds its file name in GB2312 while the report is expected in UTF-8, so this line
    // also checks the conversion. It belongs to the main layer and therefore lands between the two
    // parts of the earlier text.
    production()->sceneAt(0)->getMainLayer()->appendChild(new ImageActor(gbText(u8"图片/球.jpg"), true, 0, 0, 10, 10));
    const std::string path = home() + utf8(u8"/设计.tvd");
    saveAs(path);
    command(cmMediaReport);
    EXPECT_EQ(readFile(report),
              utf8(u8"媒体文件用于 ") + path + "\r\n\r\n" + scene + utf8(u8"        图形：图片/球.jpg\r\n") + layers);
    EXPECT_EQ(opener.calls().size(), 2u);
    // titleFor would append the UTF-8 bytes unchanged, so the caption for this path is built with
    // a conversion.
    EXPECT_EQ(caption(), gbText(u8"Tavu 工作室 - ") + gb2312FromUtf8(path));
}

// Through messages: one studio makes two rectangles with the stage's commands, moves one,
// gives the other a waypoint from the action menu, runs the scene to its end, saves as and
// quits; the next opens the design from the recent list and gets the actors, the script
// times and the caption back.
TEST_F(DocumentCommandsTest, ADesignSavedAsComesBackInTheNextStudioFromTheRecentList)
{
    fs::create_directories(home() + "/round trip");
    const std::string path = home() + "/round trip/design.tvd";
    constexpr UINT newRectangle = 25005;
    constexpr UINT waypointAction = 23001;
    command(newRectangle);
    command(newRectangle);
    Layer* layer = production()->sceneAt(0)->getMainLayer();
    ASSERT_EQ(layer->children().size(), 2u);
    Actor* moving = layer->children()[0];
    Actor* moved = layer->children()[1];
    ActorIcon* icon = findActorIcon(moved);
    ASSERT_NE(icon, nullptr) << "the stage shows the new actor";
    // Moves the actor by an offset: from 10, 10 by 190 and 110 to 200, 120, the second position
    // expected after loading.
    icon->geometryChanged(0, 190, 110);

    // The waypoint from the sequencer pane's action menu, then play to the end on the test clock.
    StudioProductionManager* manager = app->getProductionManager();
    auto* sequencer = dynamic_cast<SequencerWindow*>(app->getSplitter()->getSequencerPane());
    ASSERT_NE(sequencer, nullptr);
    production()->sceneAt(0)->setDuration(4000);
    production()->sceneAt(0)->setFrameInterval(50);
    // The target has to be set before the action menu opens, because the new action is made for
    // it.
    manager->setTargetContainer(moving);
    PopupMenuRecorder menus;
    menus.choose(waypointAction);
    DialogDriver triggers;
    triggers.answer([](DialogTester& t) { t.press(IDOK); });
    sequencer->SendMessage(WM_COMMAND, CM_NEWACTION, 0);
    PumpWaitingMessages();
    auto* waypoint = dynamic_cast<WaypointScript*>(moving->firstScript(6));
    ASSERT_NE(waypoint, nullptr) << "the action menu made the waypoint";
    EXPECT_EQ(waypoint->getTarget(), moving);
    // Copied as plain values, because the script is destroyed with the first studio and the loaded
    // one is compared with them.
    const std::int32_t startTime = waypoint->getStartTime(), endTime = waypoint->getEndTime();
    EXPECT_LT(startTime, endTime);
    int wx = 0, wy = 0;
    waypoint->getWaypointPosition(wx, wy);
    {
        ManualClock clock(100);
        sequencer->SendMessage(WM_COMMAND, CM_SIMPLAY, 0);
        // Ten steps of 500 make 5000, more than the duration of 4000, so a run that works stops by
        // itself. The limit of ten keeps the test from hanging when it does not.
        for (int i = 0; i < 10 && manager->isPlaying(); ++i)
            clock.advance(500);
    }
    EXPECT_FALSE(manager->isPlaying()) << "stopped at the end";
    EXPECT_EQ(manager->getCurrentTime(), 4000);
    int cx = 0, cy = 0;
    moving->getCurrentPositionRounded(cx, cy);
    EXPECT_EQ(cx, wx) << "at the end the actor stands at its waypoint";
    EXPECT_EQ(cy, wy);
    ASSERT_TRUE(isModified());

    FileDialogDriver dialog;
    dialog.answer(path);
    MessageBoxRecorder boxes;
    command(cmSaveAs);
    ASSERT_EQ(app->designPath(), path);
    app->GetMainWindow()->SendMessage(WM_CLOSE);
    EXPECT_FALSE(app->GetMainWindow()->IsWindow()) << "a saved design closes without a question";
    // A quit left over from the closed window would otherwise reach the message handling of the
    // next studio.
    clearQuit();
    // From here the pointers into the first design and its windows are dead; only the copied times
    // and the waypoint position are used further on.
    app.reset();

    app = start();
    ASSERT_EQ(recent(), std::vector<std::string>{path});
    command(firstRecent);
    EXPECT_EQ(caption(), titleFor(path));
    EXPECT_FALSE(isModified());
    Scene* scene = production()->sceneAt(0);
    EXPECT_EQ(scene->getDuration(false), 4000);
    const auto& actors = scene->getMainLayer()->children();
    ASSERT_EQ(actors.size(), 2u);
    struct Expected {
        int x, y, width, height;
    } expected[] = {{10, 10, 100, 25}, {200, 120, 100, 25}};
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_NE(dynamic_cast<RectangleActor*>(actors[i]), nullptr);
        RECT bounds;
        actors[i]->getBounds(bounds, false);
        EXPECT_EQ(bounds.left, expected[i].x) << i;
        EXPECT_EQ(bounds.top, expected[i].y) << i;
        EXPECT_EQ(bounds.right - bounds.left, expected[i].width) << i;
        EXPECT_EQ(bounds.bottom - bounds.top, expected[i].height) << i;
        EXPECT_NE(findActorIcon(actors[i]), nullptr) << "on the stage again, " << i;
    }
    auto* back = dynamic_cast<WaypointScript*>(actors[0]->firstScript(6));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getStartTime(), startTime);
    EXPECT_EQ(back->getEndTime(), endTime);
    // The target must be the newly loaded actor itself, so the script's link is rebuilt within the
    // new tree.
    EXPECT_EQ(back->getTarget(), actors[0]);
    int bx = 0, by = 0;
    back->getWaypointPosition(bx, by);
    EXPECT_EQ(bx, wx);
    EXPECT_EQ(by, wy);
    // The second rectangle had no script and must not get the first one's.
    EXPECT_EQ(actors[1]->firstScript(6), nullptr);
    EXPECT_TRUE(boxes.calls().size() <= 1u) << "at most the media folders' notice";
}

} // namespace
