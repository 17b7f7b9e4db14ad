#pragma once
// Dialogs built from dialog templates (the resource table). Creating a dialog makes one
// control per template item, in the template's order, at its place converted from
// dialog units with the template font's base units (x * baseX / 4, y * baseY / 8):
// the control object made with that id in the dialog's constructor, or one the
// dialog makes itself. SetupWindow runs afterwards, so it can fill the controls.
//
// The OK path: command IDOK runs CmOk, which closes with IDOK only when CanClose agrees
// (the controls' validators run there); IDCANCEL, Escape and the close box run CmCancel,
// which closes with IDCANCEL. Execute runs the dialog modally and answers how it ended.
//
// Test hook: while a DialogDriver lives, Execute does not wait for a person. It creates
// the dialog (SetupWindow has run) and hands it to the next script, which sets control
// values by id and presses buttons; the dialog's handlers and validators run as they
// would for a person. A dialog the script leaves open is cancelled (IDCANCEL, as
// Escape does), then closed.

#include "platform/owl/Controls.h"
#include "platform/owl/Window.h"
#include "platform/window/Resources.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class TDialog : public TWindow {
public:
    TDialog(TWindow* parent, int resourceId, TModule* module = nullptr);
    ~TDialog() override;

    // Modal: answers the value the dialog ended with, -1 when it cannot be made (no such
    // template).
    virtual int Execute();
    // Modeless: make the dialog (show it with ShowWindow).
    bool Create() override;
    // Ends the dialog with retVal (a modal run answers it).
    void Destroy(int retVal = IDCANCEL) override;
    void CloseWindow(int retVal = IDCANCEL) override;

    virtual void CmOk();
    virtual void CmCancel();
    void EvClose();

    int GetResourceId() const { return resourceId_; }
    bool IsModal() const { return modal_; }
    bool IsRunning() const { return GetHandle() != nullptr; }
    int GetResult() const { return result_; }
    // The template's items as controls, in the template's order.
    const std::vector<TWindow*>& ItemOrder() const { return items_; }
    int GetBaseUnitX() const { return baseX_; }
    int GetBaseUnitY() const { return baseY_; }
    // Dialog units to pixels.
    TRect MapDialogRect(const TRect& units) const;

protected:
    std::unique_ptr<WindowPeer> CreatePeer() override;
    // Makes the template's controls, before SetupWindow.
    void PeerReady() override;

private:
    int resourceId_;
    bool modal_ = false;
    bool ended_ = false;
    int result_ = IDCANCEL;
    int baseX_ = 0;
    int baseY_ = 0;
    std::vector<TWindow*> items_;

    DECLARE_RESPONSE_TABLE(TDialog);
};

// The controls of a dialog under test, by id.
class DialogTester {
public:
    explicit DialogTester(TDialog& dialog)
        : dialog_(dialog)
    {
    }
    TDialog& dialog() const { return dialog_; }
    int resourceId() const { return dialog_.GetResourceId(); }
    bool isOpen() const { return dialog_.IsRunning(); }

    // The text (GB2312) as a program sets it (no keystroke filter).
    void setText(int id, const std::string& text);
    // Typed as a person types it (UTF-8): validators' keystroke filters apply.
    void type(int id, const char* utf8);
    std::string text(int id) const;
    void setCheck(int id, UINT state);
    UINT check(int id) const;
    // Chooses an item of a list or combo box as a person does (with its notification).
    void select(int id, int index);
    int selection(int id) const;
    bool isEnabled(int id) const;
    bool isVisible(int id) const;
    // Presses the button as a click does.
    void press(int id);

private:
    TDialog& dialog_;
};

class DialogDriver {
public:
    using Script = std::function<void(DialogTester&)>;
    struct Run {
        int resourceId;
        std::string caption;
        int result;
    };

    DialogDriver();
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    // Scripts for the next dialogs, in order; a dialog without one is cancelled.
    void answer(Script script) { scripts_.push_back(std::move(script)); }
    // The script for every dialog once the queued ones are used up.
    void answerOthers(Script script) { others_ = std::move(script); }
    const std::vector<Run>& runs() const { return runs_; }

    // Platform-internal.
    static DialogDriver* active();
    void drive(TDialog& dialog);
    void record(const TDialog& dialog, int result);

private:
    std::deque<Script> scripts_;
    Script others_;
    std::vector<Run> runs_;
    DialogDriver* previous_;
};
