/*
 * Runs dialogs built from resource templates as Qt windows that behave like Win32 ones. Create
 * turns the template's dialog units into pixels and sets place and size, then PeerReady gives each
 * template item a control, the caller's own or a new one. Closing, Escape and Enter without a
 * default button become WM_COMMAND messages, which the response table routes to the OK and Cancel
 * handlers; these end in Destroy, which stores the result. Execute then waits on the user in its
 * own event loop or, when a DialogDriver is active, lets a script operate the dialog through
 * DialogTester without showing it.
 */
#include "platform/owl/Dialog.h"

#include "platform/app/GuiApplication.h"
#include "platform/gdi/QtFont.h"
#include "platform/window/Input.h"
#include "platform/window/Messaging.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowPeer.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <cstring>

DEFINE_RESPONSE_TABLE1(TDialog, TWindow)
EV_COMMAND(IDOK, CmOk), EV_COMMAND(IDCANCEL, CmCancel), EV_WM_CLOSE,
END_RESPONSE_TABLE;

namespace {

// The QDialog under a TDialog. It never closes or hides itself: each way of dismissing it is
// turned into a command, so the window goes only when the dialog's handlers destroy it.
class DialogWidget : public QDialog {
public:
    DialogWidget(QWidget* owner, HWND window)
        : QDialog(owner)
        , window_(window)
    {
    }

protected:
    bool event(QEvent* event) override
    {
        WidgetEventScope scope;
        if (event->type() == QEvent::ActivationChange && IsWindow(window_))
            handleTopLevelEvent(this, event);
        return QDialog::event(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        // Ignoring the event keeps Qt from closing the widget; the IDCANCEL handler decides, and
        // an override may keep the dialog open.
        event->ignore();
        cancel();
    }
    void reject() override { cancel(); }
    // Clicks on the dialog itself (and, while it holds the capture, anywhere).
    void mousePressEvent(QMouseEvent* event) override
    {
        WidgetEventScope scope;
        forwardMouseEvent(window_, *event, false);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Enter with no default button is OK, as in a Win32 dialog.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !hasDefaultButton()) {
            WidgetEventScope scope;
            if (IsWindow(window_))
                SendMessage(window_, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return;
        }
        // The base class clicks the default button on Enter and calls reject() on Escape, which
        // arrives at cancel().
        QDialog::keyPressEvent(event);
    }

private:
    bool hasDefaultButton() const
    {
        for (const QPushButton* button : findChildren<QPushButton*>())
            if (button->isDefault() && button->isEnabled() && button->isVisible())
                return true;
        return false;
    }
    void cancel()
    {
        WidgetEventScope scope;
        if (IsWindow(window_))
            SendMessage(window_, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }

    HWND window_;
};

class DialogPeer : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    void create(QWidget* parent) override
    {
        auto* dialog = new DialogWidget(parent ? parent->window() : nullptr, window_.GetHandle());
        dialog->setSizeGripEnabled(false);
        // A template without a caption makes a window without a frame (a splash).
        if (!(window_.Attr.Style & WS_CAPTION))
            dialog->setWindowFlag(Qt::FramelessWindowHint);
        adopt(dialog);
    }
};

// Picks the control class for an item the caller declared no control for. Button items split by
// the type bits of their style, and unlisted types become plain buttons.
TControl* makeControl(TDialog* dialog, const DialogItemTemplate& item)
{
    switch (item.itemClass) {
    case DialogItemClass::Button:
        switch (item.style & BS_TYPEMASK) {
        case BS_GROUPBOX: return new TGroupBox(dialog, item.id);
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: return new TCheckBox(dialog, item.id);
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return new TRadioButton(dialog, item.id);
        default: return new TButton(dialog, item.id);
        }
    case DialogItemClass::Edit: return new TEdit(dialog, item.id);
    case DialogItemClass::Static: return new TStatic(dialog, item.id);
    case DialogItemClass::ListBox: return new TListBox(dialog, item.id);
    case DialogItemClass::ComboBox: return new TComboBox(dialog, item.id);
    case DialogItemClass::ScrollBar: return new TScrollBar(dialog, item.id);
    }
    return nullptr;
}

QFont templateFont(const DialogTemplate& t)
{
    LOGFONT font;
    // A negative height asks for the character height without internal leading. Points become
    // pixels at 96 per inch: the fallback of 9 points gives -12.
    font.lfHeight = -MulDiv(t.pointSize > 0 ? t.pointSize : 9, 96, 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(font.lfFaceName, t.fontFace.c_str(), LF_FACESIZE - 1);
    return qFontFor(font);
}

// The innermost living driver; each driver keeps the one before it, forming a stack.
DialogDriver* activeDriver = nullptr;

} // namespace

TDialog::TDialog(TWindow* parent, int resourceId, TModule* module)
    : TWindow(parent, nullptr, module)
    , resourceId_(resourceId)
{
    Attr.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
}

// Does nothing when the window is already gone, so an earlier result stays.
TDialog::~TDialog() { Destroy(IDCANCEL); }

std::unique_ptr<WindowPeer> TDialog::CreatePeer() { return std::make_unique<DialogPeer>(*this); }

// A horizontal unit is a quarter of baseX_, a vertical one an eighth of baseY_. With bases 8 and
// 16, 50 by 14 units are 100 by 28 pixels. Create must have measured the font first.
TRect TDialog::MapDialogRect(const TRect& units) const
{
    return TRect(MulDiv(units.left, baseX_, 4), MulDiv(units.top, baseY_, 8), MulDiv(units.right, baseX_, 4),
                 MulDiv(units.bottom, baseY_, 8));
}

bool TDialog::Create()
{
    if (GetHandle())
        return true;
    const DialogTemplate* t = findDialogResource(resourceId_);
    if (!t || !ensureWidgetApplication())
        return false;
    const QFont font = templateFont(*t);
    const QFontMetrics metrics(font, device96());
    // The average letter width, rounded to nearest: 52 letters advancing 364 pixels give 364 / 26
    // = 14, then (14 + 1) / 2 = 7.
    baseX_ = (metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2;
    baseY_ = metrics.height();
    const TRect size = MapDialogRect(TRect(0, 0, t->cx, t->cy));
    // Without WS_VISIBLE the window isn't shown before its controls are in place; Execute shows it
    // later.
    Attr.Style = t->style & ~(WS_VISIBLE | WS_CHILD);
    Attr.W = size.Width();
    Attr.H = size.Height();
    QWidget* owner = Parent && Parent->Peer() && Parent->Peer()->widget() ? Parent->Peer()->widget()->window() : nullptr;
    if ((t->style & DS_CENTER) || !owner) {
        QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
        // Centres over a visible owner, otherwise on the screen's free area: a 400 pixel wide
        // dialog on 1024 starts at 312.
        const QRect area = owner && owner->isVisible() ? owner->geometry() : screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        Attr.X = area.x() + (area.width() - Attr.W) / 2;
        Attr.Y = area.y() + (area.height() - Attr.H) / 2;
    } else {
        TPoint origin(0, 0);
        Parent->ClientToScreen(origin);
        const TRect at = MapDialogRect(TRect(t->x, t->y, t->x, t->y));
        Attr.X = origin.x + at.left;
        Attr.Y = origin.y + at.top;
    }
    // A title set before creation wins over the template's caption.
    if (Title.empty())
        Title = t->caption;
    return TWindow::Create();
}

void TDialog::PeerReady()
{
    const DialogTemplate* t = findDialogResource(resourceId_);
    if (!t)
        return;
    QWidget* widget = Peer()->widget();
    widget->setFont(templateFont(*t));
    widget->setFixedSize(Attr.W, Attr.H);
    items_.clear();
    for (const DialogItemTemplate& item : t->items) {
        TControl* control = nullptr;
        // Controls that already have a handle are passed over, so items sharing an id each get a
        // control of their own. Among several unbound matches the last child is taken.
        for (TWindow* child : GetChildren())
            if (auto* c = dynamic_cast<TControl*>(child); c && c->IsFromResource() && c->Attr.Id == item.id && !c->GetHandle())
                control = c;
        if (!control) {
            control = makeControl(this, item);
            AdoptAutoChild(control);
        }
        // Maps both corners instead of the size, so an item ending at unit 20 and one starting
        // there meet at the same pixel despite rounding.
        control->bindTemplate(item, MapDialogRect(TRect(item.x, item.y, item.x + item.cx, item.y + item.cy)));
        control->Create();
        items_.push_back(control);
    }
}

// Only the first call on a live window counts; later ones return early and leave the result alone.
// The result and ended_ are set before the window goes, so Execute's loop finds them ready.
void TDialog::Destroy(int retVal)
{
    if (!GetHandle())
        return;
    result_ = retVal;
    ended_ = true;
    items_.clear();
    TWindow::Destroy(retVal);
}

void TDialog::CloseWindow(int retVal)
{
    if (CanClose())
        Destroy(retVal);
}

// OK passes through CanClose, so a failing check keeps the dialog open; Cancel skips the check.
void TDialog::CmOk() { CloseWindow(IDOK); }
void TDialog::CmCancel() { Destroy(IDCANCEL); }
void TDialog::EvClose() { CmCancel(); }

// Answers the value given to Destroy, or -1 when the template is missing or the window can't be
// created.
int TDialog::Execute()
{
    if (!findDialogResource(resourceId_))
        return -1;
    modal_ = true;
    ended_ = false;
    result_ = IDCANCEL;
    if (!Create()) {
        modal_ = false;
        return -1;
    }
    if (DialogDriver* driver = DialogDriver::active()) {
        driver->drive(*this);
        // A script that left the dialog open is treated as a user cancelling. The command goes
        // first so that the dialog's own handler runs; Destroy follows if that kept the window.
        if (GetHandle())
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        if (GetHandle())
            Destroy(IDCANCEL);
        driver->record(*this, result_);
    } else {
        Peer()->widget()->setWindowModality(Qt::ApplicationModal);
        ShowWindow(SW_SHOWNORMAL);
        // A pending quit also ends the loop, and the dialog then counts as cancelled.
        while (GetHandle() && !ended_ && !quitPending()) {
            QAbstractEventDispatcher::instance()->processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
            // Objects released with deleteLater() may stay pending under a hand-written loop, so
            // their deletion is carried out here on each round.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (GetHandle())
            Destroy(IDCANCEL);
    }
    modal_ = false;
    return result_;
}

// --- test hook

void DialogTester::setText(int id, const std::string& text) { ::SetDlgItemTextA(dialog_.GetHandle(), id, text.c_str()); }

// Sends one key press per UTF-16 unit, so the widget handles the text as typing rather than as a
// text set by the program. A combo box without an edit part has no line edit and is skipped.
void DialogTester::type(int id, const char* utf8)
{
    TWindow* control = dialog_.ChildWithId(id);
    QWidget* widget = control && control->Peer() ? control->Peer()->widget() : nullptr;
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        widget = combo->lineEdit();
    if (!widget)
        return;
    for (QChar c : QString::fromUtf8(utf8 ? utf8 : "")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

std::string DialogTester::text(int id) const { return dialog_.GetDlgItemText(id); }

void DialogTester::setCheck(int id, UINT state) { ::CheckDlgButton(dialog_.GetHandle(), id, state); }

UINT DialogTester::check(int id) const { return ::IsDlgButtonChecked(dialog_.GetHandle(), id); }

// SetSelIndex notifies nobody, so the notification a user's choice would cause is sent by hand,
// for list boxes only with LBS_NOTIFY.
void DialogTester::select(int id, int index)
{
    TWindow* control = dialog_.ChildWithId(id);
    if (auto* list = dynamic_cast<TListBox*>(control)) {
        list->SetSelIndex(index);
        if (list->Attr.Style & LBS_NOTIFY)
            list->Notify(LBN_SELCHANGE);
    } else if (auto* combo = dynamic_cast<TComboBox*>(control)) {
        combo->SetSelIndex(index);
        combo->Notify(CBN_SELCHANGE);
    }
}

int DialogTester::selection(int id) const
{
    TWindow* control = dialog_.ChildWithId(id);
    if (auto* list = dynamic_cast<TListBox*>(control))
        return list->GetSelIndex();
    if (auto* combo = dynamic_cast<TComboBox*>(control))
        return combo->GetSelIndex();
    return -1;
}

bool DialogTester::isEnabled(int id) const
{
    TWindow* control = dialog_.ChildWithId(id);
    return control && control->IsWindowEnabled();
}

// Reads the style bit, not the widget's state: a driven dialog is never shown by Execute, so its
// widgets wouldn't count as visible.
bool DialogTester::isVisible(int id) const
{
    TWindow* control = dialog_.ChildWithId(id);
    return control && (control->Attr.Style & WS_VISIBLE);
}

void DialogTester::press(int id)
{
    if (TWindow* control = dialog_.ChildWithId(id))
        control->SendMessage(BM_CLICK);
}

DialogDriver::DialogDriver()
    : previous_(activeDriver)
{
    activeDriver = this;
}

// Restores the previous driver, so drivers must end in the reverse order of their creation.
DialogDriver::~DialogDriver() { activeDriver = previous_; }

DialogDriver* DialogDriver::active() { return activeDriver; }

// Queued scripts are used once each, in order; when none is left others_ serves. The script leaves
// the queue before it runs, so a dialog opened from within it takes the next one. With no script
// at all, Execute cancels the dialog.
void DialogDriver::drive(TDialog& dialog)
{
    Script script = others_;
    if (!scripts_.empty()) {
        script = std::move(scripts_.front());
        scripts_.pop_front();
    }
    if (!script)
        return;
    DialogTester tester(dialog);
    script(tester);
}

void DialogDriver::record(const TDialog& dialog, int result)
{
    runs_.push_back({dialog.GetResourceId(), dialog.Title, result});
}
