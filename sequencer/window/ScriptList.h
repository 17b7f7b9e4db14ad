#pragma once
// The track list beside the timeline: one row per script group shown, 20 pixels high,
// following the timeline's vertical scroll position, so each row stands beside its bars:
// the group's name and, from x 62 to 148, a preview of its target on the scene's
// background (icon 1004 for a group without a target). The wheel over it scrolls the
// timeline.

#include "platform/owl/Window.h"

#include <vector>

class ScriptGroup;
class TDC;

class ScriptList : public TWindow {
public:
    explicit ScriptList(TWindow* parent);

    void addRow(ScriptGroup* group);
    void clearRows();
    // The timeline's vertical scroll position in pixels.
    void syncRow(int position);

    const std::vector<ScriptGroup*>& rows() const { return rows_; }
    int firstVisiblePixel() const { return position_; }

    void GetWindowClass(WNDCLASSA& windowClass) override;
    void Paint(HDC dc, bool erase, TRect& rect) override;
    // The timeline's scroll view gets the wheel.
    TResult EvMouseWheel(WPARAM wParam, LPARAM lParam);

private:
    void drawPreview(TDC& dc, ScriptGroup* group, int top);

    // Not owned: the rows are rebuilt before their groups go.
    std::vector<ScriptGroup*> rows_;
    int position_ = 0;

    DECLARE_RESPONSE_TABLE(ScriptList);
};
