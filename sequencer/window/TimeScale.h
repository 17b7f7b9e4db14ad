#pragma once
// The time ruler above the timeline: from the time at its left edge, a line and the
// number of seconds at every whole second up to the scene's end, ticks at the half and
// quarter seconds, and the current time's marker (icon 1002). A press sets the current
// time under the mouse and a drag follows it (past the left edge the origin creeps back
// a millisecond a move); the cursor shows on which side of the current time the mouse is.

#include "platform/owl/Window.h"

#include <cstdint>

class TimeScale : public TWindow {
public:
    TimeScale(TWindow* parent, int x, int y, int width, int height);

    // The time at the left edge; the ruler repaints.
    void setOrigin(int ms);
    std::int32_t getOrigin() const { return origin_; }
    bool isDragging() const { return dragging_; }

    void GetWindowClass(WNDCLASSA& windowClass) override;
    void Paint(HDC dc, bool erase, TRect& rect) override;

    void EvLButtonDown(UINT modKeys, const TPoint& point);
    void EvLButtonUp(UINT modKeys, const TPoint& point);
    void EvMouseMove(UINT modKeys, const TPoint& point);

private:
    std::int32_t timeAt(int x) const;
    // The stage's state reset, then the time moved to ms (the manager clamps it).
    void seek(std::int32_t ms);

    std::int32_t origin_ = 0;
    bool dragging_ = false;

    DECLARE_RESPONSE_TABLE(TimeScale);
};
