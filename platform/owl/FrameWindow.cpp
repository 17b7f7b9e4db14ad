/*
 * Implements frame windows: a client window, a menu and icons, and in the decorated frame also
 * bars around the client, hints and tooltips. What is set before the frame has a peer is
 * remembered and applied once it exists. Commands and their enablers start at the focused window
 * or the client and work outwards through the parents to the frame. Opening and closing popups is
 * counted in openMenus_, which, with highlighted_, decides what the Return key does.
 */
#include "platform/owl/FrameWindow.h"

#include "platform/owl/Application.h"
#include "platform/owl/GadgetWindow.h"
#include "platform/owl/RecentFiles.h"
#include "platform/text/Gb2312.h"
#include "platform/window/FramePeer.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Messaging.h"
#include "platform/window/Resources.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowApi.h"

#include <QAction>
#include <QMenu>
#include <QPixmap>

DEFINE_RESPONSE_TABLE1(TFrameWindow, TWindow)
EV_COMMAND(CM_EXIT, CmExit),
END_RESPONSE_TABLE;

DEFINE_RESPONSE_TABLE1(TDecoratedFrame, TFrameWindow)
EV_WM_MENUSELECT,
END_RESPONSE_TABLE;

namespace {

// A window counts as below itself, so callers that want a true descendant must rule that out. A
// null window is below nothing.
bool isBelow(const TWindow* window, const TWindow* ancestor)
{
    for (; window; window = window->Parent)
        if (window == ancestor)
            return true;
    return false;
}

// Gives a null pixmap when the resource is absent or its bytes cannot be decoded; applyIcons skips
// those.
QPixmap iconImage(int id)
{
    const ImageResource* image = findImageResource(ResourceType::Icon, id);
    QPixmap pixmap;
    if (image)
        pixmap.loadFromData(image->bytes.data(), uint(image->bytes.size()));
    return pixmap;
}

} // namespace

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, TWindow* clientWnd, bool, TModule* module)
    : TWindow(parent, title, module)
{
    Attr.Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    Attr.X = Attr.Y = Attr.W = Attr.H = CW_USEDEFAULT;
    SetClientWindow(clientWnd);
}

// The methods here cast Peer() to FramePeer without a check, so an override in a derived class
// must still return a FramePeer.
std::unique_ptr<WindowPeer> TFrameWindow::CreatePeer() { return std::make_unique<FramePeer>(*this); }

// Null removes the client. The previous client is returned, not destroyed, and stays a child of
// this frame until the caller deals with it.
TWindow* TFrameWindow::SetClientWindow(TWindow* clientWnd)
{
    TWindow* old = clientWnd_;
    clientWnd_ = clientWnd;
    if (clientWnd_) {
        clientWnd_->Attr.Style |= WS_CHILD | WS_VISIBLE;
        clientWnd_->SetParent(this);
        // A client without a window is made now if the frame has one; one that already has a
        // window is only announced to the frame's peer.
        if (GetHandle() && !clientWnd_->GetHandle())
            clientWnd_->Create();
        else if (Peer())
            Peer()->childCreated(*clientWnd_);
    }
    if (Peer())
        Peer()->relayout();
    return old;
}

// Applies the menu and icons chosen before the window existed, when AssignMenu and SetIcon could
// only store their ids.
void TFrameWindow::SetupWindow()
{
    TWindow::SetupWindow();
    if (menuId_)
        AssignMenu(menuId_);
    applyIcons();
}

// The id is stored even when no such icon exists; the result tells whether the resource was found,
// not whether a window shows it.
bool TFrameWindow::SetIcon(TModule*, int iconResourceId)
{
    iconId_ = iconResourceId;
    applyIcons();
    return findImageResource(ResourceType::Icon, iconResourceId) != nullptr;
}

bool TFrameWindow::SetIconSm(TModule*, int iconResourceId)
{
    smallIconId_ = iconResourceId;
    applyIcons();
    return findImageResource(ResourceType::Icon, iconResourceId) != nullptr;
}

// Rebuilds one QIcon from both ids each time, so changing one size keeps the other. An id of 0
// means none.
void TFrameWindow::applyIcons()
{
    auto* peer = static_cast<FramePeer*>(Peer());
    if (!peer)
        return;
    QIcon icon;
    for (int id : {iconId_, smallIconId_})
        if (id)
            if (QPixmap pixmap = iconImage(id); !pixmap.isNull())
                icon.addPixmap(pixmap);
    peer->setIcon(icon);
}

// An unknown resource leaves the current menu and the remembered id as they were.
bool TFrameWindow::AssignMenu(int menuResourceId)
{
    const MenuTemplate* menu = findMenuResource(menuResourceId);
    if (!menu)
        return false;
    menuId_ = menuResourceId;
    if (auto* peer = static_cast<FramePeer*>(Peer()))
        peer->setMenu(*menu);
    return true;
}

bool TFrameWindow::HasMenuItem(UINT id) const
{
    auto* peer = static_cast<FramePeer*>(Peer());
    return peer && peer->action(id);
}

// Reads the text kept in the action's property, not the label QAction displays; tooltipOfMenuText
// strips the accelerator marks from it. An unknown id gives an empty string.
std::string TFrameWindow::GetMenuItemText(UINT id) const
{
    auto* peer = static_cast<FramePeer*>(Peer());
    QAction* action = peer ? peer->action(id) : nullptr;
    return action ? action->property("tavu.text").toByteArray().toStdString() : std::string();
}

bool TFrameWindow::IsMenuItemEnabled(UINT id) const
{
    auto* peer = static_cast<FramePeer*>(Peer());
    QAction* action = peer ? peer->action(id) : nullptr;
    return action && action->isEnabled();
}

bool TFrameWindow::IsMenuItemChecked(UINT id) const
{
    auto* peer = static_cast<FramePeer*>(Peer());
    QAction* action = peer ? peer->action(id) : nullptr;
    return action && action->isChecked();
}

bool TFrameWindow::CheckMenuItem(UINT id, UINT check)
{
    auto* peer = static_cast<FramePeer*>(Peer());
    QAction* action = peer ? peer->action(id) : nullptr;
    if (!action)
        return false;
    // A QAction reports a check only while it is checkable. It stays checkable when MF_CHECKED is
    // absent and the check is cleared.
    action->setCheckable(true);
    action->setChecked(check & MF_CHECKED);
    return true;
}

// Runs the same update as opening the popup, without showing it. The closing menuLoop call
// balances the one inside menuPopupOpening, so openMenus_ ends where it began.
bool TFrameWindow::UpdateMenuPopup(const char* popupText)
{
    auto* peer = static_cast<FramePeer*>(Peer());
    QMenu* menu = peer && popupText ? peer->popup(popupText) : nullptr;
    if (!menu)
        return false;
    menuPopupOpening(menu);
    menuLoop(false);
    return true;
}

bool TFrameWindow::ChooseMenuItem(UINT id)
{
    auto* peer = static_cast<FramePeer*>(Peer());
    QAction* action = peer ? peer->action(id) : nullptr;
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

// The id travels in the low word, cut to 16 bits, with notification code 0 as for a menu choice.
void TFrameWindow::menuCommand(UINT id)
{
    MSG msg;
    msg.hwnd = GetHandle();
    msg.message = WM_COMMAND;
    msg.wParam = MAKEWPARAM(WORD(id), 0);
    msg.time = GetTickCount();
    deliverQueuedMessage(msg);
}

// Only the outermost popup reports the loop. A menu with a submenu counts 1, 2, then 1, 0 on
// closing, and sends one enter and one exit message. A close without a matching open is ignored.
void TFrameWindow::menuLoop(bool entering)
{
    if (entering) {
        if (openMenus_++ == 0)
            HandleMessage(WM_ENTERMENULOOP, FALSE);
    } else if (openMenus_ > 0 && --openMenus_ == 0) {
        highlighted_ = 0;
        // The closed menu highlights nothing: its hint goes.
        if (trackMenuSelection_)
            HandleMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        HandleMessage(WM_EXITMENULOOP, FALSE);
    }
}

void TFrameWindow::menuPopupOpening(void* menu)
{
    auto* popup = static_cast<QMenu*>(menu);
    auto* peer = static_cast<FramePeer*>(Peer());
    if (!peer)
        return;
    // Entering the loop comes first, so handlers of WM_ENTERMENULOOP run before the items are
    // refreshed. Recent files go in before updatePopup, so that it works on the final list of
    // items.
    menuLoop(true);
    if (auto* recent = dynamic_cast<TRecentFiles*>(TApplication::Current()))
        peer->setRecentItems(popup, recent->MenuTexts(), TRecentFiles::FirstCommandId, CM_EXIT);
    peer->updatePopup(popup);
}

// WM_ENTERIDLE with MSGF_MENU is the message Win32 uses while a menu waits for input.
void TFrameWindow::menuHelpKey()
{
    MSG msg;
    msg.hwnd = GetHandle();
    msg.message = WM_ENTERIDLE;
    msg.wParam = MSGF_MENU;
    msg.time = GetTickCount();
    deliverQueuedMessage(msg);
}

TResult TFrameWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN && wParam == VK_RETURN && openMenus_ > 0 && highlighted_) {
        // Copied before the menus close, because the last menuLoop(false) resets highlighted_ to
        // 0.
        const UINT id = highlighted_;
        if (auto* peer = static_cast<FramePeer*>(Peer()))
            peer->closeMenus();
        menuCommand(id);
        return 0;
    }
    return TWindow::WindowProc(message, wParam, lParam);
}

// The id is kept for the Return key only while a menu is open, so a hover outside one cannot
// become a command later.
void TFrameWindow::menuHover(UINT id)
{
    if (openMenus_ > 0)
        highlighted_ = id;
    if (trackMenuSelection_)
        HandleMessage(WM_MENUSELECT, MAKEWPARAM(WORD(id), 0));
}

// Focus on the frame itself, or in a window not below it, falls back to the client, and without a
// client to the frame.
HWND TFrameWindow::GetCommandTarget() const
{
    TWindow* focus = GetWindowPtr(::GetFocus());
    if (focus && focus != this && isBelow(focus, this))
        return focus->GetHandle();
    return clientWnd_ ? clientWnd_->GetHandle() : GetHandle();
}

// A command without a control, as from a menu, is offered to the target, each parent up to the
// frame, the frame itself and last the application; the first with a row takes it. A control's
// notification goes to the frame alone. Answers 0 when handled and 1 when nobody took it.
TResult TFrameWindow::EvCommand(UINT id, HWND hWndCtl, UINT notifyCode)
{
    if (!hWndCtl) {
        for (TWindow* w = GetWindowPtr(GetCommandTarget()); w && w != this; w = w->Parent)
            if (w->DispatchCommand(id))
                return 0;
    }
    if (TWindow::EvCommand(id, hWndCtl, notifyCode) == 0)
        return 0;
    if (!hWndCtl)
        if (TApplication* app = GetApplication(); app && app->DispatchCommand(id))
            return 0;
    return 1;
}

// Starts at the same target as EvCommand, so the windows that would run a command also decide its
// state.
void TFrameWindow::EvCommandEnable(TCommandEnabler& enabler) { RouteCommandEnable(GetCommandTarget(), enabler); }

void TFrameWindow::UpdateCommand(TCommandEnabler& enabler)
{
    HandleMessage(WM_COMMAND_ENABLE, enabler.GetId(), reinterpret_cast<LPARAM>(&enabler));
    // Must follow the route: the default applies only to an enabler that is still undecided, and
    // uses the command handlers noted on the way.
    enabler.ApplyDefault();
}

// Closes the application's main window even when the command reached another frame; this frame is
// closed only when there is no main window.
void TFrameWindow::CmExit()
{
    TApplication* app = GetApplication();
    TWindow* main = app ? app->GetMainWindow() : nullptr;
    (main ? main : this)->SendMessage(WM_CLOSE);
}

TDecoratedFrame::TDecoratedFrame(TWindow* parent, const char* title, TWindow* clientWnd, bool trackMenuSelection,
                                 TModule* module)
    : TFrameWindow(parent, title, clientWnd, false, module)
{
    trackMenuSelection_ = trackMenuSelection;
}

// Before the frame has a window, this only records the decoration and sets its style and parent.
// The frame keeps a plain pointer, so the decoration must outlive its use here.
void TDecoratedFrame::Insert(TWindow& decoration, TLocation location)
{
    decorations_.emplace_back(&decoration, location);
    decoration.Attr.Style |= WS_CHILD | WS_VISIBLE;
    decoration.SetParent(this);
    if (GetHandle() && !decoration.GetHandle())
        decoration.Create();
    else if (Peer() && decoration.Peer())
        Peer()->childCreated(decoration);
    if (Peer())
        Peer()->relayout();
}

// Answers -1 for a window that was not inserted, such as the client.
int TDecoratedFrame::locationOf(const TWindow& window) const
{
    for (const auto& [decoration, location] : decorations_)
        if (decoration == &window)
            return location;
    return -1;
}

// The command id doubles as the id of its hint in the string resources.
void TDecoratedFrame::EvMenuSelect(UINT id, UINT)
{
    SetHintText(loadString(int(id)).c_str());
}

// The text is kept even without a status bar, and null counts as empty. Only the first status bar
// inserted shows it.
void TDecoratedFrame::SetHintText(const char* text)
{
    hintText_ = text ? text : "";
    for (const auto& [decoration, location] : decorations_)
        if (auto* statusBar = dynamic_cast<TStatusBar*>(decoration)) {
            statusBar->SetText(hintText_.c_str());
            break;
        }
}

// The shortcut is cut first, since the dots stand before it: "&Open...\tCtrl+O" becomes
// "&Open...", then "&Open", then "Open". Only the first ampersand goes, so "A && B" becomes "A &
// B".
std::string TDecoratedFrame::tooltipOfMenuText(std::string text)
{
    text = text.substr(0, text.find_first_of("\t\b"));
    while (!text.empty() && text.back() == '.')
        text.pop_back();
    if (const std::size_t amp = text.find('&'); amp != std::string::npos)
        text.erase(amp, 1);
    return text;
}

// A menu item's text takes precedence; otherwise the tip is the part of the string resource after
// its first line feed, and empty when there is none.
std::string TDecoratedFrame::GetTooltipText(UINT id) const
{
    std::string tip;
    if (HasMenuItem(id)) {
        tip = tooltipOfMenuText(GetMenuItemText(id));
    } else {
        const std::string text = loadString(int(id));
        const std::size_t feed = text.find('\n');
        if (feed != std::string::npos)
            tip = text.substr(feed + 1);
    }
    if (tip.size() > TooltipLimit) {
        std::size_t cut = 0;
        while (cut < tip.size()) {
            // TooltipLimit counts bytes, so the cut moves by whole characters. When one byte is
            // left and a two-byte character comes next, the tip ends one byte short instead of
            // splitting it. A lead byte at the very end counts as one.
            const std::size_t step = isGbLeadByte(static_cast<unsigned char>(tip[cut])) && cut + 1 < tip.size() ? 2 : 1;
            if (cut + step > TooltipLimit)
                break;
            cut += step;
        }
        tip.resize(cut);
    }
    return tip;
}
