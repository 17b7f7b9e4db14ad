#pragma once
// Frame windows: a top-level window with a caption, icons, a menu bar built from a menu
// resource, accelerators (Attr.AccelTable) and a client window that fills it.
// TDecoratedFrame adds room for decorations (control bars, a status bar) on its four
// sides and shows menu hints.
//
// Command routing. A command from the menu, an accelerator or a tool (EvCommand with no
// control) goes to the command target (the focus window when it lies inside the frame,
// else the client window) and its parents up to the frame, then to the frame's own
// table, then to the application's; the first table with a row for it takes it.
// EvCommandEnable routes an enabler the same way (RouteCommandEnable from the command
// target). Menus ask for each item when their popup opens (the framework's default
// applies when the route leaves an item undecided, see EventHandler.h); the recent-file
// list (TRecentFiles on the application) puts its entries above the exit command.

#include "platform/owl/Window.h"
#include "platform/win32/Menu.h"

#include <string>
#include <utility>
#include <vector>

class TMenuDescr {
public:
    explicit TMenuDescr(int menuResourceId)
        : id_(menuResourceId)
    {
    }
    int GetId() const { return id_; }

private:
    int id_;
};

enum : UINT {
    CM_EXIT = 24310,
};

class TFrameWindow : public TWindow {
public:
    TFrameWindow(TWindow* parent, const char* title = nullptr, TWindow* clientWnd = nullptr,
                 bool shrinkToClient = false, TModule* module = nullptr);

    TWindow* GetClientWindow() const { return clientWnd_; }
    // Answers the old client, which the caller then owns.
    TWindow* SetClientWindow(TWindow* clientWnd);

    // Icons from icon resources.
    bool SetIcon(TModule* module, int iconResourceId);
    bool SetIconSm(TModule* module, int iconResourceId);

    // The menu bar from a menu resource; false when there is no such menu.
    bool AssignMenu(int menuResourceId);
    bool SetMenuDescr(const TMenuDescr& descr) { return AssignMenu(descr.GetId()); }
    int GetMenuResourceId() const { return menuId_; }

    // The menu bar's items by command id.
    bool HasMenuItem(UINT id) const;
    // GB2312, as in the menu resource ("&" and the tab part included).
    std::string GetMenuItemText(UINT id) const;
    bool IsMenuItemEnabled(UINT id) const;
    bool IsMenuItemChecked(UINT id) const;
    // MF_CHECKED or MF_UNCHECKED; false when there is no such item.
    bool CheckMenuItem(UINT id, UINT check);
    // What opening the popup with this title text (as in the resource) does: recent
    // files, then every item's enabler. False when there is no such popup.
    bool UpdateMenuPopup(const char* popupText);
    // Chooses an item as a click would (it must be enabled); false when it cannot.
    bool ChooseMenuItem(UINT id);

    // The window a command goes to first.
    HWND GetCommandTarget() const;
    TResult EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) override;
    void EvCommandEnable(TCommandEnabler& enabler) override;
    // Routes the enabler (EvCommandEnable through WM_COMMAND_ENABLE), then applies the
    // default when it stayed undecided.
    void UpdateCommand(TCommandEnabler& enabler);

    void SetupWindow() override;
    bool CanClose() override { return TWindow::CanClose(); }

    void CmExit();

    // Platform-internal.
    void menuCommand(UINT id);
    void menuPopupOpening(void* menu);
    void menuLoop(bool entering);
    void menuHover(UINT id);
    // F1 in an open menu: WM_ENTERIDLE (MSGF_MENU) to the frame, through the
    // application's look at queued messages.
    void menuHelpKey();
    // The item highlighted in the open menu (0 when none).
    UINT highlightedMenuItem() const { return highlighted_; }

    // Enter while a menu is open chooses its highlighted item.
    TResult WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    std::unique_ptr<WindowPeer> CreatePeer() override;

    TWindow* clientWnd_ = nullptr;
    int menuId_ = 0;
    int iconId_ = 0;
    int smallIconId_ = 0;
    bool trackMenuSelection_ = false;

private:
    void applyIcons();

    int openMenus_ = 0;
    UINT highlighted_ = 0;

    DECLARE_RESPONSE_TABLE(TFrameWindow);
};

class TDecoratedFrame : public TFrameWindow {
public:
    enum TLocation { Top, Bottom, Left, Right };

    TDecoratedFrame(TWindow* parent, const char* title = nullptr, TWindow* clientWnd = nullptr,
                    bool trackMenuSelection = false, TModule* module = nullptr);

    // Makes the decoration a child of the frame, placed along the side; its height (Top,
    // Bottom) or width (Left, Right) comes from its Attr.H or Attr.W, or from what its
    // widget asks for when 0.
    void Insert(TWindow& decoration, TLocation location = Top);

    // The hint of the highlighted menu item (the string resource of its id) goes here;
    // the base keeps it and shows it in the message area of the frame's status bar.
    virtual void SetHintText(const char* text);
    const std::string& GetHintText() const { return hintText_; }
    // A tool's tip for the command (GB2312): the menu bar's item text cut at the first
    // tab or backspace, trailing dots and the first '&' taken out; without such an item,
    // what follows the first line feed of the command's string resource. At most
    // TooltipLimit bytes, cut before a character that would not fit whole. "" when none.
    std::string GetTooltipText(UINT id) const;
    // A menu item's text as a tip: cut at the first tab or backspace, trailing dots and the
    // first "&" taken out (no length limit).
    static std::string tooltipOfMenuText(std::string text);
    static constexpr std::size_t TooltipLimit = 50;

    void EvMenuSelect(UINT id, UINT flags);

    // Platform-internal: the side of a decoration, or -1.
    int locationOf(const TWindow& window) const;

private:
    std::string hintText_;
    std::vector<std::pair<TWindow*, TLocation>> decorations_;

    DECLARE_RESPONSE_TABLE(TDecoratedFrame);
};
