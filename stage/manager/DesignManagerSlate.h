#pragma once
// The scene manager's list of the production: each scene's row followed by the rows of
// its layers, nested layers depth-first and indented. It observes the production
// manager and builds its rows again when the production is replaced. Selecting a row
// shows that row's scene at time 0 with the row's layer current, or, within the scene
// on the stage, only makes the layer current. Scene rows dropped on scene rows reorder
// the scenes; nested layer rows dropped on their siblings reorder the layers.

#include "stage/manager/DesignManagerSlateCore.h"

class DesignElement;
class Layer;
class ProductionManager;
class Production;
class Scene;
class SceneStateIcon;
template <class T>
class OwnedPtrVector;
class Actor;

class DesignManagerSlate : public DesignManagerSlateCore {
public:
    static constexpr std::uint32_t sceneCursor = 28001;
    static constexpr std::uint32_t layerCursor = 28000;

    explicit DesignManagerSlate(ProductionManager* manager);
    ClassId classId() const override { return ClassIds::DesignManagerSlate; }
    ~DesignManagerSlate() override;

    Icon* createShapeIcon(Subject*, int) override { return nullptr; }
    void dragCanAccept(DragData* record) override;
    void dragDrop(DragData* record) override;
    void selectionChanged() override;
    // Kind 1 of the manager: it is no longer observed. A replaced production: the rows
    // follow the new one.
    void subjectUpdate(UpdateData* data) override;
    void addStateIcon(IDesignElement* element, int depth) override;
    void buildPanes() override;

    // A row for every layer of the list, each followed by its own layers one level deeper.
    virtual void addChildren(const OwnedPtrVector<Actor>& elements, int depth);
    // The scene of the first selected row, with the layer of a layer row; none without a
    // selection.
    virtual Scene* selectedScene(Layer*& layer);

    Production* getProduction() const { return production_; }

private:
    ProductionManager* manager() const;

    SceneStateIcon* currentSceneRow_ = nullptr; // not owned: the row the layer rows are built under
    Production* production_ = nullptr;           // not owned; none before a production is announced
};
