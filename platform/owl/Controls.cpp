#include "platform/owl/Controls.h"

#include "platform/gdi/ImageDC.h"
#include "platform/owl/Dialog.h"
#include "platform/win32/Menu.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/Menu.h"
#include "platform/window/Messaging.h"
#include "platform/window/WindowPeer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QValidator>
#include <algorithm>
#include <cstring>
#include <functional>

namespace {

QString shown(const std::string& gb) { return QString::fromStdString(utf8FromGb2312(gb)); }
std::string gbOf(const QString& text) { return gb2312FromUtf8(text.toStdString()); }

// Win32 statics show "&x" as an underlined x and "&&" as "&".
QString withoutMnemonics(const std::string& gb)
{
    std::string out;
    for (std::size_t i = 0; i < gb.size(); ++i) {
        if (gb[i] == '&') {
            if (i + 1 < gb.size() && gb[i + 1] == '&')
                out += '&', ++i;
            continue;
        }
        out += gb[i];
    }
    return shown(out);
}

template <class T>
T* controlOf(HWND window)
{
    return dynamic_cast<T*>(GetWindowPtr(window));
}

int compareText(const std::string& a, const std::string& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && compareText(text.substr(0, prefix.size()), prefix) == 0;
}

constexpr int dataRole = Qt::UserRole;
constexpr int bytesRole = Qt::UserRole + 1;

class ControlPeer : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    DWORD style() const { return window_.Attr.Style; }
};

// --- buttons

class CheckWidget : public QCheckBox {
public:
    CheckWidget(QWidget* parent, bool automatic)
        : QCheckBox(parent)
        , automatic_(automatic)
    {
    }

protected:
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
        setAutoExclusive(false);
    }

protected:
    void nextCheckState() override
    {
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
            push->setAutoDefault(false);
            button = push;
            break;
        }
        }
        adopt(button);
        QObject::connect(button, &QAbstractButton::clicked, button, [window] {
            WidgetEventScope scope;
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
        if (auto* box = qobject_cast<QCheckBox*>(button()))
            return box->checkState() == Qt::Checked ? BST_CHECKED
                   : box->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
                                                                 : BST_UNCHECKED;
        return button() && button()->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    }
    void setCheck(UINT state)
    {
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
        const auto notify = [window] {
            WidgetEventScope scope;
            if (auto* edit = controlOf<TControl>(window))
                edit->Notify(EN_CHANGE);
        };
        if (style() & ES_MULTILINE) {
            auto* text = new QPlainTextEdit(parent);
            text->setReadOnly(style() & ES_READONLY);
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
    QLineEdit* line() const { return qobject_cast<QLineEdit*>(widget_.data()); }
    QPlainTextEdit* multi() const { return qobject_cast<QPlainTextEdit*>(widget_.data()); }
    void setText(const std::string& text) override
    {
        if (QLineEdit* l = line()) {
            l->setText(shown(text));
        } else if (QPlainTextEdit* m = multi()) {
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

// Owner-drawn items of combo and list boxes: the parent window measures them
// (WM_MEASUREITEM) and draws them (WM_DRAWITEM) into an image of the item's size, in the
// list and, for a combo box, in the box.
ULONG_PTR ownerItemData(TWindow* box, int index, UINT& type)
{
    if (index < 0)
        return 0;
    if (auto* combo = dynamic_cast<TComboBox*>(box)) {
        type = ODT_COMBOBOX;
        return ULONG_PTR(combo->GetItemData(index));
    }
    if (auto* list = dynamic_cast<TListBox*>(box)) {
        type = ODT_LISTBOX;
        return ULONG_PTR(list->GetItemData(index));
    }
    return 0;
}

int measureComboItem(HWND combo, int index)
{
    TWindow* box = GetWindowPtr(combo);
    TWindow* parent = box ? box->GetParentO() : nullptr;
    if (!parent || !parent->GetHandle())
        return 16;
    MEASUREITEMSTRUCT measure;
    measure.CtlType = dynamic_cast<TListBox*>(box) ? UINT(ODT_LISTBOX) : UINT(ODT_COMBOBOX);
    measure.CtlID = UINT(box->GetId());
    measure.itemID = UINT(index);
    measure.itemHeight = 16;
    measure.itemData = ownerItemData(box, index, measure.CtlType);
    parent->SendMessage(WM_MEASUREITEM, WPARAM(measure.CtlID), LPARAM(&measure));
    return int(std::max<UINT>(measure.itemHeight, 1));
}

QImage drawComboItem(HWND combo, int index, QSize size, UINT state)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    TWindow* box = GetWindowPtr(combo);
    TWindow* parent = box ? box->GetParentO() : nullptr;
    if (!parent || !parent->GetHandle() || !box || size.isEmpty())
        return image;
    HDC dc = createImageDC(&image);
    DRAWITEMSTRUCT draw;
    draw.CtlType = ODT_COMBOBOX;
    draw.CtlID = UINT(box->GetId());
    draw.itemID = UINT(index);
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = state;
    draw.hDC = dc;
    draw.rcItem = {0, 0, size.width(), size.height()};
    draw.itemData = ownerItemData(box, index, draw.CtlType);
    parent->SendMessage(WM_DRAWITEM, WPARAM(draw.CtlID), LPARAM(&draw));
    DeleteDC(dc);
    return image;
}

class OwnerDrawnDelegate : public QStyledItemDelegate {
public:
    OwnerDrawnDelegate(HWND combo, QObject* parent)
        : QStyledItemDelegate(parent)
        , combo_(combo)
    {
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {option.rect.width(), measureComboItem(combo_, index.row())};
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const UINT state = (option.state & QStyle::State_Selected) ? UINT(ODS_SELECTED) : 0u;
        painter->drawImage(option.rect.topLeft(), drawComboItem(combo_, index.row(), option.rect.size(), state));
    }

private:
    HWND combo_;
};

// --- lists

// Items at least as wide as the list's horizontal extent, so that it scrolls that far.
class ExtentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int extent = 0;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(std::max(size.width(), extent));
        return size;
    }
};

class ListPeer : public ControlPeer {
public:
    using ControlPeer::ControlPeer;
    bool programmatic = false;
    ExtentDelegate* extent = nullptr;

    void create(QWidget* parent) override
    {
        auto* list = new QListWidget(parent);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        const HWND window = window_.GetHandle();
        if (style() & LBS_OWNERDRAWFIXED) {
            list->setItemDelegate(new OwnerDrawnDelegate(window, list));
            list->setUniformItemSizes(true);
        }
        QObject::connect(list, &QListWidget::currentRowChanged, list, [window](int) {
            WidgetEventScope scope;
            auto* box = controlOf<TListBox>(window);
            auto* peer = box ? static_cast<ListPeer*>(box->Peer()) : nullptr;
            if (peer && !peer->programmatic && (box->Attr.Style & LBS_NOTIFY))
                box->Notify(LBN_SELCHANGE);
        });
        QObject::connect(list, &QListWidget::itemDoubleClicked, list, [window](QListWidgetItem*) {
            WidgetEventScope scope;
            if (auto* box = controlOf<TListBox>(window); box && (box->Attr.Style & LBS_NOTIFY))
                box->Notify(LBN_DBLCLK);
        });
        list->installEventFilter(new FocusNotifier(list, window));
        extent = new ExtentDelegate(list);
        list->setItemDelegate(extent);
        adopt(list);
    }

    // LBN_SETFOCUS when the list takes the keyboard focus.
    class FocusNotifier : public QObject {
    public:
        FocusNotifier(QObject* parent, HWND window)
            : QObject(parent)
            , window_(window)
        {
        }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::FocusIn) {
                WidgetEventScope scope;
                if (auto* box = controlOf<TListBox>(window_); box && (box->Attr.Style & LBS_NOTIFY))
                    box->Notify(LBN_SETFOCUS);
            }
            return false;
        }

    private:
        HWND window_;
    };
    QListWidget* list() const { return static_cast<QListWidget*>(widget_.data()); }
};

// The closed box: the style's frame and arrow, the selected item drawn by the owner.
class OwnerDrawnCombo : public QComboBox {
public:
    OwnerDrawnCombo(HWND combo, QWidget* parent)
        : QComboBox(parent)
        , combo_(combo)
    {
        setItemDelegate(new OwnerDrawnDelegate(combo, this));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        if (currentIndex() >= 0)
            painter.drawImage(field.topLeft(),
                              drawComboItem(combo_, currentIndex(), field.size(), UINT(hasFocus() ? ODS_SELECTED | ODS_FOCUS : 0)));
    }

private:
    HWND combo_;
};

class ComboPeer : public ControlPeer {
public:
    using ControlPeer::ControlPeer;
    UINT limit = 0;

    void create(QWidget* parent) override
    {
        const HWND handle = window_.GetHandle();
        QComboBox* combo = (style() & CBS_OWNERDRAWFIXED) ? new OwnerDrawnCombo(handle, parent) : new QComboBox(parent);
        const DWORD kind = style() & 0x3;
        combo->setEditable(kind == CBS_SIMPLE || kind == CBS_DROPDOWN);
        // A drop-down box is as high as its field: the window's height is the list's.
        if (kind != CBS_SIMPLE)
            combo->setMaximumHeight((style() & CBS_OWNERDRAWFIXED) ? measureComboItem(handle, -1) + 6
                                                                   : combo->sizeHint().height());
        combo->setInsertPolicy(QComboBox::NoInsert);
        const HWND window = window_.GetHandle();
        QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), combo, [window](int) {
            WidgetEventScope scope;
            if (auto* box = controlOf<TControl>(window))
                box->Notify(CBN_SELCHANGE);
        });
        if (QLineEdit* edit = combo->lineEdit()) {
            if (limit)
                edit->setMaxLength(int(limit));
            QObject::connect(edit, &QLineEdit::textEdited, edit, [window](const QString&) {
                WidgetEventScope scope;
                if (auto* box = controlOf<TControl>(window))
                    box->Notify(CBN_EDITCHANGE);
            });
        }
        adopt(combo);
    }
    QComboBox* combo() const { return static_cast<QComboBox*>(widget_.data()); }
    void setText(const std::string& text) override
    {
        QComboBox* c = combo();
        if (!c)
            return;
        if (c->isEditable()) {
            c->setEditText(shown(text));
            return;
        }
        for (int i = 0; i < c->count(); ++i)
            if (c->itemData(i, bytesRole).toByteArray().toStdString() == text) {
                c->setCurrentIndex(i);
                return;
            }
    }
    std::string text() const override
    {
        QComboBox* c = combo();
        if (!c)
            return window_.Title;
        if (c->isEditable())
            return gbOf(c->currentText());
        return c->currentIndex() < 0 ? std::string() : c->itemData(c->currentIndex(), bytesRole).toByteArray().toStdString();
    }
};

class BarPeer : public ControlPeer {
public:
    using ControlPeer::ControlPeer;
    void create(QWidget* parent) override
    {
        auto* bar = new QScrollBar((style() & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
        const HWND window = window_.GetHandle();
        QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [window, bar](int action) {
            WidgetEventScope scope;
            auto* control = controlOf<TScrollBar>(window);
            if (!control)
                return;
            UINT code;
            switch (action) {
            case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
            case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
            case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
            case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
            case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
            case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
            case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
            default: return;
            }
            const int pos = bar->sliderPosition();
            control->scrollBy(code, pos);
            if (code != SB_THUMBTRACK && IsWindow(window))
                bar->setSliderPosition(control->GetPosition());
        });
        QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [window, bar] {
            WidgetEventScope scope;
            if (auto* control = controlOf<TScrollBar>(window))
                control->scrollBy(SB_THUMBPOSITION, bar->sliderPosition());
        });
        adopt(bar);
    }
    QScrollBar* bar() const { return static_cast<QScrollBar*>(widget_.data()); }
};

template <class Peer>
Peer* peerAs(const TWindow* window)
{
    return window->Peer() ? static_cast<Peer*>(window->Peer()) : nullptr;
}

// Item lists shared by list boxes and combo boxes.
template <class Widget>
int insertItem(Widget* widget, const char* text, int index, bool sorted)
{
    const std::string gb = text ? text : "";
    const int count = widget->count();
    if (sorted && index < 0) {
        index = count;
        for (int i = 0; i < count; ++i)
            if (compareText(gb, widget->itemData(i, bytesRole).toByteArray().toStdString()) < 0) {
                index = i;
                break;
            }
    }
    if (index < 0 || index > count)
        index = count;
    widget->insertItem(index, shown(gb));
    widget->setItemData(index, QByteArray::fromStdString(gb), bytesRole);
    widget->setItemData(index, qlonglong(0), dataRole);
    return index;
}

} // namespace

// ListWidget has no itemData/setItemData of its own; these give it the combo box's.
namespace {
struct ListItems {
    QListWidget* list;
    int count() const { return list->count(); }
    QVariant itemData(int i, int role) const { return list->item(i)->data(role); }
    void insertItem(int i, const QString& text) { list->insertItem(i, text); }
    void setItemData(int i, const QVariant& value, int role) { list->item(i)->setData(role, value); }
};

int findItem(int count, int startIndex, const std::string& prefix, const std::function<std::string(int)>& textOf)
{
    if (count <= 0)
        return -1;
    const int first = startIndex < 0 || startIndex >= count ? 0 : startIndex + 1;
    for (int n = 0; n < count; ++n) {
        const int i = (first + n) % count;
        if (startsWith(textOf(i), prefix))
            return i;
    }
    return -1;
}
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
    Attr.Id = resourceId;
}

void TControl::bindTemplate(const DialogItemTemplate& item, const TRect& pixels)
{
    Attr.Style = (item.style & ~WS_VISIBLE) | WS_CHILD | (item.hidden ? 0 : WS_VISIBLE);
    Attr.X = pixels.left, Attr.Y = pixels.top, Attr.W = pixels.Width(), Attr.H = pixels.Height();
    if (Title.empty())
        Title = item.text;
}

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

void TButton::Click()
{
    if (auto* peer = peerAs<ButtonPeer>(this))
        peer->button()->click();
}

TResult TButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case BM_GETCHECK:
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

void TCheckBox::Toggle() { SetCheck(GetCheck() == BF_CHECKED ? BF_UNCHECKED : BF_CHECKED); }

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
    Attr.Style = (Attr.Style & ~BS_TYPEMASK) | BS_AUTORADIOBUTTON;
}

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

TEdit::~TEdit() { Destroy(); }

std::unique_ptr<WindowPeer> TEdit::CreatePeer()
{
    auto peer = std::make_unique<EditPeer>(*this);
    return peer;
}

void TEdit::LimitText(UINT limit)
{
    textLimit_ = limit;
    if (auto* peer = peerAs<EditPeer>(this); peer && peer->line())
        peer->line()->setMaxLength(limit ? int(limit) : 32767);
}

void TEdit::SetReadOnly(bool readOnly)
{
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

UINT TEdit::Transfer(void* buffer, TTransferDirection direction)
{
    if (!validator_)
        return 0;
    std::string text = GetText();
    text.resize(std::max<std::size_t>(text.size(), 64));
    const UINT size = validator_->Transfer(text.data(), buffer, direction);
    if (size && direction == tdSetData)
        SetText(text.c_str());
    return size;
}

// --- list boxes

TListBox::TListBox(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module)
{
}

TListBox::TListBox(TWindow* parent, int id, int x, int y, int w, int h, TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module)
{
    Attr.Style |= LBS_NOTIFY | WS_BORDER | WS_VSCROLL;
}

std::unique_ptr<WindowPeer> TListBox::CreatePeer() { return std::make_unique<ListPeer>(*this); }

int TListBox::AddString(const char* text) { return InsertString(text, -1); }

int TListBox::InsertString(const char* text, int index)
{
    auto* peer = peerAs<ListPeer>(this);
    if (!peer)
        return LB_ERR;
    ListItems items{peer->list()};
    return insertItem(&items, text, index, index < 0 && (Attr.Style & LBS_SORT));
}

int TListBox::DeleteString(int index)
{
    auto* peer = peerAs<ListPeer>(this);
    if (!peer || index < 0 || index >= peer->list()->count())
        return LB_ERR;
    peer->programmatic = true;
    delete peer->list()->takeItem(index);
    peer->programmatic = false;
    return peer->list()->count();
}

void TListBox::ClearList()
{
    if (auto* peer = peerAs<ListPeer>(this)) {
        peer->programmatic = true;
        peer->list()->clear();
        peer->programmatic = false;
    }
}

int TListBox::GetCount() const
{
    auto* peer = peerAs<ListPeer>(this);
    return peer ? peer->list()->count() : LB_ERR;
}

std::string TListBox::GetString(int index) const
{
    auto* peer = peerAs<ListPeer>(this);
    if (!peer || index < 0 || index >= peer->list()->count())
        return std::string();
    return peer->list()->item(index)->data(bytesRole).toByteArray().toStdString();
}

int TListBox::GetString(char* buffer, int index) const
{
    if (index < 0 || index >= GetCount())
        return LB_ERR;
    const std::string text = GetString(index);
    if (buffer)
        std::memcpy(buffer, text.c_str(), text.size() + 1);
    return int(text.size());
}

int TListBox::GetStringLen(int index) const
{
    return index < 0 || index >= GetCount() ? LB_ERR : int(GetString(index).size());
}

void TListBox::SetHorizontalExtent(int extent)
{
    if (auto* peer = peerAs<ListPeer>(this)) {
        peer->extent->extent = std::max(0, extent);
        peer->list()->doItemsLayout();
    }
}

int TListBox::GetHorizontalExtent() const
{
    auto* peer = peerAs<ListPeer>(this);
    return peer ? peer->extent->extent : 0;
}

int TListBox::GetSelIndex() const
{
    auto* peer = peerAs<ListPeer>(this);
    return peer ? peer->list()->currentRow() : LB_ERR;
}

int TListBox::SetSelIndex(int index)
{
    auto* peer = peerAs<ListPeer>(this);
    if (!peer)
        return LB_ERR;
    peer->programmatic = true;
    if (index < 0 || index >= peer->list()->count()) {
        peer->list()->setCurrentRow(-1);
        peer->programmatic = false;
        return index < 0 ? 0 : LB_ERR;
    }
    peer->list()->setCurrentRow(index);
    peer->programmatic = false;
    return index;
}

LPARAM TListBox::GetItemData(int index) const
{
    auto* peer = peerAs<ListPeer>(this);
    if (!peer || index < 0 || index >= peer->list()->count())
        return LB_ERR;
    return LPARAM(peer->list()->item(index)->data(dataRole).toLongLong());
}

int TListBox::SetItemData(int index, LPARAM data)
{
    auto* peer = peerAs<ListPeer>(this);
    if (!peer || index < 0 || index >= peer->list()->count())
        return LB_ERR;
    peer->list()->item(index)->setData(dataRole, qlonglong(data));
    return 0;
}

int TListBox::FindString(const char* prefix, int startIndex) const
{
    return findItem(GetCount(), startIndex, prefix ? prefix : "", [this](int i) { return GetString(i); });
}

// --- combo boxes

TComboBox::TComboBox(TWindow* parent, int resourceId, UINT textLimit, TModule* module)
    : TControl(parent, resourceId, module)
    , textLimit_(textLimit)
{
}

TComboBox::TComboBox(TWindow* parent, int id, int x, int y, int w, int h, DWORD style, UINT textLimit,
                     TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module)
    , textLimit_(textLimit)
{
    Attr.Style |= style;
}

std::unique_ptr<WindowPeer> TComboBox::CreatePeer()
{
    auto peer = std::make_unique<ComboPeer>(*this);
    peer->limit = textLimit_;
    return peer;
}

int TComboBox::AddString(const char* text) { return InsertString(text, -1); }

int TComboBox::InsertString(const char* text, int index)
{
    auto* peer = peerAs<ComboPeer>(this);
    if (!peer)
        return CB_ERR;
    const QSignalBlocker block(peer->combo());
    // An owner-drawn box without strings keeps the pointer's value as the item's data.
    const bool dataOnly = (Attr.Style & CBS_OWNERDRAWFIXED) && !(Attr.Style & CBS_HASSTRINGS);
    const int at = insertItem(peer->combo(), dataOnly ? nullptr : text, index, !dataOnly && index < 0 && (Attr.Style & CBS_SORT));
    if (dataOnly)
        peer->combo()->setItemData(at, qlonglong(reinterpret_cast<std::uintptr_t>(text)), dataRole);
    if (!peer->combo()->isEditable() && peer->combo()->count() == 1)
        peer->combo()->setCurrentIndex(-1);
    return at;
}

int TComboBox::DeleteString(int index)
{
    auto* peer = peerAs<ComboPeer>(this);
    if (!peer || index < 0 || index >= peer->combo()->count())
        return CB_ERR;
    peer->combo()->removeItem(index);
    return peer->combo()->count();
}

void TComboBox::ClearList()
{
    if (auto* peer = peerAs<ComboPeer>(this))
        peer->combo()->clear();
}

int TComboBox::GetCount() const
{
    auto* peer = peerAs<ComboPeer>(this);
    return peer ? peer->combo()->count() : CB_ERR;
}

std::string TComboBox::GetString(int index) const
{
    auto* peer = peerAs<ComboPeer>(this);
    if (!peer || index < 0 || index >= peer->combo()->count())
        return std::string();
    return peer->combo()->itemData(index, bytesRole).toByteArray().toStdString();
}

int TComboBox::GetStringLen(int index) const
{
    return index < 0 || index >= GetCount() ? CB_ERR : int(GetString(index).size());
}

int TComboBox::GetSelIndex() const
{
    auto* peer = peerAs<ComboPeer>(this);
    if (!peer)
        return CB_ERR;
    QComboBox* combo = peer->combo();
    const int index = combo->currentIndex();
    // An editable box whose text no longer is the item's has no selection.
    if (index >= 0 && combo->isEditable() && combo->currentText() != combo->itemText(index))
        return CB_ERR;
    return index;
}

int TComboBox::SetSelIndex(int index)
{
    auto* peer = peerAs<ComboPeer>(this);
    if (!peer)
        return CB_ERR;
    if (index >= peer->combo()->count())
        return CB_ERR;
    peer->combo()->setCurrentIndex(index < 0 ? -1 : index);
    if (index < 0 && peer->combo()->isEditable())
        peer->combo()->setEditText(QString());
    return index < 0 ? CB_ERR : index;
}

LPARAM TComboBox::GetItemData(int index) const
{
    auto* peer = peerAs<ComboPeer>(this);
    if (!peer || index < 0 || index >= peer->combo()->count())
        return CB_ERR;
    return LPARAM(peer->combo()->itemData(index, dataRole).toLongLong());
}

int TComboBox::SetItemData(int index, LPARAM data)
{
    auto* peer = peerAs<ComboPeer>(this);
    if (!peer || index < 0 || index >= peer->combo()->count())
        return CB_ERR;
    peer->combo()->setItemData(index, qlonglong(data), dataRole);
    return 0;
}

int TComboBox::FindString(const char* prefix, int startIndex) const
{
    return findItem(GetCount(), startIndex, prefix ? prefix : "", [this](int i) { return GetString(i); });
}

// --- scroll bars

TScrollBar::TScrollBar(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module)
{
}

TScrollBar::TScrollBar(TWindow* parent, int id, int x, int y, int w, int h, bool isHScrollBar, TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module)
{
    Attr.Style |= isHScrollBar ? SBS_HORZ : SBS_VERT;
}

std::unique_ptr<WindowPeer> TScrollBar::CreatePeer() { return std::make_unique<BarPeer>(*this); }

void TScrollBar::SetRange(int min, int max)
{
    min_ = min;
    max_ = std::max(min, max);
    SetPosition(position_);
}

void TScrollBar::SetPageSize(int page)
{
    page_ = std::max(0, page);
    SetPosition(position_);
}

void TScrollBar::GetRange(int& min, int& max) const
{
    min = min_;
    max = max_;
}

void TScrollBar::SetPosition(int position)
{
    position_ = std::clamp(position, min_, lastPosition());
    if (auto* peer = peerAs<BarPeer>(this)) {
        const QSignalBlocker block(peer->bar());
        peer->bar()->setRange(min_, lastPosition());
        peer->bar()->setPageStep(std::max(1, page_ > 0 ? page_ : PageMagnitude));
        peer->bar()->setValue(position_);
    }
}

int TScrollBar::GetPosition() const { return position_; }

void TScrollBar::scrollBy(UINT scrollCode, int thumbPos)
{
    switch (scrollCode) {
    case SB_LINEUP: SetPosition(position_ - LineMagnitude); break;
    case SB_LINEDOWN: SetPosition(position_ + LineMagnitude); break;
    case SB_PAGEUP: SetPosition(position_ - PageMagnitude); break;
    case SB_PAGEDOWN: SetPosition(position_ + PageMagnitude); break;
    case SB_TOP: SetPosition(min_); break;
    case SB_BOTTOM: SetPosition(lastPosition()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetPosition(thumbPos); break;
    default: break;
    }
    if (Parent && GetHandle())
        Parent->SendMessage((Attr.Style & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL,
                            MAKEWPARAM(WORD(scrollCode), WORD(position_)), reinterpret_cast<LPARAM>(GetHandle()));
}
