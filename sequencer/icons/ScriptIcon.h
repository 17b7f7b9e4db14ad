#pragma once
// The timeline icon of one script: a bar from the script's start to its end (or a mark
// for a script without duration) that follows the script's times, can be dragged or
// resized within the room its linked neighbours and the scene leave, offers the menu
// 属性 / 触发 / 删除 and opens the script's editor. It observes the script; the script's
// table owns the script.
//
// A command that calls something able to rebuild the rows (an editor, the trigger dialog,
// the window's refresh or delete) touches the icon afterwards only when it still exists,
// and answers IconDeletedItself when it is gone.

#include "slate/icons/IconObserver.h"

#include <cstdint>
#include <memory>

class Script;
class ScriptSlateCore;
class TWindow;

// Commands of the bar's context menu.
enum : int {
    ScriptPropertiesCommand = 23003,
    ScriptTriggersCommand = 23004,
    ScriptDeleteCommand = 23005,
};

class ScriptIcon : public IconObserver {
public:
    // The bar of the script's times in the row starting at top, at least 2 pixels wide.
    ScriptIcon(KrSlateCore* core, Script* script, int top);
    explicit ScriptIcon(ObjInputStream& in);
    ~ScriptIcon() override;

    ClassId classId() const override { return ClassIds::ScriptIcon; }
    // The observer's fields, the two class-wide values, the script.
    void write(ObjOutputStream& out) override;
    // The two values read become the class-wide ones.
    Pobject* read(ObjInputStream& in) override;

    // 属性, 触发, a separator, 删除.
    int buildContextMenu(HMENU menu) override;
    // The bar's menu has fixed ids: the command chosen goes to onCommand as it is.
    int onMenuCommand(KrSlateCore* core, KrMenu* menu) override;
    int onCommand(KrSlateCore* core, int command) override;
    // The drag limits: the left edge (7) and the right edge (8) move, never past each
    // other, between 0 and the scene's end; a bar stays 2 pixels wide.
    void reshapeByHandle(RECT& rect, int handle, int dx, int dy) override;
    // The XOR frame of a drag, horizontal only and within allowedRange; at the end of the
    // drag applyGeometry.
    int drawDragFeedback(TDC& dc, const POINT& point, UINT keys, int oldDx, int oldDy, int newDx, int newDy,
                         int flags) override;
    // An arrow key's move: applyGeometry, as at a drag's end.
    void applyMove(TDC& dc, int dx, int dy) override;
    // Then the bar redraws itself.
    bool setSelected(bool selected) override;
    // The default without handles outside the bounds.
    UINT getCapabilities() override;
    // A change of the script moves the bar to the script's times (without the 2-pixel
    // minimum); then the observer's reaction.
    void update(UpdateData* data) override;

    // Makes the bounds match the script's times.
    virtual void updateBoundsFromTimes();
    // The pixel room of the bar: from the end of the preceding linked script (or 0) to
    // the start of the following one (or the scene's end), over the bar's height.
    virtual void allowedRange(RECT& out);
    // Writes a finished drag by dx back to the script's times.
    virtual void applyGeometry(TDC& dc, int dx, int dy);
    // Opens the script's editor; true when the user confirmed it. The base refuses a
    // script without a target actor (with a message box on the parent).
    virtual bool edit(TWindow* parent, bool quiet);

    // The shown script, none once it went away.
    Script* getScript();

    // The values every stored icon carries; the last ones read replace them.
    static std::int32_t storedValue1;
    static std::int32_t storedValue2;

protected:
    // The drag's offset dx corrected so that the span left-right (at least 2 pixels)
    // stays within allowedRange.
    int offsetWithinRange(LONG left, LONG right, int dx);
    // Left and right at the script's start and end times.
    void spanTimes(bool atLeastTwoPixels);
    // Whether the icon still exists, for commands that outlive it.
    std::shared_ptr<const bool> lifeToken() const { return alive_; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
