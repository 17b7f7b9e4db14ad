#pragma once
// The timeline's slate core: one bar per script of the shown element and event, against
// time at the timeline's scale. It paints the background and the second lines up to the
// scene's end, offers the action menu on empty space (the new script starts where the
// menu was opened), asks for the current time on a double click in the top 16 pixels and
// keeps its horizontal origin for the window's scrolling. It never observes the model:
// its icons do, and the window rebuilds them.

#include "slate/core/KrSlateCore.h"

#include <cstdint>

class TimelineHost;

class ScriptSlateCore : public KrSlateCore {
public:
    // The band at the top of the view where a double click asks for the time.
    static constexpr int TimeInputBand = 16;

    ScriptSlateCore();
    ~ScriptSlateCore() override;

    ClassId classId() const override { return ClassIds::ScriptSlateCore; }
    // The slate's form (its icons), then the origin in pixels and in milliseconds.
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;

    // The action menu; always shown.
    bool buildContextMenu(HMENU menu, int x, int y) override;
    // A command of that menu: the host adds the script at the time under the point.
    void handleMenuCommand(int command, int x, int y) override;
    void EvLButtonDblClk(UINT flags, POINT& point) override;
    // With a scene, from 0 to the scene's end in width.
    void getIconsBounds(RECT& rect) override;
    // 200 x 10 without a scene; else the scene's length wide, down to the last row.
    void getExtent(SIZE& size) override;
    // Background, second lines and the bars; no page, grid or selection marks.
    void paintContents(TDC& dc, bool erase, const RECT& clip) override;
    // Scroll units of one pixel.
    void setupWindow() override;

    // Scrolls the view so that the time stands at its left edge.
    virtual void setOrigin(int ms);
    virtual int pixelsToTime(int x);
    virtual int sceneEndTime();

    void setHost(TimelineHost* host) { host_ = host; }
    TimelineHost* host() const { return host_; }
    std::int32_t originPixels() const { return originPixels_; }
    std::int32_t originTime() const { return originTime_; }

    // The timeline core of the sequencer window, which editors reach for bars they make
    // themselves; none until the window registers its core. A core that goes takes
    // itself back.
    static ScriptSlateCore* sequencerTimeline();
    static void setSequencerTimeline(ScriptSlateCore* core);

private:
    // Asks for the current time until the answer is a number or the dialog is cancelled.
    void askForTime();

    std::int32_t originPixels_ = 0;
    std::int32_t originTime_ = 0;
    TimelineHost* host_ = nullptr;
};
