#pragma once
// The application object and the program's entry.
//
// runOwlMain keeps the arguments and the show command, makes the Qt application and
// calls the program's OwlMain. TApplication::Run calls InitApplication (once),
// InitInstance (whose base calls InitMainWindow, then creates the main window and shows
// it with the show command), runs the message loop until the main window is destroyed
// (or PostQuitMessage), and answers TermInstance's status.
//
// Message loop: deliver everything waiting; when nothing waits, IdleAction(0), (1), ...
// while it asks for more and nothing has arrived, at most MaxIdleRounds times; then
// sleep until the next event. IdleAction never runs in a busy loop.

#include "platform/owl/EventHandler.h"
#include "platform/win32/ShowCommands.h"

#include <string>
#include <vector>

class TFrameWindow;
class TWindow;

struct ProgramEntry {
    std::vector<std::string> arguments; // without the program's own name
    int showCommand = SW_SHOWNORMAL;
};
void setProgramEntry(int argc, char** argv, int showCommand = SW_SHOWNORMAL);
const ProgramEntry& programEntry();
int runOwlMain(int argc, char** argv, int (*owlMain)(int argc, char** argv), int showCommand = SW_SHOWNORMAL);

class TApplication : public virtual TEventHandler {
public:
    // name: GB2312. Takes the arguments and show command of the program entry.
    explicit TApplication(const char* name = nullptr);
    ~TApplication() override;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // The application object, or null.
    static TApplication* Current();

    const std::string& GetName() const { return name_; }
    void SetName(const char* name);
    const std::vector<std::string>& GetArguments() const { return arguments_; }

    int Run();
    virtual void InitApplication() {}
    virtual void InitInstance();
    // The base makes a frame window with the application's name.
    virtual void InitMainWindow();
    virtual int TermInstance(int status) { return status; }
    // Whether the program may end: the main window (and so its children) may close.
    virtual bool CanClose();
    // The base gives the main window its idle action.
    virtual bool IdleAction(long idleCount);
    // Looks at every queued message first; true eats it. The base offers it to
    // PreProcessMsg of its window and then of each parent up to the top-level window.
    virtual bool ProcessAppMsg(MSG& msg);
    virtual int MessageLoop();
    // Delivers what waits, without idle processing or waiting.
    void PumpWaitingMessages();

    TFrameWindow* GetMainWindow() const { return mainWindow_; }
    // Takes ownership (the window is deleted with the application); answers the old one,
    // which the caller then owns.
    TFrameWindow* SetMainWindow(TFrameWindow* window);

    // The PreProcessMsg chain, with or without an application.
    static bool PreProcessChain(MSG& msg);

    int nCmdShow;
    // The arguments after the program's name, joined by blanks.
    std::string lpCmdLine;

    static constexpr long MaxIdleRounds = 64;

    // Platform-internal: the main window is being deleted.
    void forgetMainWindow() { mainWindow_ = nullptr; }

private:
    std::string name_;
    std::vector<std::string> arguments_;
    TFrameWindow* mainWindow_ = nullptr;
    bool initialised_ = false;

    DECLARE_RESPONSE_TABLE(TApplication);
};
