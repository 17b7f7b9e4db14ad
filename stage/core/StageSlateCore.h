#pragma once
// The stage's slate core: one LayerIcon per layer of the scene on the stage, the actor
// icons of a layer as that icon's children. It makes the icons, rebuilds them from the
// current scene, follows the scene's announcements, answers the selection kind, deletes
// the selected actor, offers the empty-stage menu, paints in two passes (the actors at
// the current time, then their editing aids) and keeps its grid in "tavu.ini".

#include "slate/core/KrSlateCore.h"

#include <vector>

class Actor;
class DesignElement;
class IconGroup;
class Layer;
class Script;
class StageProductionManager;

// Selection kinds of getSelectionKind.
enum : int {
    SelectionNone = 0,
    SelectionActor = 1,
    SelectionStartPoint = 2,
    SelectionWaypoint = 3,
    SelectionSeveral = 4,
};

class StageSlateCore : public KrSlateCore {
public:
    StageSlateCore();

    // The toolkit's operations, replaced in the order of their slots.
    ClassId classId() const override { return ClassIds::StageSlateCore; }
    // The toolkit's part, then the current-state flag.
    void write(ObjOutputStream& out) override;
    // The current-state flag; a core read from a stream has no production manager.
    Pobject* read(ObjInputStream& in) override;
    // Tells its production manager, when it has one.
    ~StageSlateCore() override;
    // The empty-stage menu; always true.
    bool buildContextMenu(HMENU menu, int x, int y) override;
    // The icon of an actor, a layer or a container with the icons of its children; none
    // for anything else. Unless selectable, the icon is made not selectable.
    Icon* createShapeIcon(Subject* subject, int selectable) override;
    // The one selected actor icon deletes its actor (after its question); a layer, none
    // or several selected icons give the message.
    void deleteSelection() override;
    // 23001 the target manager, 23002 the page to the middle.
    void handleMenuCommand(int command, int x, int y) override;
    // The page grown so that every icon lies inside, plus the margins.
    void getExtent(SIZE& size) override;
    // The actors at the current time with anti-aliasing, then (unless the waypoint
    // outlines are hidden) their outlines, handles and labels.
    void drawIcons(TDC& dc, bool erase, const RECT& clip) override;
    // The toolkit's set-up, scroll units of 5 x 5 and a repaint at once.
    void setupWindow() override;
    // Section "网格" of "tavu.ini": "大小", "snap" and "visible".
    void loadSaveGridSettings(bool save) override;
    // Also the production's stage size.
    void setPageRect(RECT& rect, bool atOrigin) override;
    void subjectUpdate(UpdateData* data) override;
    // No handle while the production is locked to the stage window.
    std::int32_t hitPageHandle(const POINT& point) override;
    // One step of the history; the stage is stepped once after it, however many
    // changes the step announces.
    int undo() override;
    int redo() override;

    // Added, in slot order.
    virtual void rebuildFromCurrentScene();
    // Selects the icon of the kind that shows the actor (and script); false when there
    // is none in the list or below its layer icons.
    virtual bool selectInIcons(const std::vector<Icon*>& icons, int kind, Actor* actor, Script* script);
    virtual void restoreSelection(int kind, Actor* actor, Script* script);
    virtual void groupActors();
    virtual void ungroupActor();
    // Nothing is written when one icon of another kind is selected: callers preset.
    virtual void getSelectionKind(int& kind, DesignElement*& element, Script*& script);
    void enableIfSelection(TCommandEnabler& enabler) override;
    // Into the layer given, or the current one.
    virtual void pasteActors(Layer* layer);
    virtual void bringToTop();
    virtual void sendToBottom();
    virtual void moveUpOne();
    virtual void moveDownOne();

    // The actors of the layer icon's selected children, once each, in the layer's order.
    // A selected child that is no actor icon is a program error: its message is shown,
    // complete is set false and the walk ends with what it has.
    std::vector<Actor*> selectedActorsOf(IconGroup* layer, bool& complete);

    bool isDrawingCurrentState() const { return drawingCurrentState_; }
    StageProductionManager* getProductionManager() const { return productionManager_; }
    void setProductionManager(StageProductionManager* manager) { productionManager_ = manager; }

private:
    enum ReorderStep { ToTop, ToBottom, UpOne, DownOne };
    // The actor of the first selected icon (a handle's owner) moved within its parent,
    // model and icons in step; the design counts as modified when it moved.
    void reorderSelected(int step);

    bool drawingCurrentState_ = false;
    StageProductionManager* productionManager_ = nullptr; // not owned
};

// The stage core of the program's production manager, or none.
StageSlateCore* currentStageCore();
