/*
 * Draws an icon as an optional 3-D frame and turns a mouse-up into a call to the overridable
 * onPress, which does nothing here, so a subclass gives a button its action. The resource variant
 * draws the frame through the base class first and then the icon on top, loading it by id at each
 * draw. A changed id therefore shows at the next draw; storing it does not redraw.
 */
#include "slate/icons/ImageIcon.h"

#include "platform/gdi/Dc.h"
#include "platform/window/Icons.h"
#include "platform/window/WindowApi.h"
#include "slate/core/KrSlateCore.h"
#include "slate/core/WindowServices.h"

ImageIcon::ImageIcon(KrSlateCore* core, const RECT& bounds, IconGroup* owner, std::int32_t frameStyle)
    : Icon(core, bounds, owner)
    , frameStyle_(frameStyle)
{
}

void ImageIcon::drawSelection(TDC&) {}

int ImageIcon::onMouseUp(TDC&, const POINT&, UINT)
{
    onPress();
    return 0;
}

void ImageIcon::draw(TDC& dc, const RECT*, int)
{
    if (frameStyle_ != ImageFrameNone)
        draw3dFrame(dc, bounds_, frameStyle_);
}

UINT ImageIcon::getCapabilities() { return IconClicks; }

void ImageIcon::onPress() {}

ResourceImageIcon::ResourceImageIcon(KrSlateCore* core, const RECT& bounds, std::int32_t resourceId, IconGroup* owner,
                                     std::int32_t frameStyle)
    : ImageIcon(core, bounds, owner, frameStyle)
    , resourceId_(resourceId)
{
}

int ResourceImageIcon::setResourceId(int resourceId)
{
    resourceId_ = resourceId;
    return resourceId_;
}

void ResourceImageIcon::draw(TDC& dc, const RECT* update, int flag)
{
    // The frame comes before the id test, so a button with a negative id still shows its frame.
    ImageIcon::draw(dc, update, flag);
    if (resourceId_ < 0)
        return;
    // The module of the slate window's class holds the resource.
    KrSlateCore* core = getSlateCore();
    // Each link may be null; the module then ends up null as well.
    WindowServices* services = core ? core->services() : nullptr;
    const HWND window = services ? services->getHandle() : nullptr;
    const auto module = reinterpret_cast<HINSTANCE>(window ? GetClassLongPtr(window, GCL_HMODULE) : 0);
    // Shared: never destroyed.
    HICON icon = LoadIcon(module, WORD(resourceId_));
    if (!icon)
        return;
    // With bounds_.left at 10, a framed icon starts at 11 and leaves the frame line uncovered.
    const int inset = frameStyle_ != ImageFrameNone ? 1 : 0;
    DrawIcon(dc, bounds_.left + inset, bounds_.top + inset, icon);
}
