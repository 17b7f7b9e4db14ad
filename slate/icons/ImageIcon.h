#pragma once
// Small push buttons on a slate: an icon in an optional one-pixel 3-D frame that is hit
// and clicked but never selected, moved or resized, and reacts to a click by onPress.
// ResourceImageIcon shows an icon resource of the program inside the frame. Both keep
// Icon's class id and stream form.

#include "slate/icons/Icon.h"

#include <cstdint>

// Frame styles: none, or those of draw3dFrame (any other value: black).
enum : std::int32_t { ImageFrameNone = 0, ImageFrameSunken = FrameSunken, ImageFrameRaised = FrameRaised };

class ImageIcon : public Icon {
public:
    ImageIcon(KrSlateCore* core, const RECT& bounds, IconGroup* owner, std::int32_t frameStyle);

    void drawSelection(TDC& dc) override;
    // onPress, then 0.
    int onMouseUp(TDC& dc, const POINT& point, UINT keys) override;
    // The frame, unless the style is none.
    void draw(TDC& dc, const RECT* update, int flag) override;
    // Clicks only.
    UINT getCapabilities() override;
    virtual void onPress();

    std::int32_t frameStyle() const { return frameStyle_; }

protected:
    std::int32_t frameStyle_;
};

class ResourceImageIcon : public ImageIcon {
public:
    // A negative resource id shows no image.
    ResourceImageIcon(KrSlateCore* core, const RECT& bounds, std::int32_t resourceId, IconGroup* owner,
                      std::int32_t frameStyle);

    // Stores the id and answers it.
    virtual int setResourceId(int resourceId);
    // The frame, then the icon at the top-left corner (one pixel in inside a frame).
    void draw(TDC& dc, const RECT* update, int flag) override;

    std::int32_t resourceId() const { return resourceId_; }

private:
    std::int32_t resourceId_;
};
