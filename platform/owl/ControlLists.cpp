// The list boxes, combo boxes and scroll bars of the dialogs, with their peers.

#include "platform/owl/Controls.h"

#include "platform/gdi/ImageDC.h"
#include "platform/owl/Dialog.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/Menu.h"
#include "platform/window/Messaging.h"
#include "platform/window/WindowPeer.h"

#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/owl/ControlPeer.h"

using namespace owl_controls;

namespace {

// Owner-drawn items of combo and list boxes: the parent window measures them
// (WM_MEASUREITEM) and draws them (WM_DRAWITEM) into an image of the item's size, in the
// list and, for a combo box, in the box.
ULONG_PTR ownerItemData(TWindow* box, int index, UINT& type)
{
    // Index -1, used for the field of a combo box, has no item data. type then stays as it was, so
    // both callers fill in CtlType before the call.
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

// Asks the parent for the height of one item; ComboPeer::create passes -1 to ask for the closed
// field. The height is 16 if there is no parent with a handle or if the parent leaves the preset
// itemHeight alone, and an answer of 0 is raised to 1.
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

// Lets the parent paint one item into an off-screen image, which the delegate or the closed box
// then copies to the screen. state holds the ODS_ bits. The image is white from the start, so an
// item with no parent to ask, or one painted only in part, shows white there.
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

// Passes Qt's layout and paint requests for items on to the parent window. It keeps the handle
// rather than a pointer, so the box is looked up again on each call; the model row serves as the
// item index.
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
    // In pixels. With 300, an item 120 wide reports 300 and one 350 wide keeps 350; at 0 the
    // natural width stands.
    int extent = 0;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(std::max(size.width(), extent));
        return size;
    }
};

// Binds a TListBox to a QListWidget. Widget signals become LBN_ notifications to the parent, and
// the methods of TListBox reach the widget through list() once create() has run.
class ListPeer : public ControlPeer {
public:
    using ControlPeer::ControlPeer;
    // Set while TListBox changes the list itself. Deleting, clearing or selecting from code can
    // move the current row, and currentRowChanged is emitted within that call, so the flag lets
    // the slot tell it from the user's choice.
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
        // The filter only listens: false hands the event on, so the list still handles its focus
        // as usual.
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
        // This delegate serves the rows of the drop-down list and paintEvent the closed field.
        // Both end in drawComboItem, so the parent draws either through WM_DRAWITEM.
        setItemDelegate(new OwnerDrawnDelegate(combo, this));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // Text and icon are emptied and no CE_ComboBoxLabel is drawn, so Qt's own label does not
        // appear beneath the owner's image.
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        // The owner gets the size of the edit field, not of the whole box, so its drawing keeps
        // clear of frame and arrow. With no selection the field stays as the style drew it.
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        if (currentIndex() >= 0)
            painter.drawImage(field.topLeft(),
                              drawComboItem(combo_, currentIndex(), field.size(), UINT(hasFocus() ? ODS_SELECTED | ODS_FOCUS : 0)));
    }

private:
    HWND combo_;
};

// Binds a TComboBox to a QComboBox. It listens to activated and textEdited, which Qt emits for
// user actions but not for changes made from code, so it needs no flag like
// ListPeer::programmatic.
class ComboPeer : public ControlPeer {
public:
    using ControlPeer::ControlPeer;
    // Highest number of characters in the field, 0 for Qt's own limit. create() reads it once, so
    // it has to be set before that, as TComboBox::CreatePeer does.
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
        // Without NoInsert, Enter in an editable box would add the typed text to the list as a new
        // item.
        combo->setInsertPolicy(QComboBox::NoInsert);
        const HWND window = window_.GetHandle();
        // activated also comes when the user picks the item already selected, so CBN_SELCHANGE can
        // arrive without a change.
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
    // In an editable box the text goes into the field. Otherwise the first item whose stored bytes
    // equal it exactly, case included, is selected; without a match the selection stays as it is.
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
    // Before the widget exists the answer is the window's Title. An editable box converts its
    // field back to GB2312, while a fixed list returns the bytes given at insertion, with no
    // conversion.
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
        // actionTriggered comes after Qt has moved sliderPosition but before it takes that over as
        // the value, which is the moment to replace Qt's step by the control's own.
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
            // Qt sets its value from sliderPosition after this slot, so the control's result is
            // put there, or else Qt's own step would win. During a drag the thumb is left under
            // the mouse. The parent may have destroyed the window while handling the message,
            // hence IsWindow first.
            if (code != SB_THUMBTRACK && IsWindow(window))
                bar->setSliderPosition(control->GetPosition());
        });
        // The end of a drag is reported once more as SB_THUMBPOSITION, for parents that act only
        // on the final place.
        QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [window, bar] {
            WidgetEventScope scope;
            if (auto* control = controlOf<TScrollBar>(window))
                control->scrollBy(SB_THUMBPOSITION, bar->sliderPosition());
        });
        adopt(bar);
    }
    QScrollBar* bar() const { return static_cast<QScrollBar*>(widget_.data()); }
};

// Item lists shared by list boxes and combo boxes.
template <class Widget>
int insertItem(Widget* widget, const char* text, int index, bool sorted)
{
    const std::string gb = text ? text : "";
    const int count = widget->count();
    // Sorting applies only when no place is given. The new item goes before the first one that
    // compares greater, so equal texts keep their order of insertion. Banana put into apple,
    // cherry passes apple, stops at cherry and gets index 1.
    if (sorted && index < 0) {
        index = count;
        for (int i = 0; i < count; ++i)
            if (compareText(gb, widget->itemData(i, bytesRole).toByteArray().toStdString()) < 0) {
                index = i;
                break;
            }
    }
    // An index outside 0 to count, such as -1, appends.
    if (index < 0 || index > count)
        index = count;
    widget->insertItem(index, shown(gb));
    // The visible text is a conversion of the bytes, so the bytes themselves are kept beside it
    // for GetString, sorting and searching.
    widget->setItemData(index, QByteArray::fromStdString(gb), bytesRole);
    widget->setItemData(index, qlonglong(0), dataRole);
    return index;
}

} // namespace

namespace {
// Gives a QListWidget the item calls of a QComboBox, so that insertItem serves both. It owns
// nothing and checks no range: item(i) has to exist.
struct ListItems {
    QListWidget* list;
    int count() const { return list->count(); }
    QVariant itemData(int i, int role) const { return list->item(i)->data(role); }
    void insertItem(int i, const QString& text) { list->insertItem(i, text); }
    void setItemData(int i, const QVariant& value, int role) { list->item(i)->setData(role, value); }
};

// Tries each item at most once, from the one after startIndex round to startIndex itself. With 5
// items and startIndex 2 the order is 3, 4, 0, 1, 2; a startIndex that is negative or past the end
// starts at 0. The case of A to Z is ignored, and an empty prefix matches the first item tried.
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
    // takeItem only removes the item from the list and leaves it to the caller to delete.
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

// An empty string stands for a failure as well as for an empty item; GetStringLen tells the two
// apart.
std::string TListBox::GetString(int index) const
{
    auto* peer = peerAs<ListPeer>(this);
    if (!peer || index < 0 || index >= peer->list()->count())
        return std::string();
    return peer->list()->item(index)->data(bytesRole).toByteArray().toStdString();
}

// buffer must have room for the text and its closing zero, GetStringLen(index) + 1 bytes; a null
// buffer just yields the length. Without a peer GetCount is LB_ERR, that is -1, so no index passes
// the test.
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
        // The view asks the delegate for its size hints again only on a new layout.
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

// A negative index clears the selection and returns 0; an index past the end clears it too but
// returns LB_ERR. The parent gets no LBN_SELCHANGE for calls made here.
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
    // Items without strings have no text to compare, so they are not sorted. Only the address in
    // text is stored: what it points to must live as long as the parent draws from it, since
    // WM_DRAWITEM carries it as itemData.
    const int at = insertItem(peer->combo(), dataOnly ? nullptr : text, index, !dataOnly && index < 0 && (Attr.Style & CBS_SORT));
    if (dataOnly)
        peer->combo()->setItemData(at, qlonglong(reinterpret_cast<std::uintptr_t>(text)), dataRole);
    // Qt makes the first item of an empty box current by itself, whereas a Win32 drop-down list
    // stays unselected until told. This is undone at count 1 only, so later insertions leave an
    // existing selection alone.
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

// With item 2 reading red the result is 2; once the user has typed reds it is CB_ERR, though Qt's
// currentIndex still is 2.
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

// Unlike in TListBox, an index past the end leaves the selection alone. A negative index clears it
// and still returns CB_ERR, as CB_SETCURSEL does.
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

// max_ is kept from falling below min_: a range of 10 to 5 becomes 10 to 10. The call of
// SetPosition fits the old position into the new range and hands both to the widget.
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

// Holds the position between min_ and lastPosition(), which must not be below min_ for std::clamp.
// Without a peer the value is just stored. The parent is not told; scrollBy does that.
void TScrollBar::SetPosition(int position)
{
    position_ = std::clamp(position, min_, lastPosition());
    if (auto* peer = peerAs<BarPeer>(this)) {
        const QSignalBlocker block(peer->bar());
        // The range goes in before the value, because setValue clamps to the range then in force.
        peer->bar()->setRange(min_, lastPosition());
        // Qt sizes the thumb by the page step, so the page size goes there; without one
        // PageMagnitude stands in.
        peer->bar()->setPageStep(std::max(1, page_ > 0 ? page_ : PageMagnitude));
        peer->bar()->setValue(position_);
    }
}

int TScrollBar::GetPosition() const { return position_; }

// Moves first and tells the parent second, so its handler already reads the new GetPosition.
// thumbPos counts only for the two thumb codes; an unknown code moves nothing but is still passed
// on.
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
    // The message has 16 bits for the position: 70000 arrives as 4464, so a handler for long
    // ranges has to call GetPosition.
    if (Parent && GetHandle())
        Parent->SendMessage((Attr.Style & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL,
                            MAKEWPARAM(WORD(scrollCode), WORD(position_)), reinterpret_cast<LPARAM>(GetHandle()));
}
