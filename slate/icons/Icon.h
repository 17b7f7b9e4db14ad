#pragma once
// The base of every item a slate shows: a rectangle in its owner's coordinates with
// three flags (visible, active, selected), a link to its slate core and to the group
// that holds it, and a capability mask that tells the core what the user may do with it.
// The base supplies hit testing, the eight resize handles, selection drawing, moving,
// resizing and snapping, the drag frame, cursors, the menu and command hooks,
// repainting, a text dump and persistence; subclasses draw and override the hooks.

#include "framework/streams/Pobject.h"
#include "platform/win32/Menu.h"
#include "platform/win32/Types.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class IconGroup;
class KrMenu;
class KrSlateCore;
class Subject;
class TDC;
namespace Gdiplus {
class Graphics;
}

// Capability bits.
enum : UINT {
    IconHasHandles = 0x0001,
    IconCornerHandlesOnly = 0x0002,
    IconSelectable = 0x0008,
    IconHasMenu = 0x0020,
    IconHandlesOutside = 0x0040,
    IconDragsOut = 0x0080,
    IconMovesHorizontally = 0x0100,
    IconMovesVertically = 0x0200,
    IconDoubleClicks = 0x0400,
    IconClicks = 0x0800,
    IconHandlesWhenUnselected = 0x1000,
    IconGroupHitBetweenChildren = 0x2000,
};

// Answers of onCommand.
enum : int {
    IconDeletedItself = -1,
    IconChanged = 1,
    IconUnchanged = 2,
};

// Feedback flags of drawDragFeedback.
enum : int {
    FeedbackEraseOld = 1,
    FeedbackDrawNew = 2,
    FeedbackApply = 4,
};

class Icon : public Pobject {
public:
    Icon(KrSlateCore* core, const RECT& bounds, IconGroup* owner);
    explicit Icon(ObjInputStream& in);
    Icon(const Icon&) = delete;
    Icon& operator=(const Icon&) = delete;

    ClassId classId() const override { return ClassIds::Icon; }
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    // Leaves the selection and every link, and is forgotten by its core.
    ~Icon() override;

    // Appends the icon's items to the popup menu; answers 0 for no menu.
    virtual int buildContextMenu(HMENU menu);
    // Selects the context "_default", then buildContextMenu with the menu's handle.
    virtual int prepareContextMenu(KrMenu* menu);
    // Moves the edges the handle grabs by (dx, dy); corners keep the aspect ratio.
    virtual void reshapeByHandle(RECT& rect, int handle, int dx, int dy);
    virtual void getOrigin(POINT& origin);
    virtual void getCentreOffset(POINT& offset);
    virtual void getSize(SIZE& size);
    virtual void aboutToBeDeleted();
    virtual int onDoubleClick(KrSlateCore* core);
    virtual void detached();
    virtual int doubleClickAction(KrSlateCore* core);
    virtual int getEffectiveOpacity();
    virtual int getOpacity();
    virtual void getBounds(RECT& rect);
    virtual std::string getTypeName();
    // Tenths of a degree.
    virtual std::int16_t getRotation();
    virtual void getDescription(std::string& out);
    virtual int getSortKey();
    virtual void sortChildren();
    // The rectangle the selection frame and handles are placed around.
    virtual void getFrameRect(RECT& rect);
    virtual int onCommand(KrSlateCore* core, int command);
    virtual int onMenuCommand(KrSlateCore* core, KrMenu* menu);
    virtual void contextMenuPrepared();
    virtual int getLinkCount();
    virtual Subject* getSubject();
    virtual void afterPaste();
    virtual void drawSelection(TDC& dc);
    // This icon (or one of its children) at the point in the owner's coordinates.
    virtual Icon* hitTest(const POINT& point);
    // The handle (1 to 8) under the point, 0 for none.
    virtual int hitHandle(TDC& dc, POINT point);
    virtual bool isVisible();
    virtual bool isActive();
    // Selects the icon and answers what a drag does: 2 drag out, 1 move, 8 click only, 0.
    virtual int onClick(TDC& dc, const POINT& point, UINT keys);
    virtual int onMouseUp(TDC& dc, const POINT& point, UINT keys);
    virtual void link(Icon* other);
    virtual int drawDragFeedback(TDC& dc, const POINT& point, UINT keys, int oldDx, int oldDy, int newDx, int newDy, int flags);
    virtual void onMouseMove(const POINT& point);
    virtual void constrainMove(int& dx, int& dy);
    virtual std::string getClassName();
    virtual bool isSame(Icon* other);
    // -1 when this icon lies left of (or, at equal left edges, above) the other, else 0.
    virtual int isBefore(Icon* other);
    // The plain drawing pass.
    virtual void draw(TDC& dc, const RECT* update, int flag);
    // The anti-aliased drawing pass.
    virtual void drawContents(Gdiplus::Graphics& graphics, int flag, int value);
    // All that drawContents may touch, in the space it draws in (before the icon's own
    // rotation); false when not known, and the icon is then always drawn.
    virtual bool getContentsCover(RECT& cover);
    virtual void redraw();
    virtual void extendInvalidRect(RECT& rect);
    virtual int onRightClick(TDC& dc, const POINT& point, UINT keys);
    virtual void moveTo(TDC& dc, int x, int y, bool notify, bool ignored);
    virtual void moveBy(TDC& dc, int dx, int dy, bool notify, bool snap);
    // A move the user made, by a drag's end or an arrow key: the one path that turns an
    // offset into a change of what the icon shows (here moveBy, notified and snapped).
    virtual void applyMove(TDC& dc, int dx, int dy);
    // After a notified move (handle, dx, dy) or resize (0, width, height).
    virtual void geometryChanged(int handle, int a, int b);
    // Only the icon manager calls it; answers the previous value.
    virtual bool setSelected(bool selected);
    virtual Icon* selectIfInside(const RECT& rect);
    virtual void selectOnly(bool selected);
    virtual UINT getCapabilities();
    virtual void setCursorForHandle(const POINT& point);
    virtual void setSlateCore(KrSlateCore* core);
    virtual IconGroup* getOwner();
    // Also takes the group's slate core.
    virtual void setOwner(IconGroup* owner);
    virtual void resize(int width, int height, bool notify);
    virtual void placeAt(int x, int y, bool notify);
    virtual void setVisible(bool visible);
    virtual void setActive(bool active);
    // Whether the selection may take the icon besides its capability (true at first; not
    // stored). A group passes it on to its children when they may be selected alone.
    virtual void setSelectable(bool selectable);
    // Shown and the selectable flag.
    virtual bool isSelectable();
    virtual std::uint16_t setDrawEnabled(std::uint16_t enabled);
    virtual void unlink(Icon* other);
    // Drops the link list without telling the other icons.
    virtual void forgetLinks();
    virtual void dump(std::ostream& out, int level);
    virtual void indentString(std::string& out, int level);
    virtual void getHandleRects(TDC& dc, RECT rects[8]);

    bool isSelected() const { return selected_; }
    KrSlateCore* getSlateCore() const { return slateCore_; }
    std::uint16_t drawEnabled() const { return drawEnabled_; }
    // The icons linked to this one.
    const std::vector<Icon*>& links() const;

protected:
    RECT bounds_;

private:
    std::unique_ptr<std::vector<Icon*>> links_; // not owned
    std::uint16_t streamWord_ = 0;
    KrSlateCore* slateCore_ = nullptr;
    std::uint16_t drawEnabled_ = 1;
    bool visible_ = true;
    bool active_ = true;
    bool selected_ = false;
    bool selectable_ = true;
    IconGroup* owner_ = nullptr;
};

// Whether a's sort key is below b's: the order in which groups and cores sort icons.
bool compareSortKeys(Icon* a, Icon* b);

// Frame styles of draw3dFrame.
enum : int {
    FrameSunken = 1,
    FrameRaised = 2,
    FrameBlack = 0,
};

// A one-pixel raised, sunken or black frame just inside the rectangle.
void draw3dFrame(TDC& dc, const RECT& rect, int style);

// The size of one handle in the context's logical units: LOGPIXELSX / 12 by
// LOGPIXELSY / 12 device pixels.
SIZE handleSize(TDC& dc);
