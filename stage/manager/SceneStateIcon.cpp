/*
 * Shows one scene as a row of the slate and turns the choices of its context menu into edits.
 * prepareContextMenu files the options under one menu context, and onMenuCommand reads the chosen
 * key back from that same context. The layer toggles change the scene directly and then rebuild
 * the pane, while editing and deletion are handed to the production manager.
 */
#include "stage/manager/SceneStateIcon.h"

#include "model/tree/Scene.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/text/Gb2312.h"
#include "slate/menus/KrMenu.h"
#include "stage/core/StageProductionManager.h"
#include "stage/manager/DesignManagerSlateCore.h"
#include "stage/manager/LayerStateIcon.h"

namespace {

constexpr UINT sceneRow = IconGroupHitBetweenChildren | IconClicks | IconDoubleClicks | IconDragsOut | IconHasMenu
                          | IconSelectable;
constexpr int propertiesCommand = 23002;
constexpr int deleteCommand = 23003;
constexpr int backgroundCommand = 23004;
constexpr int foregroundCommand = 23005;

const std::string& menuContext() { return gbText(u8"布景状态"); }

StageProductionManager* stageManager() { return dynamic_cast<StageProductionManager*>(ProductionManager::instance()); }

} // namespace

SceneStateIcon::SceneStateIcon(KrSlateCore* core, Scene* scene, int depth, int top, int width)
    : DesignElementStateIcon(core, scene, depth, top, width)
{
    setIconId(28001);
}

// Layer rows point back at their scene row, and a pointer left in place would dangle.
// forgetSceneRow must not change core->icons() while this loop walks it.
SceneStateIcon::~SceneStateIcon()
{
    if (KrSlateCore* core = getSlateCore())
        for (Icon* icon : core->icons())
            if (auto* layer = dynamic_cast<LayerStateIcon*>(icon); layer && layer->sceneRow() == this)
                layer->forgetSceneRow();
}

Scene* SceneStateIcon::scene() const { return static_cast<Scene*>(element()); }

int SceneStateIcon::prepareContextMenu(KrMenu* menu)
{
    Scene* shown = scene();
    if (!menu || !shown)
        return 0;
    menu->contextManager()->selectContext(menuContext());
    menu->addOption(gbText(u8"属性..."), propertiesCommand, MF_STRING, -1);
    menu->addSeparator();
    // The wording uses the same test that onMenuCommand flips: with a background layer present the
    // option offers removal, and choosing it calls setUseBackgroundLayer(false).
    menu->addOption(gbText(shown->getBackgroundLayer() ? u8"移除普通背景层" : u8"添加普通背景层"), backgroundCommand,
                    MF_STRING, -1);
    menu->addOption(gbText(shown->getForegroundLayer() ? u8"移除普通前景层" : u8"添加普通前景层"), foregroundCommand,
                    MF_STRING, -1);
    menu->addSeparator();
    menu->addOption(gbText(u8"删除..."), deleteCommand, MF_STRING, -1);
    return 1;
}

int SceneStateIcon::onMenuCommand(KrSlateCore*, KrMenu* menu)
{
    Scene* shown = scene();
    // Without a menu the key is -1, which matches no case and ends in IconUnchanged.
    const int command = menu ? menu->contextManager()->keyForLast(menuContext()) : -1;
    if (!shown)
        return IconUnchanged;
    switch (command) {
    case propertiesCommand:
        if (StageProductionManager* manager = stageManager())
            manager->editCurrentScene();
        return IconDeletedItself;
    case backgroundCommand:
        shown->setUseBackgroundLayer(!shown->getBackgroundLayer());
        // The rebuild takes this row with it, so no member may be touched afterwards; only a
        // constant is returned.
        rebuildPane();
        return IconDeletedItself;
    case foregroundCommand:
        shown->setUseForegroundLayer(!shown->getForegroundLayer());
        rebuildPane();
        return IconDeletedItself;
    case deleteCommand:
        if (StageProductionManager* manager = stageManager())
            manager->deleteCurrentScene();
        return IconDeletedItself;
    default: return IconUnchanged;
    }
}

void SceneStateIcon::draw(TDC& dc, const RECT* update, int flag)
{
    using namespace Gdiplus;
    {
        // The block ends the Graphics before the base class draws on the same HDC, since GDI+ may
        // hold back output until then.
        Graphics graphics(dc.GetHDC());
        const Rect band(bounds_.left, bounds_.bottom - 1, bounds_.right - bounds_.left, 2);
        LinearGradientBrush brush(band, Color(0xFF, 180, 180, 200), Color(0, 0, 0, 0), 0.0f);
        graphics.FillRectangle(&brush, band);
    }
    DesignElementStateIcon::draw(dc, update, flag);
}

UINT SceneStateIcon::getCapabilities() { return sceneRow; }
