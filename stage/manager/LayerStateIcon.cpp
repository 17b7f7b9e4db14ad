/*
 * Supplies a layer row's context menu and carries out the chosen command. prepareContextMenu picks
 * the entries by depth and by the layer's role in its scene; onMenuCommand later reads the choice
 * back under the same context name. Commands that change the tree first settle the selection or
 * current layer, then alter the model, then rebuild the list, which removes this very row. Their
 * result IconDeletedItself tells the caller not to use the row again, so the order of these steps
 * matters.
 */
#include "stage/manager/LayerStateIcon.h"

#include "dialogs/CommonBoxes.h"
#include "model/tree/Layer.h"
#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "slate/core/WindowServices.h"
#include "slate/menus/KrMenu.h"
#include "stage/core/StageProductionManager.h"
#include "stage/core/StageSlateCore.h"
#include "stage/manager/DesignManagerSlateCore.h"
#include "stage/manager/SceneStateIcon.h"

namespace {

// Differs from sceneLayerRow only in IconDragsOut: nested layers can be dragged, a scene's own
// layers cannot.
constexpr UINT nestedRow = IconGroupHitBetweenChildren | IconClicks | IconDoubleClicks | IconDragsOut | IconHasMenu
                           | IconSelectable;
constexpr UINT sceneLayerRow = IconGroupHitBetweenChildren | IconClicks | IconDoubleClicks | IconHasMenu | IconSelectable;
constexpr int addCommand = 23001;
constexpr int renameCommand = 23002;
constexpr int deleteCommand = 23003;
constexpr int pasteCommand = 23004;
constexpr int removeCommand = 23005;

const std::string& menuContext() { return gbText(u8"层状态"); }

StageProductionManager* stageManager() { return dynamic_cast<StageProductionManager*>(ProductionManager::instance()); }

} // namespace

LayerStateIcon::LayerStateIcon(KrSlateCore* core, SceneStateIcon* sceneRow, Layer* layer, int depth, int top, int width)
    : DesignElementStateIcon(core, layer, depth, top, width)
    , sceneRow_(sceneRow)
{
    setIconId(28000);
}

LayerStateIcon::~LayerStateIcon() = default;

// The cast holds because the constructor accepts nothing but a Layer; once the element is gone it
// gives null, which the menu methods test first.
Layer* LayerStateIcon::layer() const { return static_cast<Layer*>(element()); }

int LayerStateIcon::prepareContextMenu(KrMenu* menu)
{
    Layer* shown = layer();
    if (!menu || !shown)
        return 0;
    Scene* scene = sceneRow_ ? sceneRow_->scene() : nullptr;
    // Selected before any option is added, and with the same text that onMenuCommand passes to
    // keyForLast.
    menu->contextManager()->selectContext(menuContext());
    if (depth_ == 1)
        menu->addOption(gbText(u8"添加新层..."), addCommand, MF_STRING, -1);
    else
        menu->addOption(gbText(u8"重命名..."), renameCommand, MF_STRING, -1);
    menu->addSeparator();
    menu->addOption(gbText(u8"粘贴"), pasteCommand, MF_STRING, -1);
    if (depth_ > 1) {
        menu->addSeparator();
        menu->addOption(gbText(u8"删除..."), deleteCommand, MF_STRING, -1);
    } else if (scene && (scene->getBackgroundLayer() == shown || scene->getForegroundLayer() == shown)) {
        menu->addSeparator();
        menu->addOption(gbText(u8"移除..."), removeCommand, MF_STRING, -1);
    }
    return 1;
}

int LayerStateIcon::onMenuCommand(KrSlateCore* core, KrMenu* menu)
{
    Layer* shown = layer();
    // Stays -1 without a menu, which matches no command and ends in the default case.
    const int command = menu ? menu->contextManager()->keyForLast(menuContext()) : -1;
    StageProductionManager* manager = stageManager();
    if (!shown || !manager)
        return IconUnchanged;
    Scene* scene = sceneRow_ ? sceneRow_->scene() : nullptr;
    switch (command) {
    case addCommand: {
        // The new layer belongs to this case until insertChild takes it. It is named before the
        // dialog, so the input starts with the default name, and it is destroyed when the dialog
        // is cancelled.
        auto* added = new Layer();
        added->setName(gbText(u8"无标题层"));
        if (editName(added) != 1) {
            added->destroy();
            return IconDeletedItself;
        }
        // The child count used as index puts the layer after its siblings: with three children it
        // becomes number 3, counted from 0.
        shown->insertChild(added, unsigned(shown->children().size()));
        // Made current before the rebuild, because addStateIcon chooses the selected row by the
        // manager's current layer.
        manager->setCurrentLayer(added);
        rebuildPane();
        return IconDeletedItself;
    }
    case renameCommand: return editName(shown);
    case deleteCommand: {
        const std::string& pattern = gbText(u8"层“%s”和上面的全部演员将被永久删除。\n你确定要删除该层吗？");
        std::string text = pattern;
        // The name is put in by text replacement and not by formatting, so a percent sign in it
        // stays as typed. Only the first placeholder is replaced.
        if (const std::size_t at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, shown->getName());
        if (core->messageBox(text.c_str(), gbText(u8"删除层").c_str(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return IconUnchanged;
        // Selection and current layer are moved off the layer before it is deleted, so neither
        // still refers to it. Its parent becomes the current layer.
        core->selection().clear(nullptr);
        CompositeActor* parent = shown->getParent();
        manager->setCurrentLayer(parent);
        // A layer without a parent is not deleted, though the list is still built again.
        if (parent)
            parent->deleteChild(shown);
        if (Scene* stage = manager->getStage())
            stage->resetScripts();
        if (auto* list = dynamic_cast<DesignManagerSlateCore*>(core))
            list->rebuild();
        return IconDeletedItself;
    }
    case pasteCommand:
        if (StageSlateCore* stage = manager->getStageCore())
            stage->pasteActors(shown);
        return IconUnchanged;
    case removeCommand: {
        auto* list = dynamic_cast<DesignManagerSlateCore*>(core);
        // Held while the scene's flags change, so that selection changes in between are not passed
        // to the manager. The rebuild below takes its own hold, so this one can end first.
        if (list)
            list->holdSelection();
        // Two separate tests, because one layer can fill both roles; each role is switched off by
        // itself.
        if (scene && scene->getForegroundLayer() == shown)
            scene->setUseForegroundLayer(false);
        if (scene && scene->getBackgroundLayer() == shown)
            scene->setUseBackgroundLayer(false);
        if (list) {
            list->releaseSelection();
            list->rebuild();
        }
        return IconDeletedItself;
    }
    default: return IconUnchanged;
    }
}

// The depth is fixed at construction, so a row's ability to be dragged changes only when the list
// is built again.
UINT LayerStateIcon::getCapabilities() { return depth_ > 1 ? nestedRow : sceneLayerRow; }

int LayerStateIcon::editName(Layer* target)
{
    if (!target)
        return IconUnchanged;
    KrSlateCore* core = getSlateCore();
    // A core without services leaves the window null, and the dialog is then run without a parent.
    TWindow* window = core && core->services() ? core->services()->getWindow() : nullptr;
    std::string name = target->getName();
    // The dialog edits a local copy; the layer receives the name only after OK, so cancelling
    // leaves it as it was.
    if (!runTextInputDialog(window, gbText(u8"层").c_str(), gbText(u8"层名称").c_str(), name, NameInputLimit))
        return IconUnchanged;
    target->setName(name);
    return IconChanged;
}
