#pragma once
// One row of the scene manager's list: an icon, the element's name and two toggle
// buttons (visibility, lock) for a scene or a layer, indented 15 pixels per nesting
// level. It observes its element: it goes with it and redraws on its changes. The whole
// row is hit, never a button alone; a release over a button is passed to it. Selection
// shows as the row's highlight.

#include "slate/icons/IconObserver.h"

struct HICON__;
class DesignElementToggleButton;
class DesignManagerSlateCore;
class IDesignElement;

class DesignElementStateIcon : public IconGroupObserver {
public:
    // The row at top, as wide as width.
    DesignElementStateIcon(KrSlateCore* core, IDesignElement* element, int depth, int top, int width);
    ~DesignElementStateIcon() override;

    void drawSelection(TDC&) override {}
    Icon* hitTest(const POINT& point) override { return Icon::hitTest(point); }
    int onMouseUp(TDC& dc, const POINT& point, UINT keys) override;
    // The buttons, then the icon and the name (highlighted when selected).
    void draw(TDC& dc, const RECT* update, int flag) override;
    UINT getCapabilities() override;
    // Locking the element is no reason to drop the row from the selection.
    bool ignoresLocking() override { return true; }
    std::string getClassName() override { return "DesignElementStateIcon"; }

    virtual int getDepth() { return depth_; }
    virtual void setIconId(int id) { iconId_ = id; }
    // The list is built again: this row goes too.
    virtual void rebuildPane();

    // The element shown, none once it went away.
    IDesignElement* element() const;
    DesignElementToggleButton* visibilityButton() const { return visibilityButton_; }
    DesignElementToggleButton* lockButton() const { return lockButton_; }
    // The rectangle the name is drawn in (the row's coordinates of its owner).
    RECT textRect() const;

protected:
    DesignManagerSlateCore* listCore() const;

    int iconId_ = -1;
    int depth_;

private:
    IDesignElement* element_;
    DesignElementToggleButton* visibilityButton_ = nullptr; // owned as a child
    DesignElementToggleButton* lockButton_ = nullptr;       // owned as a child
};

// The program's icon resource, from the module of the core's window class; none without
// a window.
HICON__* loadListIcon(KrSlateCore* core, int resourceId);
