#pragma once
// The track list beside the timeline: one row per script group shown, 20 pixels high,
// following the timeline's vertical scroll position. For now each row shows the group's
// name; the target's preview comes later.

#include "platform/owl/Window.h"

#include <vector>

class ScriptGroup;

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

private:
    // Not owned: the rows are rebuilt before their groups go.
    std::vector<ScriptGroup*> rows_;
    int position_ = 0;
};
