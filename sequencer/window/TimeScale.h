#pragma once
// The time ruler above the timeline. For now it keeps the time at its left edge and
// shows the timeline's background; marks, labels and the mouse come later.

#include "platform/owl/Window.h"

#include <cstdint>

class TimeScale : public TWindow {
public:
    TimeScale(TWindow* parent, int x, int y, int width, int height);

    // The time at the left edge; the ruler repaints.
    void setOrigin(int ms);
    std::int32_t getOrigin() const { return origin_; }

    void GetWindowClass(WNDCLASSA& windowClass) override;

private:
    std::int32_t origin_ = 0;
};
