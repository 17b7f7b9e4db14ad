// The clipboard file, its writing, and the stage core's paste.

#include "stage/core/StageClipboard.h"

#include "framework/streams/FileInputStream.h"
#include "framework/streams/LorpException.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/RefMgr.h"
#include "framework/streams/StreamKinds.h"
#include "framework/streams/StringOutputStream.h"
#include "model/actors/MenuActor.h"
#include "model/manager/ProductionManager.h"
#include "model/tree/ElementList.h"
#include "model/tree/Layer.h"
#include "model/tree/Scene.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/TempFolder.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "slate/core/WindowServices.h"
#include "stage/core/StageProductionManager.h"
#include "stage/core/StageSlateCore.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::int16_t latestVersion = 0x7FFF;

void showError(KrSlateCore& core, const char8_t* text, const char8_t* caption, UINT type)
{
    core.messageBox(gbText(text).c_str(), gbText(caption).c_str(), type);
}

} // namespace

std::string stageClipboardFileName()
{
    const std::string folder = privateTempFolder();
    return folder.empty() ? std::string() : folder + "_tvp_cb_.tmp";
}

bool writeStageClipboard(const std::vector<Actor*>& actors)
{
    const std::string path = stageClipboardFileName();
    if (path.empty())
        return false;
    auto* content = new StringOutputStream();
    ObjOutputStream out(content, SelectionMagic, selectionVersions());
    // While the list is current, references to elements outside it are written as none.
    ElementList list;
    for (Actor* actor : actors)
        list.add(actor);
    try {
        writePointerArray(out, &list.elements());
    } catch (const std::exception&) {
        return false;
    }
    if (out.hasError())
        return false;
    // The replacement writes through a symbolic link to its target: take the link away
    // first (the folder is the user's own, so nobody can put one back meanwhile).
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && ::unlink(path.c_str()) != 0)
        return false;
    if (!replaceFileContent(path, content->content()))
        return false;
    return ::chmod(path.c_str(), 0600) == 0;
}

void StageSlateCore::pasteActors(Layer* layer)
{
    auto stream = std::make_unique<ObjInputStream>(new FileInputStream(stageClipboardFileName()), SelectionMagic, 0);
    if (!stream->ok()) {
        showError(*this, u8"剪贴板为空", u8"剪贴板错误", MB_OK | MB_ICONSTOP);
        return;
    }
    if (stream->getVersion(-1) != latestVersion) {
        showError(*this, u8"剪贴板中的数据是另外的格式", u8"剪贴板错误", MB_OK | MB_ICONSTOP);
        return;
    }
    ProductionManager* manager = productionManager_ ? productionManager_ : ProductionManager::instance();
    Scene* scene = manager ? manager->getStage() : nullptr;
    CompositeActor* target = layer ? layer : manager ? manager->getCurrentLayer() : nullptr;
    const std::int32_t event = manager ? manager->getTriggerEvent() : 0;

    // The file is untrusted: only whole actor records that stand alone are kept, each
    // once; everything else the stream made goes with the stream.
    std::vector<Actor*> actors;
    try {
        std::uint16_t count = 0;
        *stream >> count;
        stream->check();
        for (std::uint16_t i = 0; i < count; ++i) {
            auto* actor = dynamic_cast<Actor*>(stream->readObject());
            if (!actor || actor->getParent() || std::find(actors.begin(), actors.end(), actor) != actors.end()
                || !stream->refMgr()->isCreated(actor))
                continue;
            stream->adopt(actor);
            actors.push_back(actor);
        }
    } catch (const LorpException& error) {
        messageBox(error.what(), gbText(u8"粘贴失败在读取剪贴板数据").c_str(), MB_OK);
    }
    stream.reset();
    if (!scene || !target) {
        for (Actor* actor : actors)
            actor->destroy();
        return;
    }

    selection_.beginUpdate();
    clearSelection();
    std::size_t menusWithoutBox = 0;
    {
        // The icons are made without the window, so that they cost no paint each; the
        // stage repaints once.
        WindowServices* window = std::exchange(services_, nullptr);
        for (Actor* actor : actors) {
            actor->resetScripts();
            actor->collectActiveScripts(std::uint8_t(event));
            scene->appendTo(actor, target);
            actor->refreshScriptTables();
            auto* menu = dynamic_cast<MenuActor*>(actor);
            menusWithoutBox += menu && menu->showsDescription() && !menu->getDescriptionBox();
        }
        services_ = window;
    }
    for (std::size_t i = 0; i < menusWithoutBox; ++i)
        showError(*this,
                  u8"你已粘贴了一个具有显示描述项目的菜单到一个多行文字演员，但你在复制操作中没有选择多行文字演员。\n\n"
                  u8"关闭该信息框以后，右击菜单演员并编辑它的属性，之后选择“属性”并按“确定”。\n"
                  u8"这将创建一个新的多行文字演员以显示菜单项目描述。",
                  u8"菜单项目需要显示它们的描述", MB_OK | MB_ICONEXCLAMATION);
    selection_.endUpdate();
    refresh();
    manager->refreshStage();
    manager->setTriggerEvent(event);
}
