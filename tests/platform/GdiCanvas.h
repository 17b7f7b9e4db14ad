#pragma once
// A memory device context over a white bitmap, and its pixels read back.

#include "platform/gdi/Dc.h"
#include "platform/gdi/Gdi.h"

#include <string>
#include <vector>

class Canvas {
public:
    Canvas(int width, int height)
        : width_(width)
        , height_(height)
        , bitmap_(CreateCompatibleBitmap(nullptr, width, height))
        , old_(dc_.SelectObject(bitmap_))
    {
        RECT all{0, 0, width, height};
        dc_.FillRect(all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Canvas()
    {
        dc_.SelectObject(old_);
        DeleteObject(bitmap_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    TDC& dc() { return dc_; }
    COLORREF at(int x, int y) { return dc_.GetPixel(x, y); }
    // The pixels of one row, as '#' for the colour and '.' for anything else.
    std::string row(int y, int from, int to, COLORREF colour)
    {
        std::string s;
        for (int x = from; x < to; ++x)
            s += at(x, y) == colour ? '#' : '.';
        return s;
    }
    // Row by row, the top-left width x height pixels (all of them by default).
    std::vector<COLORREF> pixels(int width = -1, int height = -1)
    {
        std::vector<COLORREF> all;
        for (int y = 0; y < (height < 0 ? height_ : height); ++y)
            for (int x = 0; x < (width < 0 ? width_ : width); ++x)
                all.push_back(at(x, y));
        return all;
    }
    int count(COLORREF colour)
    {
        int n = 0;
        for (COLORREF c : pixels())
            n += c == colour;
        return n;
    }

private:
    int width_, height_;
    TMemoryDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};
