/*
 * Holds a row or column of gadgets, lays them out and passes paint, mouse, idle and tip requests
 * on to them. Inserting, removing or resizing leads to LayoutSession, which sets the bounds that
 * painting and hit testing then rely on. Mouse messages go to captured_ if a gadget holds the
 * mouse, else to the one under the pointer, and hot_ remembers which gadget last heard MouseEnter.
 * The window owns its gadgets until Remove hands one back. The status bar builds on this with a
 * stretching message and key indicators refreshed at idle time.
 */
#include "platform/owl/GadgetWindow.h"

#include "platform/gdi/Dc.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/KeyState.h"
#include "platform/win32/SysColors.h"
#include "platform/window/Resources.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowPeer.h"

#include <QToolTip>
#include <algorithm>
#include <cstring>

DEFINE_RESPONSE_TABLE1(TGadgetWindow, TWindow)
EV_WM_MOUSEMOVE,
EV_WM_LBUTTONDOWN,
EV_WM_LBUTTONUP,
EV_WM_LBUTTONDBLCLK,
EV_WM_SIZE,
EV_MESSAGE(WM_MOUSELEAVE, EvMouseLeave),
EV_MESSAGE(WM_NOTIFY, EvNotify),
END_RESPONSE_TABLE;

namespace {

// Turns points into pixels at 96 dots per inch; the negative height asks for character height
// without internal leading. 8 points give -MulDiv(8, 96, 72) = -11, and a size of zero or less
// counts as 8.
HFONT gadgetFont(int points)
{
    LOGFONT font;
    font.lfHeight = -MulDiv(points > 0 ? points : 8, 96, 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = GB2312_CHARSET;
    const std::string& face = gbText(u8"宋体");
    std::memcpy(font.lfFaceName, face.c_str(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
    return CreateFontIndirect(&font);
}

} // namespace

TGadgetWindow::TGadgetWindow(TWindow* parent, TTileDirection direction, int fontPoints, TModule* module)
    : TWindow(parent, nullptr, module)
    , direction_(direction)
    , fontPoints_(fontPoints > 0 ? fontPoints : 8)
    , font_(gadgetFont(fontPoints))
{
    Attr.Style = WS_CHILD | WS_VISIBLE;
}

// Deletes the gadgets still inserted, then the font made in the constructor. Removed is not called
// on this path.
TGadgetWindow::~TGadgetWindow()
{
    for (TGadget* gadget : gadgets_) {
        // Detaching first keeps the gadget's destructor from calling Remove, which would erase
        // from gadgets_ while this loop walks it.
        gadget->attach(nullptr);
        delete gadget;
    }
    gadgets_.clear();
    DeleteObject(font_);
}

void TGadgetWindow::GetWindowClass(WNDCLASSA& windowClass)
{
    TWindow::GetWindowClass(windowClass);
    // Windows takes a system colour as a class brush when it is given as the colour index plus
    // one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(std::uintptr_t(COLOR_BTNFACE + 1));
}

void TGadgetWindow::SetupWindow()
{
    TWindow::SetupWindow();
    // A click on a bar leaves the keyboard focus where it was.
    if (Peer() && Peer()->clientWidget())
        Peer()->clientWidget()->setFocusPolicy(Qt::NoFocus);
    // Gadgets inserted before the window existed were placed by Attr.W and Attr.H; now the real
    // client area counts.
    LayoutSession();
}

// Puts the gadget beside sibling and takes ownership, so it must come from new and be in no other
// window. With A and B present, placing C After A gives A, C, B. A null or unknown sibling means
// the very front for Before and the very end otherwise.
void TGadgetWindow::Insert(TGadget& gadget, TPlacement placement, TGadget* sibling)
{
    auto at = std::find(gadgets_.begin(), gadgets_.end(), sibling);
    if (at == gadgets_.end())
        at = placement == Before ? gadgets_.begin() : gadgets_.end();
    else if (placement == After)
        ++at;
    gadgets_.insert(at, &gadget);
    // Attached before Inserted runs, so the gadget can reach its window there; the layout follows,
    // so it counts what Inserted changed.
    gadget.attach(this);
    gadget.Inserted();
    LayoutSession();
}

// Gives the gadget back to the caller, who then owns it, or null if it is not here. Also called
// from the gadget's destructor.
TGadget* TGadgetWindow::Remove(TGadget& gadget)
{
    auto it = std::find(gadgets_.begin(), gadgets_.end(), &gadget);
    if (it == gadgets_.end())
        return nullptr;
    // hot_ and captured_ must not outlive the gadget's place in the list, or the next mouse
    // message would go to a gadget that may be gone.
    if (hot_ == &gadget)
        hot_ = nullptr;
    if (captured_ == &gadget)
        ReleaseCapture(&gadget);
    gadgets_.erase(it);
    // Removed still sees the window; the link is cut right after it.
    gadget.Removed();
    gadget.attach(nullptr);
    LayoutSession();
    return &gadget;
}

TGadget* TGadgetWindow::GadgetWithId(int id) const
{
    for (TGadget* gadget : gadgets_)
        if (gadget->GetId() == id)
            return gadget;
    return nullptr;
}

TGadget* TGadgetWindow::GadgetFromPoint(const TPoint& point) const
{
    for (TGadget* gadget : gadgets_)
        if (gadget->GetBounds().Contains(point))
            return gadget;
    return nullptr;
}

// One gadget at a time holds the mouse; asking again as the holder succeeds. Capturing for the
// window as well brings in moves and the release from outside its area.
bool TGadgetWindow::CaptureGadget(TGadget* gadget)
{
    if (captured_ && captured_ != gadget)
        return false;
    captured_ = gadget;
    if (GetHandle())
        SetCapture();
    return true;
}

// Ignored unless the caller is the holder. The system capture is given up only if this window
// still has it, so a capture taken by another window since then is left alone.
void TGadgetWindow::ReleaseCapture(TGadget* gadget)
{
    if (captured_ != gadget)
        return;
    captured_ = nullptr;
    if (GetHandle() && ::GetCapture() == GetHandle())
        TWindow::ReleaseCapture();
}

// The tallest gadget plus the margins: heights 23 and 17 with margins of 2 and 2 give 27. Without
// gadgets only the margins remain.
int TGadgetWindow::DesiredHeight()
{
    int height = 0;
    for (TGadget* gadget : gadgets_) {
        TSize size;
        gadget->GetDesiredSize(size);
        height = std::max<int>(height, size.cy);
    }
    return height + Margins.top + Margins.bottom;
}

// Places the gadgets, then fits a horizontal bar's height to them and lets the parent arrange its
// children again. A vertical bar keeps its size.
void TGadgetWindow::LayoutSession()
{
    LayoutGadgets();
    if (direction_ == Horizontal) {
        const int height = DesiredHeight();
        if (Attr.H != height) {
            // Stored before the widget is resized: if the resize comes back through EvSize, the
            // nested call finds the height unchanged and stops there.
            Attr.H = height;
            if (Peer() && Peer()->widget())
                Peer()->widget()->setFixedHeight(height);
            if (Parent && Parent->Peer())
                Parent->Peer()->relayout();
        }
    }
    if (GetHandle())
        Invalidate();
}

// Two passes: the first adds up the desired sizes and counts stretching texts, the second sets the
// bounds. In a row 300 wide with margins of 2 and 2 and 120 used, room is 176, so two stretching
// texts gain 88 each. When room is zero or less, gadgets keep their desired size and may run past
// the edge.
void TGadgetWindow::LayoutGadgets()
{
    const TRect client = GetHandle() ? GetClientRect() : TRect(0, 0, Attr.W, Attr.H);
    const int rowHeight = DesiredHeight() - Margins.top - Margins.bottom;
    std::vector<TSize> sizes(gadgets_.size());
    int used = 0;
    int stretching = 0;
    for (std::size_t i = 0; i < gadgets_.size(); ++i) {
        gadgets_[i]->GetDesiredSize(sizes[i]);
        used += direction_ == Horizontal ? sizes[i].cx : sizes[i].cy;
        if (auto* text = dynamic_cast<TTextGadget*>(gadgets_[i]); text && text->Stretches())
            ++stretching;
    }
    const int room = (direction_ == Horizontal ? client.Width() - Margins.left - Margins.right
                                               : client.Height() - Margins.top - Margins.bottom) -
                     used;
    int x = Margins.left, y = Margins.top;
    for (std::size_t i = 0; i < gadgets_.size(); ++i) {
        TSize size = sizes[i];
        // The division is reached only for a stretching text, so stretching is at least 1 here.
        if (auto* text = dynamic_cast<TTextGadget*>(gadgets_[i]); text && text->Stretches() && room > 0)
            size.cx += room / stretching;
        if (direction_ == Horizontal) {
            // Centres each gadget in the row: a height of 17 in a row of 23 starts 3 pixels down.
            const int top = y + (rowHeight - size.cy) / 2;
            gadgets_[i]->SetBounds(TRect(x, top, x + size.cx, top + size.cy));
            x += size.cx;
        } else {
            gadgets_[i]->SetBounds(TRect(x, y, x + size.cx, y + size.cy));
            y += size.cy;
        }
    }
}

void TGadgetWindow::EvSize(UINT, const TSize&) { LayoutSession(); }

// The nearest frame window above this one, however deep the bar is nested. Without a frame it
// falls back to the direct parent, which may be null, so callers check the result.
TWindow* TGadgetWindow::CommandTarget() const
{
    for (TWindow* w = Parent; w; w = w->Parent)
        if (dynamic_cast<TFrameWindow*>(w))
            return w;
    return Parent;
}

void TGadgetWindow::Paint(HDC hdc, bool, TRect& rect)
{
    TDC dc(hdc);
    dc.FillRect(rect, GetSysColorBrush(COLOR_BTNFACE));
    for (TGadget* gadget : gadgets_) {
        TRect overlap = gadget->GetBounds();
        // Right and bottom edges are exclusive, so the comparisons are strict: a gadget ending at
        // 23 is not painted for an area starting at 23.
        if (overlap.left < rect.right && rect.left < overlap.right && overlap.top < rect.bottom &&
            rect.top < overlap.bottom)
            gadget->Paint(dc);
    }
}

bool TGadgetWindow::IdleAction(long idleCount)
{
    // Only the first idle call after activity asks for states, as asking on each later one would
    // repeat the same work. The index is checked against the size each time round, so the loop
    // copes if an enabler's handler changes the list.
    if (idleCount == 0)
        for (std::size_t i = 0; i < gadgets_.size(); ++i)
            gadgets_[i]->CommandEnable();
    return TWindow::IdleAction(idleCount);
}

// Moves the pointer's presence from one gadget to another, MouseLeave before MouseEnter. Null
// means that no gadget is under the mouse.
void TGadgetWindow::setHot(TGadget* gadget, UINT modKeys, const TPoint& point)
{
    if (gadget == hot_)
        return;
    // A tip belongs to the gadget it was asked for.
    if (QToolTip::isVisible())
        QToolTip::hideText();
    if (TGadget* old = hot_) {
        // Cleared before MouseLeave, so code run from there does not find the old gadget still
        // hot.
        hot_ = nullptr;
        old->MouseLeave(modKeys, point);
    }
    hot_ = gadget;
    if (gadget)
        gadget->MouseEnter(modKeys, point);
}

// During a capture hot_ stays as it is and no other gadget hears enter or leave; the holder
// compares the point with its own bounds. The first move after the release brings hot_ up to date.
void TGadgetWindow::EvMouseMove(UINT modKeys, const TPoint& point)
{
    if (captured_) {
        captured_->MouseMove(modKeys, point);
        return;
    }
    setHot(GadgetFromPoint(point), modKeys, point);
    if (hot_)
        hot_->MouseMove(modKeys, point);
}

// setHot comes first because a press can arrive without a move before it, and the gadget should
// hear MouseEnter before LButtonDown.
void TGadgetWindow::EvLButtonDown(UINT modKeys, const TPoint& point)
{
    if (TGadget* gadget = captured_ ? captured_ : GadgetFromPoint(point)) {
        setHot(gadget, modKeys, point);
        gadget->LButtonDown(modKeys, point);
    }
}

// The second press of a quick pair is a press like the first: each click is one.
void TGadgetWindow::EvLButtonDblClk(UINT modKeys, const TPoint& point) { EvLButtonDown(modKeys, point); }

void TGadgetWindow::EvLButtonUp(UINT modKeys, const TPoint& point)
{
    // Last: the gadget's command may close the window.
    if (TGadget* gadget = captured_ ? captured_ : GadgetFromPoint(point))
        gadget->LButtonUp(modKeys, point);
}

// Ignored while a gadget holds the mouse, since its drag may go outside the window. The point (-1,
// -1) stands for a place outside the client area.
TResult TGadgetWindow::EvMouseLeave(WPARAM, LPARAM)
{
    if (!captured_)
        setHot(nullptr, 0, TPoint(-1, -1));
    return 0;
}

// Only buttons with a nonzero id have tips. The frame gets the enabler as a message and is done
// with it when HandleMessage returns, so a stack object will do; the answer is empty if nobody set
// a text.
std::string TGadgetWindow::TipTextAt(const TPoint& point)
{
    TGadget* gadget = GadgetFromPoint(point);
    if (!gadget || !gadget->GetId() || !dynamic_cast<TButtonGadget*>(gadget))
        return {};
    auto* frame = dynamic_cast<TFrameWindow*>(CommandTarget());
    if (!frame)
        return {};
    TTooltipEnabler enabler(UINT(gadget->GetId()), GetHandle());
    frame->HandleMessage(WM_COMMAND_ENABLE, enabler.GetId(), reinterpret_cast<LPARAM>(&enabler));
    return enabler.GetText();
}

// Answers a tool tip's request for text. The request's lParam carries the pointer position, x in
// the low word and y in the high word; other notifications are left alone.
TResult TGadgetWindow::EvNotify(WPARAM, LPARAM lParam)
{
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
    if (!info || info->hdr.code != TTN_NEEDTEXTA)
        return 0;
    const std::string tip = TipTextAt(TPoint(GET_X_LPARAM(info->lParam), GET_Y_LPARAM(info->lParam)));
    // Leaves a byte for the terminator and cuts longer tips. lpszText then points into the request
    // itself, so the text does not depend on the local string.
    const std::size_t n = std::min(tip.size(), sizeof info->szText - 1);
    std::memcpy(info->szText, tip.data(), n);
    info->szText[n] = '\0';
    info->lpszText = info->szText;
    return 0;
}

// --- bars

TControlBar::TControlBar(TWindow* parent, TTileDirection direction, int fontPoints, TModule* module)
    : TGadgetWindow(parent, direction, fontPoints, module)
{
}

TDockableControlBar::TDockableControlBar(TWindow* parent, TTileDirection direction, int fontPoints,
                                         TModule* module)
    : TControlBar(parent, direction, fontPoints, module)
{
}

THarbor::THarbor(TDecoratedFrame& frame)
    : frame_(frame)
{
}

void THarbor::Insert(TDockableControlBar& bar, TAbsLocation location)
{
    // Indexed by the value of location, so the order here must match TAbsLocation and the value
    // must lie between 0 and 3.
    static constexpr TDecoratedFrame::TLocation sides[] = {TDecoratedFrame::Top, TDecoratedFrame::Bottom,
                                                           TDecoratedFrame::Left, TDecoratedFrame::Right};
    bars_.push_back(&bar);
    frame_.Insert(bar, sides[location]);
}

// --- status bar

TStatusBar::TStatusBar(TWindow* parent, TGadget::TBorderStyle borderStyle, UINT modeIndicators, int fontPoints,
                       TModule* module)
    : TGadgetWindow(parent, Horizontal, fontPoints, module)
{
    // Insert hands the gadgets to the base window, which deletes them; message_ and indicators_
    // only point to them. Id 0 marks them as having no command.
    message_ = new TTextGadget(0, borderStyle, TTextGadget::Left, 10);
    message_->SetStretch(true);
    Insert(*message_);
    // The order of this table fixes the order of the indicators, whatever the mask: CapsLock with
    // ScrollLock makes two gadgets, caps first.
    static constexpr std::pair<TModeIndicator, int> modes[] = {
        {CapsLock, IDS_MODES_CAPS}, {NumLock, IDS_MODES_NUM}, {ScrollLock, IDS_MODES_SCRL}};
    for (const auto& [mode, text] : modes) {
        if (!(modeIndicators & mode))
            continue;
        auto* gadget = new TTextGadget(0, borderStyle, TTextGadget::Center, 4);
        indicators_.emplace_back(mode, gadget);
        Insert(*gadget);
    }
}

void TStatusBar::SetText(const char* text) { message_->SetText(text); }
const std::string& TStatusBar::GetText() const { return message_->GetText(); }

// Null when the constructor's mask did not ask for this indicator.
TTextGadget* TStatusBar::IndicatorGadget(TModeIndicator indicator) const
{
    for (const auto& [mode, gadget] : indicators_)
        if (mode == indicator)
            return gadget;
    return nullptr;
}

bool TStatusBar::IdleAction(long idleCount)
{
    if (idleCount == 0)
        for (const auto& [mode, gadget] : indicators_) {
            const int key = mode == CapsLock ? VK_CAPITAL : mode == NumLock ? VK_NUMLOCK : VK_SCROLL;
            const int text = mode == CapsLock ? IDS_MODES_CAPS : mode == NumLock ? IDS_MODES_NUM : IDS_MODES_SCRL;
            // The low bit of GetKeyState tells whether a lock key is toggled on, not whether it is
            // held down. SetText copies the text, so the pointer need only last for the call, and
            // it skips the repaint when nothing changed.
            gadget->SetText((GetKeyState(key) & 1) ? loadString(text).c_str() : "");
        }
    return TGadgetWindow::IdleAction(idleCount);
}
