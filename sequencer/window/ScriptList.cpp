#include "sequencer/window/ScriptList.h"

#include "model/scripts/ScriptGroup.h"
#include "platform/gdi/Dc.h"
#include "platform/win32/SysColors.h"
#include "sequencer/core/TimelineScale.h"

#include <cstring>
#include <string>

ScriptList::ScriptList(TWindow* parent)
    : TWindow(parent)
{
}

void ScriptList::addRow(ScriptGroup* group)
{
    rows_.push_back(group);
    if (GetHandle())
        Invalidate(true);
}

void ScriptList::clearRows()
{
    rows_.clear();
    if (GetHandle())
        Invalidate(true);
}

void ScriptList::syncRow(int position)
{
    position_ = position;
    if (GetHandle())
        Invalidate(true);
}

void ScriptList::GetWindowClass(WNDCLASSA& windowClass)
{
    TWindow::GetWindowClass(windowClass);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(std::uintptr_t(COLOR_BTNFACE + 1));
}

void ScriptList::Paint(HDC hdc, bool, TRect&)
{
    TDC dc(hdc);
    LOGFONT face;
    face.lfHeight = -9;
    face.lfWeight = FW_NORMAL;
    std::strncpy(face.lfFaceName, "Verdana", sizeof face.lfFaceName - 1);
    HFONT font = CreateFontIndirect(&face);
    HGDIOBJ oldFont = dc.SelectObject(font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(GetSysColor(COLOR_MENUTEXT));
    const int yOffset = position_ - 3;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const int top = TimelineScale::RowHeight * int(i) - yOffset;
        RECT row{0, top, 150, top + TimelineScale::RowHeight};
        RECT edge{0, top - 1, 150, top + 1};
        dc.DrawEdge(edge, EDGE_ETCHED, BF_TOP);
        std::string name;
        rows_[i]->name(name);
        if (name.size() > 299)
            name.resize(299);
        RECT text{2, top + 2, row.right, row.bottom};
        dc.DrawText(name.c_str(), int(name.size()), text, DT_LEFT | DT_SINGLELINE);
    }
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldFont);
    DeleteObject(font);
}
