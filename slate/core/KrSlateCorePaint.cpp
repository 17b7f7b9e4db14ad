// The core's painting and its context menu.

#include "slate/core/KrSlateCore.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/win32/Menu.h"
#include "slate/core/SpaceTranslator.h"
#include "slate/core/WindowServices.h"
#include "slate/icons/IconGroup.h"
#include "slate/menus/KrMenu.h"

#include <algorithm>
#include <vector>

namespace {

constexpr SIZE unpagedExtent{2600, 2023};
constexpr COLORREF surroundColour = RGB(100, 100, 100);
constexpr COLORREF gridDotColour = 0x02808080; // palette-relative grey

RECT grown(const RECT& r, LONG by)
{
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// Strict comparisons: rectangles that share only an edge do not meet (0..10 and 10..20 give 10 <
// 10), and an empty one meets nothing, so drawIcons tests for empty bounds separately.
bool meets(const RECT& a, const RECT& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

void fillWith(TDC& dc, const RECT& r, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    dc.FillRect(r, brush);
    DeleteObject(brush);
}

} // namespace

// Paints from back to front, because each layer covers the one before: background, page border,
// grid, icons, selection marks, rubber band. Moving a step earlier would let a later one hide it.
void KrSlateCore::paintContents(TDC& dc, bool erase, const RECT& clip)
{
    drawPageBackground(dc, erase, clip);
    if (pageMode_)
        drawPageBorder(dc);
    if (gridSize_.cx != 0) {
        const SIZE extent = pageMode_ ? SIZE{pageRect_.right - pageRect_.left, pageRect_.bottom - pageRect_.top} : unpagedExtent;
        drawGrid(dc, clip, extent);
    }
    if (!icons_.empty()) {
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        drawIcons(dc, erase, clip);
        dc.SetBkMode(oldMode);
    }
    if (selectionShown_) {
        const std::vector<Icon*> selected = selection_.selected();
        for (Icon* icon : selected) {
            SpaceTranslator toParent(dc, icon->getOwner(), true);
            icon->drawSelection(dc);
        }
    }
    if (bandByRepaint_ && mouseState_ == MouseDragging && (dragMode_ == DragShiftBand || dragMode_ == DragBand)) {
        HGDIOBJ oldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
        HGDIOBJ oldPen = dc.SelectStockObject(WHITE_PEN);
        dc.Rectangle(bandRect_);
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldPen);
    }
}

void KrSlateCore::drawPageBackground(TDC& dc, bool, const RECT& clip)
{
    if (pageMode_) {
        fillWith(dc, clip, surroundColour);
        // Only the page's part in the clip: icons outside it are not drawn again.
        const RECT page{std::max(pageRect_.left, clip.left), std::max(pageRect_.top, clip.top), std::min(pageRect_.right, clip.right),
                        std::min(pageRect_.bottom, clip.bottom)};
        // When the clip misses the page the intersection turns inside out: a page 0..100 and a
        // clip 150..200 give left 150 and right 100, and nothing is filled.
        if (page.left < page.right && page.top < page.bottom)
            fillWith(dc, page, backgroundColour_);
    } else {
        fillWith(dc, clip, backgroundColour_);
    }
}

void KrSlateCore::drawPageBorder(TDC& dc)
{
    // The frames lie outside the page. At one pixel per unit the two-pixel sunken edge takes rings
    // 1 and 2, the grey frames rings 3 and 4, and the two-pixel raised edge rings 5 and 6, so none
    // overwrites another.
    RECT sunken = grown(pageRect_, 2);
    dc.DrawEdge(sunken, EDGE_SUNKEN, BF_RECT);
    auto lightGrey = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    dc.FrameRect(grown(pageRect_, 3), lightGrey);
    dc.FrameRect(grown(pageRect_, 4), lightGrey);
    RECT raised = grown(pageRect_, 6);
    dc.DrawEdge(raised, EDGE_RAISED, BF_RECT);
}

void KrSlateCore::drawGrid(TDC& dc, const RECT&, const SIZE& extent)
{
    if (!gridVisible_ || gridSize_.cx <= 0 || gridSize_.cy <= 0)
        return;
    // Dots one unit apart would merge into a solid area, so a spacing of 1 becomes 2.
    const LONG gx = gridSize_.cx == 1 ? 2 : gridSize_.cx;
    const LONG gy = gridSize_.cy == 1 ? 2 : gridSize_.cy;
    // Rounds down to a whole number of steps, and the strict loop bound then leaves out that last
    // multiple. With a spacing of 8 on the unpaged extent, columns run 8..2592 and rows 8..2008.
    const LONG xEnd = extent.cx - extent.cx % gx;
    const LONG yEnd = extent.cy - extent.cy % gy;
    for (LONG y = gy; y < yEnd; y += gy)
        for (LONG x = gx; x < xEnd; x += gx)
            dc.SetPixel(x, y, gridDotColour);
}

void KrSlateCore::drawIconContents(Gdiplus::Graphics& graphics, int flag, int value)
{
    for (Icon* icon : icons_)
        if (icon->isVisible() && contentsMeetClip(graphics, *icon))
            icon->drawContents(graphics, flag, value);
}

void KrSlateCore::setContentsClip(const RECT* device)
{
    contentsClipped_ = device != nullptr;
    contentsClip_ = device ? *device : RECT{};
}

bool KrSlateCore::contentsMeetClip(Gdiplus::Graphics& graphics, Icon& icon) const
{
    RECT cover;
    // Without a clip or a known cover the icon counts as visible: a needless draw costs time, a
    // wrong skip would leave a hole.
    if (!contentsClipped_ || !icon.getContentsCover(cover))
        return true;
    if (cover.right <= cover.left || cover.bottom <= cover.top)
        return false;
    // All four corners are needed, because the transform may rotate. Turned by 45 degrees, (0,0)
    // and (10,10) both land on x = 0, while the other two reach about 7 to either side.
    Gdiplus::PointF corners[4] = {{Gdiplus::REAL(cover.left), Gdiplus::REAL(cover.top)},
                                  {Gdiplus::REAL(cover.right), Gdiplus::REAL(cover.top)},
                                  {Gdiplus::REAL(cover.left), Gdiplus::REAL(cover.bottom)},
                                  {Gdiplus::REAL(cover.right), Gdiplus::REAL(cover.bottom)}};
    graphics.effectiveTransform().TransformPoints(corners, 4);
    Gdiplus::REAL left = corners[0].X, right = left, top = corners[0].Y, bottom = top;
    for (const Gdiplus::PointF& p : corners) {
        left = std::min(left, p.X);
        right = std::max(right, p.X);
        top = std::min(top, p.Y);
        bottom = std::max(bottom, p.Y);
    }
    // Anti-aliasing reaches a pixel beyond the geometry; a further one for rounding.
    constexpr Gdiplus::REAL margin = 2;
    // With a clip starting at 100, contents ending at 98.5 are drawn (100.5 > 100) and those
    // ending at 98 are not.
    return left - margin < Gdiplus::REAL(contentsClip_.right) && right + margin > Gdiplus::REAL(contentsClip_.left)
        && top - margin < Gdiplus::REAL(contentsClip_.bottom) && bottom + margin > Gdiplus::REAL(contentsClip_.top);
}

void KrSlateCore::drawIcons(TDC& dc, bool, const RECT& clip)
{
    const bool scrolled = services_ && services_->hasScroller();
    for (Icon* icon : icons_) {
        if (!icon->isVisible())
            continue;
        RECT b;
        icon->getBounds(b);
        const bool empty = b.right <= b.left || b.bottom <= b.top;
        // The bounds decide only when there is no scroller and they enclose something; otherwise a
        // visible icon is drawn regardless, with the clip handed on.
        if (scrolled || empty || meets(b, clip))
            icon->draw(dc, &clip, 0);
    }
}

void KrSlateCore::drawFocusRect(TDC& dc, const RECT& rect, int count)
{
    RECT device = rect;
    dc.LPtoDP(device);
    // Must be read before the mapping changes. The window origin maps to the viewport origin, so
    // with both set below, MM_TEXT leaves device coordinates unchanged: with an origin of 30, x =
    // 100 lands on 100 - 30 + 30.
    POINT windowOrigin = dc.GetWindowOrg();
    dc.LPtoDP(&windowOrigin);
    const POINT viewportOrigin = dc.GetViewportOrg();
    dc.SaveDC();
    dc.SetMapMode(MM_TEXT);
    dc.SetViewportOrg(viewportOrigin);
    dc.SetWindowOrg(windowOrigin);
    // Each pass draws one unit further out, so count is the thickness. DrawFocusRect inverts
    // pixels, so a second identical call takes the rectangle off again.
    for (int i = 0; i < count; ++i)
        dc.DrawFocusRect(grown(device, i));
    dc.RestoreDC(-1);
    // Drawn outside painting: it reaches the screen now, as the mouse moves.
    if (services_)
        services_->showDrawing();
}

void KrSlateCore::createMenu()
{
    menu_ = std::make_unique<KrMenu>(nullptr, nullptr, -1);
    menuTargetGone_ = false;
}

void KrSlateCore::showContextMenu(TDC& dc, const POINT& point, bool rightButton)
{
    if (!services_ || !menu_)
        return;
    POINT device = point;
    dc.LPtoDP(&device);
    const POINT screen = services_->clientToScreen(device);
    // Without TPM_RETURNCMD the choice reaches the window as a WM_COMMAND message, and the return
    // value is not the chosen command.
    TrackPopupMenu(menu_->getHandle(), rightButton ? UINT(TPM_RIGHTBUTTON) : 0u, screen.x, screen.y, 0, services_->getHandle(), nullptr);
}

void KrSlateCore::menuCommand(int command)
{
    if (!menu_)
        return;
    menu_->contextManager()->setLastId(command);
    selectionShown_ = false;
    refresh();
    // Tested before menuTarget_, since a null target stands for a menu of the slate itself and
    // would be dispatched there.
    if (menuTargetGone_) {
        // The icon whose menu it was went away: its command has nothing to act on.
    } else if (Icon* target = menuTarget_) {
        // Taken before the command runs, which may move or delete the icon. Bounds are relative to
        // the owner: left 10 in a group at 200 becomes 210.
        RECT former;
        target->getBounds(former);
        if (IconGroup* parent = target->getOwner()) {
            POINT origin;
            parent->getAbsoluteOrigin(origin);
            former = {former.left + origin.x, former.top + origin.y, former.right + origin.x, former.bottom + origin.y};
        }
        const int result = target->onMenuCommand(this, menu_.get());
        if (result == IconDeletedItself)
            menuTarget_ = nullptr;
        else if (result == IconChanged)
            invalidateRect(former, true);
    } else {
        dispatchMenuCommand(menu_.get(), pressPoint_.x, pressPoint_.y);
    }
    selectionShown_ = true;
    refresh();
}

void KrSlateCore::dispatchMenuCommand(KrMenu* menu, int x, int y)
{
    if (menu)
        handleMenuCommand(menu->contextManager()->getLastId(), x, y);
}

void KrSlateCore::handleMenuCommand(int, int, int) {}
