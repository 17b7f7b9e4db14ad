#pragma once
// The base of an actor's handles: small icons below the actor's icon that stand for
// where the actor is at given times (the start point: its design rectangle; a path
// waypoint: where a path script moves it). Handle rectangles are relative to the actor
// icon's top-left. The handles share one menu, pass other commands and double clicks
// to the actor's icon, take Shift clicks to the actor's icon, make the actor the target
// while selected, and draw only in the plain pass: a grey frame in a layer.

#include "slate/icons/IconObserver.h"

#include <string>

class Actor;
class ActorIcon;
class StageSlateCore;

namespace HandleCommands {
constexpr int AddWaypoint = 23009;
constexpr int DeleteWaypoint = 23010;
constexpr int Position = 23011;
constexpr int Size = 23012;
} // namespace HandleCommands

// Moved, resized by its eight handles, double-clicked: the slate's default 0xF69.
constexpr UINT HandleCapabilities = IconHasHandles | IconSelectable | IconHasMenu | IconHandlesOutside | IconMovesHorizontally | IconMovesVertically
                                    | IconDoubleClicks | IconClicks;

class WaypointIcon : public IconGroupObserver {
public:
    WaypointIcon(KrSlateCore* slate, Subject* subject, ActorIcon* owner);
    explicit WaypointIcon(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::WaypointIcon; }
    ~WaypointIcon() override;
    // The handle's items, a separator, then the whole menu of the actor's icon.
    int buildContextMenu(HMENU menu) override;
    int onDoubleClick(KrSlateCore* core) override;
    int onCommand(KrSlateCore* core, int command) override;
    // Shift selects the actor's icon instead (Ctrl too: adds it to the selection).
    int onClick(TDC& dc, const POINT& point, UINT keys) override;
    // The children, then a light grey frame when the actor lies directly in a layer.
    void draw(TDC& dc, const RECT* update, int flag) override;
    // Only the handle's own flag; the actor becomes the target, or none.
    bool setSelected(bool selected) override;
    UINT getCapabilities() override;
    std::string getClassName() override { return "WaypointIcon"; }

    // Added, in slot order.
    virtual ActorIcon* getOwnerActorIcon();
    virtual bool isStartPoint() { return false; }
    // Places the handle again after its actor icon's rectangle changed.
    virtual void followOwner() {}

protected:
    Actor* ownerActor();
    // Whether the stage is in its anti-aliased pass now.
    bool inCurrentState();
    bool ownerInLayer();
    // The rectangle's top-left on the owner's parent (adding the owner icon's top-left)
    // and its size.
    void absoluteGeometry(int& x, int& y, int& width, int& height);
    // The two-value box of the position and size edits (texts UTF-8); true on OK.
    bool askTwoValues(const char8_t* title, const char8_t* prompt, int& first, const char8_t* firstLabel, int& second,
                      const char8_t* secondLabel);
    // The handle's rectangle from a position and size on the owner's parent.
    void placeFrom(int x, int y, int width, int height);
};
