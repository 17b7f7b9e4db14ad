#pragma once
// Controls: child windows backed by Qt's own widgets. A control made with a resource id
// binds to the item of that id in its dialog's template (position, style, text); one
// made with coordinates stands alone. Controls tell their parent what the user did with
// WM_COMMAND (LOWORD the id, HIWORD the notification, LPARAM the control): BN_CLICKED,
// EN_CHANGE (also when the text is set), LBN_SELCHANGE, LBN_DBLCLK and LBN_SETFOCUS (with
// LBS_NOTIFY), CBN_SELCHANGE and CBN_EDITCHANGE; scroll bars send WM_HSCROLL or
// WM_VSCROLL after moving. Changes made through the methods notify nothing but EN_CHANGE.
// Texts are GB2312 bytes; indexes are 0-based, -1 (LB_ERR, CB_ERR) meaning none.

#include "platform/owl/Validators.h"
#include "platform/owl/Window.h"
#include "platform/window/Resources.h"

#include <algorithm>
#include <memory>
#include <string>

class TControl : public TWindow {
public:
    TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h, TModule* module = nullptr);
    TControl(TWindow* parent, int resourceId, TModule* module = nullptr);

    bool IsFromResource() const { return fromResource_; }
    // Platform-internal: takes the template item's place, style and text (pixels).
    void bindTemplate(const DialogItemTemplate& item, const TRect& pixels);
    // Sends the notification to the parent.
    void Notify(UINT code);

private:
    bool fromResource_;
};

class TButton : public TControl {
public:
    TButton(TWindow* parent, int resourceId, TModule* module = nullptr);
    TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, bool isDefault = false,
            TModule* module = nullptr);
    const char* GetClassName() override { return "BUTTON"; }
    // Presses the button as a click does (nothing when it is disabled).
    void Click();
    TResult WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    std::unique_ptr<WindowPeer> CreatePeer() override;
};

class TGroupBox : public TControl {
public:
    TGroupBox(TWindow* parent, int resourceId, TModule* module = nullptr);
    TGroupBox(TWindow* parent, int id, const char* text, int x, int y, int w, int h, TModule* module = nullptr);
    const char* GetClassName() override { return "BUTTON"; }

protected:
    std::unique_ptr<WindowPeer> CreatePeer() override;
};

class TCheckBox : public TButton {
public:
    enum { BF_UNCHECKED = BST_UNCHECKED, BF_CHECKED = BST_CHECKED, BF_GRAYED = BST_INDETERMINATE };

    TCheckBox(TWindow* parent, int resourceId, TGroupBox* group = nullptr, TModule* module = nullptr);
    TCheckBox(TWindow* parent, int id, const char* title, int x, int y, int w, int h, TGroupBox* group = nullptr,
              TModule* module = nullptr);

    void Check() { SetCheck(BF_CHECKED); }
    void Uncheck() { SetCheck(BF_UNCHECKED); }
    void Toggle();
    UINT GetCheck() const;
    void SetCheck(UINT state);
    TGroupBox* GetGroup() const { return group_; }

    // Platform-internal: a click on the box (automatic styles change their state first).
    virtual void clicked();

protected:
    void PeerReady() override { SetCheck(state_); }

private:
    TGroupBox* group_;
    UINT state_ = BF_UNCHECKED; // until the window exists
};

// Automatic radio buttons check themselves when clicked and clear the others of their
// group: the items from the one with WS_GROUP before them to the next with WS_GROUP.
class TRadioButton : public TCheckBox {
public:
    TRadioButton(TWindow* parent, int resourceId, TGroupBox* group = nullptr, TModule* module = nullptr);
    TRadioButton(TWindow* parent, int id, const char* title, int x, int y, int w, int h, TGroupBox* group = nullptr,
                 TModule* module = nullptr);
    void clicked() override;
};

class TStatic : public TControl {
public:
    TStatic(TWindow* parent, int resourceId, UINT textLimit = 0, TModule* module = nullptr);
    TStatic(TWindow* parent, int id, const char* title, int x, int y, int w, int h, UINT textLimit = 0,
            TModule* module = nullptr);
    const char* GetClassName() override { return "STATIC"; }
    void SetText(const char* text) { SetCaption(text); }
    std::string GetText() const { return GetWindowText(); }
    // SS_OWNERDRAW: each paint asks the parent to draw it (WM_DRAWITEM with ODT_STATIC,
    // ODA_DRAWENTIRE, the paint's context and the client rectangle).
    bool IsOwnerDrawn() const { return (Attr.Style & SS_TYPEMASK) == SS_OWNERDRAW; }
    void Paint(HDC dc, bool erase, TRect& rect) override;

protected:
    std::unique_ptr<WindowPeer> CreatePeer() override;
};

class TEdit : public TControl {
public:
    TEdit(TWindow* parent, int resourceId, UINT textLimit = 0, TModule* module = nullptr);
    TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h, UINT textLimit = 0,
          bool multiline = false, TModule* module = nullptr);
    ~TEdit() override;
    const char* GetClassName() override { return "EDIT"; }

    void SetText(const char* text) { SetCaption(text); }
    std::string GetText() const { return GetWindowText(); }
    int GetText(char* buffer, int size) const { return GetWindowText(buffer, size); }
    int GetTextLen() const { return GetWindowTextLength(); }
    void Clear() { SetCaption(""); }
    // At most this many characters may be typed (0: no limit).
    void LimitText(UINT limit);
    UINT GetTextLimit() const { return textLimit_; }
    void SetReadOnly(bool readOnly);
    void SetSelection(int start, int end);
    bool IsModified() const;
    void ClearModify();

    // Takes ownership; the old validator is deleted.
    void SetValidator(TValidator* validator);
    TValidator* GetValidator() const { return validator_.get(); }
    // The validator's verdict on the text; reportError shows its error.
    bool IsValid(bool reportError = false);
    // The validator's check, then the focus to the edit when it fails.
    bool CanClose() override;
    // The validator's transfer of the text (0 when it has none).
    UINT Transfer(void* buffer, TTransferDirection direction);

protected:
    std::unique_ptr<WindowPeer> CreatePeer() override;
    void PeerReady() override { LimitText(textLimit_); }

private:
    UINT textLimit_;
    std::unique_ptr<TValidator> validator_;
};

class TListBox : public TControl {
public:
    TListBox(TWindow* parent, int resourceId, TModule* module = nullptr);
    TListBox(TWindow* parent, int id, int x, int y, int w, int h, TModule* module = nullptr);
    const char* GetClassName() override { return "LISTBOX"; }

    // At the end, or in order with LBS_SORT; answers the index.
    int AddString(const char* text);
    // index -1: at the end.
    int InsertString(const char* text, int index);
    int DeleteString(int index);
    void ClearList();
    int GetCount() const;
    std::string GetString(int index) const;
    int GetString(char* buffer, int index) const;
    int GetStringLen(int index) const;
    int GetSelIndex() const;
    int SetSelIndex(int index);
    // The width in pixels the list scrolls through horizontally (with WS_HSCROLL).
    void SetHorizontalExtent(int extent);
    int GetHorizontalExtent() const;
    LPARAM GetItemData(int index) const;
    int SetItemData(int index, LPARAM data);
    // The first item from after startIndex whose text begins with the prefix (ASCII case
    // ignored), wrapping round; -1 when none.
    int FindString(const char* prefix, int startIndex = -1) const;

protected:
    std::unique_ptr<WindowPeer> CreatePeer() override;
};

class TComboBox : public TControl {
public:
    TComboBox(TWindow* parent, int resourceId, UINT textLimit = 0, TModule* module = nullptr);
    // style: CBS_SIMPLE, CBS_DROPDOWN or CBS_DROPDOWNLIST (with CBS_SORT and others).
    TComboBox(TWindow* parent, int id, int x, int y, int w, int h, DWORD style, UINT textLimit = 0,
              TModule* module = nullptr);
    const char* GetClassName() override { return "COMBOBOX"; }

    int AddString(const char* text);
    int InsertString(const char* text, int index);
    int DeleteString(int index);
    void ClearList();
    int GetCount() const;
    std::string GetString(int index) const;
    int GetStringLen(int index) const;
    int GetSelIndex() const;
    int SetSelIndex(int index);
    LPARAM GetItemData(int index) const;
    int SetItemData(int index, LPARAM data);
    int FindString(const char* prefix, int startIndex = -1) const;
    // The text of the edit part (drop-down lists: of the selected item).
    std::string GetText() const { return GetWindowText(); }
    void SetText(const char* text) { SetCaption(text); }
    int GetTextLen() const { return GetWindowTextLength(); }

protected:
    std::unique_ptr<WindowPeer> CreatePeer() override;

private:
    UINT textLimit_;
};

class TScrollBar : public TControl {
public:
    TScrollBar(TWindow* parent, int resourceId, TModule* module = nullptr);
    TScrollBar(TWindow* parent, int id, int x, int y, int w, int h, bool isHScrollBar, TModule* module = nullptr);
    const char* GetClassName() override { return "SCROLLBAR"; }

    void SetRange(int min, int max);
    void GetRange(int& min, int& max) const;
    // A page of the range (0: none): as on Win32 the position then reaches only
    // max - page + 1.
    void SetPageSize(int page);
    void SetPosition(int position);
    int GetPosition() const;
    // Moves as the scroll code asks (lines of LineMagnitude, pages of PageMagnitude) and
    // tells the parent.
    void scrollBy(UINT scrollCode, int thumbPos);

    int LineMagnitude = 1;
    int PageMagnitude = 10;

protected:
    std::unique_ptr<WindowPeer> CreatePeer() override;
    void PeerReady() override { SetPosition(position_); }

private:
    int min_ = 0;
    int max_ = 100;
    int page_ = 0;
    int position_ = 0;

    int lastPosition() const { return page_ > 0 ? std::max(min_, max_ - page_ + 1) : max_; }
};
