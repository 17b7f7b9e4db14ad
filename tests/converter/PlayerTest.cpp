// A movie in a real web player, only when the player is installed (scripts/test --player
// sets TAVU_PLAYER_DIR to the folder whose node_modules hold it): a headless browser loads
// a page from a loopback server, and once the movie has stopped its screenshot matches
// the movie's last frame as the reader composes it.

#include "ConverterTestSupport.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>

// Converts a small design with the real converter, plays the movie through the reader to keep its
// last frame, and compares that frame with what a browser shows. The server answers from its own
// thread, because the test thread is blocked in runProgram while the browser loads the page. The
// server must therefore listen before the browser starts and live until it ends. The screenshot
// reaches the comparison as a PPM, which readPpm turns into the same 0xRRGGBB values the reader
// gives.
extern char** environ;

namespace {

using namespace convertertest;

// Serves a few files on 127.0.0.1 from one thread, at most 100 requests and 90 s, then
// stops by itself. "/wait" answers after 3 s (serving the others meanwhile), so that the
// page's load, and so the browser's screenshot, waits for the movie to play to its end.
class LoopbackServer {
public:
    explicit LoopbackServer(std::map<std::string, std::pair<std::string, std::string>> files) // path -> type, body
        : files_(std::move(files))
    {
        // The port is left at zero, so the system picks a free one and getsockname reads it back.
        // If a step fails, port_ stays 0 and no thread starts, which the test checks before it
        // runs the browser. SOCK_CLOEXEC keeps the socket out of the programs started meanwhile.
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || listen(listener_, 8) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        // Started last, because serve() uses the listener and the files at once.
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer()
    {
        // The order matters: the flag ends the loop, the join waits for it, and only then is the
        // listener closed, so the thread never polls a closed descriptor. The thread is not
        // joinable when the constructor gave up early.
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        if (listener_ >= 0)
            close(listener_);
    }
    int port() const { return port_; }

private:
    void serve()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        std::vector<std::pair<int, std::chrono::steady_clock::time_point>> held;
        // A connection counts as served once it is accepted, so a held "/wait" takes one of the
        // 100 before its answer goes out.
        for (int served = 0; served < 100 && !stop_ && std::chrono::steady_clock::now() < deadline;) {
            // Runs from the back, so that erasing an entry moves only entries already looked at.
            for (std::size_t i = held.size(); i-- > 0;)
                if (std::chrono::steady_clock::now() >= held[i].second) {
                    reply(held[i].first, "/wait");
                    close(held[i].first);
                    held.erase(held.begin() + std::ptrdiff_t(i));
                }
            pollfd waiting{listener_, POLLIN, 0};
            // The 50 ms limit lets the loop come round without new connections, to answer held
            // ones and to notice stop_. An answer due after 3 s thus leaves at about 3.05 s at the
            // latest when nothing else is going on.
            if (poll(&waiting, 1, 50) <= 0)
                continue;
            const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            ++served;
            const std::string path = requestedPath(client);
            if (path == "/wait") {
                // The connection stays open and unanswered here; the loop above replies and closes
                // it once it is due.
                held.emplace_back(client, std::chrono::steady_clock::now() + std::chrono::seconds(3));
                continue;
            }
            reply(client, path);
            close(client);
        }
        // Connections still waiting when the loop ends are closed without an answer, so no
        // descriptor is left open.
        for (const auto& [client, due] : held)
            close(client);
    }
    static std::string requestedPath(int client)
    {
        char buffer[4096];
        const ssize_t n = recv(client, buffer, sizeof buffer - 1, 0);
        // An empty path matches none of the test's files, so such a client gets a 404.
        if (n <= 0)
            return {};
        const std::string request(buffer, std::size_t(n));
        // From "GET /played.swf?x HTTP/1.1" start is 4 and end is 17, which gives "/played.swf?x";
        // the cut at the question mark leaves "/played.swf". Without a question mark find returns
        // npos and the whole path stays.
        const std::size_t start = request.find(' ') + 1, end = request.find(' ', start);
        const std::string path = request.substr(start, end - start);
        return path.substr(0, path.find('?'));
    }
    void reply(int client, const std::string& path)
    {
        const auto found = files_.find(path);
        const std::string type = found == files_.end() ? "text/plain" : found->second.first;
        const std::string body = found == files_.end() ? std::string() : found->second.second;
        // "/wait" has no entry in files_, so it is excepted here and gets a 200 with an empty
        // body.
        const std::string head = std::string(found == files_.end() && path != "/wait" ? "HTTP/1.0 404 Not Found" : "HTTP/1.0 200 OK")
            + "\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
        const std::string whole = head + body;
        for (std::size_t sent = 0; sent < whole.size();) {
            // send may take only part of a large body, such as the player's wasm, hence the loop.
            // MSG_NOSIGNAL turns a connection the browser has dropped into an error return instead
            // of a SIGPIPE that would end the test program.
            const ssize_t k = send(client, whole.data() + sent, whole.size() - sent, MSG_NOSIGNAL);
            if (k <= 0)
                return;
            sent += std::size_t(k);
        }
    }

    std::map<std::string, std::pair<std::string, std::string>> files_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Runs a program with an argument vector; its exit code, or -1 when it did not end in time.
int runProgram(std::vector<std::string> args, int seconds)
{
    // The pointers lead into args, which is this function's own copy and lives until it returns.
    // The list must end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // Looks the program up in PATH, so that "chromium" and "convert" can be given by bare name.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) != pid) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Collects the killed child, which would otherwise remain as a zombie.
            waitpid(pid, nullptr, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A child ended by a signal also gives -1, just like one that ran out of time.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A binary PPM's pixels as 0xRRGGBB; empty when it is not one.
std::vector<std::uint32_t> readPpm(const std::string& bytes, int& width, int& height)
{
    std::istringstream in(bytes);
    std::string magic;
    int maximum = 0;
    in >> magic >> width >> height >> maximum;
    // Exactly one whitespace byte parts the header from the pixels. It is taken unformatted,
    // because a pixel byte may itself look like whitespace.
    in.get();
    std::vector<std::uint32_t> pixels;
    if (magic != "P6" || maximum != 255)
        return pixels;
    for (int i = 0; i < width * height; ++i) {
        unsigned char rgb[3];
        // Pixel data that ends early gives an empty result, though width and height already hold
        // the header's values.
        if (!in.read(reinterpret_cast<char*>(rgb), 3))
            return {};
        // The bytes 250, 240, 200 become 0xFAF0C8.
        pixels.push_back(std::uint32_t(rgb[0]) << 16 | std::uint32_t(rgb[1]) << 8 | rgb[2]);
    }
    return pixels;
}

TEST_F(ConverterTest, AWebPlayerShowsTheMoviesLastFrameOnceItHasStopped)
{
    const char* playerDir = std::getenv("TAVU_PLAYER_DIR");
    if (!playerDir || !*playerDir)
        GTEST_SKIP() << "the web player is installed by scripts/test --player";
    const std::string player = std::string(playerDir) + "/node_modules/@ruffle-rs/ruffle";

    Scene* s = addScene(400, 40);
    s->setBackgroundColour(RGB(250, 240, 200));
    production()->backgroundColour = RGB(250, 240, 200);
    addActors(s);
    const std::string design = saveDesign("played");
    manager.reset();
    ASSERT_EQ(runProgram({DRELIX_PROGRAM, "-e", design, folder.file("played.swf")}, 60), 0);
    const std::string bytes = readFile(folder.file("played.swf"));
    swf::Movie movie;
    ASSERT_EQ(swf::read(bytes, movie), "");
    std::vector<std::uint32_t> last;
    // Each page overwrites the one before, so the last frame remains when play returns.
    ASSERT_EQ(swf::play(movie, [&](int, const std::vector<std::uint32_t>& page) { last = page; }), "");

    // The embed has the size of the browser window below and the page has no margins, so pixel i
    // of the screenshot is pixel i of the movie. The hidden "/wait" image holds back the page's
    // load event.
    std::map<std::string, std::pair<std::string, std::string>> files{
        {"/", {"text/html",
               "<!DOCTYPE html><html><head><style>html,body{margin:0;padding:0;overflow:hidden}</style>"
               "<script>window.RufflePlayer={config:{autoplay:'on',unmuteOverlay:'hidden',splashScreen:false,"
               "letterbox:'off',contextMenu:'off'}};</script><script src='/player/ruffle.js'></script></head>"
               "<body><img src='/wait' style='display:none'><embed src='/played.swf' width='500' height='260'></body></html>"}},
        {"/played.swf", {"application/x-shockwave-flash", bytes}},
    };
    for (const auto& entry : fs::directory_iterator(player)) {
        const std::string name = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        // Browsers compile WebAssembly while it streams in only when it comes as application/wasm.
        if (ext == ".js" || ext == ".wasm")
            files["/player/" + name] = {ext == ".js" ? "text/javascript" : "application/wasm", readFile(entry.path().string())};
    }
    LoopbackServer server(files);
    ASSERT_NE(server.port(), 0);

    const std::string shot = folder.file("shot.png");
    // The profile folder lies in the test's own folder, so no settings or cache of another browser
    // run take part.
    ASSERT_EQ(runProgram({"chromium", "--headless=new", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                          "--user-data-dir=" + folder.file("browser"), "--window-size=500,260", "--screenshot=" + shot,
                          "http://127.0.0.1:" + std::to_string(server.port()) + "/"},
                         90),
              0);
    // Copied before the comparison, so that the picture is there to look at even when the test
    // fails.
    if (const char* keep = std::getenv("TAVU_PLAYER_SHOT"))
        fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
    ASSERT_EQ(runProgram({"convert", shot, folder.file("shot.ppm")}, 30), 0);
    int w = 0, h = 0;
    const std::vector<std::uint32_t> shown = readPpm(readFile(folder.file("shot.ppm")), w, h);
    ASSERT_EQ(w, 500);
    ASSERT_EQ(h, 260);

    // Tolerance: each channel within 8 of the frame, on at least 99.5 % of the page.
    int off = 0;
    // A pixel counts once, however many channels are off. A channel of 242 against 250 still
    // passes, 241 does not. The page has 500 × 260 = 130000 pixels, so up to 650 may differ.
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (int shift : {0, 8, 16})
            if (std::abs(int((shown[i] >> shift) & 0xFF) - int((last[i] >> shift) & 0xFF)) > 8) {
                ++off;
                break;
            }
    RecordProperty("pixels_off", off);
    EXPECT_LE(off, int(shown.size() / 200)) << off << " pixels differ";
}

} // namespace
