/*
 * Keeps a binary tree of panes and mirrors it in nested Qt splitters. A node without a first child
 * is a leaf holding a pane; an inner node holds two parts, a direction and a share. SplitPane and
 * detach change the tree, after which SplitterPeer::rebuild wraps new splitters around the panes'
 * existing widgets. Splitters point straight into the tree and write dragged shares back to it, so
 * forgetNodes has to run before nodes are freed. Without a peer the tree changes alone.
 */
#include "platform/owl/PaneSplitter.h"

#include "platform/window/Messaging.h"
#include "platform/window/WindowPeer.h"

#include <QSplitter>
#include <cmath>

namespace {

using Node = TPaneSplitter::Node;

// One split: keeps its node's share of the room as it is resized, and takes the share
// the user drags it to.
class ShareSplitter : public QSplitter {
public:
    ShareSplitter(Node* node, int handleWidth, QWidget* parent)
        : QSplitter(node->direction == psHorizontal ? Qt::Vertical : Qt::Horizontal, parent)
        , node_(node)
    {
        setHandleWidth(handleWidth);
        setChildrenCollapsible(true);
        setOpaqueResize(true);
        // A drag to sizes 150 and 50 stores a share of 0.75. The sum is checked first, since a
        // splitter with no room would divide by zero.
        connect(this, &QSplitter::splitterMoved, this, [this] {
            const QList<int> s = sizes();
            if (node_ && s.size() == 2 && s[0] + s[1] > 0)
                node_->share = float(s[0]) / float(s[0] + s[1]);
        });
    }
    // The tree is changing: this splitter is about to be replaced.
    void forgetNode() { node_ = nullptr; }
    void applyShare()
    {
        if (!node_)
            return;
        const int extent = orientation() == Qt::Horizontal ? width() : height();
        const int room = std::max(0, extent - handleWidth());
        // Adding 0.5 before floor rounds half up: with 101 pixels of room and a share of 0.5, the
        // first part gets 51 and the second the remaining 50. The second is found by subtraction
        // so that the two always fill the room exactly.
        const int first = int(std::floor(double(room) * double(node_->share) + 0.5));
        setSizes({first, room - first});
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QSplitter::resizeEvent(event);
        applyShare();
    }

private:
    Node* node_;
};

class SplitterPeer;

class Container : public QWidget {
public:
    Container(QWidget* parent, HWND window)
        : QWidget(parent)
        , window_(window)
    {
    }

protected:
    bool event(QEvent* event) override
    {
        WidgetEventScope scope;
        if (IsWindow(window_) && handleTopLevelEvent(this, event))
            return true;
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent*) override
    {
        if (WindowPeer* peer = peerOf(window_))
            peer->relayout();
    }

private:
    HWND window_;
};

class SplitterPeer : public WindowPeer {
public:
    explicit SplitterPeer(TPaneSplitter& splitter)
        : WindowPeer(splitter)
        , splitter_(splitter)
    {
    }

    void create(QWidget* parent) override { adopt(new Container(parent, window_.GetHandle())); }

    void childCreated(TWindow& child) override
    {
        if (splitter_.HasPane(&child))
            rebuild();
    }

    // A pane's geometry comes from the splitters, so a requested rectangle is ignored for panes
    // and honoured for other children.
    void placeChild(TWindow& child, const QRect& rect) override
    {
        if (!splitter_.HasPane(&child))
            WindowPeer::placeChild(child, rect);
    }

    void relayout() override
    {
        if (!widget_ || !root_)
            return;
        root_->setGeometry(widget_->rect());
        // Runs from the outer splitter inwards, because each inner one computes its share from the
        // extent its parent has just given it. The children lay out their own contents after that,
        // at their final sizes.
        applyShares(root_);
        for (TWindow* child : window_.GetChildren())
            if (child->Peer())
                child->Peer()->relayout();
    }

    // Builds the splitters anew from the split tree.
    // Before the tree's nodes change: the splitters built on them stop using them.
    void forgetNodes()
    {
        if (!widget_)
            return;
        for (ShareSplitter* split : widget_->findChildren<ShareSplitter*>())
            split->forgetNode();
    }
    void rebuild()
    {
        if (!widget_)
            return;
        bool rootIsPane = false;
        // Pane widgets are moved back to the container before the old root is deleted, as Qt
        // deletes a widget's children with it. With a single pane the root is that pane's own
        // widget, which must survive, hence rootIsPane.
        for (TWindow* child : window_.GetChildren())
            if (splitter_.HasPane(child) && child->Peer() && child->Peer()->widget()) {
                child->Peer()->widget()->setParent(widget_);
                rootIsPane = rootIsPane || child->Peer()->widget() == root_;
            }
        // The old splitters (and placeholders) go; the panes' widgets were taken out.
        if (!rootIsPane)
            delete root_;
        root_ = nullptr;
        if (Node* root = splitter_.root()) {
            root_ = build(root, widget_);
            root_->show();
        }
        relayout();
    }

private:
    QWidget* build(Node* node, QWidget* parent)
    {
        if (!node->first) {
            // A pane that has no widget yet gets an empty placeholder to hold its place in the
            // split; childCreated rebuilds once the real widget exists.
            QWidget* widget = node->pane && node->pane->Peer() ? node->pane->Peer()->widget() : nullptr;
            if (!widget)
                widget = new QWidget(parent);
            widget->setParent(parent);
            widget->show();
            return widget;
        }
        auto* split = new ShareSplitter(node, splitter_.GetSplitterWidth(), parent);
        split->addWidget(build(node->first.get(), split));
        split->addWidget(build(node->second.get(), split));
        return split;
    }

    static void applyShares(QWidget* widget)
    {
        if (auto* split = dynamic_cast<ShareSplitter*>(widget)) {
            split->applyShare();
            for (int i = 0; i < split->count(); ++i)
                applyShares(split->widget(i));
        }
    }

    TPaneSplitter& splitter_;
    // Guarded because the root may be a pane's own widget, which can be destroyed along with the
    // pane; the pointer then reads as null instead of dangling.
    QPointer<QWidget> root_;
};

// Searches depth first. If parent is given, *parent must start as null; it is set at the level
// directly above the leaf and stays null when the leaf is the root.
Node* findLeaf(Node* node, const TWindow* pane, Node** parent = nullptr)
{
    if (!node)
        return nullptr;
    if (!node->first)
        return node->pane == pane ? node : nullptr;
    for (Node* child : {node->first.get(), node->second.get()})
        if (Node* leaf = findLeaf(child, pane, parent)) {
            if (parent && !*parent && leaf == child)
                *parent = node;
            return leaf;
        }
    return nullptr;
}

int countLeaves(const Node* node)
{
    if (!node)
        return 0;
    return node->first ? countLeaves(node->first.get()) + countLeaves(node->second.get()) : 1;
}

} // namespace

TPaneSplitter::TPaneSplitter(TWindow* parent, const char* title, int splitterWidth, TModule* module)
    : TWindow(parent, title, module)
    , splitterWidth_(std::max(0, splitterWidth))
{
}

// Destroys the window here, while the tree and this class's overrides still exist; both are gone
// by the time the base destructor runs.
TPaneSplitter::~TPaneSplitter() { Destroy(); }

std::unique_ptr<WindowPeer> TPaneSplitter::CreatePeer() { return std::make_unique<SplitterPeer>(*this); }

bool TPaneSplitter::HasPane(const TWindow* pane) const { return pane && findLeaf(root_.get(), pane); }

int TPaneSplitter::PaneCount() const { return countLeaves(root_.get()); }

bool TPaneSplitter::SplitPane(TWindow* target, TWindow* newPane, TSplitDirection direction, float percent)
{
    if (!target)
        return false;
    TWindow* added = nullptr;
    if (!newPane || direction == psNone) {
        if (root_)
            return false;
        root_ = std::make_unique<Node>();
        root_->pane = target;
        added = target;
    } else {
        Node* leaf = findLeaf(root_.get(), target);
        if (!leaf || HasPane(newPane) || newPane == target)
            return false;
        // The leaf becomes the inner node in place, so its own parent and the splitters pointing
        // at existing nodes stay valid. Target moves to the first part and the new pane takes the
        // second.
        leaf->first = std::make_unique<Node>();
        leaf->first->pane = target;
        leaf->second = std::make_unique<Node>();
        leaf->second->pane = newPane;
        leaf->pane = nullptr;
        leaf->direction = direction;
        leaf->share = std::clamp(percent, 0.0f, 1.0f);
        added = newPane;
    }
    added->Attr.Style |= WS_CHILD | WS_VISIBLE;
    added->SetParent(this);
    // If the splitter has no window yet, the pane is just recorded as a child and is created later
    // with it.
    if (GetHandle() && !added->GetHandle())
        added->Create();
    if (auto* peer = static_cast<SplitterPeer*>(Peer()))
        peer->rebuild();
    return true;
}

// Removes the leaf from the tree without touching windows. The sibling's contents, which may be a
// whole subtree, are moved up into the parent node, so the parent keeps its address while the
// leaf's and sibling's nodes are freed. For A | (B / C), removing A turns the root into B / C with
// that split's direction and share.
bool TPaneSplitter::detach(TWindow* pane)
{
    Node* parent = nullptr;
    Node* leaf = findLeaf(root_.get(), pane, &parent);
    if (!leaf)
        return false;
    if (!parent) {
        root_.reset();
        return true;
    }
    std::unique_ptr<Node> sibling = std::move(parent->first.get() == leaf ? parent->second : parent->first);
    parent->pane = sibling->pane;
    parent->direction = sibling->direction;
    parent->share = sibling->share;
    std::unique_ptr<Node> first = std::move(sibling->first);
    std::unique_ptr<Node> second = std::move(sibling->second);
    parent->first = std::move(first);
    parent->second = std::move(second);
    return true;
}

bool TPaneSplitter::RemovePane(TWindow* pane, bool deleteIt)
{
    if (!HasPane(pane))
        return false;
    auto* peer = static_cast<SplitterPeer*>(Peer());
    if (peer)
        peer->forgetNodes();
    // The leaf goes before the window does, so a ChildRemoved call caused by the deletion or the
    // move finds no pane and returns, leaving the one rebuild to the end of this method.
    detach(pane);
    if (deleteIt) {
        delete pane;
    } else {
        pane->Destroy();
        pane->SetParent(nullptr);
    }
    if (peer)
        peer->rebuild();
    return true;
}

// Handles panes that leave other than through RemovePane. The window itself is left alone, as its
// removal is already under way.
void TPaneSplitter::ChildRemoved(TWindow* child)
{
    if (!HasPane(child))
        return;
    if (auto* peer = static_cast<SplitterPeer*>(Peer()))
        peer->forgetNodes();
    if (detach(child))
        if (auto* peer = static_cast<SplitterPeer*>(Peer()))
            peer->rebuild();
}
