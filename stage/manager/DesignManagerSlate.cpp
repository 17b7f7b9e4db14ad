/*
 * Turns the production tree into rows, and turns row selections and drops back into changes of
 * stage and tree. An announced production is stored and triggers the inherited rebuild, which
 * calls buildPanes; that walks scenes and layers through addStateIcon and marks the row matching
 * the manager's current scene and layer. In the other direction selectionChanged reads the
 * selected row and tells the manager, with the hold counter keeping the two directions from
 * feeding each other. Drops change the order in the model first and then rebuild, so rows are not
 * moved in place.
 */
#include "stage/manager/DesignManagerSlate.h"

#include "framework/observers/Modified.h"
#include "framework/observers/UpdateData.h"
#include "model/manager/ProductionManager.h"
#include "model/tree/DesignUpdates.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "slate/core/DragData.h"
#include "slate/core/IconManager.h"
#include "stage/core/TreeMoves.h"
#include "stage/manager/LayerStateIcon.h"
#include "stage/manager/SceneStateIcon.h"

DesignManagerSlate::DesignManagerSlate(ProductionManager* manager)
{
    subjectLink_ = std::make_unique<SlateObserverRef>(this, manager);
}

DesignManagerSlate::~DesignManagerSlate()
{
    // The rows go before the fields they name.
    clearAll();
}

ProductionManager* DesignManagerSlate::manager() const
{
    // The static cast relies on the constructor linking this observer to a ProductionManager and
    // to no other type; after the link is cut the result is null.
    return static_cast<ProductionManager*>(subjectLink_ ? subjectLink_->getSubject() : nullptr);
}

void DesignManagerSlate::subjectUpdate(UpdateData* data)
{
    if (!data)
        return;
    // With production_ cleared, a later rebuild leaves the list empty and the selection and drop
    // code finds nothing to act on.
    if (data->kind() == UpdateData::Gone) {
        observeSubject(nullptr);
        production_ = nullptr;
        return;
    }
    if (auto* replaced = dynamic_cast<ProductionReplacedUpdate*>(data)) {
        // Stored before the rebuild, because buildPanes reads production_ and not the update.
        production_ = replaced->carried();
        rebuild();
    }
}

void DesignManagerSlate::buildPanes()
{
    ProductionManager* pm = manager();
    if (!production_ || !pm || !pm->getProduction())
        return;
    // The row remembered from an earlier build must not be used as parent for new layer rows.
    currentSceneRow_ = nullptr;
    for (Scene* scene : production_->scenes()) {
        addStateIcon(scene, 0);
        addChildren(scene->children(), 1);
    }
    currentSceneRow_ = nullptr;
}

// Recurses depth-first. A scene with layer A, which holds layer B, gives rows at depths 0, 1 and 2
// with tops 0, 26 and 52. Actors that are not layers are skipped together with what they contain.
void DesignManagerSlate::addChildren(const OwnedPtrVector<Actor>& elements, int depth)
{
    for (Actor* element : elements)
        if (auto* layer = dynamic_cast<Layer*>(element)) {
            addStateIcon(layer, depth);
            addChildren(layer->children(), depth + 1);
        }
}

void DesignManagerSlate::addStateIcon(IDesignElement* element, int depth)
{
    ProductionManager* pm = manager();
    Scene* shown = pm ? pm->getStage() : nullptr;
    CompositeActor* current = pm ? pm->getCurrentLayer() : nullptr;
    DesignElement* target = element ? element->element() : nullptr;
    Icon* row = nullptr;
    bool selected = false;
    if (auto* scene = dynamic_cast<Scene*>(target)) {
        // Remembered until the next scene, so that the layer rows that follow can name their
        // scene; this is why a scene must be added before its layers.
        currentSceneRow_ = new SceneStateIcon(this, scene, depth, nextRowTop_, rowWidth_);
        row = currentSceneRow_;
        // A scene row is marked only while no layer is current; otherwise the layer's own row
        // takes the mark.
        selected = !current && scene == shown;
    } else if (auto* layer = dynamic_cast<Layer*>(target)) {
        row = new LayerStateIcon(this, currentSceneRow_, layer, depth, nextRowTop_, rowWidth_);
        // Comparing the layer alone is not enough: a layer listed under several scenes would be
        // marked under each. The row's scene must also be the one on the stage.
        selected = shown && currentSceneRow_ && currentSceneRow_->scene() == shown && current == layer;
    } else {
        DesignManagerSlateCore::addStateIcon(element, depth);
        return;
    }
    addIcon(row, false);
    if (selected)
        selection_.select(row, true);
    // Advanced after the row is made, since the constructor takes the current value as its top.
    // The base version does its own advance, hence the early return above.
    nextRowTop_ += rowHeight;
}

// The reference parameter is written only for a layer row, so callers must set it to null first;
// null afterwards means that a scene row, or nothing, was selected.
Scene* DesignManagerSlate::selectedScene(Layer*& layer)
{
    auto* row = dynamic_cast<DesignElementStateIcon*>(firstSelectedIcon());
    if (!row)
        return nullptr;
    if (auto* layerRow = dynamic_cast<LayerStateIcon*>(row)) {
        layer = layerRow->layer();
        return layerRow->sceneRow() ? layerRow->sceneRow()->scene() : nullptr;
    }
    IDesignElement* element = row->element();
    // Climbs from the element through its parents until a scene is met; a parent chain that ends
    // without one gives null.
    for (DesignElement* at = element ? element->element() : nullptr; at;) {
        if (auto* scene = dynamic_cast<Scene*>(at))
            return scene;
        auto* actor = dynamic_cast<Actor*>(at);
        at = actor ? actor->getParent() : nullptr;
    }
    return nullptr;
}

void DesignManagerSlate::selectionChanged()
{
    // The counter serves as hold and as re-entry guard. From 0 it becomes 1 and the work goes on;
    // during a rebuild it is already 1, becomes 2 and is taken back. While the work below runs it
    // stays at 1, so changes caused by the manager's reaction end here too.
    if (++selectionHold_ > 1) {
        --selectionHold_;
        return;
    }
    ProductionManager* pm = manager();
    if (production_ && pm && pm->getProduction()) {
        Layer* layer = nullptr;
        Scene* scene = selectedScene(layer);
        // A different scene is attached together with its layer. For the scene already on the
        // stage only the layer changes, and a scene row passes null, which is the state
        // addStateIcon shows as a selected scene row.
        if (scene && scene != pm->getStage()) {
            pm->setCurrentTime(-1000);
            pm->attachStage(scene, layer);
        } else if (scene) {
            pm->setCurrentLayer(layer);
        }
    }
    --selectionHold_;
}

void DesignManagerSlate::dragCanAccept(DragData* record)
{
    if (!record)
        return;
    // Refused until one of the two pairings below matches, so an answer left from an earlier
    // position does not survive.
    record->accepted = false;
    auto* dragged = dynamic_cast<DesignElementStateIcon*>(record->getPayload());
    auto* target = dynamic_cast<DesignElementStateIcon*>(iconAt(record->point));
    if (!dragged || !target)
        return;
    if (dynamic_cast<SceneStateIcon*>(dragged) && dynamic_cast<SceneStateIcon*>(target)) {
        record->accepted = true;
        record->cursor = CursorChoice{false, sceneCursor};
        return;
    }
    auto* from = dynamic_cast<LayerStateIcon*>(dragged);
    auto* to = dynamic_cast<LayerStateIcon*>(target);
    // The siblings' parents are compared, not their depths: two layers at depth 2 may lie in
    // different layers. The depth test keeps a scene's own layers from being reordered.
    if (from && to && to->getDepth() > 1 && from->layer() && to->layer()
        && from->layer()->getParent() == to->layer()->getParent()) {
        record->accepted = true;
        record->cursor = CursorChoice{false, layerCursor};
    }
}

void DesignManagerSlate::dragDrop(DragData* record)
{
    auto* dragged = record ? dynamic_cast<DesignElementStateIcon*>(record->getPayload()) : nullptr;
    auto* target = dragged ? dynamic_cast<DesignElementStateIcon*>(iconAt(record->point)) : nullptr;
    if (!target || target == dragged)
        return;
    auto* fromScene = dynamic_cast<SceneStateIcon*>(dragged);
    auto* toScene = dynamic_cast<SceneStateIcon*>(target);
    if (fromScene && toScene && production_ && fromScene->scene() && toScene->scene()) {
        // Both indices are taken before the scene is released. With A B C D, dropping A on C moves
        // 0 to 2 and gives B C A D; dropping D on B moves 3 to 1 and gives A D B C. So a scene
        // lands after its target when moved down and before it when moved up.
        const int to = production_->indexOfScene(toScene->scene());
        const int from = production_->indexOfScene(fromScene->scene());
        if (to < 0 || from < 0 || to == from)
            return;
        OwnedPtrVector<Scene>& scenes = production_->scenes();
        Scene* moved = scenes.release(std::size_t(from));
        scenes.insert(std::size_t(to), moved);
        // Nothing is announced: without the flag the new order would be lost unasked.
        setModified(true);
        rebuild();
        return;
    }
    auto* fromLayer = dynamic_cast<LayerStateIcon*>(dragged);
    auto* toLayer = dynamic_cast<LayerStateIcon*>(target);
    Layer* moved = fromLayer ? fromLayer->layer() : nullptr;
    Layer* place = toLayer ? toLayer->layer() : nullptr;
    CompositeActor* parent = moved ? moved->getParent() : nullptr;
    if (!moved || !place || !parent || place->getParent() != parent)
        return;
    // Read before the layer is taken out, so the result follows the same rule as for scenes: after
    // the target downwards, before it upwards.
    const int index = parent->children().indexOf(place);
    if (index < 0)
        return;
    // Taken out, not removed: the actions aimed at the layer keep it.
    takeChildOut(parent, moved);
    parent->insertChild(moved, unsigned(index));
    rebuild();
}
