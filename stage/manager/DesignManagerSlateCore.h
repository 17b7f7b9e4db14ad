#pragma once
// The slate core of the scene manager's list: rows 26 pixels high, as wide as the
// window, laid out from the top by the subclass, on the button-face colour without page
// frame or grid. A selection hold keeps selection changes from being passed on while the
// rows are rebuilt or a scene command runs.

#include "slate/core/KrSlateCore.h"

class IDesignElement;

class DesignManagerSlateCore : public KrSlateCore {
public:
    static constexpr int rowHeight = 26;

    DesignManagerSlateCore();
    ClassId classId() const override { return ClassIds::DesignManagerSlateCore; }
    ~DesignManagerSlateCore() override;
    // The row width follows the window's client width; the rows are built again.
    void windowResized(UINT sizeType, const SIZE& size) override;
    // The row width by the height of all rows.
    void getExtent(SIZE& size) override;
    // Only the rows in the area being painted: a long list costs what is seen.
    void drawIcons(TDC& dc, bool erase, const RECT& clip) override;

    // Every row removed and laid out again, the selection held meanwhile.
    virtual void rebuild();
    // A plain row at the next row top.
    virtual void addStateIcon(IDesignElement* element, int depth);
    virtual void buildPanes() = 0;
    virtual void holdSelection();
    virtual void releaseSelection();

    int nextRowTop() const { return nextRowTop_; }
    int rowWidth() const { return rowWidth_; }
    int contentHeight() const { return contentHeight_; }
    int selectionHold() const { return selectionHold_; }

protected:
    int nextRowTop_ = 0;
    int rowWidth_ = 100;
    int contentHeight_ = 100;
    int selectionHold_ = 0;
};
