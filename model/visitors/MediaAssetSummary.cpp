/*
 * Builds an indented text list of media files during the walk. visitElement adds the headings for
 * scenes and layers and the files of media actors, while visitScript adds the files that certain
 * actions name. Both append to the same lines, so a file stands under the headings last added, and
 * one used twice is listed twice.
 */
#include "model/visitors/MediaAssetSummary.h"

#include "model/actors/ImageActor.h"
#include "model/actors/ImageCycleActor.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/ScriptText.h"
#include "model/tree/Layer.h"
#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"

MediaAssetSummary::MediaAssetSummary(ObjInputStream& in)
    : DesignVisitor(in)
{
}

ClassId MediaAssetSummary::classId() const { return ClassIds::MediaAssetSummary; }
MediaAssetSummary::~MediaAssetSummary() = default;

Pobject* MediaAssetSummary::read(ObjInputStream& in)
{
    DesignVisitor::read(in);
    lines.clear();
    return this;
}

void MediaAssetSummary::visitElement(DesignElement* element)
{
    if (auto* scene = dynamic_cast<Scene*>(element)) {
        lines.push_back(gbText(u8"布景：") + scene->getTitle());
    } else if (auto* layer = dynamic_cast<Layer*>(element)) {
        lines.push_back(gbText(u8"    层：") + layer->getName());
    } else if (auto* image = dynamic_cast<ImageActor*>(element)) {
        std::string fileName;
        image->getFileName(fileName);
        lines.push_back(gbText(u8"        图形：") + fileName);
    } else if (auto* cycle = dynamic_cast<ImageCycleActor*>(element); cycle && cycle->isAudio()) {
        // An audio clip's prefix is its whole file name.
        lines.push_back(gbText(u8"        音频：") + cycle->getPrefix() + cycle->getExtension());
    } else if (cycle) {
        std::string line = gbText(u8"        图形周期：");
        // Frames are numbered from 0: prefix "walk", extension "png" and 3 frames give "walk0.png
        // walk1.png walk2.png ". The dot is added here, unlike for audio above. With no frames the
        // label stands alone.
        for (std::int32_t i = 0; i < cycle->getFrameCount(); ++i)
            line += formatText("%s%d.%s ", cycle->getPrefix().c_str(), int(i), cycle->getExtension().c_str());
        lines.push_back(std::move(line));
    }
}

void MediaAssetSummary::visitScript(Script* script)
{
    auto* action = dynamic_cast<ActionScript*>(script);
    if (!action)
        return;
    // For these kinds the action's text is the file name, and the suffix tells which sort of actor
    // the action works on.
    switch (action->getKind()) {
    case 41:
        lines.push_back(gbText(u8"        图形：") + action->getText() + gbText(u8"（由图形演员上的动作使用）"));
        break;
    case 51:
        lines.push_back(gbText(u8"        图形：") + action->getText() + gbText(u8"（由图形周期上的动作使用）"));
        break;
    case 61:
        lines.push_back(gbText(u8"        音频：") + action->getText() + gbText(u8"（由音频演员上的动作使用）"));
        break;
    default:
        break;
    }
}
