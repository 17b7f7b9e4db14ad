/*
 * Lays out, paints and hit-tests one list row. Two coordinate systems meet here: the row's bounds
 * are in list coordinates, while its two child buttons are placed relative to the row's corner, so
 * onMouseUp converts the point before it asks them. draw lets the base class paint first, then
 * adds icon, highlight and name, taking the name's place from textRect. The model is reached
 * through element(), which checks the observed subject, because the raw pointer stays set after
 * the element is gone.
 */
#include "stage/manager/DesignElementStateIcon.h"

#include "model/tree/DesignElement.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/Icons.h"
#include "platform/window/WindowApi.h"
#include "slate/core/WindowServices.h"
#include "stage/manager/DesignElementToggleButton.h"
#include "stage/manager/DesignManagerSlateCore.h"

namespace {

// Has no IconDragsOut, so a row that keeps these capabilities cannot start a drag; subclasses that
// need dragging return their own set.
constexpr UINT plainRow = IconGroupHitBetweenChildren | IconClicks | IconDoubleClicks | IconHasMenu | IconSelectable;
constexpr int indentPerDepth = 15;
constexpr int rowIconSide = 20;
constexpr COLORREF highlight = RGB(10, 36, 106);

} // namespace

DesignElementStateIcon::DesignElementStateIcon(KrSlateCore* core, IDesignElement* element, int depth, int top,
                                               int width)
    : IconGroupObserver(core, element ? element->element() : nullptr,
                        RECT{0, top, width, top + DesignManagerSlateCore::rowHeight}, nullptr)
    , depth_(depth)
    , element_(element)
{
    // Bounds are relative to the row. With width 300 this button spans 252 to 274 and the lock
    // button 276 to 298; textRect ends at 250, so a long name stops 2 pixels before the first
    // button.
    visibilityButton_ = new DesignElementToggleButton(core, element, DesignElementToggleButton::Visibility,
                                                      RECT{width - 48, 2, width - 26, 24}, this);
    addChild(visibilityButton_, false, -1);
    lockButton_ = new DesignElementToggleButton(core, element, DesignElementToggleButton::Lock,
                                                RECT{width - 24, 2, width - 2, 24}, this);
    addChild(lockButton_, false, -1);
}

DesignElementStateIcon::~DesignElementStateIcon() = default;

IDesignElement* DesignElementStateIcon::element() const
{
    // The observed subject is the element while it lives.
    return const_cast<DesignElementStateIcon*>(this)->getSubject() ? element_ : nullptr;
}

DesignManagerSlateCore* DesignElementStateIcon::listCore() const
{
    return dynamic_cast<DesignManagerSlateCore*>(getSlateCore());
}

int DesignElementStateIcon::onMouseUp(TDC& dc, const POINT& point, UINT keys)
{
    // A release at y 60 in a row whose top is 52 becomes y 8, the system the buttons' bounds use.
    // The list hits only the whole row, so this is where a button receives its release.
    const POINT inside{point.x - bounds_.left, point.y - bounds_.top};
    for (DesignElementToggleButton* button : {visibilityButton_, lockButton_})
        if (button->hitTest(inside) == button)
            return button->onMouseUp(dc, inside, keys);
    return Icon::onMouseUp(dc, point, keys);
}

RECT DesignElementStateIcon::textRect() const
{
    // At depth 2 in a 300 wide row at the left edge, x is 30: the name's box runs from 52 to 250
    // with an icon and from 32 without one.
    const int x = bounds_.left + indentPerDepth * depth_;
    return RECT{iconId_ != -1 ? x + 22 : x + 2, bounds_.top + 2, bounds_.right - 50, bounds_.top + 24};
}

void DesignElementStateIcon::draw(TDC& dc, const RECT* update, int flag)
{
    IconGroupObserver::draw(dc, update, flag);
    const int x = bounds_.left + indentPerDepth * depth_;
    if (iconId_ != -1)
        if (HICON icon = loadListIcon(getSlateCore(), iconId_))
            DrawIconEx(dc, x, bounds_.top + 2, icon, rowIconSide, rowIconSide);
    // Background mode, font and colour are saved and put back at the end, since the same device
    // context goes on to the next row.
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    HGDIOBJ oldFont = dc.SelectStockObject(ANSI_VAR_FONT);
    RECT text = textRect();
    COLORREF oldColour;
    if (isSelected()) {
        oldColour = dc.SetTextColor(RGB(255, 255, 255));
        HBRUSH fill = CreateSolidBrush(highlight);
        dc.FillRect(text, fill);
        DeleteObject(fill);
    } else {
        oldColour = dc.SetTextColor(RGB(0, 0, 0));
    }
    // Moved only after the fill, so the highlight reaches 2 pixels further left than the letters.
    text.left += 2;
    if (IDesignElement* shown = element()) {
        const std::string name = shown->getName();
        // DT_NOPREFIX keeps an ampersand in a name as a character instead of an underline mark.
        dc.DrawText(name.c_str(), -1, text, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    dc.SelectObject(oldFont);
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
}

UINT DesignElementStateIcon::getCapabilities() { return plainRow; }

void DesignElementStateIcon::rebuildPane()
{
    // The rebuild clears every row, this one included, so callers must not touch the row's members
    // afterwards. Under another kind of core nothing happens.
    if (DesignManagerSlateCore* core = listCore())
        core->rebuild();
}

HICON loadListIcon(KrSlateCore* core, int resourceId)
{
    WindowServices* services = core ? core->services() : nullptr;
    const HWND window = services ? services->getHandle() : nullptr;
    if (!window)
        return nullptr;
    // The module is the one that registered the window's class. LoadIcon returns a shared icon, so
    // callers draw it without destroying it.
    return LoadIcon(reinterpret_cast<HINSTANCE>(GetClassLongPtr(window, GCL_HMODULE)), WORD(resourceId));
}
