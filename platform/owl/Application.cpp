/*
 * Starts the program, pumps its messages and winds it down. setProgramEntry fills one shared
 * record that the TApplication constructor copies, so it has to run before the application object
 * is made, as runOwlMain arranges. Run then sets up the main window and enters MessageLoop, which
 * alternates event delivery, idle work and sleep until a quit is pending. Queued messages come in
 * through filterQueuedMessage, which hands them to the current application or, without one,
 * straight to the window chain.
 */
#include "platform/owl/Application.h"

#include "platform/app/GuiApplication.h"
#include "platform/owl/FrameWindow.h"
#include "platform/text/Gb2312.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Messaging.h"
#include "platform/window/WindowPeer.h"

#include <QAbstractEventDispatcher>
#include <QApplication>

DEFINE_RESPONSE_TABLE1(TApplication, TEventHandler)
END_RESPONSE_TABLE;

namespace {

// Set by the constructor; the destructor clears it only if it still names the same object, so a
// later application is not forgotten when an earlier one goes.
TApplication* current = nullptr;

ProgramEntry& entry()
{
    static ProgramEntry e;
    return e;
}

} // namespace

void setProgramEntry(int argc, char** argv, int showCommand)
{
    entry().arguments.clear();
    for (int i = 1; i < argc && argv; ++i)
        if (argv[i])
            entry().arguments.emplace_back(argv[i]);
    entry().showCommand = showCommand;
}

const ProgramEntry& programEntry() { return entry(); }

int runOwlMain(int argc, char** argv, int (*owlMain)(int, char**), int showCommand)
{
    setProgramEntry(argc, argv, showCommand);
    setApplicationArguments(argc, argv);
    ensureWidgetApplication();
    return owlMain(argc, argv);
}

bool filterQueuedMessage(MSG& msg)
{
    if (TApplication* app = TApplication::Current())
        return app->ProcessAppMsg(msg);
    return TApplication::PreProcessChain(msg);
}

TApplication::TApplication(const char* name)
    : nCmdShow(programEntry().showCommand)
    , name_(name ? name : "")
    , arguments_(programEntry().arguments)
{
    // Arguments "a" and "b c" give "a b c"; only GetArguments keeps the boundaries between them.
    for (const std::string& argument : arguments_)
        lpCmdLine += (lpCmdLine.empty() ? "" : " ") + argument;
    current = this;
    if (ensureWidgetApplication()) {
        // Qt would otherwise end its loop by itself when the last window closes; here quitPending
        // decides.
        QApplication::setQuitOnLastWindowClosed(false);
        QApplication::setApplicationName(QString::fromStdString(utf8FromGb2312(name_)));
    }
}

TApplication::~TApplication()
{
    // The member is cleared before the delete, so code running in the window's destructor finds no
    // main window, while Current() still answers this object.
    TFrameWindow* window = mainWindow_;
    mainWindow_ = nullptr;
    delete window;
    if (current == this)
        current = nullptr;
}

TApplication* TApplication::Current() { return current; }

void TApplication::SetName(const char* name) { name_ = name ? name : ""; }

TFrameWindow* TApplication::SetMainWindow(TFrameWindow* window)
{
    TFrameWindow* old = mainWindow_;
    mainWindow_ = window;
    return old;
}

int TApplication::Run()
{
    if (!ensureWidgetApplication())
        return -1;
    // The flag is set before the call, so a second Run, even one from inside InitApplication,
    // skips it.
    if (!initialised_) {
        initialised_ = true;
        InitApplication();
    }
    InitInstance();
    // Without a created main window the loop is not entered, and TermInstance still gets to see
    // the failure.
    if (!mainWindow_ || !mainWindow_->GetHandle())
        return TermInstance(-1);
    return TermInstance(MessageLoop());
}

void TApplication::InitInstance()
{
    InitMainWindow();
    if (mainWindow_ && mainWindow_->Create())
        mainWindow_->ShowWindow(nCmdShow);
}

void TApplication::InitMainWindow() { SetMainWindow(new TFrameWindow(nullptr, name_.c_str())); }

bool TApplication::CanClose() { return !mainWindow_ || mainWindow_->CanClose(); }

bool TApplication::IdleAction(long idleCount) { return mainWindow_ && mainWindow_->IdleAction(idleCount); }

bool TApplication::PreProcessChain(MSG& msg)
{
    for (TWindow* w = GetWindowPtr(msg.hwnd); w; w = w->Parent) {
        if (w->PreProcessMsg(msg))
            return true;
        // Keys in a dialog or other top-level window stay there.
        if (w->Peer() && w->Peer()->widget() && w->Peer()->widget()->isWindow())
            break;
    }
    return false;
}

bool TApplication::ProcessAppMsg(MSG& msg) { return PreProcessChain(msg); }

void TApplication::PumpWaitingMessages() { ::PumpWaitingMessages(); }

int TApplication::MessageLoop()
{
    for (;;) {
        if (quitPending())
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // processEvents leaves objects passed to deleteLater alone when no Qt event loop is
        // executing, so their deletion is delivered here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (quitPending())
            break;
        // If IdleAction answers true for 0 and 1 and false for 2, it is called three times. A new
        // message or a quit ends the rounds early.
        for (long round = 0; round < MaxIdleRounds && !quitPending() && !messagesWaiting(); ++round)
            if (!IdleAction(round))
                break;
        if (quitPending())
            break;
        if (!messagesWaiting())
            QAbstractEventDispatcher::instance()->processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    }
    int code = 0;
    // The exit code is fetched before the quit is cleared; clearing keeps a later loop from ending
    // at once.
    quitPending(&code);
    clearQuit();
    return code;
}
