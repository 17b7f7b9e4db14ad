#pragma once
// The window-independent model of a canvas (a slate): it owns the icons drawn on it,
// holds the selection, the page, the grid and its snapping, the background colour, the
// context menu and the state of the mouse, and reaches its window only through its
// WindowServices. The stage, the timeline and the scene manager derive from it and
// override its virtual operations.
//
// Points handed to the mouse handlers are device points; the handlers convert them to
// logical ones with the services' device context. Icon coordinates of top-level icons
// are logical; children's are relative to their group.

#include "framework/OwnedPtrVector.h"
#include "framework/streams/Pobject.h"
#include "platform/win32/Menu.h"
#include "platform/win32/Types.h"
#include "slate/core/CursorChoice.h"
#include "slate/core/IconManager.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

class DragData;
class Icon;
class KrMenu;
class SlateObserverRef;
class Subject;
class TCommandEnabler;
class TDC;
class UpdateData;
class WindowServices;
namespace Gdiplus {
class Graphics;
}

// Page edges a point grabs.
enum : std::int32_t {
    PageLeft = 1,
    PageRight = 2,
    PageTop = 4,
    PageBottom = 8,
};

// What a left-button drag does.
enum : std::int32_t {
    DragNone = 0,
    DragMove = 1,
    DragOut = 2,
    DragShiftBand = 3,
    DragBand = 4,
    DragPan = 5,
    DragClick = 8,
    DragPage = 9,
};

// Mouse states.
enum : std::int32_t {
    MouseIdle = 0,
    MousePressed = 1,
    MouseDragging = 2,
};

class KrSlateCore : public Pobject {
public:
    KrSlateCore();
    KrSlateCore(const KrSlateCore&) = delete;
    KrSlateCore& operator=(const KrSlateCore&) = delete;

    ClassId classId() const override { return ClassIds::KrSlateCore; }
    // The top-level icons as a pointer array.
    void write(ObjOutputStream& out) override;
    // Reads nothing: a core that keeps its icons reads them itself.
    Pobject* read(ObjInputStream& in) override;
    // Keeps the modified flag as it was.
    ~KrSlateCore() override;

    virtual void setBackgroundColour(COLORREF colour);
    virtual COLORREF getBackgroundColour();
    virtual bool buildContextMenu(HMENU menu, int x, int y);
    virtual bool buildSlateMenu(KrMenu* menu, int x, int y);
    // Takes the icon; always true.
    virtual bool addIcon(Icon* icon, bool select);
    virtual void removeIcon(Icon* icon);
    // Deselects, unlinks and deletes the icon; "不分离" (and nothing freed) when it is in
    // no list.
    virtual void discardIcon(Icon* icon);
    virtual void refreshPage();
    virtual void clearAll();
    virtual Icon* createShapeIcon(Subject* subject, int flag);
    virtual void coreHook();
    virtual DragData* beginDrag(Pobject* payload);
    virtual void showDragFeedback(DragData* record);
    virtual void getDragSize(DragData* record, SIZE& size);
    virtual void dragCanAccept(DragData* record);
    virtual void dragDrop(DragData* record);
    virtual void endDrag();
    // count XOR focus rectangles, each further one grown by 1 pixel.
    virtual void drawFocusRect(TDC& dc, const RECT& rect, int count);
    virtual void cut();
    virtual void copy();
    virtual void enableIfSelection(TCommandEnabler& enabler);
    virtual void paste();
    virtual void enableIfPastable(TCommandEnabler& enabler);
    virtual void deleteSelection();
    // The delete command's enabler: the same as enableIfSelection.
    virtual void enableIfDeletable(TCommandEnabler& enabler);
    virtual int undo();
    virtual bool canUndo();
    virtual int redo();
    virtual bool canRedo();
    virtual void gridOptions();
    virtual bool isGridOn();
    virtual void alignCentre();
    virtual void alignLeft();
    virtual void alignRight();
    virtual void raiseIcon(Icon* icon);
    virtual void lowerIcon(Icon* icon);
    virtual void bringToFront();
    virtual void sendToBack();
    virtual void selectAll();
    virtual bool hasIcons();
    virtual void setPageSize(int width, int height, bool atOrigin);
    // Takes the subject of a pasted record; the base keeps nothing of it.
    virtual void pasteSubject(std::unique_ptr<Subject> subject);
    virtual void removeSubject(Subject* subject);
    virtual void dumpToFile(const std::string& path);
    virtual void dump(std::ostream& out, int indent);
    virtual void createMenu();
    virtual void showContextMenu(TDC& dc, const POINT& point, bool rightButton);
    virtual void EvLButtonDblClk(UINT flags, POINT& point);
    virtual void EvLButtonDown(UINT flags, POINT& point);
    virtual void EvLButtonUp(UINT flags, POINT& point);
    virtual void EvMouseMove(UINT flags, POINT& point);
    virtual void EvRButtonDown(UINT flags, POINT& point);
    virtual void EvRButtonUp(UINT flags, POINT& point);
    virtual void windowMoved(const POINT& origin);
    virtual bool windowMoving(int side, RECT& rect);
    virtual void windowResized(UINT sizeType, const SIZE& size);
    // Characters (WM_CHAR): Tab selects the next icon.
    virtual void keyPressed(UINT key, UINT repeatCount, UINT flags);
    virtual void mdiActivate(HWND activated, HWND deactivated);
    virtual void clipboardDestroyed();
    virtual void activate(UINT state);
    virtual void setMouseOwner(Icon* icon);
    virtual void releaseMouseOwner();
    virtual void fitView();
    virtual void getPressPoint(POINT& point);
    virtual std::string windowClassName();
    virtual int windowKind();
    virtual bool isSnapOn();
    virtual void getGridSize(SIZE& size);
    virtual void handleMenuCommand(int command, int x, int y);
    virtual void dispatchMenuCommand(KrMenu* menu, int x, int y);
    virtual void getIconsBounds(RECT& rect);
    virtual void getExtent(SIZE& size);
    virtual bool idleAction(long count);
    virtual Icon* iconAt(const POINT& point);
    virtual bool canPanAt(const POINT& point);
    virtual bool isCovered(Icon* icon);
    virtual bool isOnCanvas(const POINT& point);
    virtual void align(int mode);
    // Gives every top-level icon (and everything in groups) this core, then afterPaste.
    virtual void attachIcons();
    // Modes: 1 copy, 0 cut, 3 delete. Answers whether a copy reached the clipboard.
    virtual bool clipboardCopy(int mode);
    virtual void paintContents(TDC& dc, bool erase, const RECT& clip);
    virtual void drawPageBackground(TDC& dc, bool erase, const RECT& clip);
    virtual void drawPageBorder(TDC& dc);
    virtual void drawGrid(TDC& dc, const RECT& clip, const SIZE& extent);
    virtual void drawIconContents(Gdiplus::Graphics& graphics, int flag, int value);
    // The device rectangle the anti-aliased pass paints, while one runs (none: all of it).
    void setContentsClip(const RECT* device);
    // False when the icon, drawn through the graphics' present transform, cannot reach
    // the clip: its cover is known and lies outside.
    bool contentsMeetClip(Gdiplus::Graphics& graphics, Icon& icon) const;
    virtual void drawIcons(TDC& dc, bool erase, const RECT& clip);
    // Deletes the icons the list owns and leaves it empty and owning.
    virtual void resetIconList(OwnedPtrVector<Icon>& list);
    virtual void setSnap(bool on);
    virtual void setGridSize(const SIZE& size);
    virtual void setMinimumPageSize(int width, int height);
    virtual void observeSubject(Subject* subject);
    virtual void setPageOrigin(TDC& dc);
    virtual void setupWindow();
    virtual void updateScrolling();
    // The scroll range and the page origin follow the icons' extent: when it changed since
    // the scrolling was last fitted, the scrolling is fitted again and the whole window
    // painted again. Painting and the input handlers call it first, so that drawing and
    // hit testing use the same origin.
    void followExtent();
    virtual void scrollTo(const POINT& point);
    virtual void setScrollUnits(int x, int y);
    virtual void loadSaveGridSettings(bool save);
    virtual void setTitle(const std::string& text);
    virtual void snapToGrid(POINT& point);
    // Stable: icons with equal keys keep their order.
    virtual void sortIcons();
    virtual void getTitle(std::string& text);
    virtual void setPageRect(RECT& rect, bool atOrigin);
    virtual void selectionChanged();
    // Deletes the core when the subject goes away (kind 1).
    virtual void subjectUpdate(UpdateData* data);
    virtual void repaint();
    virtual int messageBox(const char* text, const char* caption, UINT flags);
    virtual void updateWindow();
    virtual void setCursor(const CursorChoice& cursor);
    virtual void setSystemCursor(UINT id);
    virtual void setCursorForHandle(int handle, Icon* icon);
    virtual bool invalidateArea(const RECT& rect, bool erase);
    virtual bool invalidateRect(const RECT& rect, bool widen);
    virtual bool refresh();
    virtual void setPanMode(int mode);
    virtual int getPanMode();
    virtual void panBy(int dx, int dy);
    virtual void scrollBy(int& dx, int& dy);
    virtual std::int32_t hitPageHandle(const POINT& point);
    // Key-down virtual keys (WM_KEYDOWN): the arrows move the selection.
    virtual void keyDown(UINT virtualKey, UINT repeatCount, UINT flags);

    bool isGridVisible() const { return gridVisible_; }
    void setGridVisible(bool visible) { gridVisible_ = visible; }
    void showSelection(bool shown);
    Icon* firstSelectedIcon() const;
    void menuCommand(int command);

    // The host window hands over a registered drag message it received: records other
    // than the live drag record are ignored. Answers 0.
    LRESULT handleDragMessage(UINT message, LPARAM lParam);
    // An icon that goes away is forgotten wherever the core names it.
    void forgetIcon(Icon* icon);

    WindowServices* services() const { return services_; }
    void setServices(WindowServices* services) { services_ = services; }
    IconManager& selection() { return selection_; }
    OwnedPtrVector<Icon>& icons() { return icons_; }
    const RECT& pageRect() const { return pageRect_; }
    bool isPageMode() const { return pageMode_; }
    // The host window gives the core scroll bars / paints it through an off-screen bitmap.
    bool isScrollable() const { return scrollable_; }
    bool isDoubleBuffered() const { return doubleBuffered_; }
    bool isUnbounded() const { return unbounded_; }
    bool isSelectionShown() const { return selectionShown_; }
    bool selectsHandlesFirst() const { return selectedHandlesFirst_; }
    std::int32_t mouseState() const { return mouseState_; }
    std::int32_t dragMode() const { return dragMode_; }
    Icon* currentIcon() const { return currentIcon_; }
    Icon* menuTarget() const { return menuTarget_; }
    Icon* mouseOwner() const { return mouseOwner_; }
    KrMenu* menu() const { return menu_.get(); }
    DragData* dragData() const { return dragData_.get(); }
    const RECT& bandRect() const { return bandRect_; }
    void setRaiseCoveredOnClick(bool on) { raiseCoveredOnClick_ = on; }
    void setKeepInside(bool on) { keepInside_ = on; }
    void setBandByRepaint(bool on) { bandByRepaint_ = on; }

protected:
    // Restores the modified flag after the members (the selection among them) have gone.
    struct ModifiedRestorer {
        bool armed = false;
        bool saved = false;
        ~ModifiedRestorer();
    };

    // The device context of the services, or none.
    TDC* serviceDC();
    // Converts a device point in place; false without a device context.
    bool toLogical(POINT& point);
    // The point relative to the icon's parent group (its absolute origin subtracted).
    POINT relativeToParent(Icon* icon, const POINT& point);
    void clearSelection() { selection_.clear(nullptr); }
    void eraseBand(TDC& dc);
    void releaseCtrlClick(UINT flags);
    void sendDragNotifications(const POINT& devicePoint);
    void dropDrag();
    void moveSelectionBy(TDC& dc, int dx, int dy);

    ModifiedRestorer restorer_;
    WindowServices* services_ = nullptr;
    IconManager selection_;
    bool scrollable_ = false;
    bool unbounded_ = true;
    bool selectedHandlesFirst_ = false;
    bool doubleBuffered_ = false;
    std::int32_t mouseState_ = MouseIdle;
    std::int32_t dragMode_ = DragNone;
    bool pageAtOrigin_ = false;
    bool pageMode_ = false;
    std::int32_t handleSize_ = 5;
    std::int32_t pageEdgeZone_ = 20;
    std::int32_t minPageWidth_ = 20;
    std::int32_t minPageHeight_ = 20;
    std::unique_ptr<SlateObserverRef> subjectLink_;
    std::int32_t pageHandleBits_ = 0;
    POINT pressPoint_;
    POINT lastPoint_;
    POINT lastDevicePoint_;
    SIZE gridSize_{25, 25};
    bool gridVisible_ = false;
    bool snapOn_ = false;
    std::unique_ptr<KrMenu> menu_;
    Icon* currentIcon_ = nullptr;
    Icon* mouseOwner_ = nullptr;
    Icon* menuTarget_ = nullptr;
    bool menuTargetGone_ = false; // the icon whose menu is open went away
    std::string title_;
    bool selectionShown_ = false;
    COLORREF backgroundColour_ = 0xFFFFFF;
    bool raiseCoveredOnClick_ = false;
    bool keepInside_ = false;
    bool bandByRepaint_ = false;
    bool contentsClipped_ = false;
    RECT contentsClip_{};
    RECT pageRect_;
    RECT bandRect_;
    SIZE fittedExtent_{-1, -1};
    std::int32_t panMode_ = 0;
    OwnedPtrVector<Icon> icons_{true};
    std::unique_ptr<DragData> dragData_;
};

// A core, or none for another class, read as an object record.
KrSlateCore* readCoreRef(ObjInputStream& in);
