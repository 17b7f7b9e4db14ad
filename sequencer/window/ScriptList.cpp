/*
 * Paints the column of group names and target previews from two pieces of state, the row pointers
 * and a scroll position. addRow, clearRows and syncRow just store their value and invalidate the
 * window; Paint then works out the rows' places and asks the groups for name and target at that
 * moment, so the groups must still exist whenever a paint can happen. The list does not scroll by
 * itself: a wheel turn goes to the ScriptView, and a new position is set through syncRow.
 */
#include "sequencer/window/ScriptList.h"

#include "model/manager/ProductionManager.h"
#include "model/scripts/ScriptGroup.h"
#include "model/tree/Scene.h"
#include "platform/gdi/Dc.h"
#include "platform/win32/SysColors.h"
#include "platform/window/Icons.h"
#include "sequencer/core/TimelineScale.h"
#include "sequencer/window/ScriptView.h"
#include "sequencer/window/SequencerWindow.h"
#include "stage/icons/ActorIcon.h"

#include <cstring>
#include <string>

namespace {

constexpr int listWidth = 150;
constexpr int previewLeft = 62;
constexpr int previewRight = 148;
constexpr int noTargetIcon = 1004;
constexpr std::size_t longestName = 299;

} // namespace

DEFINE_RESPONSE_TABLE1(ScriptList, TWindow)
EV_MESSAGE(WM_MOUSEWHEEL, EvMouseWheel),
END_RESPONSE_TABLE;

ScriptList::ScriptList(TWindow* parent)
    : TWindow(parent)
{
}

void ScriptList::addRow(ScriptGroup* group)
{
    rows_.push_back(group);
    // Rows can be filled in before the window is created; without a handle there is nothing to
    // repaint yet. The same test guards clearRows and syncRow.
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
    // Windows takes a system colour as a class brush when it is given as the colour's index plus
    // one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(std::uintptr_t(COLOR_BTNFACE + 1));
}

TResult ScriptList::EvMouseWheel(WPARAM wParam, LPARAM lParam)
{
    auto* sequencer = dynamic_cast<SequencerWindow*>(Parent);
    ScriptView* view = sequencer ? sequencer->getScriptView() : nullptr;
    // Passed on with its parameters untouched, so the view adds up wheel movement from the list
    // and from itself in one place.
    if (view && view->GetHandle())
        view->SendMessage(WM_MOUSEWHEEL, wParam, lParam);
    return 0;
}

// Falls back step by step: no target gives just the icon; otherwise the stage's background is
// filled when there is a stage, and over it comes the actor's preview, or the scene's when the
// target is a scene. A target with neither leaves the plain background.
void ScriptList::drawPreview(TDC& dc, ScriptGroup* group, int top)
{
    const RECT preview{previewLeft, top + 1, previewRight, top + TimelineScale::RowHeight - 2};
    DesignElement* target = group->getTarget();
    if (!target) {
        if (HICON icon = LoadIcon(programInstance(), noTargetIcon))
            DrawIcon(dc, previewLeft, top + 1, icon);
        return;
    }
    ProductionManager* manager = ProductionManager::instance();
    if (Scene* scene = manager ? manager->getStage() : nullptr) {
        HBRUSH brush = CreateSolidBrush(scene->getBackgroundColour());
        dc.FillRect(preview, brush);
        DeleteObject(brush);
    }
    if (ActorIcon* icon = findActorIcon(target))
        icon->drawPreview(dc, preview);
    else if (auto* scene = dynamic_cast<Scene*>(target))
        drawActorIconPreview(scene, dc, preview);
}

void ScriptList::Paint(HDC hdc, bool, TRect&)
{
    TDC dc(hdc);
    LOGFONT face;
    face.lfHeight = -9;
    face.lfWeight = FW_NORMAL;
    std::strncpy(face.lfFaceName, "Verdana", sizeof face.lfFaceName - 1);
    HFONT font = CreateFontIndirect(&face);
    HBRUSH faceBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    HGDIOBJ oldFont = dc.SelectObject(font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(GetSysColor(COLOR_MENUTEXT));
    // The 3 pixels push the rows down: unscrolled, row 0 starts at y = 0 - (0 - 3) = 3. At
    // position 40 the offset is 37, and row 2 starts at 40 - 37 = 3.
    const int yOffset = position_ - 3;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const int top = TimelineScale::RowHeight * int(i) - yOffset;
        RECT row{0, top, listWidth, top + TimelineScale::RowHeight};
        dc.FillRect(row, faceBrush);
        RECT edge{0, top - 1, listWidth, top + 1};
        dc.DrawEdge(edge, EDGE_ETCHED, BF_TOP);
        std::string name;
        rows_[i]->name(name);
        // Cuts by bytes, not by characters, before the name's length is handed to DrawText.
        if (name.size() > longestName)
            name.resize(longestName);
        RECT text{2, top + 2, row.right, row.bottom};
        dc.DrawText(name.c_str(), int(name.size()), text, DT_LEFT | DT_SINGLELINE);
        drawPreview(dc, rows_[i], top);
    }
    // The font is deselected before it is deleted; the brush was only passed to FillRect and needs
    // no such step.
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldFont);
    DeleteObject(faceBrush);
    DeleteObject(font);
}
