/*
 * Shows the samples in a window by drawing them on demand. The timer only works out which sample
 * is due and asks for a repaint; Paint then has the maker draw that sample. The start tick and the
 * shown index are the playing state, and a restart resets both.
 */
#include "converter/MoviePreview.h"

#include "platform/gdi/FrameImage.h"
#include "platform/owl/Application.h"
#include "platform/owl/FrameWindow.h"
#include "platform/text/Gb2312.h"
#include "platform/window/Timers.h"

namespace {

constexpr UINT_PTR frameTimer = 1;

class PreviewApplication : public TApplication {
public:
    explicit PreviewApplication(MovieMaker& maker)
        : maker_(maker)
    {
    }
    void InitMainWindow() override
    {
        auto* frame = new TFrameWindow(nullptr, gbText(u8"预览").c_str(), new MoviePreview(maker_), true);
        frame->Attr.Style = WS_OVERLAPPEDWINDOW;
        // The client is the page.
        frame->Attr.W = maker_.width();
        frame->Attr.H = maker_.height();
        SetMainWindow(frame);
    }

private:
    MovieMaker& maker_;
};

} // namespace

DEFINE_RESPONSE_TABLE1(MoviePreview, TWindow)
EV_WM_TIMER,
EV_WM_LBUTTONDOWN,
END_RESPONSE_TABLE;

MoviePreview::MoviePreview(MovieMaker& maker)
    : TWindow(nullptr, nullptr)
    , maker_(maker)
    , samples_(maker.samples())
{
    Attr.W = maker.width();
    Attr.H = maker.height();
}

void MoviePreview::SetupWindow()
{
    TWindow::SetupWindow();
    restart();
}

void MoviePreview::Paint(HDC dc, bool, TRect&)
{
    if (samples_.empty())
        return;
    // A frame that could not be drawn leaves the window as it was.
    if (const FrameImage* frame = maker_.draw(samples_[currentFrame()]))
        BitBlt(dc, 0, 0, frame->width(), frame->height(), frame->hdc(), 0, 0, SRCCOPY);
}

void MoviePreview::EvTimer(UINT timerId)
{
    if (timerId == frameTimer)
        showNext();
}

void MoviePreview::EvLButtonDown(UINT, const TPoint&) { restart(); }

void MoviePreview::restart()
{
    // The clock is reset along with the index; otherwise the next tick would jump back to where
    // play had been.
    started_ = GetTickCount();
    shown_ = 0;
    Invalidate(false);
    SetTimer(frameTimer, UINT(maker_.interval()));
}

void MoviePreview::showNext()
{
    // At 40 ms, 130 ms after the start gives sample 3, whatever was painted before. The unsigned
    // subtraction stays right when the tick count wraps.
    const std::size_t due = (GetTickCount() - started_) / DWORD(maker_.interval());
    // Reached at the last sample or beyond it, and also with no samples at all, where the index
    // stays 0. The timer stops, as nothing will change until a restart.
    if (due + 1 >= samples_.size()) {
        shown_ = samples_.empty() ? 0 : samples_.size() - 1;
        KillTimer(frameTimer);
    } else {
        shown_ = due;
    }
    Invalidate(false);
}

int runMoviePreview(MovieMaker& maker)
{
    PreviewApplication application(maker);
    return application.Run();
}
