#pragma once
// The stage icon of one actor: it observes the actor, holds the actor's handles as its
// children, draws in the stage's two passes (the concrete icons draw the actor itself),
// offers the actor's context menu and carries out its commands, turns a finished drag
// into one undoable move of the actor and its waypoints, and makes the actor the
// current target while it is selected.
//
// Inside the stage's anti-aliased pass (the core's current-state flag) the origin,
// size, opacity and scale answer the actor's current animated state; outside it, the
// design state.

#include "framework/observers/ObserverVisitor.h"
#include "slate/icons/IconObserver.h"

class Actor;
class PathScript;
class KrSlateCore;
class Scene;
class StageSlateCore;
class TWindow;

// The ids of the actor menu.
namespace ActorCommands {
constexpr int AddWaypoint = 23009;
constexpr int Brightness = 23004;
constexpr int Jitter = 23005;
constexpr int TargetManager = 23018;
constexpr int Delete = 23020;
constexpr int Ungroup = 23021;
constexpr int AddressLink = 23022;
constexpr int SceneLink = 23023;
constexpr int EditLink = 23024;
constexpr int RemoveLink = 23025;
constexpr int BringToTop = 23026;
constexpr int SendToBottom = 23027;
constexpr int MoveUpOne = 23028;
constexpr int MoveDownOne = 23029;
constexpr int Name = 23030;
constexpr int FirstEffect = 23031;
constexpr int LastEffect = 23050;
constexpr int PivotLeft = 23080;
constexpr int PivotCentre = 23081;
constexpr int PivotRight = 23082;
constexpr int PivotTop = 23083;
constexpr int PivotMiddle = 23084;
constexpr int PivotBottom = 23085;
constexpr int PivotCustom = 23086;
} // namespace ActorCommands

class ActorIcon : public IconGroupObserver {
public:
    ActorIcon(StageSlateCore* slate, Actor* actor);
    explicit ActorIcon(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::ActorIcon; }
    // The observer's fields, then the actor as a reference.
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~ActorIcon() override;
    // The actor items; answers 1.
    int buildContextMenu(HMENU menu) override;
    void getOrigin(POINT& origin) override;
    // The rotation centre on the actor's current size.
    void getCentreOffset(POINT& offset) override;
    void getSize(SIZE& size) override;
    int onDoubleClick(KrSlateCore* core) override;
    // 255 outside the current-state pass; inside it the current brightness, 0 when the
    // actor is currently invisible.
    int getOpacity() override;
    // -10 x (current rotation + orientation): a positive model angle turns left.
    std::int16_t getRotation() override;
    // The effect commands (FirstEffect to LastEffect) go to the text-effect icon's
    // handler first, for the arrival, then for the leaving.
    int onCommand(KrSlateCore* core, int command) override;
    // While playing the current visibility, otherwise the actor's shown flag.
    bool isVisible() override;
    bool isActive() override;
    // Shown, the actor not locked, and the icon's own flag.
    bool isSelectable() override;
    // A press on one of its handles (or, for a container, on its parts) answers the
    // actor's icon itself while it is selected, so that the whole actor is dragged; an
    // unselected actor leaves the press to the handle. Alt keeps the plain group hit.
    Icon* hitTest(const POINT& point) override;
    // The children (the handles), then the dotted waypoint lines.
    void draw(TDC& dc, const RECT* update, int flag) override;
    // Notes what the anti-aliased pass shows of the actor now, then the children; each
    // kind draws its actor in its own override.
    void drawContents(Gdiplus::Graphics& graphics, int flag, int value) override;
    // Whether the children may draw in the anti-aliased pass; kinds whose only children
    // are their handles (which draw nothing there) leave them out of it.
    virtual bool partsDrawAntiAliased() { return true; }
    // Also what the anti-aliased pass showed of it last and shows now (shadow, turn).
    void extendInvalidRect(RECT& rect) override;
    // The end of a drag: one undo step moves the actor and its waypoints.
    void geometryChanged(int handle, int dx, int dy) override;
    // Also makes the actor the current target, or none.
    bool setSelected(bool selected) override;
    UINT getCapabilities() override;
    // A composite's current size over its design size in the current-state pass.
    void getScale(float& sx, float& sy) override;
    void update(UpdateData* data) override;
    Subject* getSubject() override { return IconGroupObserver::getSubject(); }
    std::string getClassName() override { return "ActorIcon"; }

    // Added, in slot order.
    virtual void buildWaypointIcons();
    virtual void removeWaypointIcons();
    virtual void refreshAtCurrentTime();
    virtual void makeCurrent();
    virtual bool hasClickActionMenu();
    // The actor's design-time look in a list item; nothing here.
    virtual void drawPreview(TDC& dc, const RECT& rect);
    // The rectangle from the actor and its motion; true when it changed.
    virtual bool updateBounds();

    // Adds the shadow's room to the rectangle's right and bottom; answers it.
    int enlargeForShadow(RECT& rect);
    Actor* getActor() const;
    StageSlateCore* stageCore() const;

protected:
    // A path script added to (3) or removed from (4) the actor: its handle follows.
    void followPathScript(PathScript* script, std::int32_t kind);
    // Whether the stage is in its anti-aliased pass now.
    bool inCurrentState() const;
    // The current rectangle grown by the margin on every side, only for a kind whose
    // children draw nothing in the anti-aliased pass.
    bool currentBoxCover(RECT& cover, int margin);
    // The slate's window, parent of the icon's boxes.
    TWindow* slateWindow() const;

private:
    // The cover turned as the pass turns it, in the layer's space (only directly on a
    // layer, where that is the stage's); false when not known.
    bool turnedCover(RECT& cover);

    RECT shownCover_{0, 0, 0, 0};
};

// The earliest registered actor icon among the observers.
class ActorIconGroupFinder : public ObserverVisitor {
public:
    void visit(IObserver* observer) override;
    ActorIcon* found = nullptr;
};

// The actor's icon on the stage, or none.
ActorIcon* findActorIcon(Subject* element);
// The list-item drawing of a scene: its name, centred vertically.
void drawActorIconPreview(Scene* scene, TDC& dc, const RECT& rect);
// The jitter box of the actor menu; 1 after OK, 2 after Cancel.
int editActorJitter(KrSlateCore* slate, Actor* actor);
