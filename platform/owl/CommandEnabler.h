#pragma once
// What a command enabler handler is handed: it may enable or disable the command (which
// decides it), check it, or change its text, or leave it as it found it. The route that
// offers it to the receivers is in EventHandler.h.

#include "platform/win32/Types.h"

#include <string>

class TCommandEnabler {
public:
    enum { Unchecked = 0, Checked = 1, Indeterminate = 2 };

    explicit TCommandEnabler(UINT id, HWND receiver = nullptr)
        : id_(id)
        , receiver_(receiver)
    {
    }
    virtual ~TCommandEnabler() = default;

    UINT GetId() const { return id_; }
    HWND GetReceiver() const { return receiver_; }
    bool IsReceiver(HWND window) const { return window && window == receiver_; }

    // Decides the state: the enabler is handled from here on.
    virtual void Enable(bool enable = true)
    {
        (void)enable;
        handled_ = true;
    }
    virtual void SetCheck(int state) { (void)state; }
    virtual void SetText(const char* text) { (void)text; } // GB2312

    bool GetHandled() const { return handled_; }
    // Set by the route when a receiver has a command row for the id.
    void NoteCommandHandler() { handlerSeen_ = true; }
    bool CommandHandlerSeen() const { return handlerSeen_; }
    // The framework's default for an enabler the route left undecided.
    void ApplyDefault()
    {
        if (!handled_)
            Enable(handlerSeen_);
    }

private:
    UINT id_;
    HWND receiver_;
    bool handled_ = false;
    bool handlerSeen_ = false;
};

// The enabler of an item of the frame's menu: SetText changes the item's text.
class TMenuItemEnabler : public TCommandEnabler {
public:
    using TCommandEnabler::TCommandEnabler;
};

// An enabler that keeps what it was told: for tool buttons and tests.
class TCommandState : public TCommandEnabler {
public:
    explicit TCommandState(UINT id, HWND receiver = nullptr)
        : TCommandEnabler(id, receiver)
    {
    }
    void Enable(bool enable = true) override
    {
        TCommandEnabler::Enable(enable);
        enabled = enable;
    }
    void SetCheck(int state) override { check = state; }
    void SetText(const char* t) override
    {
        text = t ? t : "";
        textSet = true;
    }

    bool enabled = false;
    int check = -1; // -1: never set
    std::string text;
    bool textSet = false;
};
