#pragma once
// The base of the icons of actors that hold actors (layers, groups, menus, banners,
// text effects): it builds its children's icons, keeps them in step when children are
// added, reaches their waypoint handles, draws all of them in the plain pass and offers
// the ungroup command, which dissolves the container into its children. A container
// draws nothing of its own: its children do.

#include "stage/icons/ActorIcon.h"

class CompositeActor;

class ContainerActorIcon : public ActorIcon {
public:
    ContainerActorIcon(StageSlateCore* slate, CompositeActor* container);
    explicit ContainerActorIcon(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::ContainerActorIcon; }
    ~ContainerActorIcon() override;
    // "取消组合...", then the actor items.
    int buildContextMenu(HMENU menu) override;
    // 23021 ungroups (-1, or 2 when refused); other ids as for any actor, announced.
    int onCommand(KrSlateCore* core, int command) override;
    // Every child, whatever the update area, with the waypoint lines.
    void draw(TDC& dc, const RECT* update, int flag) override;
    bool childrenSelectable() override { return false; }
    // Its own flag only: its parts keep theirs.
    void setSelectable(bool selectable) override { Icon::setSelectable(selectable); }
    void buildWaypointIcons() override;
    void removeWaypointIcons() override;
    // An added child actor gets its icon at its place in the container's order.
    void update(UpdateData* data) override;
    // A press on a part that cannot be selected alone takes the container.
    Icon* hitTest(const POINT& point) override;
    std::string getClassName() override { return "ContainerActorIcon"; }

    // One icon per child actor, in order, appended below parent; each is selectable as
    // the flag says.
    virtual void buildChildIcons(IconGroup* parent, bool selectable);

    CompositeActor* getContainer() const;

protected:
    // The ungroup command; only locals once the container has left its parent.
    int ungroup(KrSlateCore* core);
    // The area every child is drawn in.
    static const RECT& everywhere();
};
