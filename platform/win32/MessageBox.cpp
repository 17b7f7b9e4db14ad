/*
 * Turns a Win32 message-box call into a button id. The call is packed into a MessageBoxCall and
 * offered in a fixed order to the installed hook, to the log file named by the environment and to
 * a Qt dialog. Without a QApplication the dialog step prints to stderr and gives the default
 * button. The hook lives in one process-wide slot; MessageBoxRecorder swaps itself into it and
 * restores the earlier hook at its end, so nested recorders must end in reverse order.
 */
#include "platform/win32/MessageBox.h"

#include "platform/text/Gb2312.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace {

// The slot is a function-local static, so it is constructed on first use even when a static
// initializer elsewhere shows a box.
MessageBoxHook& currentHook()
{
    static MessageBoxHook hook;
    return hook;
}

// The order of the ids matters: defaultMessageBoxAnswer picks from this list by position. Unlisted
// types count as a plain OK box.
std::vector<int> buttonsOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

QMessageBox::StandardButton qtButton(int id)
{
    switch (id) {
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

int showDialog(const MessageBoxCall& call)
{
    // QMessageBox is a widget and needs a QApplication; a mere QCoreApplication or QGuiApplication
    // fails this cast.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "[%s] %s\n", call.utf8Caption().c_str(), call.utf8Text().c_str());
        return defaultMessageBoxAnswer(call.type);
    }
    QMessageBox box;
    box.setWindowTitle(QString::fromStdString(call.utf8Caption()));
    box.setText(QString::fromStdString(call.utf8Text()));
    switch (call.type & MB_ICONMASK) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    QMessageBox::StandardButtons buttons;
    for (int id : buttonsOf(call.type))
        buttons |= qtButton(id);
    box.setStandardButtons(buttons);
    box.setDefaultButton(qtButton(defaultMessageBoxAnswer(call.type)));
    const int pressed = box.exec();
    // exec() gives Qt's button value, so the same id list is walked again to translate it back.
    for (int id : buttonsOf(call.type))
        if (pressed == qtButton(id))
            return id;
    return buttonsOf(call.type).size() == 1 ? IDOK : IDCANCEL;
}

std::string escapedLine(const std::string& text)
{
    std::string line;
    for (char c : text) {
        if (c == '\n')
            line += "\\n";
        else if (c != '\r')
            line += c;
    }
    return line;
}

// Appends the box to the file the environment names; false when none is named.
bool logToFile(const MessageBoxCall& call)
{
    const char* path = std::getenv(messageBoxLogVariable);
    if (!path || !*path)
        return false;
    // Append mode keeps lines written earlier. The result is true even if the file cannot be
    // opened, so a named log always suppresses the dialog.
    if (std::FILE* file = std::fopen(path, "a")) {
        std::fprintf(file, "%X\t%s\t%s\n", unsigned(call.type), escapedLine(call.utf8Caption()).c_str(),
                     escapedLine(call.utf8Text()).c_str());
        std::fclose(file);
    }
    return true;
}

} // namespace

std::string MessageBoxCall::utf8Text() const { return utf8FromGb2312(text); }
std::string MessageBoxCall::utf8Caption() const { return utf8FromGb2312(caption); }

MessageBoxHook setMessageBoxHook(MessageBoxHook hook)
{
    MessageBoxHook old = std::move(currentHook());
    currentHook() = std::move(hook);
    return old;
}

int defaultMessageBoxAnswer(UINT type)
{
    const std::vector<int> buttons = buttonsOf(type);
    // MB_YESNO | MB_DEFBUTTON2 is 0x104: 0x100 >> 8 is 1, which picks IDNO. MB_DEFBUTTON3 on the
    // same box gives 2, past its two buttons, and falls back to IDYES.
    std::size_t index = (type & MB_DEFMASK) >> 8;
    return buttons[index < buttons.size() ? index : 0];
}

int MessageBox(HWND, const char* text, const char* caption, UINT type)
{
    // A box without a caption gets the system's default one.
    MessageBoxCall call{text ? text : "", caption ? caption : gbText(u8"错误"), type};
    if (currentHook())
        return currentHook()(call);
    if (logToFile(call))
        return IDOK;
    return showDialog(call);
}

int MessageBoxEx(HWND owner, const char* text, const char* caption, UINT type, WORD)
{
    return MessageBox(owner, text, caption, type);
}

int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type)
{
    return MessageBox(owner, text.c_str(), caption.c_str(), type);
}

MessageBoxRecorder::MessageBoxRecorder()
{
    // The lambda holds this, so the recorder must stay at its address while hooked. Scripted
    // answers are used first in, first out, and are not matched against the box's buttons.
    previous_ = setMessageBoxHook([this](const MessageBoxCall& call) {
        calls_.push_back(call);
        if (answers_.empty())
            return defaultMessageBoxAnswer(call.type);
        int id = answers_.front();
        answers_.pop_front();
        return id;
    });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    setMessageBoxHook(std::move(previous_));
}
