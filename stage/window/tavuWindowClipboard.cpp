// The stage window's cut and copy through the stage clipboard.

#include "stage/window/tavuWindow.h"

#include "model/manager/ProductionManager.h"
#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "stage/core/StageClipboard.h"
#include "stage/core/StageSlateCore.h"
#include "stage/icons/LayerIcon.h"

#include <algorithm>

// Checks the selection icon by icon, turns it into a list of actors of one layer and writes that
// list to the clipboard. A path point, mixed layers or a failed write ends the work with a message
// box before the scene is touched. A cut is therefore a finished copy followed by deletion, so a
// refused clipboard can't lose actors.
void tavuWindow::cutOrCopyActors(bool cut)
{
    StageSlateCore* core = stageCore();
    if (!core || core->selection().count() == 0)
        return;
    const std::vector<Icon*> selected = core->selection().selected();
    // A layer is no actor: nothing to copy.
    if (std::any_of(selected.begin(), selected.end(), [](Icon* icon) { return dynamic_cast<LayerIcon*>(icon); }))
        return;

    LayerIcon* layer = nullptr;
    for (std::size_t i = 0; i < selected.size(); ++i) {
        if (!dynamic_cast<ActorIcon*>(selected[i])) {
            box(gbText(u8"你只能在一个完整的演员上执行剪切或复制操作而不是在它个人的路点上。\n"
                       u8"要选择一个完整的演员则按下 Shift 键并点击它上面的任一路点。\n"
                       u8"有用的提示——选择多个演员：\n"
                       u8"你可以按下 Shift 和 Ctrl 键并点击要选择的多个演员或者在你想要选择\n"
                       u8"的演员周围拖拽矩形选取框（包括全部路点）。\n"),
                u8"选择完整的演员", MB_OK | MB_TASKMODAL);
            return;
        }
        auto* own = dynamic_cast<LayerIcon*>(selected[i]->getOwner());
        // The first icon has nothing to be compared with. After a known layer, an owner that is no
        // LayerIcon gives null and counts as a different layer too.
        if (i > 0 && layer && own != layer) {
            box(gbText(u8"在复制或粘贴操作中，选择的演员必须全部属于相同的层。 \n请确定全部选择的对象属于相同的层后重试。\n"),
                u8"从相同的层选择演员", MB_OK | MB_TASKMODAL);
            return;
        }
        layer = own;
    }
    if (!layer)
        return;
    // In the layer's order, not the order of selection; after a program error, what was
    // collected.
    bool complete = true;
    const std::vector<Actor*> actors = core->selectedActorsOf(layer, complete);
    if (actors.empty())
        return;
    if (!writeStageClipboard(actors)) {
        box(gbText(u8"剪贴板数据不能被写入。"), u8"剪贴板错误", MB_OK | MB_ICONSTOP);
        return;
    }
    if (!cut)
        return;
    ProductionManager* manager = ProductionManager::instance();
    Scene* scene = manager ? manager->getStage() : nullptr;
    if (!scene)
        return;
    // The loop walks this method's own vector, so taking actors out of the scene doesn't disturb
    // it. Repaint and refresh wait until the last one is gone.
    for (Actor* actor : actors)
        scene->deleteChild(actor);
    core->repaint();
    core->refresh();
}
