/*
 * Keeps the records of live file drops and answers the Win32 drag queries from them.
 * dropFilesOnWindow registers a record, sends WM_DROPFILES with its handle and then ends the drop;
 * in between, the handler reads it through TDropInfo or the Drag functions.
 */
#include "platform/window/DropFiles.h"

#include "platform/owl/Window.h"
#include "platform/window/Messaging.h"
#include "platform/window/WindowPeer.h"

#include <cstring>
#include <memory>
#include <unordered_map>

struct HDROP__ {
    std::vector<std::string> paths;
    POINT point;
};

namespace {

// Owns the live drops, keyed by their own address. Handles are looked up here before use, so a
// finished one is simply not found.
std::unordered_map<HDROP, std::unique_ptr<HDROP__>>& drops()
{
    static std::unordered_map<HDROP, std::unique_ptr<HDROP__>> live;
    return live;
}

HDROP__* dropOf(HDROP drop)
{
    auto it = drops().find(drop);
    return it == drops().end() ? nullptr : it->second.get();
}

} // namespace

void DragAcceptFiles(HWND window, BOOL accept)
{
    if (TWindow* w = GetWindowPtr(window))
        w->DragAcceptFiles(accept != FALSE);
}

UINT DragQueryFileA(HDROP drop, UINT index, char* buffer, UINT size)
{
    HDROP__* d = dropOf(drop);
    if (!d)
        return 0;
    if (index == 0xFFFFFFFFu)
        return UINT(d->paths.size());
    if (index >= d->paths.size())
        return 0;
    const std::string& path = d->paths[index];
    if (!buffer)
        return UINT(path.size());
    if (size == 0)
        return 0;
    // A 10-byte path with size 5 copies 4 bytes and puts the NUL at index 4. Size 0 was turned
    // away above because size - 1 would wrap.
    const UINT n = UINT(std::min<std::size_t>(path.size(), size - 1));
    std::memcpy(buffer, path.data(), n);
    buffer[n] = '\0';
    return n;
}

BOOL DragQueryPoint(HDROP drop, POINT* point)
{
    HDROP__* d = dropOf(drop);
    if (!d || !point)
        return FALSE;
    *point = d->point;
    return TRUE;
}

void DragFinish(HDROP drop) { drops().erase(drop); }

std::string TDropInfo::DragQueryFile(UINT index) const
{
    std::string path(DragQueryFileNameLen(index), '\0');
    // The size counts the string's own terminator; with path.size() alone the last byte of the
    // path would be lost.
    if (!path.empty())
        DragQueryFileA(drop_, index, path.data(), UINT(path.size() + 1));
    return path;
}

bool dropFilesOnWindow(HWND window, const std::vector<std::string>& paths, POINT point)
{
    TWindow* w = GetWindowPtr(window);
    if (!w || !(w->Attr.ExStyle & WS_EX_ACCEPTFILES) || paths.empty())
        return false;
    auto record = std::make_unique<HDROP__>();
    record->paths = paths;
    record->point = point;
    // The handle is taken before the move empties record.
    HDROP drop = record.get();
    drops().emplace(drop, std::move(record));
    SendMessage(window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop));
    // If the handler already called DragFinish, erasing the missing key does nothing.
    DragFinish(drop);
    return true;
}
