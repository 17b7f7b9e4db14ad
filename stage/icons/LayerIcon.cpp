/*
 * Gives the actors of one layer a common parent icon whose own size is a fixed plane, while
 * bounds, hits and drawing come from the children. The drawing side goes through IconGroup with
 * the update area replaced by an unlimited one. The sort key is read from the model at each call,
 * so no order is stored here.
 */
#include "stage/icons/LayerIcon.h"

#include "framework/ObjectFactory.h"
#include "model/manager/ProductionManager.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Icons.h"

#include <algorithm>

TAVU_REGISTER_CLASS(LayerIcon)

namespace {
constexpr UINT layerPreviewIcon = 28000;
constexpr int planeSide = 32000;
} // namespace

LayerIcon::LayerIcon(StageSlateCore* slate, Layer* layer)
    : ContainerActorIcon(slate, layer)
{
    resize(planeSide, planeSide, false);
}

LayerIcon::LayerIcon(ObjInputStream& in)
    : ContainerActorIcon(in)
{
}

LayerIcon::~LayerIcon() = default;

void LayerIcon::getBounds(RECT& rect)
{
    rect = {0, 0, 0, 0};
    if (OwnedPtrVector<Icon>* kids = children())
        for (Icon* child : *kids) {
            RECT b;
            child->getBounds(b);
            // All zeros mean that nothing has been joined yet, so the first box is taken whole.
            // Joining it to the zeros instead would turn a lone child at (50, 60, 90, 80) into (0,
            // 0, 90, 80).
            if (rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0)
                rect = b;
            else
                rect = {std::min(rect.left, b.left), std::min(rect.top, b.top), std::max(rect.right, b.right),
                        std::max(rect.bottom, b.bottom)};
        }
}

int LayerIcon::getSortKey()
{
    Actor* layer = getActor();
    if (!layer)
        return 1;
    if (CompositeActor* parent = layer->getParent()) {
        const int index = parent->children().indexOf(layer);
        return index < 0 ? 0 : index;
    }
    // Reached only without a parent; with no manager or production the answer is 1.
    ProductionManager* manager = ProductionManager::instance();
    Production* production = manager ? manager->getProduction() : nullptr;
    if (production && layer == production->getCommonBackgroundLayer())
        return 0;
    if (production && layer == production->getCommonForegroundLayer())
        return 2;
    return 1;
}

void LayerIcon::draw(TDC& dc, const RECT*, int flag) { IconGroup::draw(dc, &everywhere(), flag); }

UINT LayerIcon::getCapabilities() { return IconSelectable; }

void LayerIcon::drawPreview(TDC& dc, const RECT& rect)
{
    if (HICON icon = LoadIcon(programInstance(), layerPreviewIcon))
        DrawIcon(dc, rect.left + 9, rect.top - 3, icon);
}

Icon* LayerIcon::hitTest(const POINT& point)
{
    Icon* hit = IconGroup::hitTest(point);
    // The group can answer with the plane itself, which counts as a miss here.
    return hit == this ? nullptr : hit;
}
