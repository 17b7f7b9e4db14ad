#pragma once
// The selection of one slate: the selected icons in the order of selection, which other
// parts of the program observe as a subject, and the slate's registered clipboard
// format. Its announcements are no design changes: the modified flag stays as it was.

#include "framework/observers/ObserverRef.h"
#include "framework/observers/Subject.h"
#include "platform/win32/Types.h"

#include <cstdint>
#include <vector>

class Icon;
class KrSlateCore;

class IconManager : public Subject {
public:
    IconManager();
    explicit IconManager(ObjInputStream& in);
    IconManager(const IconManager&) = delete;
    IconManager& operator=(const IconManager&) = delete;

    ClassId classId() const override { return ClassIds::IconManager; }
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~IconManager() override;

    // Selection updates nest; observers hear of a change once, when the outermost ends.
    virtual void beginUpdate();
    virtual void endUpdate();
    virtual UINT getClipboardFormat();
    virtual void selectAllIn(const std::vector<Icon*>& icons);
    // Deselects everything but the icons kept (none: everything); nothing while
    // suspended.
    virtual void clear(const std::vector<Icon*>* keep);
    // Answers the icon's selected flag before the call.
    virtual bool select(Icon* icon, bool state);
    virtual void suspend();
    // Never below 0.
    virtual void resume();
    virtual bool isSuspended();
    virtual void hideIcon(Icon* icon, bool keepSelection);
    virtual bool toggle(Icon* icon);
    virtual bool anySelectedAccepts();

    // The one selected icon, or none.
    Icon* singleSelection() const;
    const std::vector<Icon*>& selected() const { return selected_; }
    std::size_t count() const { return selected_.size(); }
    bool contains(const Icon* icon) const;
    // Takes an icon that goes away out of the list, whatever its capabilities.
    void forget(Icon* icon);
    void setOwner(KrSlateCore* owner) { owner_ = owner; }
    KrSlateCore* owner() const { return owner_; }
    std::int32_t suspendCount() const { return suspendCount_; }

private:
    UINT clipboardFormat_ = 0;
    std::int32_t updateDepth_ = 0;
    std::int32_t suspendCount_ = 0;
    KrSlateCore* owner_ = nullptr;
    std::vector<Icon*> selected_; // not owned
};

// The link through which a core observes one subject.
class SlateObserverRef : public ObserverRef {
public:
    SlateObserverRef(KrSlateCore* core, Subject* subject);
    // Passes every announcement on to the core's subjectUpdate (which may delete the core
    // and this link with it).
    void update(UpdateData* data) override;

private:
    KrSlateCore* core_;
};
