#pragma once
// An icon that holds an ordered list of child icons in its own coordinates (relative to
// its top-left) and carries drawing, hit testing, band selection, activation and dumping
// on to them. The first child is drawn first (at the back), the last is hit first.

#include "framework/OwnedPtrVector.h"
#include "slate/icons/Icon.h"

class IconGroup : public Icon {
public:
    IconGroup(KrSlateCore* core, const RECT& bounds, IconGroup* owner);
    explicit IconGroup(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::IconGroup; }
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    // Deletes the children, the last first.
    ~IconGroup() override;
    void sortChildren() override;
    void afterPaste() override;
    Icon* hitTest(const POINT& point) override;
    void draw(TDC& dc, const RECT* update, int flag) override;
    void drawContents(Gdiplus::Graphics& graphics, int flag, int value) override;
    bool setSelected(bool selected) override;
    Icon* selectIfInside(const RECT& rect) override;
    void setActive(bool active) override;
    void setSelectable(bool selectable) override;
    // Also forgets the child list, without deleting the children.
    void forgetLinks() override;
    void dump(std::ostream& out, int level) override;

    // index -1 (or past the end) appends.
    virtual void addChild(Icon* child, bool select, int index);
    // Through removeElement when the child shows a subject, else removeChild; "不分离"
    // when the child stayed.
    virtual void deleteChild(Icon* child);
    // Takes the child out of the list and deletes it; a child that is not in the list is
    // left alone.
    virtual void removeChild(Icon* child);
    virtual void deleteChildren();
    // Sizes the group to the union of its children (groups that fitsChildren only).
    virtual bool fitToChildren();
    virtual bool fitsChildren();
    // Removes the child's element from the group's element in the model.
    virtual void removeElement(Subject* subject);
    virtual void getAbsoluteOrigin(POINT& origin);
    virtual void getScale(float& sx, float& sy);
    virtual void getAbsoluteScale(float& sx, float& sy);
    virtual void setSortOnRelease(bool sort);
    virtual void holdSort(bool hold);
    virtual void setChildrenSlateCore(KrSlateCore* core);
    // The core for the group and everything below it.
    virtual void setSlateCoreDeep(KrSlateCore* core);
    virtual bool childrenStartActive();
    // Whether children may be selected on their own (and so follow setSelectable).
    virtual bool childrenSelectable();

    // None until the first child.
    OwnedPtrVector<Icon>* children() const { return children_.get(); }
    // Takes a child out of the list without deleting it; answers whether it was there.
    bool releaseChild(Icon* child);
    std::uint16_t holdCount() const { return holdCount_; }

private:
    bool sortOnRelease_ = false;
    std::uint16_t holdCount_ = 0;
    std::unique_ptr<OwnedPtrVector<Icon>> children_;
};
