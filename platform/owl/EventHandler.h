#pragma once
// Response tables and command enablers.
//
// A class that handles messages declares its table with DECLARE_RESPONSE_TABLE and
// defines its rows with DEFINE_RESPONSE_TABLEn ... END_RESPONSE_TABLE, naming its bases
// in the order their tables are searched:
//
//     DEFINE_RESPONSE_TABLE1(Slate, TWindow)
//       EV_WM_LBUTTONDOWN,
//       EV_COMMAND(24322, CmCut),
//       EV_COMMAND_ENABLE(24322, CeCut),
//     END_RESPONSE_TABLE;
//
// Lookup searches the class's own rows in order, then each base's table in the order
// named (each in the same way), and takes the first row that matches. A message that no
// row takes gets the window's default processing.
//
// Command enabling: a TCommandEnabler asks who decides the state of one command id. Its
// route (TWindow::RouteCommandEnable) offers it to each receiver's table in turn; a row
// of EV_COMMAND_ENABLE runs its handler. A handler that calls Enable has decided: the
// enabler is handled and the route stops. SetCheck and SetText alone do not decide.
// A handler that does neither leaves the enabler untouched: the route goes on to the next
// receiver as if the row were not there. When the whole route leaves it undecided, the
// framework's default applies: the command is enabled when some receiver on the route
// has an EV_COMMAND row for it, and disabled otherwise.

#include "platform/gdi/Gdi.h"
#include "platform/owl/CommandEnabler.h"
#include "platform/owl/Geometry.h"
#include "platform/window/WindowMessages.h"

#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

class TEventHandler;
using TResult = LRESULT;

struct TResponseRow {
    enum class Kind : unsigned char { Message, Command, CommandEnable, ChildNotify, ChildNotifyAnyCode };
    using Dispatch = TResult (*)(TEventHandler& handler, WPARAM wParam, LPARAM lParam);

    Kind kind = Kind::Message;
    UINT message = 0; // Message rows
    UINT id = 0;      // command or control id
    UINT code = 0;    // ChildNotify rows: the notification code
    Dispatch dispatch = nullptr;

    static TResponseRow forMessage(UINT message, Dispatch d) { return {Kind::Message, message, 0, 0, d}; }
    static TResponseRow forCommand(UINT id, Dispatch d) { return {Kind::Command, WM_COMMAND, id, 0, d}; }
    static TResponseRow forEnabler(UINT id, Dispatch d) { return {Kind::CommandEnable, WM_COMMAND_ENABLE, id, 0, d}; }
    static TResponseRow forNotify(UINT id, UINT code, Dispatch d) { return {Kind::ChildNotify, WM_COMMAND, id, code, d}; }
    static TResponseRow forAnyNotify(UINT id, Dispatch d) { return {Kind::ChildNotifyAnyCode, WM_COMMAND, id, 0, d}; }
    // One command row per id from first to last, dispatching with the id.
    static std::vector<TResponseRow> forCommandRange(UINT first, UINT last, Dispatch d);
    static std::vector<TResponseRow> forEnablerRange(UINT first, UINT last, Dispatch d);
};

class TResponseTable {
public:
    using Base = const TResponseTable& (*)();
    // Table entries: a row, or several (ranges).
    struct Rows {
        Rows(TResponseRow row)
            : rows{row}
        {
        }
        Rows(std::vector<TResponseRow> r)
            : rows(std::move(r))
        {
        }
        std::vector<TResponseRow> rows;
    };

    TResponseTable(std::initializer_list<Base> bases, std::initializer_list<Rows> rows);

    const TResponseRow* findMessage(UINT message) const;
    const TResponseRow* findCommand(UINT id) const;
    const TResponseRow* findEnabler(UINT id) const;
    // An EV_CHILD_NOTIFY row for the control and code, else one for all its codes.
    const TResponseRow* findNotify(UINT id, UINT code) const;

    // This table's own rows, in order.
    const std::vector<TResponseRow>& rows() const { return rows_; }

private:
    template <class Match>
    const TResponseRow* find(const Match& match) const;

    std::vector<Base> bases_;
    std::vector<TResponseRow> rows_;
};

class TEventHandler {
public:
    using TThisClass = TEventHandler;
    virtual ~TEventHandler() = default;

    // The root table: no rows.
    static const TResponseTable& ResponseTable();
    virtual const TResponseTable& GetResponseTable() const { return ResponseTable(); }

    // Runs the command row for id of this handler's table; false when there is none.
    bool DispatchCommand(UINT id);
    // Offers the enabler to this handler's table (see the file comment).
    void DispatchEnabler(TCommandEnabler& enabler);
};

struct DRAWITEMSTRUCT;

namespace owl_detail {

template <class M>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
    using Class = C;
    using Result = R;
};
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...) const> {
    using Class = C;
    using Result = R;
};

template <auto M, class... A>
TResult call(TEventHandler& handler, A&&... args)
{
    using Info = MemberOf<decltype(M)>;
    auto* self = dynamic_cast<typename Info::Class*>(&handler);
    if (!self)
        return 0;
    if constexpr (std::is_void_v<typename Info::Result>) {
        (self->*M)(std::forward<A>(args)...);
        return 0;
    } else if constexpr (std::is_same_v<typename Info::Result, bool>) {
        return (self->*M)(std::forward<A>(args)...) ? 1 : 0;
    } else {
        return TResult((self->*M)(std::forward<A>(args)...));
    }
}

inline TPoint pointOf(LPARAM l) { return TPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l)); }

template <auto M> TResult noArgs(TEventHandler& h, WPARAM, LPARAM) { return call<M>(h); }
template <auto M> TResult withId(TEventHandler& h, WPARAM w, LPARAM) { return call<M>(h, UINT(LOWORD(w))); }
template <auto M> TResult withCode(TEventHandler& h, WPARAM w, LPARAM) { return call<M>(h, UINT(HIWORD(w))); }
template <auto M> TResult raw(TEventHandler& h, WPARAM w, LPARAM l) { return call<M>(h, w, l); }
template <auto M> TResult enabler(TEventHandler& h, WPARAM, LPARAM l)
{
    return call<M>(h, *reinterpret_cast<TCommandEnabler*>(l));
}
template <auto M> TResult mouse(TEventHandler& h, WPARAM w, LPARAM l) { return call<M>(h, UINT(w), pointOf(l)); }
template <auto M> TResult wheel(TEventHandler& h, WPARAM w, LPARAM l)
{
    return call<M>(h, UINT(LOWORD(w)), int(short(HIWORD(w))), pointOf(l));
}
template <auto M> TResult size(TEventHandler& h, WPARAM w, LPARAM l)
{
    return call<M>(h, UINT(w), TSize(LOWORD(std::uintptr_t(l)), HIWORD(std::uintptr_t(l))));
}
template <auto M> TResult move(TEventHandler& h, WPARAM, LPARAM l) { return call<M>(h, pointOf(l)); }
template <auto M> TResult moving(TEventHandler& h, WPARAM w, LPARAM l)
{
    TRect none;
    TRect& rect = l ? *reinterpret_cast<TRect*>(l) : none;
    return call<M>(h, UINT(w), rect);
}
template <auto M> TResult key(TEventHandler& h, WPARAM w, LPARAM l)
{
    return call<M>(h, UINT(w), UINT(LOWORD(std::uintptr_t(l))), UINT(HIWORD(std::uintptr_t(l))));
}
template <auto M> TResult activate(TEventHandler& h, WPARAM w, LPARAM l)
{
    return call<M>(h, UINT(LOWORD(w)), HIWORD(w) != 0, reinterpret_cast<HWND>(l));
}
template <auto M> TResult mdiActivate(TEventHandler& h, WPARAM w, LPARAM l)
{
    return call<M>(h, reinterpret_cast<HWND>(l), reinterpret_cast<HWND>(w));
}
template <auto M> TResult setCursor(TEventHandler& h, WPARAM w, LPARAM l)
{
    return call<M>(h, reinterpret_cast<HWND>(w), UINT(short(LOWORD(std::uintptr_t(l)))),
                   UINT(HIWORD(std::uintptr_t(l))));
}
template <auto M> TResult withUint(TEventHandler& h, WPARAM w, LPARAM) { return call<M>(h, UINT(w)); }
template <auto M> TResult withWindow(TEventHandler& h, WPARAM w, LPARAM) { return call<M>(h, reinterpret_cast<HWND>(w)); }
template <auto M> TResult withLWindow(TEventHandler& h, WPARAM, LPARAM l) { return call<M>(h, reinterpret_cast<HWND>(l)); }
template <auto M> TResult withFlag(TEventHandler& h, WPARAM w, LPARAM) { return call<M>(h, w != 0); }
template <auto M> TResult withDC(TEventHandler& h, WPARAM w, LPARAM) { return call<M>(h, reinterpret_cast<HDC>(w)); }
template <auto M> TResult scroll(TEventHandler& h, WPARAM w, LPARAM l)
{
    return call<M>(h, UINT(LOWORD(w)), UINT(HIWORD(w)), reinterpret_cast<HWND>(l));
}
template <auto M> TResult drawItem(TEventHandler& h, WPARAM w, LPARAM l)
{
    return l ? call<M>(h, UINT(w), *reinterpret_cast<DRAWITEMSTRUCT*>(l)) : 0;
}
template <auto M> TResult menuSelect(TEventHandler& h, WPARAM w, LPARAM)
{
    return call<M>(h, UINT(LOWORD(w)), UINT(HIWORD(w)));
}

UINT registeredMessage(const char* name);

} // namespace owl_detail

#define DECLARE_RESPONSE_TABLE(cls) \
public: \
    using TThisClass = cls; \
    static const ::TResponseTable& ResponseTable(); \
    const ::TResponseTable& GetResponseTable() const override { return ResponseTable(); } \
\
private:

#define TAVU_RESPONSE_TABLE_HEAD(cls) \
    const ::TResponseTable& cls::ResponseTable() \
    { \
        static const ::TResponseTable table {
#define DEFINE_RESPONSE_TABLE1(cls, b1) TAVU_RESPONSE_TABLE_HEAD(cls){&b1::ResponseTable}, {
#define DEFINE_RESPONSE_TABLE2(cls, b1, b2) TAVU_RESPONSE_TABLE_HEAD(cls){&b1::ResponseTable, &b2::ResponseTable}, {
#define DEFINE_RESPONSE_TABLE3(cls, b1, b2, b3) \
    TAVU_RESPONSE_TABLE_HEAD(cls){&b1::ResponseTable, &b2::ResponseTable, &b3::ResponseTable}, {
#define END_RESPONSE_TABLE \
    } \
    } \
    ; \
    return table; \
    }

#define TAVU_EV(message, thunk, method) ::TResponseRow::forMessage(message, &::owl_detail::thunk<&TThisClass::method>)

#define EV_COMMAND(id, method) ::TResponseRow::forCommand(id, &::owl_detail::noArgs<&TThisClass::method>)
#define EV_COMMAND_AND_ID(id, method) ::TResponseRow::forCommand(id, &::owl_detail::withId<&TThisClass::method>)
#define EV_COMMAND_AND_ID_RANGE(first, last, method) \
    ::TResponseRow::forCommandRange(first, last, &::owl_detail::withId<&TThisClass::method>)
#define EV_COMMAND_ENABLE(id, method) ::TResponseRow::forEnabler(id, &::owl_detail::enabler<&TThisClass::method>)
#define EV_COMMAND_ENABLE_RANGE(first, last, method) \
    ::TResponseRow::forEnablerRange(first, last, &::owl_detail::enabler<&TThisClass::method>)
#define EV_CHILD_NOTIFY(id, code, method) \
    ::TResponseRow::forNotify(id, code, &::owl_detail::noArgs<&TThisClass::method>)
#define EV_CHILD_NOTIFY_ALL_CODES(id, method) \
    ::TResponseRow::forAnyNotify(id, &::owl_detail::withCode<&TThisClass::method>)
// Handler: TResult method(WPARAM, LPARAM).
#define EV_MESSAGE(message, method) TAVU_EV(message, raw, method)
// A message registered by name (RegisterWindowMessageA) when the table is first used.
#define EV_REGISTERED(name, method) \
    ::TResponseRow::forMessage(::owl_detail::registeredMessage(name), &::owl_detail::raw<&TThisClass::method>)

// void EvXxx(UINT modKeys, const TPoint& point)
#define EV_WM_LBUTTONDOWN TAVU_EV(WM_LBUTTONDOWN, mouse, EvLButtonDown)
#define EV_WM_LBUTTONUP TAVU_EV(WM_LBUTTONUP, mouse, EvLButtonUp)
#define EV_WM_LBUTTONDBLCLK TAVU_EV(WM_LBUTTONDBLCLK, mouse, EvLButtonDblClk)
#define EV_WM_RBUTTONDOWN TAVU_EV(WM_RBUTTONDOWN, mouse, EvRButtonDown)
#define EV_WM_RBUTTONUP TAVU_EV(WM_RBUTTONUP, mouse, EvRButtonUp)
#define EV_WM_RBUTTONDBLCLK TAVU_EV(WM_RBUTTONDBLCLK, mouse, EvRButtonDblClk)
#define EV_WM_MBUTTONDOWN TAVU_EV(WM_MBUTTONDOWN, mouse, EvMButtonDown)
#define EV_WM_MBUTTONUP TAVU_EV(WM_MBUTTONUP, mouse, EvMButtonUp)
#define EV_WM_MOUSEMOVE TAVU_EV(WM_MOUSEMOVE, mouse, EvMouseMove)
// Handler: void EvMouseWheel(UINT modKeys, int zDelta, const TPoint& screenPoint).
#define EV_WM_MOUSEWHEEL TAVU_EV(WM_MOUSEWHEEL, wheel, EvMouseWheel)
// void EvSize(UINT sizeType, const TSize& size)
#define EV_WM_SIZE TAVU_EV(WM_SIZE, size, EvSize)
// void EvMove(const TPoint& clientOrigin)
#define EV_WM_MOVE TAVU_EV(WM_MOVE, move, EvMove)
// bool EvMoving(UINT side, TRect& rect)
#define EV_WM_MOVING TAVU_EV(WM_MOVING, moving, EvMoving)
// void EvXxx(UINT key, UINT repeatCount, UINT flags)
#define EV_WM_CHAR TAVU_EV(WM_CHAR, key, EvChar)
#define EV_WM_KEYDOWN TAVU_EV(WM_KEYDOWN, key, EvKeyDown)
#define EV_WM_KEYUP TAVU_EV(WM_KEYUP, key, EvKeyUp)
#define EV_WM_SYSKEYDOWN TAVU_EV(WM_SYSKEYDOWN, key, EvSysKeyDown)
#define EV_WM_SYSCHAR TAVU_EV(WM_SYSCHAR, key, EvSysChar)
// void EvActivate(UINT active, bool minimized, HWND other)
#define EV_WM_ACTIVATE TAVU_EV(WM_ACTIVATE, activate, EvActivate)
// void EvMDIActivate(HWND activated, HWND deactivated)
#define EV_WM_MDIACTIVATE TAVU_EV(WM_MDIACTIVATE, mdiActivate, EvMDIActivate)
// bool EvSetCursor(HWND window, UINT hitTest, UINT mouseMessage)
#define EV_WM_SETCURSOR TAVU_EV(WM_SETCURSOR, setCursor, EvSetCursor)
#define EV_WM_PAINT TAVU_EV(WM_PAINT, noArgs, EvPaint)
// bool EvEraseBkgnd(HDC)
#define EV_WM_ERASEBKGND TAVU_EV(WM_ERASEBKGND, withDC, EvEraseBkgnd)
#define EV_WM_CLOSE TAVU_EV(WM_CLOSE, noArgs, EvClose)
#define EV_WM_DESTROY TAVU_EV(WM_DESTROY, noArgs, EvDestroy)
#define EV_WM_DESTROYCLIPBOARD TAVU_EV(WM_DESTROYCLIPBOARD, noArgs, EvDestroyClipboard)
// void EvTimer(UINT timerId)
#define EV_WM_TIMER TAVU_EV(WM_TIMER, withUint, EvTimer)
// void EvXScroll(UINT code, UINT thumbPos, HWND control)
#define EV_WM_HSCROLL TAVU_EV(WM_HSCROLL, scroll, EvHScroll)
#define EV_WM_VSCROLL TAVU_EV(WM_VSCROLL, scroll, EvVScroll)
// void EvSetFocus(HWND lost), void EvKillFocus(HWND getting)
#define EV_WM_SETFOCUS TAVU_EV(WM_SETFOCUS, withWindow, EvSetFocus)
#define EV_WM_KILLFOCUS TAVU_EV(WM_KILLFOCUS, withWindow, EvKillFocus)
// void EvCaptureChanged(HWND gettingCapture)
#define EV_WM_CAPTURECHANGED TAVU_EV(WM_CAPTURECHANGED, withLWindow, EvCaptureChanged)
// void EvMenuSelect(UINT id, UINT flags)
// Handler: void EvDrawItem(UINT controlId, DRAWITEMSTRUCT& draw).
#define EV_WM_DRAWITEM TAVU_EV(WM_DRAWITEM, drawItem, EvDrawItem)
#define EV_WM_MENUSELECT TAVU_EV(WM_MENUSELECT, menuSelect, EvMenuSelect)
// void EvEnterMenuLoop(bool isTrackPopupMenu), void EvExitMenuLoop(bool)
#define EV_WM_ENTERMENULOOP TAVU_EV(WM_ENTERMENULOOP, withFlag, EvEnterMenuLoop)
#define EV_WM_EXITMENULOOP TAVU_EV(WM_EXITMENULOOP, withFlag, EvExitMenuLoop)
