#pragma once
// The start-point handle: the actor's design rectangle at time 0, the first child of
// its actor icon (a container's child icons hang below it). Its drag moves (or
// resizes) the actor alone, its boxes set position (the waypoints follow) and size, and
// it adds the actor's first waypoint. Marked "*" in a layer, and with the rotation
// origin while it or its actor icon is selected.

#include "stage/icons/WaypointIcon.h"

class StartPointIcon : public WaypointIcon {
public:
    StartPointIcon(StageSlateCore* slate, Actor* actor, ActorIcon* owner);
    explicit StartPointIcon(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::StartPointIcon; }
    // The handle's fields, then the actor as a reference.
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~StartPointIcon() override;
    // (0, 0) in the current-state pass, so that a container's parts draw at its place.
    void getOrigin(POINT& origin) override;
    int onCommand(KrSlateCore* core, int command) override;
    void draw(TDC& dc, const RECT* update, int flag) override;
    // One undo step: the design position (and size); the waypoints stay.
    void geometryChanged(int handle, int dx, int dy) override;
    bool isStartPoint() override { return true; }
    void followOwner() override { placeFromActor(); }
    // A container is not resized through its start point.
    UINT getCapabilities() override;
    void update(UpdateData* data) override;
    std::string getClassName() override { return "StartPointIcon"; }

    // Added, in slot order.
    virtual void editPosition();
    virtual void editSize();

    Actor* getActor();

private:
    // Answers 1, or 2 when refused for want of time.
    int addFirstWaypoint(KrSlateCore* core);
    void placeFromActor();
};
