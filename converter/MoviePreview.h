#pragma once
// The previewer: the movie's frames drawn live, one each interval on the platform's
// timer, in a page-sized window captioned "预览". It holds the last frame; a click plays
// from the start again. The program runs until the window is closed.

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

    std::size_t currentFrame() const { return next_ == 0 ? 0 : next_ - 1; }

private:
    void showNext();

    MovieMaker& maker_;
    std::vector<MovieMaker::Sample> samples_;
    std::size_t next_ = 0;

    DECLARE_RESPONSE_TABLE(MoviePreview);
};

// Shows the window and runs the program's loop until it is closed; answers the exit code.
int runMoviePreview(MovieMaker& maker);
