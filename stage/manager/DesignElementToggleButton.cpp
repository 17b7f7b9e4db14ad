/*
 * Keeps a button's image in step with one flag of its element. The image number doubles as the
 * state: updateImage derives it from the flag, and draw paints nothing when it is negative. A
 * press writes to the element, and later announcements come back through update, so the flag
 * itself is never stored here.
 */
#include "stage/manager/DesignElementToggleButton.h"

#include "framework/observers/UpdateData.h"
#include "model/tree/DesignElement.h"
#include "stage/manager/DesignElementStateIcon.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Icons.h"
#include "platform/window/WindowApi.h"
#include "slate/core/KrSlateCore.h"
#include "slate/core/WindowServices.h"

DesignElementToggleButton::DesignElementToggleButton(KrSlateCore* core, IDesignElement* element, std::uint8_t kind,
                                                     const RECT& bounds, IconGroup* row)
    : ResourceImageIcon(core, bounds, -1, row, ImageFrameNone)
    , kind_(kind)
    , element_(element)
{
    subject_.set(element ? element->element() : nullptr);
    updateImage();
}

DesignElementToggleButton::~DesignElementToggleButton() { subject_.set(nullptr); }

void DesignElementToggleButton::update(UpdateData* data)
{
    // Both the link and the raw pointer are dropped; from then on a press does nothing and
    // updateImage yields no image.
    if (data->kind() == UpdateData::Gone) {
        subject_.set(nullptr);
        element_ = nullptr;
        return;
    }
    updateImage();
    redraw();
}

void DesignElementToggleButton::onPress()
{
    if (!element_)
        return;
    if (kind_ == Visibility)
        element_->setShown(!element_->isShown());
    else
        element_->setLocked(!element_->isLocked());
    // Refreshed at once, so the number is right even before an announcement of the change arrives.
    updateImage();
}

void DesignElementToggleButton::draw(TDC& dc, const RECT*, int)
{
    if (resourceId() < 0)
        return;
    // Null when the core has no window; the button is then left unpainted.
    if (HICON icon = loadListIcon(getSlateCore(), resourceId()))
        DrawIconEx(dc, bounds_.left, bounds_.top, icon, bounds_.right - bounds_.left, bounds_.bottom - bounds_.top);
}

void DesignElementToggleButton::updateImage()
{
    // Without an element the image is -1, the same as for a cleared flag.
    if (!element_)
        setResourceId(-1);
    else if (kind_ == Visibility)
        setResourceId(element_->isShown() ? 30000 : -1);
    else
        setResourceId(element_->isLocked() ? 30001 : -1);
}
