/*
 * Implements the buttons, group boxes, statics and edit fields of the dialogs on top of Qt
 * widgets. A control keeps the Win32 side, such as style, id and title, and CreatePeer supplies a
 * peer whose create() builds the Qt widget to suit. User input runs from a Qt signal through the
 * window handle to the control and on to the parent as WM_COMMAND; calls on the control run the
 * other way, through peerAs to the widget. The style bits that choose the widget are read in
 * create(), so they have to be set before it.
 */
#include "platform/owl/Controls.h"

#include "platform/gdi/ImageDC.h"
#include "platform/owl/Dialog.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/Menu.h"
#include "platform/window/Messaging.h"
#include "platform/window/WindowPeer.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>
#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/owl/ControlPeer.h"

using namespace owl_controls;

namespace {

// --- buttons

class CheckWidget : public QCheckBox {
public:
    CheckWidget(QWidget* parent, bool automatic)
        : QCheckBox(parent)
        , automatic_(automatic)
    {
    }

protected:
    // Qt calls this on a click, before it emits clicked. For a box that is not automatic it does
    // nothing, so the mark stays and the program sets it in answer to BN_CLICKED.
    void nextCheckState() override
    {
        if (automatic_)
            QCheckBox::nextCheckState();
    }

private:
    bool automatic_;
};

class RadioWidget : public QRadioButton {
public:
    RadioWidget(QWidget* parent, bool automatic)
        : QRadioButton(parent)
        , automatic_(automatic)
    {
        // Qt would make all radio buttons of one parent widget exclude each other. Here groups are
        // bounded by WS_GROUP, which TRadioButton::clicked takes care of.
        setAutoExclusive(false);
    }

protected:
    void nextCheckState() override
    {
        // A click can only set a radio button; clicking the marked one again does not clear it.
        if (automatic_)
            setChecked(true);
    }

private:
    bool automatic_;
};

class ButtonPeer : public ControlPeer {
public:
    using ControlPeer::ControlPeer;

    void create(QWidget* parent) override
    {
        const DWORD type = style() & BS_TYPEMASK;
        const HWND window = window_.GetHandle();
        QAbstractButton* button;
        switch (type) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: {
            auto* box = new CheckWidget(parent, type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE);
            box->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
            button = box;
            break;
        }
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: button = new RadioWidget(parent, type == BS_AUTORADIOBUTTON); break;
        default: {
            auto* push = new QPushButton(parent);
            push->setDefault(type == BS_DEFPUSHBUTTON);
            // In a dialog Qt makes push buttons auto-default, so the focused one would take over
            // Enter from the BS_DEFPUSHBUTTON button.
            push->setAutoDefault(false);
            button = push;
            break;
        }
        }
        adopt(button);
        QObject::connect(button, &QAbstractButton::clicked, button, [window] {
            WidgetEventScope scope;
            // TCheckBox is tested first because it is a TControl too: it has to update state_, and
            // a radio button its group, before the parent hears of the click.
            if (auto* box = controlOf<TCheckBox>(window))
                box->clicked();
            else if (auto* control = controlOf<TControl>(window))
                control->Notify(BN_CLICKED);
        });
    }
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget_.data()); }
    void setText(const std::string& text) override
    {
        if (button())
            button()->setText(shown(text));
    }
    UINT check() const
    {
        // Only a QCheckBox can be indeterminate. Radio buttons take the last line, where push
        // buttons read as unchecked.
        if (auto* box = qobject_cast<QCheckBox*>(button()))
            return box->checkState() == Qt::Checked ? BST_CHECKED
                   : box->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
                                                                 : BST_UNCHECKED;
        return button() && button()->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    }
    void setCheck(UINT state)
    {
        // BST_INDETERMINATE on a box without a third state clears the mark.
        if (auto* box = qobject_cast<QCheckBox*>(button()))
            box->setCheckState(state == BST_CHECKED ? Qt::Checked
                               : state == BST_INDETERMINATE && box->isTristate() ? Qt::PartiallyChecked
                                                                                  : Qt::Unchecked);
        else if (button() && button()->isCheckable())
            button()->setChecked(state == BST_CHECKED);
    }
};

class GroupPeer : public ControlPeer {
public:
    using ControlPeer::ControlPeer;
    void create(QWidget* parent) override
    {
        auto* group = new QGroupBox(parent);
        // The group box lies over or under the controls it frames as their sibling, so mouse
        // events have to pass through it to reach them.
        group->setAttribute(Qt::WA_TransparentForMouseEvents);
        adopt(group);
    }
    void setText(const std::string& text) override
    {
        if (auto* group = static_cast<QGroupBox*>(widget_.data()))
            group->setTitle(shown(text));
    }
};

// --- statics

class StaticPeer : public ControlPeer {
public:
    using ControlPeer::ControlPeer;
    void create(QWidget* parent) override
    {
        const DWORD type = style() & SS_TYPEMASK;
        if (type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT || type == SS_ETCHEDFRAME || type == SS_BLACKRECT) {
            auto* frame = new QFrame(parent);
            frame->setFrameShape(type == SS_ETCHEDHORZ   ? QFrame::HLine
                                 : type == SS_ETCHEDVERT ? QFrame::VLine
                                                         : QFrame::Box);
            frame->setFrameShadow(type == SS_BLACKRECT ? QFrame::Plain : QFrame::Sunken);
            adopt(frame);
            return;
        }
        auto* label = new QLabel(parent);
        label->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
        label->setAlignment((type == SS_CENTER ? Qt::AlignHCenter : type == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft) |
                            Qt::AlignTop);
        if (style() & SS_SUNKEN)
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        adopt(label);
    }
    void setText(const std::string& text) override
    {
        // A static made as a QFrame has no text; the cast then gives null and the text is dropped.
        if (auto* label = qobject_cast<QLabel*>(widget_.data()))
            label->setText(withoutMnemonics(text));
    }
};

// --- edits

class EditValidator : public QValidator {
public:
    EditValidator(HWND edit, QObject* parent)
        : QValidator(parent)
        , edit_(edit)
    {
    }
    // Qt asks this as the field is edited and refuses a change that is Invalid. The validator is
    // fetched from the TEdit each time rather than kept, so SetValidator takes effect on a live
    // field and no pointer to a replaced validator remains.
    State validate(QString& input, int&) const override
    {
        TEdit* edit = controlOf<TEdit>(edit_);
        TValidator* validator = edit ? edit->GetValidator() : nullptr;
        if (!validator)
            return Acceptable;
        std::string text = gbOf(input);
        text.reserve(text.size() + 64);
        return validator->IsValidInput(text.data(), false) ? Acceptable : Invalid;
    }

private:
    HWND edit_;
};

class EditPeer : public ControlPeer {
public:
    using ControlPeer::ControlPeer;
    void create(QWidget* parent) override
    {
        const HWND window = window_.GetHandle();
        // Connected to textChanged, which also fires when code sets the text. A handler of
        // EN_CHANGE that writes a different text into its own field therefore causes another
        // EN_CHANGE.
        const auto notify = [window] {
            WidgetEventScope scope;
            if (auto* edit = controlOf<TControl>(window))
                edit->Notify(EN_CHANGE);
        };
        if (style() & ES_MULTILINE) {
            auto* text = new QPlainTextEdit(parent);
            text->setReadOnly(style() & ES_READONLY);
            // Tab moves on to the next control, as in the other fields, instead of entering a tab
            // character.
            text->setTabChangesFocus(true);
            QObject::connect(text, &QPlainTextEdit::textChanged, text, notify);
            adopt(text);
            return;
        }
        auto* line = new QLineEdit(parent);
        line->setReadOnly(style() & ES_READONLY);
        if (style() & ES_PASSWORD)
            line->setEchoMode(QLineEdit::Password);
        line->setAlignment((style() & ES_CENTER) ? Qt::AlignHCenter : (style() & ES_RIGHT) ? Qt::AlignRight : Qt::AlignLeft);
        line->setValidator(new EditValidator(window, line));
        QObject::connect(line, &QLineEdit::textChanged, line, notify);
        adopt(line);
    }
    // After create() just one of line() and multi() is not null, which is how the methods below
    // tell the two kinds of field apart.
    QLineEdit* line() const { return qobject_cast<QLineEdit*>(widget_.data()); }
    QPlainTextEdit* multi() const { return qobject_cast<QPlainTextEdit*>(widget_.data()); }
    void setText(const std::string& text) override
    {
        if (QLineEdit* l = line()) {
            l->setText(shown(text));
        } else if (QPlainTextEdit* m = multi()) {
            // The program's line ends are CR LF, the widget's LF. text() turns them back, so a
            // lone LF put in comes out as CR LF.
            QString t = shown(text);
            t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            m->setPlainText(t);
        }
    }
    std::string text() const override
    {
        if (QLineEdit* l = line())
            return gbOf(l->text());
        if (QPlainTextEdit* m = multi()) {
            QString t = m->toPlainText();
            t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
            return gbOf(t);
        }
        return window_.Title;
    }
};

} // namespace


// --- TControl

TControl::TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h, TModule* module)
    : TWindow(parent, title, module)
    , fromResource_(false)
{
    Attr.Id = id;
    Attr.X = x, Attr.Y = y, Attr.W = w, Attr.H = h;
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
}

TControl::TControl(TWindow* parent, int resourceId, TModule* module)
    : TWindow(parent, nullptr, module)
    , fromResource_(true)
{
    // Style, position and size are not known yet; bindTemplate fills them in from the dialog
    // resource.
    Attr.Id = resourceId;
}

void TControl::bindTemplate(const DialogItemTemplate& item, const TRect& pixels)
{
    // Visibility is decided by item.hidden alone: WS_VISIBLE is taken out of the template's style
    // and put back unless the item is hidden.
    Attr.Style = (item.style & ~WS_VISIBLE) | WS_CHILD | (item.hidden ? 0 : WS_VISIBLE);
    Attr.X = pixels.left, Attr.Y = pixels.top, Attr.W = pixels.Width(), Attr.H = pixels.Height();
    // A title set beforehand wins over the text of the template.
    if (Title.empty())
        Title = item.text;
}

// Tells the parent of an event, with the id in the low word and the code in the high one:
// EN_CHANGE (0x300) from id 5 gives 0x03000005. Without a parent or a handle nothing is sent.
void TControl::Notify(UINT code)
{
    if (Parent && GetHandle())
        Parent->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(Attr.Id), WORD(code)), reinterpret_cast<LPARAM>(GetHandle()));
}

// --- buttons

TButton::TButton(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module)
{
}

TButton::TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, bool isDefault, TModule* module)
    : TControl(parent, id, text, x, y, w, h, module)
{
    Attr.Style |= isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

std::unique_ptr<WindowPeer> TButton::CreatePeer() { return std::make_unique<ButtonPeer>(*this); }

// Goes through the widget, so it ends in the same BN_CLICKED as a click of the mouse, and a
// disabled button ignores it.
void TButton::Click()
{
    if (auto* peer = peerAs<ButtonPeer>(this))
        peer->button()->click();
}

TResult TButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case BM_GETCHECK:
        // Only check boxes and radio buttons have a state; a push button answers 0.
        if (auto* box = dynamic_cast<TCheckBox*>(this))
            return box->GetCheck();
        return 0;
    case BM_SETCHECK:
        if (auto* box = dynamic_cast<TCheckBox*>(this))
            box->SetCheck(UINT(wParam));
        return 0;
    case BM_CLICK: Click(); return 0;
    default: return TControl::WindowProc(message, wParam, lParam);
    }
}

TGroupBox::TGroupBox(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module)
{
}

TGroupBox::TGroupBox(TWindow* parent, int id, const char* text, int x, int y, int w, int h, TModule* module)
    : TControl(parent, id, text, x, y, w, h, module)
{
    Attr.Style = (Attr.Style & ~WS_TABSTOP) | BS_GROUPBOX;
}

std::unique_ptr<WindowPeer> TGroupBox::CreatePeer() { return std::make_unique<GroupPeer>(*this); }

TCheckBox::TCheckBox(TWindow* parent, int resourceId, TGroupBox* group, TModule* module)
    : TButton(parent, resourceId, module)
    , group_(group)
{
}

TCheckBox::TCheckBox(TWindow* parent, int id, const char* title, int x, int y, int w, int h, TGroupBox* group,
                     TModule* module)
    : TButton(parent, id, title, x, y, w, h, false, module)
    , group_(group)
{
    Attr.Style = (Attr.Style & ~BS_TYPEMASK) | BS_AUTOCHECKBOX;
}

// An indeterminate box becomes checked. No BN_CLICKED is sent, since the widget's clicked signal
// is not involved.
void TCheckBox::Toggle() { SetCheck(GetCheck() == BF_CHECKED ? BF_UNCHECKED : BF_CHECKED); }

// Once there is a peer the widget's state counts; state_ serves only until then.
UINT TCheckBox::GetCheck() const
{
    auto* peer = peerAs<ButtonPeer>(this);
    return peer ? peer->check() : state_;
}

void TCheckBox::SetCheck(UINT state)
{
    state_ = state;
    if (auto* peer = peerAs<ButtonPeer>(this))
        peer->setCheck(state);
}

void TCheckBox::clicked()
{
    // Taken over before the parent is told, so that its handler finds state_ up to date.
    state_ = GetCheck();
    Notify(BN_CLICKED);
}

TRadioButton::TRadioButton(TWindow* parent, int resourceId, TGroupBox* group, TModule* module)
    : TCheckBox(parent, resourceId, group, module)
{
}

TRadioButton::TRadioButton(TWindow* parent, int id, const char* title, int x, int y, int w, int h, TGroupBox* group,
                           TModule* module)
    : TCheckBox(parent, id, title, x, y, w, h, group, module)
{
    // The button types are numbers, not flags, so the old one is masked out first:
    // BS_AUTORADIOBUTTON (9) put over the BS_AUTOCHECKBOX (3) of the base class would give 0xB,
    // another type.
    Attr.Style = (Attr.Style & ~BS_TYPEMASK) | BS_AUTORADIOBUTTON;
}

// Clears the other radio buttons of the group before marking this one and telling the parent. The
// group runs from the nearest WS_GROUP item at or before this one up to the next WS_GROUP item.
// With A and D bearing WS_GROUP in A, B, C, D, a click on C clears A and B. A BS_RADIOBUTTON
// changes nothing by itself and only notifies.
void TRadioButton::clicked()
{
    if ((Attr.Style & BS_TYPEMASK) == BS_AUTORADIOBUTTON && Parent) {
        const auto* dialog = dynamic_cast<const TDialog*>(Parent);
        const std::vector<TWindow*>& items = dialog ? dialog->ItemOrder() : Parent->GetChildren();
        const auto self = std::find(items.begin(), items.end(), this);
        if (self != items.end()) {
            auto first = self;
            while (first != items.begin() && !((*first)->Attr.Style & WS_GROUP))
                --first;
            // Starts after this item, because it may bear WS_GROUP itself and would otherwise end
            // its own group.
            auto last = self + 1;
            while (last != items.end() && !((*last)->Attr.Style & WS_GROUP))
                ++last;
            for (auto it = first; it != last; ++it)
                if (auto* radio = dynamic_cast<TRadioButton*>(*it); radio && radio != this)
                    radio->Uncheck();
        }
        SetCheck(BF_CHECKED);
    }
    TCheckBox::clicked();
}

// --- statics

TStatic::TStatic(TWindow* parent, int resourceId, UINT, TModule* module)
    : TControl(parent, resourceId, module)
{
}

TStatic::TStatic(TWindow* parent, int id, const char* title, int x, int y, int w, int h, UINT, TModule* module)
    : TControl(parent, id, title, x, y, w, h, module)
{
    Attr.Style &= ~WS_TABSTOP;
}

std::unique_ptr<WindowPeer> TStatic::CreatePeer()
{
    // An owner-drawn static is a surface that its parent paints.
    if (IsOwnerDrawn())
        return TWindow::CreatePeer();
    return std::make_unique<StaticPeer>(*this);
}

// Has the parent draw the whole client area through WM_DRAWITEM into the given DC. Other statics
// are drawn by their Qt widget.
void TStatic::Paint(HDC dc, bool, TRect&)
{
    if (!IsOwnerDrawn() || !Parent)
        return;
    DRAWITEMSTRUCT draw;
    draw.CtlType = ODT_STATIC;
    draw.CtlID = UINT(Attr.Id);
    draw.itemAction = ODA_DRAWENTIRE;
    draw.hDC = dc;
    draw.rcItem = GetClientRect();
    Parent->SendMessage(WM_DRAWITEM, WPARAM(Attr.Id), reinterpret_cast<LPARAM>(&draw));
}

// --- edits

TEdit::TEdit(TWindow* parent, int resourceId, UINT textLimit, TModule* module)
    : TControl(parent, resourceId, module)
    , textLimit_(textLimit)
{
}

TEdit::TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h, UINT textLimit, bool multiline,
             TModule* module)
    : TControl(parent, id, text, x, y, w, h, module)
    , textLimit_(textLimit)
{
    Attr.Style |= ES_AUTOHSCROLL | WS_BORDER;
    if (multiline)
        Attr.Style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
}

// Destroyed here, while validator_ still exists: members go right after this body, and the
// widget's EditValidator reaches the validator through the window handle.
TEdit::~TEdit() { Destroy(); }

std::unique_ptr<WindowPeer> TEdit::CreatePeer()
{
    auto peer = std::make_unique<EditPeer>(*this);
    return peer;
}

void TEdit::LimitText(UINT limit)
{
    textLimit_ = limit;
    // A limit of 0 stands for 32767 characters, which is Qt's own default for a line edit.
    if (auto* peer = peerAs<EditPeer>(this); peer && peer->line())
        peer->line()->setMaxLength(limit ? int(limit) : 32767);
}

void TEdit::SetReadOnly(bool readOnly)
{
    // The style is changed along with the widget, so a call before creation takes effect too:
    // create() reads ES_READONLY.
    if (readOnly)
        Attr.Style |= ES_READONLY;
    else
        Attr.Style &= ~ES_READONLY;
    if (auto* peer = peerAs<EditPeer>(this)) {
        if (peer->line())
            peer->line()->setReadOnly(readOnly);
        if (peer->multi())
            peer->multi()->setReadOnly(readOnly);
    }
}

// Positions count characters of the widget's text, not GB2312 bytes. A negative end means the end
// of the text: 2 and -1 on 5 characters select 3. An end before the start gives an empty
// selection, and multi-line fields are left alone.
void TEdit::SetSelection(int start, int end)
{
    if (auto* peer = peerAs<EditPeer>(this); peer && peer->line()) {
        const int length = peer->line()->text().size();
        const int from = std::clamp(start, 0, length);
        const int to = end < 0 ? length : std::clamp(end, from, length);
        peer->line()->setSelection(from, to - from);
    }
}

bool TEdit::IsModified() const
{
    auto* peer = peerAs<EditPeer>(this);
    if (!peer)
        return false;
    if (peer->line())
        return peer->line()->isModified();
    return peer->multi() && peer->multi()->document()->isModified();
}

void TEdit::ClearModify()
{
    if (auto* peer = peerAs<EditPeer>(this)) {
        if (peer->line())
            peer->line()->setModified(false);
        if (peer->multi())
            peer->multi()->document()->setModified(false);
    }
}

// Takes ownership and deletes the validator held before; null removes it.
void TEdit::SetValidator(TValidator* validator) { validator_.reset(validator); }

bool TEdit::IsValid(bool reportError)
{
    if (!validator_)
        return true;
    const std::string text = GetText();
    if (validator_->IsValid(text.c_str()))
        return true;
    if (reportError)
        validator_->Error(this);
    return false;
}

// A field with a bad entry keeps the window open: the error is reported first, then the field gets
// the focus. A field that is disabled or not yet created is not checked, since the user could not
// correct it.
bool TEdit::CanClose()
{
    if (!TControl::CanClose())
        return false;
    if (!validator_ || !GetHandle() || !IsWindowEnabled())
        return true;
    if (IsValid(true))
        return true;
    SetFocus();
    return false;
}

// Moves the value between buffer and field in the validator's format and returns the size the
// validator reports, 0 without a validator.
UINT TEdit::Transfer(void* buffer, TTransferDirection direction)
{
    if (!validator_)
        return 0;
    std::string text = GetText();
    // The validator may write the new text into this memory, so it gets at least 64 bytes, filled
    // up with zeros. It must stay within that size.
    text.resize(std::max<std::size_t>(text.size(), 64));
    const UINT size = validator_->Transfer(text.data(), buffer, direction);
    // c_str() ends the text at the first zero, which drops the padding.
    if (size && direction == tdSetData)
        SetText(text.c_str());
    return size;
}

