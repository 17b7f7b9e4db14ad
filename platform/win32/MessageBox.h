#pragma once
// The message-box service. Texts and captions are GB2312 bytes, as the model keeps them.
// In the program a real dialog answers; in tests a hook records what was shown and
// gives scripted answers.

#include "platform/win32/Types.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

enum : UINT {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_TYPEMASK = 0xF,
    MB_ICONHAND = 0x10,
    MB_ICONERROR = 0x10,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONWARNING = 0x30,
    MB_ICONASTERISK = 0x40,
    MB_ICONINFORMATION = 0x40,
    MB_ICONMASK = 0xF0,
    MB_DEFBUTTON1 = 0x0,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_DEFMASK = 0xF00,
    MB_APPLMODAL = 0x0,
    MB_SYSTEMMODAL = 0x1000,
    MB_TASKMODAL = 0x2000,
    MB_TOPMOST = 0x40000,
};

enum : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};

struct MessageBoxCall {
    std::string text;    // GB2312, as given
    std::string caption; // GB2312, as given
    UINT type = 0;
    std::string utf8Text() const;
    std::string utf8Caption() const;
};

using MessageBoxHook = std::function<int(const MessageBoxCall&)>;

// The environment setting TAVU_MESSAGEBOX_LOG names a file to which the service, when
// no hook is set, appends each box as one line "type<TAB>caption<TAB>text" (hexadecimal
// type, UTF-8, line breaks in the text as "\n") and answers IDOK: tests of separate
// programs read what those programs showed.
constexpr const char* messageBoxLogVariable = "TAVU_MESSAGEBOX_LOG";

// Replaces the service's answerer; an empty hook restores the default. Answers the old hook.
MessageBoxHook setMessageBoxHook(MessageBoxHook hook);

// A null caption gives the system's default caption, "错误".
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
// The language is not used: texts are shown as given.
int MessageBoxEx(HWND owner, const char* text, const char* caption, UINT type, WORD language);
int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);

// The button a box of this type answers when nobody chooses (its default button).
int defaultMessageBoxAnswer(UINT type);

// Test hook: records every box shown while it lives and answers from a script
// (then with the box's default button).
class MessageBoxRecorder {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    void answer(int id) { answers_.push_back(id); }
    const std::vector<MessageBoxCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    std::vector<MessageBoxCall> calls_;
    std::deque<int> answers_;
    MessageBoxHook previous_;
};
