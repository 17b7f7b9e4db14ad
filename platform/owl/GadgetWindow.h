#pragma once
// Gadget windows: a window that holds gadgets in a row (platform/owl/Gadget.h), and the
// bars made of one: control bars, the dockable control bar and its harbour along the
// frame's top, and the status bar.
//
// The window paints its gadgets on the button face, tracks which gadget the mouse is
// over (WM_MOUSEMOVE, WM_MOUSELEAVE), gives a pressed gadget the mouse capture, and in
// its idle pass asks each gadget once for its command state: nothing runs while the
// program is idle but that one pass after each burst of events. Tips come as
// WM_NOTIFY TTN_NEEDTEXTA from the window's tool tip, the mouse's client point in the
// record's lParam.

#include "platform/owl/FrameWindow.h"
#include "platform/owl/Gadget.h"

#include <memory>
#include <string>
#include <vector>

enum : UINT {
    WM_NOTIFY = 0x004E,
    WM_MOUSELEAVE = 0x02A3,
};
enum : UINT {
    TTN_NEEDTEXTA = UINT(-520),
};

struct NMHDR {
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};
struct NMTTDISPINFOA {
    NMHDR hdr;
    const char* lpszText = nullptr; // GB2312; null or empty: no tip
    char szText[80] = {};
    void* hinst = nullptr;
    UINT uFlags = 0;
    LPARAM lParam = 0;
};

class TGadgetWindow : public TWindow {
public:
    enum TTileDirection { Horizontal, Vertical };
    enum TPlacement { Before, After };

    // fontPoints: the gadget font's size (the framework's gadget face); 0: 8 points.
    TGadgetWindow(TWindow* parent = nullptr, TTileDirection direction = Horizontal, int fontPoints = 0,
                  TModule* module = nullptr);
    ~TGadgetWindow() override;

    // Takes the gadget (owned from here on) before or after sibling (null: at the start
    // for Before, at the end for After).
    void Insert(TGadget& gadget, TPlacement placement = After, TGadget* sibling = nullptr);
    // Gives the gadget back to the caller, who owns it again.
    TGadget* Remove(TGadget& gadget);
    const std::vector<TGadget*>& Gadgets() const { return gadgets_; }
    TGadget* GadgetWithId(int id) const;
    TGadget* GadgetFromPoint(const TPoint& point) const;
    // The gadget that has the mouse (a pressed button), or none.
    TGadget* GetCapturedGadget() const { return captured_; }
    bool CaptureGadget(TGadget* gadget);
    void ReleaseCapture(TGadget* gadget);

    // Lays the gadgets out again (their desired sizes) and repaints.
    void LayoutSession();
    // Height (horizontal tiling) the gadgets ask for with the margins.
    int DesiredHeight();
    HFONT GetFont() const { return font_; }
    int FontPoints() const { return fontPoints_; }
    // Margins around the row of gadgets.
    TRect Margins{2, 2, 2, 2};

    // The frame that commands and enablers go to: the nearest frame above.
    TWindow* CommandTarget() const;
    // The tip of the gadget under the client point (TTN_NEEDTEXTA); "" when none.
    std::string TipTextAt(const TPoint& point);

    void Paint(HDC dc, bool erase, TRect& rect) override;
    bool IdleAction(long idleCount) override;
    void SetupWindow() override;
    void GetWindowClass(WNDCLASSA& windowClass) override;

    void EvMouseMove(UINT modKeys, const TPoint& point);
    void EvLButtonDown(UINT modKeys, const TPoint& point);
    void EvLButtonUp(UINT modKeys, const TPoint& point);
    void EvLButtonDblClk(UINT modKeys, const TPoint& point);
    void EvSize(UINT sizeType, const TSize& size);
    TResult EvMouseLeave(WPARAM, LPARAM);
    TResult EvNotify(WPARAM, LPARAM);

protected:
    virtual void LayoutGadgets();

    std::vector<TGadget*> gadgets_;

private:
    void setHot(TGadget* gadget, UINT modKeys, const TPoint& point);

    TTileDirection direction_;
    int fontPoints_;
    HFONT font_ = nullptr;
    TGadget* hot_ = nullptr;
    TGadget* captured_ = nullptr;

    DECLARE_RESPONSE_TABLE(TGadgetWindow);
};

class TControlBar : public TGadgetWindow {
public:
    explicit TControlBar(TWindow* parent = nullptr, TTileDirection direction = Horizontal, int fontPoints = 0,
                         TModule* module = nullptr);
};

// A control bar with a caption, placed by a harbour.
class TDockableControlBar : public TControlBar {
public:
    explicit TDockableControlBar(TWindow* parent = nullptr, TTileDirection direction = Horizontal,
                                 int fontPoints = 0, TModule* module = nullptr);
};

// Docking for the frame's dockable bars. Here a docked bar takes its place among the
// frame's decorations on that side, in the order the bars came; bars are not dragged.
class THarbor {
public:
    enum TAbsLocation { alTop, alBottom, alLeft, alRight };
    explicit THarbor(TDecoratedFrame& frame);

    void Insert(TDockableControlBar& bar, TAbsLocation location);
    const std::vector<TDockableControlBar*>& Bars() const { return bars_; }

private:
    TDecoratedFrame& frame_;
    std::vector<TDockableControlBar*> bars_;
};

// The status bar: a message area that takes the room left, then the mode indicators
// (Caps Lock, Num Lock, Scroll Lock: the framework's "CAPS", "NUM", "SCRL", shown while
// the key is toggled on), then the gadgets inserted later. A frame shows its menu hints
// in the message area of its status bar.
class TStatusBar : public TGadgetWindow {
public:
    enum TModeIndicator { ExtendSelection = 1, CapsLock = 2, NumLock = 4, ScrollLock = 8, Overtype = 16, RecordingMacro = 32 };

    TStatusBar(TWindow* parent = nullptr, TGadget::TBorderStyle borderStyle = TGadget::Recessed,
               UINT modeIndicators = 0, int fontPoints = 0, TModule* module = nullptr);

    // GB2312: the message area's text.
    void SetText(const char* text);
    const std::string& GetText() const;
    TTextGadget* MessageGadget() const { return message_; }
    // The indicator's gadget, or none.
    TTextGadget* IndicatorGadget(TModeIndicator indicator) const;

    bool IdleAction(long idleCount) override;

private:
    TTextGadget* message_ = nullptr;
    std::vector<std::pair<TModeIndicator, TTextGadget*>> indicators_;
};
