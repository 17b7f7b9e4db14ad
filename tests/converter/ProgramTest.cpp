// The real program drelix: its exit codes and boxes (logged to a file), the temporary
// movie, a stopped run, the previewer, and the studio's Flash export running it.

#include "ConverterTestSupport.h"

#include "platform/win32/MessageBox.h"
#include "publish/FlashExporter.h"
#include "publish/PublishTestSupport.h"

#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// Starts the converter as a child process and judges it from outside: by its exit code, the boxes
// it logs and the files it leaves. ConverterRun owns one child from its constructor on, and
// ProgramTest adds the log and the search for leftover files. The log has one path per test, so a
// test that checks several runs removes it in between. The last test goes the other way round and
// lets the studio's own export job start the converter.
extern char** environ;

namespace {

using namespace convertertest;
using Clock = std::chrono::steady_clock;

// The program started with an argument vector and the environment plus the box log.
class ConverterRun {
public:
    ConverterRun(const std::vector<std::string>& args, const std::string& boxLog)
    {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            env.emplace_back(*e);
        env.push_back(std::string(messageBoxLogVariable) + "=" + boxLog);
        std::vector<char*> argv{const_cast<char*>(DRELIX_PROGRAM)}, envp;
        // The strings behind argv and envp belong to the caller and to env, and need to last only
        // until posix_spawn returns.
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // The pointers are taken once env is complete, because a further push_back could move the
        // strings they lead into.
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, DRELIX_PROGRAM, nullptr, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
    }
    ~ConverterRun()
    {
        // A test that leaves early on a failed assertion thus leaves no converter running. The
        // check on pid_ matters, because kill with -1 would signal every process the user may
        // signal.
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // The exit code, -signal when a signal ended it, or -1000 when it did not end in time.
    int wait(int seconds = 60)
    {
        // Once the child is collected, ended_ and status_ keep the result, as a second waitpid for
        // it would fail. The results can't be confused: exit codes run from 0 to 255, SIGTERM
        // gives -15, and -1000 lies outside both.
        const auto deadline = Clock::now() + std::chrono::seconds(seconds);
        while (!ended_ && Clock::now() < deadline) {
            if (waitpid(pid_, &status_, WNOHANG) == pid_)
                ended_ = true;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!ended_)
            return -1000;
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -WTERMSIG(status_);
    }
    bool alive() { return wait(0) == -1000; }
    void signal(int number) { kill(pid_, number); }

private:
    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
};

class ProgramTest : public ConverterTest {
protected:
    int run(const std::vector<std::string>& args) { return ConverterRun(args, boxLog()).wait(); }
    std::string boxLog() const { return folder.file("boxes.log"); }
    std::string boxes() const { return readFile(boxLog()); }
    // Nothing but the design and the box log is left in the folder.
    std::vector<std::string> strays(const std::string& design) const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            if (entry.path() != design && entry.path() != boxLog())
                found.push_back(entry.path().filename().string());
        return found;
    }
};

// The scene's length divided by its step, plus one, gives the frame count: 400 / 40 + 1 = 11.
TEST_F(ProgramTest, ExitCodesTellWhatWentWrongAndOnlyAGoodRunLeavesAMovie)
{
    addActors(addScene(400, 40));
    const std::string design = saveDesign("good");
    const std::string movie = folder.file("good.swf");

    EXPECT_EQ(run({"-e", design, movie}), 0);
    swf::Movie read;
    EXPECT_EQ(swf::read(readFile(movie), read), "");
    EXPECT_EQ(read.frameCount, 11);
    EXPECT_EQ(boxes(), "");
    // The good movie has to go, because the cases below use the same path and expect no file
    // there.
    fs::remove(movie);

    struct Case {
        const char* what;
        std::vector<std::string> args;
        int code;
        bool box;
    };
    // Only the first 40 bytes of the good design are kept, so the file exists but is incomplete.
    std::ofstream(folder.file("damaged.tvd"), std::ios::binary) << readFile(design).substr(0, 40);
    // A design that can't be loaded ends with code 2 and a box. An output that can't be written
    // and a wrong command line both end with 1 and no box.
    const Case cases[] = {
        {"missing", {"-e", folder.file("none.tvd"), movie}, 2, true},
        {"damaged", {"-e", folder.file("damaged.tvd"), movie}, 2, true},
        {"unwritable", {"-e", design, folder.file("no/such/folder/good.swf")}, 1, false},
        {"no arguments", {}, 1, false},
        {"wrong switch", {"-x", design, movie}, 1, false},
        {"one too many", {"-e", design, movie, movie}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An old entry would otherwise count as a box of this case.
        fs::remove(boxLog());
        EXPECT_EQ(run(c.args), c.code);
        EXPECT_FALSE(fs::exists(movie));
        EXPECT_EQ(boxes().empty(), !c.box) << boxes();
    }
    // This file is the test's own work and would count as a stray.
    fs::remove(folder.file("damaged.tvd"));
    EXPECT_EQ(strays(design), std::vector<std::string>{});
}

TEST_F(ProgramTest, TooManyFramesOrAnEmptyStageAreRefusedAtOnceWithTheirBox)
{
    // 600000 / 5 + 1 = 120001 frames, more than the 65535 allowed.
    addScene(600000, 5);
    const std::string design = saveDesign("long");
    const auto start = Clock::now();
    EXPECT_EQ(run({"-e", design, folder.file("long.swf")}), 4);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(15)) << "found before any drawing";
    EXPECT_EQ(boxes(), utf8Text(u8"30\tSWF 输出问题\t该影片将有 120001 帧，超过 .swf 文件允许的 65535 帧。\n"));

    fs::remove(boxLog());
    // The long scene is still in the production, so this design breaks both limits. The box names
    // the stage, which shows that its size is checked before the frame count.
    production()->setStageSize(0, 260);
    const std::string empty = saveDesign("empty");
    EXPECT_EQ(run({"-e", empty, folder.file("empty.swf")}), 4);
    EXPECT_EQ(boxes(), utf8Text(u8"30\tSWF 输出问题\t该影片的布景大小为 0 × 260，无法输出影片。\n"));
    EXPECT_FALSE(fs::exists(folder.file("long.swf")));
    EXPECT_FALSE(fs::exists(folder.file("empty.swf")));
}

TEST_F(ProgramTest, AStoppedRunLeavesNoMovie)
{
    // 600000 / 40 + 1 = 15001 frames stay below the limit, so the run is not refused, but there
    // are enough of them to keep it drawing for longer than the pause below.
    addActors(addScene(600000, 40));
    const std::string design = saveDesign("stopped");
    ConverterRun conversion({"-e", design, folder.file("stopped.swf")}, boxLog());
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_TRUE(conversion.alive()) << "still drawing";
    conversion.signal(SIGTERM);
    // A run that had ended by itself would give its exit code, so this value also shows that the
    // signal met a running converter.
    EXPECT_EQ(conversion.wait(), -SIGTERM);
    EXPECT_EQ(strays(design), std::vector<std::string>{}) << "neither the movie nor its temporary file";
}

TEST_F(ProgramTest, ThePreviewerKeepsPlayingUntilItIsStopped)
{
    addActors(addScene(1000, 40));
    const std::string design = saveDesign("preview");
    // "__preview__" stands in the place of the movie's path, and no movie may appear in the
    // folder.
    ConverterRun preview({"-e", design, "__preview__"}, boxLog());
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_TRUE(preview.alive());
    preview.signal(SIGTERM);
    // Only a previewer still running when the signal came can give this value.
    EXPECT_EQ(preview.wait(10), -SIGTERM);
    EXPECT_EQ(boxes(), "");
    EXPECT_EQ(strays(design), std::vector<std::string>{});
}

// The studio's export job with the real converter in its program folder.
class StudioExportTest : public publishtest::PublishTest {};

TEST_F(StudioExportTest, TheFlashExportWithTheRealConverterWritesAMovieTheReaderAccepts)
{
    // create_symlink fails on an existing name, so whatever stands there under the converter's
    // name goes first.
    fs::remove(program + "/drelix");
    fs::create_symlink(DRELIX_PROGRAM, program + "/drelix");
    saveDesign("intro");
    dialogs->answer(publishtest::waitForConverter);
    FlashExporter(&host, production(), 0).run();
    EXPECT_EQ(captions(), std::vector<std::string>{"输出成功"});
    swf::Movie movie;
    EXPECT_EQ(swf::read(publishtest::readFile(file("intro.swf")), movie), "");
    EXPECT_EQ(movie.frameCount, 251);

    // The recorded boxes and the first movie are cleared, so that the checks below speak of the
    // second export alone. With 2 in place of 0 the export shows no success box and opens the page
    // intro_swf.htm instead.
    boxes.clear();
    fs::remove(file("intro.swf"));
    dialogs->answer(publishtest::waitForConverter);
    FlashExporter(&host, production(), 2).run();
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_TRUE(fs::exists(file("intro.swf")));
    ASSERT_EQ(opener.calls().size(), 1u);
    EXPECT_EQ(opener.calls()[0].back(), file("intro_swf.htm"));
    expectDesignUntouched();
}

} // namespace
