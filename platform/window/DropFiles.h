#pragma once
// Files dropped on a window. A window that accepts files (DragAcceptFiles) gets
// WM_DROPFILES with the drop in WPARAM; the drop lives until DragFinish or the end of
// the message's handling, whichever comes first. Paths are native (UTF-8).

#include "platform/owl/EventHandler.h"

#include <string>
#include <vector>

struct HDROP__;
using HDROP = HDROP__*;

void DragAcceptFiles(HWND window, BOOL accept);
// index 0xFFFFFFFF: the number of files. buffer null: the path's length without the NUL.
// Otherwise copies at most size - 1 bytes and answers how many; 0 for a bad index.
UINT DragQueryFileA(HDROP drop, UINT index, char* buffer, UINT size);
// The drop point in the window's client coordinates.
BOOL DragQueryPoint(HDROP drop, POINT* point);
void DragFinish(HDROP drop);

// The framework's view of a drop.
class TDropInfo {
public:
    explicit TDropInfo(HDROP drop)
        : drop_(drop)
    {
    }
    operator HDROP() const { return drop_; }
    UINT DragQueryFileCount() const { return DragQueryFileA(drop_, 0xFFFFFFFFu, nullptr, 0); }
    UINT DragQueryFileNameLen(UINT index) const { return DragQueryFileA(drop_, index, nullptr, 0); }
    UINT DragQueryFile(UINT index, char* buffer, UINT size) const { return DragQueryFileA(drop_, index, buffer, size); }
    std::string DragQueryFile(UINT index) const;
    bool DragQueryPoint(TPoint& point) const { return ::DragQueryPoint(drop_, &point) != FALSE; }
    void DragFinish() { ::DragFinish(drop_); }

private:
    HDROP drop_;
};

// Delivers a drop of these files at a client point to the window, when it accepts files
// (the widget's drop handler, and tests). Answers whether the window took the drop.
bool dropFilesOnWindow(HWND window, const std::vector<std::string>& paths, POINT point);

namespace owl_detail {
template <auto M> TResult dropFiles(TEventHandler& h, WPARAM w, LPARAM)
{
    return call<M>(h, TDropInfo(reinterpret_cast<HDROP>(w)));
}
} // namespace owl_detail

// void EvDropFiles(TDropInfo drop)
#define EV_WM_DROPFILES TAVU_EV(WM_DROPFILES, dropFiles, EvDropFiles)
