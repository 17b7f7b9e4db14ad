#pragma once
// What a command enabler handler is handed: it may enable or disable the command, check
// it, or leave it as it found it.

#include "platform/win32/Types.h"

class TCommandEnabler {
public:
    explicit TCommandEnabler(UINT id)
        : id_(id)
    {
    }
    virtual ~TCommandEnabler() = default;

    UINT GetId() const { return id_; }
    virtual void Enable(bool enable = true)
    {
        enabled_ = enable;
        handled_ = true;
    }
    virtual void SetCheck(int state)
    {
        check_ = state;
        handled_ = true;
    }
    // Whether a handler did anything with it.
    bool GetHandled() const { return handled_; }
    bool IsEnabled() const { return enabled_; }
    int GetCheck() const { return check_; }

    enum { Unchecked = 0, Checked = 1, Indeterminate = 2 };

private:
    UINT id_;
    bool enabled_ = false;
    bool handled_ = false;
    int check_ = Unchecked;
};
