// Starts a program on the X display, waits until its window with the given title is
// mapped, and then does what the options ask: take a screenshot, read the program's
// resident memory, and close the window the way a window manager's close box does (the
// WM_DELETE_WINDOW protocol message). Prints key=value lines; exits 0 when every step
// went as expected (after a close: the program ended with 0 and opened no other window).
//
//     window_probe --title NAME [--timeout S] [--settle MS] [--shot FILE] [--rss-after MS]
//                  [--close] -- PROGRAM ARGS...

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string title;
    double timeout = 20;
    int settleMs = 0;
    std::string shot;
    // A negative value means the memory is not asked for; 0 is a real request, to read as soon as
    // the window is shown.
    int rssAfterMs = -1;
    bool close = false;
    // These point into argv and end with a null pointer, as execv requires.
    std::vector<char*> program;
};

// Gives nothing for an unknown option, an option without its value, or a missing title or program;
// main then prints the usage and returns 2.
std::optional<Options> parse(int argc, char** argv)
{
    Options o;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--title" && hasValue)
            o.title = argv[++i];
        else if (a == "--timeout" && hasValue)
            o.timeout = std::atof(argv[++i]);
        else if (a == "--settle" && hasValue)
            o.settleMs = std::atoi(argv[++i]);
        else if (a == "--shot" && hasValue)
            o.shot = argv[++i];
        else if (a == "--rss-after" && hasValue)
            o.rssAfterMs = std::atoi(argv[++i]);
        else if (a == "--close")
            o.close = true;
        else
            return std::nullopt;
    }
    // The step past i skips the "--". If there was none, i already equals argc, the program stays
    // empty and the check below refuses.
    for (++i; i < argc; ++i)
        o.program.push_back(argv[i]);
    if (o.title.empty() || o.program.empty())
        return std::nullopt;
    // The terminator is added after the emptiness check, which it would otherwise defeat.
    o.program.push_back(nullptr);
    return o;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    // The 0 asks the server to create the atom if it does not exist yet. Waiting for the reply
    // makes this a round trip.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

std::string textProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    // The length limit counts 32-bit units, so up to 4096 bytes are read. A window that has
    // vanished gives no reply and thus an empty text, which cannot match because parse refuses an
    // empty title.
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    std::string text;
    if (reply) {
        text.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                    std::size_t(xcb_get_property_value_length(reply)));
        std::free(reply);
    }
    return text;
}

bool largerThanAPixel(xcb_connection_t* c, xcb_window_t window)
{
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    // A window that is already gone has no geometry and counts as not large. Freeing the null
    // reply afterwards is allowed.
    const bool large = g && g->width > 1 && g->height > 1;
    std::free(g);
    return large;
}

// Reads the VmRSS line of the process's status file, where atol skips the blanks and stops before
// the unit. The result is -1 when the file or the line is absent.
long residentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// The next event within the time left, or null.
xcb_generic_event_t* nextEvent(xcb_connection_t* c, Clock::time_point deadline)
{
    for (;;) {
        // The queue is asked before the socket, because xcb may have read events while it waited
        // for a reply, and poll would not report those. The caller frees the event.
        if (xcb_generic_event_t* e = xcb_poll_for_event(c))
            return e;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return nullptr;
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        ::poll(&fd, 1, int(std::min<long long>(left, 50)));
    }
}

// Blocks until the command ends. The list must end with a null pointer; 127 means it could not be
// started, and -1 that a signal ended it.
int runCommand(const std::vector<const char*>& argv)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execvp(argv[0], const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether the child has ended; its exit code then goes to code (128 + signal when killed).
bool ended(pid_t pid, int& code)
{
    // A true result also reaps the child, so this must not be asked again for the same pid, nor
    // may the pid be signalled afterwards. A child killed by SIGKILL gives 128 + 9 = 137.
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) != pid)
        return false;
    code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: window_probe --title NAME [--timeout S] [--settle MS] [--shot FILE] "
                             "[--rss-after MS] [--close] -- PROGRAM ARGS...\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "window_probe: no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // On the root window this mask reports the mapping of its direct children, the top-level
    // windows. It is requested before the fork so that an early window is not missed.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = atom(c, "WM_DELETE_WINDOW");
    const xcb_atom_t netName = atom(c, "_NET_WM_NAME");
    xcb_flush(c);

    const Clock::time_point start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execv(options->program[0], options->program.data());
        ::_exit(127);
    }
    const auto timeout = std::chrono::milliseconds(long(options->timeout * 1000));

    xcb_window_t main = XCB_WINDOW_NONE;
    std::set<xcb_window_t> mapped;
    int code = 0;
    bool exited = false;
    Clock::time_point deadline = start + timeout;
    // Once the window is found the child is no longer asked about, so exited stays false and the
    // child is left to be reaped further down.
    while (main == XCB_WINDOW_NONE && !(exited = ended(pid, code))) {
        xcb_generic_event_t* e = nextEvent(c, deadline);
        if (!e && Clock::now() >= deadline)
            break;
        // The top bit marks events sent by another client; masking it lets both kinds compare
        // equal.
        if (e && (e->response_type & 0x7F) == XCB_MAP_NOTIFY) {
            const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(e)->window;
            // Windows with other titles are noted as well, so that none of them is taken for a new
            // box after the close.
            mapped.insert(window);
            const std::string name = textProperty(c, window, XCB_ATOM_WM_NAME);
            if ((name == options->title || textProperty(c, window, netName) == options->title)
                && largerThanAPixel(c, window))
                main = window;
        }
        std::free(e);
    }
    if (main == XCB_WINDOW_NONE) {
        // The second format has no conversion, so the code is simply ignored there.
        std::printf(exited ? "ended_before_window=%d\n" : "no_window_within_timeout=1\n", code);
        if (!exited) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        return 1;
    }
    const Clock::time_point shown = Clock::now();
    std::printf("map_ms=%.1f\n", std::chrono::duration<double, std::milli>(shown - start).count());
    std::fflush(stdout);

    if (options->settleMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(options->settleMs));
    // The command's exit code is printed, so shot=0 means success. A failed shot does not change
    // the probe's own result.
    if (!options->shot.empty())
        std::printf("shot=%d\n", runCommand({"import", "-window", "root", options->shot.c_str(), nullptr}));
    if (options->rssAfterMs >= 0) {
        // The delay counts from the window's appearance, not from the end of the settling. With a
        // settle of 500 and a delay of 300 the reading comes at once.
        std::this_thread::sleep_until(shown + std::chrono::milliseconds(options->rssAfterMs));
        std::printf("rss_kb=%ld\n", residentKilobytes(pid));
    }
    std::fflush(stdout);

    if (!options->close) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        return 0;
    }

    // Windows the program showed before the close (a splash) are not boxes it shows after.
    while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
        if ((e->response_type & 0x7F) == XCB_MAP_NOTIFY)
            mapped.insert(reinterpret_cast<xcb_map_notify_event_t*>(e)->window);
        std::free(e);
    }

    // What a close box sends.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = main;
    message.type = protocols;
    message.data.data32[0] = deleteWindow;
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events it has selected.
    xcb_send_event(c, 0, main, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(c);

    bool box = false;
    deadline = Clock::now() + timeout;
    while (!box && !(exited = ended(pid, code)) && Clock::now() < deadline) {
        // Waiting in slices of 50 ms lets the loop notice the program's end even when no further
        // event arrives.
        xcb_generic_event_t* e = nextEvent(c, std::min(deadline, Clock::now() + std::chrono::milliseconds(50)));
        if (e && (e->response_type & 0x7F) == XCB_MAP_NOTIFY) {
            const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(e)->window;
            if (!mapped.count(window) && largerThanAPixel(c, window)) {
                box = true;
                std::printf("window_after_close=%s\n", textProperty(c, window, XCB_ATOM_WM_NAME).c_str());
            }
        }
        std::free(e);
    }
    // A new window also ends the loop with exited false, so a box leads here just as a timeout
    // does: the program is killed and the probe fails.
    if (!exited) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        std::printf("still_running_after_close=1\n");
        return 1;
    }
    std::printf("exit=%d\n", code);
    xcb_disconnect(c);
    return code == 0 && !box ? 0 : 1;
}
