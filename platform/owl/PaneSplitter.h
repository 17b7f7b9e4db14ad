#pragma once
// A window whose client area is shared by panes (child windows), split in two again and
// again. Splitting a pane horizontally puts the new pane below it, vertically to its
// right; the pane split keeps the given share of the room (the extent less the splitter
// bar), rounded half up: the new pane has the rest. Shares hold when the splitter is
// resized; dragging a splitter bar changes them.

#include "platform/owl/Window.h"

enum TSplitDirection {
    psHorizontal = 0,
    psVertical = 1,
    psNone = 2,
};

class TPaneSplitter : public TWindow {
public:
    TPaneSplitter(TWindow* parent, const char* title = nullptr, int splitterWidth = 0, TModule* module = nullptr);
    ~TPaneSplitter() override;

    // newPane null or direction psNone: target becomes the only pane (there must be none
    // yet). Otherwise target must be a pane; newPane becomes one beside it and target
    // keeps percent (0 to 1) of the room. Panes become children of the splitter and are
    // created with it.
    bool SplitPane(TWindow* target, TWindow* newPane, TSplitDirection direction, float percent = 0.50f);
    // Takes the pane out (its sibling takes its room); the pane is destroyed and deleted
    // when deleteIt is set, else only moved out of the splitter (no parent).
    bool RemovePane(TWindow* pane, bool deleteIt = true);
    int PaneCount() const;
    bool HasPane(const TWindow* pane) const;
    int GetSplitterWidth() const { return splitterWidth_; }

    // Platform-internal: the split tree.
    struct Node {
        TWindow* pane = nullptr; // leaves
        TSplitDirection direction = psNone;
        float share = 0.5f; // of the first part
        std::unique_ptr<Node> first, second;
    };
    Node* root() const { return root_.get(); }

protected:
    std::unique_ptr<WindowPeer> CreatePeer() override;
    // A pane deleted or moved away leaves the tree.
    void ChildRemoved(TWindow* child) override;

private:
    bool detach(TWindow* pane);

    std::unique_ptr<Node> root_;
    int splitterWidth_;
};
