#pragma once
// The previewer: the movie's frames drawn live in a page-sized window captioned "预览",
// on the platform's timer at the movie's interval; the frame shown follows the clock, so
// a slow frame skips ahead rather than slowing the movie. It holds the last frame; a
// click plays from the start again. The program runs until the window is closed.

#include "converter/MovieMaker.h"
#include "platform/owl/Window.h"

#include <vector>

class MoviePreview : public TWindow {
public:
    // The maker outlives the window.
    explicit MoviePreview(MovieMaker& maker);

    void SetupWindow() override;
    void Paint(HDC dc, bool erase, TRect& rect) override;
    void EvTimer(UINT timerId);
    void EvLButtonDown(UINT modKeys, const TPoint& point);

    std::size_t currentFrame() const { return shown_; }

private:
    void restart();
    void showNext();

    MovieMaker& maker_;
    std::vector<MovieMaker::Sample> samples_;
    std::size_t shown_ = 0;
    DWORD started_ = 0;

    DECLARE_RESPONSE_TABLE(MoviePreview);
};

// Shows the window and runs the program's loop until it is closed; answers the exit code.
int runMoviePreview(MovieMaker& maker);
