/*
 * Stacks rows from the top and repaints them cheaply. rebuild drives everything: it clears the
 * list, resets the running top, lets the subclass's buildPanes add rows through addStateIcon, and
 * takes the final top as the content height that getExtent reports. A width change goes through
 * the same path, because rows receive their width when constructed.
 */
#include "stage/manager/DesignManagerSlateCore.h"

#include "model/tree/DesignElement.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Gdi.h"
#include "platform/win32/SysColors.h"
#include "slate/core/WindowServices.h"
#include "stage/manager/DesignElementStateIcon.h"

#include <utility>

DesignManagerSlateCore::DesignManagerSlateCore()
{
    backgroundColour_ = GetSysColor(COLOR_BTNFACE);
    scrollable_ = true;
    doubleBuffered_ = true;
    unbounded_ = false;
    pageMode_ = false;
    gridSize_ = {0, 0};
}

DesignManagerSlateCore::~DesignManagerSlateCore() = default;

void DesignManagerSlateCore::windowResized(UINT sizeType, const SIZE& size)
{
    // A minimised or zero-width window keeps the old rows and width; the base class still hears of
    // the size.
    constexpr UINT minimised = 1;
    if (sizeType != minimised && size.cx > 0) {
        rowWidth_ = size.cx;
        rebuild();
    }
    KrSlateCore::windowResized(sizeType, size);
}

void DesignManagerSlateCore::getExtent(SIZE& size) { size = {rowWidth_, contentHeight_}; }

void DesignManagerSlateCore::drawIcons(TDC& dc, bool erase, const RECT& clip)
{
    RECT area;
    // Without a readable clip box the base class draws instead.
    if (GetClipBox(dc, &area) == ERROR) {
        KrSlateCore::drawIcons(dc, erase, clip);
        return;
    }
    for (Icon* icon : icons_) {
        RECT b;
        icon->getBounds(b);
        // For a clip from 100 to 150 the rows at 78, 104 and 130 are drawn; the one at 52 ends at
        // 78 and is skipped, as is the one at 156.
        if (b.bottom + 1 >= area.top && b.top <= area.bottom && icon->isVisible())
            icon->draw(dc, nullptr, 0);
    }
}

void DesignManagerSlateCore::rebuild()
{
    holdSelection();
    // The rows are made without the window, so that they cost no paint each; the list
    // repaints once.
    WindowServices* window = std::exchange(services_, nullptr);
    clearAll();
    nextRowTop_ = 0;
    buildPanes();
    // Three rows give 78. Set before the scroll range is fitted, so getExtent already answers with
    // the new height.
    contentHeight_ = nextRowTop_;
    services_ = window;
    if (services_) {
        services_->fitScrollRange();
        services_->invalidateAll();
    }
    releaseSelection();
}

void DesignManagerSlateCore::addStateIcon(IDesignElement* element, int depth)
{
    addIcon(new DesignElementStateIcon(this, element, depth, nextRowTop_, rowWidth_), false);
    nextRowTop_ += rowHeight;
}

// A counter and not a flag, so a rebuild inside a caller's own hold does not end that hold. Each
// call needs one releaseSelection.
void DesignManagerSlateCore::holdSelection() { ++selectionHold_; }
void DesignManagerSlateCore::releaseSelection() { --selectionHold_; }
