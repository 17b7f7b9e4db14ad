/*
 * Runs one conversion from the command line: checks the arguments, opens the design, measures the
 * movie and then either previews it or writes it to disk. Each step answers an exit code that is
 * passed straight up to the caller, and exceptions become ExitFailed at the top. Writing goes
 * through a temporary file whose path is also kept in a global buffer, where the signal handler
 * can reach it.
 */
#include "converter/ConverterProgram.h"

#include "converter/ConverterProductionManager.h"
#include "converter/MovieMaker.h"
#include "converter/MoviePreview.h"
#include "converter/MovieStageCore.h"
#include "model/tree/Production.h"
#include "platform/system/FileReplacement.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The file header holds the frame count in 16 bits.
constexpr std::int64_t maxFrames = 65535;
constexpr const char* previewArgument = "__preview__";

// The temporary movie, removed when the run is stopped by a signal.
char pendingMovie[4096];

// The default action is restored before the signal is raised again, so the process still ends by
// that signal and its parent sees the true cause.
void removePendingMovie(int signal)
{
    if (pendingMovie[0])
        unlink(pendingMovie);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

int failed(const std::string& line)
{
    std::fprintf(stderr, "drelix: %s\n", line.c_str());
    return ExitFailed;
}

// A message of the converter's own, GB2312, with its numbers filled in.
template <typename... Numbers>
std::string formatGb(const char8_t* format, Numbers... numbers)
{
    // snprintf cuts a message that would exceed 511 bytes.
    char text[512];
    std::snprintf(text, sizeof text, gbText(format).c_str(), numbers...);
    return text;
}

int noMovie(const std::string& text)
{
    MessageBox(nullptr, text, gbText(u8"SWF 输出问题"), MB_OK | MB_ICONEXCLAMATION);
    return ExitNoMovie;
}

// Without a screen (no display, or the offscreen platform) boxes go to standard error,
// unless a file takes them.
void boxesToStandardErrorWithoutScreen()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* log = std::getenv(messageBoxLogVariable);
    if (!platform || std::strcmp(platform, "offscreen") != 0 || (log && *log))
        return;
    // The hook answers IDOK at once, so a run without a screen never waits for somebody to press a
    // button.
    setMessageBoxHook([](const MessageBoxCall& call) {
        std::fprintf(stderr, "[%s] %s\n", call.utf8Caption().c_str(), call.utf8Text().c_str());
        return IDOK;
    });
}

bool writeAll(const std::string& path, const Bytes& bytes)
{
    // Without O_CREAT the file must already exist; FrameReplacement's counterpart here, the
    // FileReplacement object, has to be open before this is called.
    const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop continues from what was done; zero or
        // an error ends it as a failure.
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            close(fd);
            return false;
        }
        done += std::size_t(n);
    }
    // close can report a write error that was held back until now, so its result counts too.
    return close(fd) == 0;
}

int writeMovie(MovieMaker& maker, const std::string& output)
{
    FileReplacement movie(output);
    // The path must fit the signal handler's buffer with its closing zero, as strcpy below does no
    // check of its own.
    if (!movie.isOpen() || movie.temporaryPath().size() >= sizeof pendingMovie)
        return failed("cannot write beside " + output);
    std::strcpy(pendingMovie, movie.temporaryPath().c_str());
    // The handlers are installed after the path is copied, so they find a complete name.
    std::signal(SIGTERM, removePendingMovie);
    std::signal(SIGINT, removePendingMovie);
    Bytes file;
    const char* full = std::getenv(fullFramesVariable);
    // Any non-empty value of the variable turns patches off; unset or empty leaves them on.
    if (!maker.write(file, !(full && *full)))
        return failed("the movie could not be encoded");
    if (!writeAll(movie.temporaryPath(), file) || !movie.commit())
        return failed("cannot write " + output);
    // After the commit the temporary name no longer belongs to this run, and an empty buffer makes
    // the handler skip its unlink.
    pendingMovie[0] = 0;
    return 0;
}

int convert(const std::string& design, const std::string& output)
{
    // Media files resolve against the design's folder, as in the studio once it is open.
    std::error_code error;
    // Both paths were made absolute by the caller, so changing the folder does not alter what they
    // point to. A failure here is not reported.
    fs::current_path(fs::path(design).parent_path(), error);
    ConverterProductionManager manager;
    if (!manager.openDesign(design))
        return ExitUnreadable;

    // The maker reads the stage size and first scene in its constructor, so the design must be
    // open by now.
    MovieMaker maker(manager);
    if (maker.width() <= 0 || maker.height() <= 0)
        return noMovie(formatGb(u8"该影片的布景大小为 %d × %d，无法输出影片。", maker.width(), maker.height()));
    const std::int64_t frames = maker.frameCount();
    if (frames == 0)
        return noMovie(gbText(u8"该作品没有布景，无法输出影片。"));
    // Checked before the count is narrowed to 16 bits in the movie header; a preview is held to
    // the same limit.
    if (frames > maxFrames)
        return noMovie(formatGb(u8"该影片将有 %d 帧，超过 .swf 文件允许的 65535 帧。", int(frames)));
    if (output == previewArgument) {
        // A window has no transparency: the previewer shows the page's background.
        manager.movieCore().setTransparentPage(false);
        runMoviePreview(maker);
        return 0;
    }
    return writeMovie(maker, output);
}

} // namespace

int runConverter(int argc, char** argv)
{
    if (argc != 4 || std::strcmp(argv[1], "-e") != 0)
        return failed("usage: drelix -e <design.tvd> <movie.swf | __preview__>");
    boxesToStandardErrorWithoutScreen();
    std::error_code error;
    const std::string design = fs::absolute(argv[2], error).string();
    // The preview word is compared and kept as it stands, since convert looks for exactly that
    // text and an absolute path would not match it.
    const std::string output = std::strcmp(argv[3], previewArgument) == 0 ? std::string(previewArgument)
                                                                           : fs::absolute(argv[3], error).string();
    try {
        return convert(design, output);
    } catch (const std::bad_alloc&) {
        return failed("out of memory");
    } catch (const std::exception& e) {
        return failed(e.what());
    }
}
