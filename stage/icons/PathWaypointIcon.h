#pragma once
// The handle of one path script: the rectangle the script moves its target to,
// numbered by the waypoint's index. Its drag records the new position (and size) for
// undo; it adds a waypoint after itself in the time up to the next script, and deletes
// its own.

#include "stage/icons/WaypointIcon.h"

class PathScript;

class PathWaypointIcon : public WaypointIcon {
public:
    PathWaypointIcon(StageSlateCore* slate, PathScript* script, ActorIcon* owner);
    explicit PathWaypointIcon(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::PathWaypointIcon; }
    // The handle's fields, then the script as a reference.
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~PathWaypointIcon() override;
    // -1 after it deleted its own waypoint (this handle is gone then).
    int onCommand(KrSlateCore* core, int command) override;
    void draw(TDC& dc, const RECT* update, int flag) override;
    void geometryChanged(int handle, int dx, int dy) override;
    void update(UpdateData* data) override;
    void followOwner() override { placeFromScript(); }
    std::string getClassName() override { return "PathWaypointIcon"; }

    // Added, in slot order.
    virtual void editPosition();
    virtual void editSize();

    PathScript* getScript();
    // Places and sizes the handle from the script, without drag notifications.
    void placeFromScript();

private:
    void addWaypointAfter(KrSlateCore* core);
    int deleteWaypoint(KrSlateCore* core);
};
