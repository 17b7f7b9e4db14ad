/*
 * Stores one action of a design, streams it with the parameters its kind needs, and carries it out
 * when playback reaches its start time. The kind decides which of the shared fields have a
 * meaning, so reading, writing, describing and running all switch on it and must agree. After a
 * read, a scene jump holds only an index; resolveLinks turns that into an observed link once the
 * scenes are there, and writing derives a fresh index from the link. Actions on actors are applied
 * directly in advance, while navigation, sound and animation control go to the production manager.
 */
#include "model/scripts/ActionScript.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "model/actors/ImageActor.h"
#include "model/actors/ImageCycleActor.h"
#include "model/actors/MultiLineTextActor.h"
#include "model/actors/TextActor.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/ScriptText.h"
#include "model/tree/Actor.h"
#include "model/tree/CompositeActor.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

#include <algorithm>

TAVU_REGISTER_CLASS(ActionScript)

namespace {

// The production being edited: what a new action of the production's kinds targets.
Production* currentProduction()
{
    ProductionManager* manager = ProductionManager::instance();
    return manager ? manager->getProduction() : nullptr;
}

void warn(const std::string& text)
{
    MessageBox(nullptr, text, gbText(u8"警告"), MB_OK | MB_TASKMODAL | MB_ICONEXCLAMATION);
}

const std::string& onOff(bool on) { return gbText(on ? u8"开" : u8"关"); }

// The holder of a kind-32 action's lines: default colour, no rectangle.
std::unique_ptr<MultiLineTextActor> newLinesActor(std::vector<std::string> lines)
{
    auto actor = std::make_unique<MultiLineTextActor>(0, 0, 0, 0, 0);
    actor->lines() = std::move(lines);
    actor->resetScripts();
    return actor;
}

// Gone with its observers told, as design elements go.
void destroyLines(std::unique_ptr<MultiLineTextActor>& lines)
{
    // Ownership is given up before destroy is called, so the pointer is empty afterwards and does
    // not delete the object itself.
    if (lines)
        lines.release()->destroy();
}

// The offset is kept as a 16-bit count of 10 ms units, which gives a range of -327680 to 327670
// ms.
constexpr std::int32_t minTimeOffsetMs = -32768 * 10;
constexpr std::int32_t maxTimeOffsetMs = 32767 * 10;

} // namespace

const std::string& playModeName(int mode)
{
    switch (mode) {
    case 0: return gbText(u8"停止");
    case 1: return gbText(u8"循环");
    case 2: return gbText(u8"单个播放");
    default: return gbText(u8"位置状态");
    }
}

ActionScript::ActionScript(std::uint8_t kind, DesignElement* target)
    : TargetedScript(target)
    , kind_(kind)
{
    // Kinds 1 to 29 replace the target passed in with the production being edited, or with none if
    // there is no manager. For other kinds the caller's target stands.
    if (kind >= 1 && kind <= 29)
        storeTarget(currentProduction());
    if (kind == ActionKinds::SetMultiLineText)
        lines_ = std::make_unique<MultiLineTextActor>(0, 0, 0, 0, 0);
}

// This level takes nothing from the stream; the kind and its parameters arrive with read.
ActionScript::ActionScript(ObjInputStream& in)
    : TargetedScript(in)
{
}

// The copy observes the same scene through a link of its own, and gets its own holder for the
// lines, so changing the text of one action leaves the other alone.
ActionScript::ActionScript(const ActionScript& other)
    : TargetedScript(other)
    , flag_(other.flag_)
    , timeOffset_(other.timeOffset_)
    , text_(other.text_)
    , frameName_(other.frameName_)
    , kind_(other.kind_)
    , linkedScene_(this, other.linkedScene_.get())
    , integer_(other.integer_)
    , lines_(other.lines_ ? newLinesActor(other.getLines()) : nullptr)
{
}

ClassId ActionScript::classId() const { return ClassIds::ActionScript; }

void ActionScript::write(ObjOutputStream& out)
{
    TargetedScript::write(out);
    // The kind goes out before the parameters because readParams needs it to know which fields
    // follow.
    out << kind_;
    writeParams(out);
}

Pobject* ActionScript::read(ObjInputStream& in)
{
    const std::int16_t version = in.getVersion(-1);
    // Below version 50 the stream holds only the plain script part, so target, trigger and start
    // time are cleared here instead of keeping what this object had before.
    if (version >= 50) {
        TargetedScript::read(in);
    } else {
        Script::read(in);
        storeTarget(nullptr);
        setTriggerActor(nullptr);
        startTime_ = 0;
    }
    // The old link goes first. From here until resolveLinks runs, a scene jump knows its scene
    // only by the index in timeOffset_.
    linkedScene_.set(nullptr);
    destroyLines(lines_);
    // Below version 40 no kind is stored: the action is a scene jump with a one-byte scene index.
    if (version < 40) {
        kind_ = ActionKinds::GoToScene;
        std::uint8_t index = 0;
        in >> index;
        timeOffset_ = index;
        return this;
    }
    in >> kind_;
    // Versions 40 to 49 number the kinds one lower, so a stored 0 becomes 1. This has to happen
    // before readParams, which chooses the fields by kind.
    if (version < 50)
        kind_ = std::uint8_t(kind_ + 1);
    readParams(in);
    // Runs after readParams because it rewrites the flag read there. The older audio kind becomes
    // play mode 2, and a nonzero flag of the newer kind becomes 1. The else keeps an action
    // converted by the first branch from being turned into mode 1 by the second.
    if (version < 86) {
        if (kind_ == ActionKinds::OlderAudio) {
            kind_ = ActionKinds::SetAudioPlayMode;
            flag_ = 2;
        } else if (kind_ == ActionKinds::SetAudioPlayMode && flag_ != 0) {
            flag_ = 1;
        }
    }
    return this;
}

ActionScript::~ActionScript() { destroyLines(lines_); }

void ActionScript::description(std::string& out)
{
    switch (kind_) {
    case ActionKinds::GoToScene: {
        Scene* scene = getLinkedScene();
        out = gbText(u8"转到布景：") + (scene ? scene->getTitle() : gbText(u8"（无）"));
        break;
    }
    case ActionKinds::NextScene: out = gbText(u8"转到下一布景"); break;
    case ActionKinds::PreviousScene: out = gbText(u8"转到上一布景"); break;
    case ActionKinds::JumpInTime:
        out = gbText(u8"前进 ") + std::to_string(getTimeOffset()) + gbText(u8" 毫秒");
        break;
    case ActionKinds::BackOneScene: out = gbText(u8"后退 "); break;
    case ActionKinds::StopAllSounds: out = gbText(u8"停止全部声音"); break;
    case ActionKinds::GoToAddress: out = gbText(u8"转到") + text_; break;
    case ActionKinds::GoToAddressInFrame:
        out = gbText(u8"转到") + text_ + gbText(u8"（帧：") + frameName_ + ")";
        break;
    case ActionKinds::SetText: out = gbText(u8"设置文字：") + text_; break;
    case ActionKinds::SetMultiLineText: out = gbText(u8"设置多行文字"); break;
    case ActionKinds::SetFont: out = gbText(u8"设置字体到") + text_; break;
    case ActionKinds::SetFontStyle: out = gbText(u8"设置字体样式"); break;
    case ActionKinds::SetImageFile: out = gbText(u8"设置图形名称") + text_; break;
    case ActionKinds::ScaleImageToFit: out = gbText(u8"衡量图形以适合：") + onOff(isOn()); break;
    case ActionKinds::SetImagePrefix: out = gbText(u8"设置图形前缀") + text_; break;
    case ActionKinds::GoToFrame: out = gbText(u8"转到帧：") + std::to_string(getFlagAsInt()); break;
    case ActionKinds::SetCyclingMode: out = playModeName(flag_) + gbText(u8"图形周期"); break;
    case ActionKinds::StepFrames: {
        // The step is signed: a flag byte of 0xFE is -2 and is shown as two images back. Zero also
        // takes the backward wording.
        const int step = getFlagAsInt();
        out = step >= 1 ? gbText(u8"前进") + std::to_string(step) + gbText(u8"图形")
                        : gbText(u8"后退") + std::to_string(-step) + gbText(u8"图形");
        break;
    }
    case ActionKinds::StopAnimation: out = gbText(u8"停止目标演员的动画"); break;
    case ActionKinds::PlayAnimation: out = gbText(u8"播放目标演员的动画"); break;
    case ActionKinds::RestartAnimation: out = gbText(u8"重新开始目标演员的动画"); break;
    case ActionKinds::LoadMovie: out = gbText(u8"加载外部影片或图形到演员"); break;
    case ActionKinds::SetAudioFile: out = gbText(u8"设置音频名称：") + text_; break;
    case ActionKinds::OlderAudio: out.clear(); break;
    case ActionKinds::SetAudioPlayMode: out = playModeName(flag_) + gbText(u8"音频"); break;
    case ActionKinds::Reset: out = gbText(u8"重置"); break;
    case ActionKinds::Trace: out = gbText(u8"踪迹") + onOff(isOn()); break;
    case ActionKinds::Show: out = gbText(u8"显示"); break;
    case ActionKinds::Hide: out = gbText(u8"隐藏"); break;
    default: out = "?"; break;
    }
}

std::uint8_t ActionScript::getKind() const { return kind_; }

bool ActionScript::refersTo(DesignElement* element, bool excludeTrigger)
{
    if (Script::refersTo(element, excludeTrigger))
        return true;
    // The linked scene counts only for a scene jump; a link left over from an earlier kind is no
    // reference.
    return kind_ == ActionKinds::GoToScene && element && linkedScene_.get() == element;
}

// Completes what read could not: it needs the scenes of the production in place and the trigger
// connected to its parents, so it belongs after the whole design is loaded.
void ActionScript::resolveLinks()
{
    Production* production = linkProduction();
    // An action without a target gets the production if the production accepts its kind. An
    // existing target is left alone.
    if (!getTarget() && production && production->acceptsActionKind(false, kind_))
        storeTarget(production);

    if (kind_ == ActionKinds::GoToScene) {
        const int sceneCount = production ? production->sceneCount() : 0;
        // With three scenes, index 2 links the third scene, while index 5 leads to the warning and
        // then the first scene. Checking here first means that setSceneIndex finds a valid index
        // and shows no second warning.
        if (timeOffset_ >= 0 && timeOffset_ < sceneCount) {
            setSceneIndex(timeOffset_);
        } else if (sceneCount == 0) {
            // Nothing to link to: no scene, and the stored index says so.
            linkScene(nullptr);
        } else {
            // The trigger may be missing; the text then names an empty actor and the message uses
            // the word for an actor.
            DesignElement* trigger = getTriggerActor();
            std::string triggerText = gbText(u8"空演员");
            if (trigger)
                trigger->description(triggerText);
            warn(formatText(gbText(u8"%s：\n\n%s\n\n包含一个布景链接动作到一个无效的目标文件。该动作将自动重新指向作品的第一个布景。")
                                .c_str(),
                            dynamic_cast<Scene*>(trigger) ? "scene" : "actor", triggerText.c_str()));
            timeOffset_ = 0;
            setSceneIndex(0);
        }
    }

    // A trace action without a target takes the scene around its trigger, found by climbing from
    // parent to parent. If the climb ends without a scene, the target stays empty.
    if (kind_ == ActionKinds::Trace && !getTarget()) {
        DesignElement* element = getTriggerActor();
        while (element) {
            if (auto* scene = dynamic_cast<Scene*>(element)) {
                storeTarget(scene);
                break;
            }
            auto* actor = dynamic_cast<Actor*>(element);
            element = actor ? actor->getParent() : nullptr;
        }
    }
}

// Kinds 1 to 5 and the two address kinds act on the production or the player rather than on an
// actor.
bool ActionScript::targetsActor() const
{
    return !((kind_ >= 1 && kind_ <= 5) || kind_ == ActionKinds::GoToAddress || kind_ == ActionKinds::GoToAddressInFrame);
}

// True means that the start time is still ahead and the action has yet to run. False comes back
// once it has been carried out, and also when there is no target to act on.
bool ActionScript::advance(std::int32_t ms)
{
    DesignElement* target = getTarget();
    if (!target)
        return false;
    if (ms < startTime_)
        return true;
    Actor* actor = targetActor();
    // Null for any actor that is not an image cycle, and the cast accepts a null actor too. The
    // cases below test for it, so an action aimed at the wrong type of actor does nothing.
    auto* cycle = dynamic_cast<ImageCycleActor*>(actor);
    switch (kind_) {
    case ActionKinds::GoToScene:
    case ActionKinds::NextScene:
    case ActionKinds::PreviousScene:
    case ActionKinds::JumpInTime:
    case ActionKinds::BackOneScene:
    case ActionKinds::StopAllSounds:
    case ActionKinds::GoToAddress:
    case ActionKinds::GoToAddressInFrame:
    case ActionKinds::StopAnimation:
    case ActionKinds::PlayAnimation:
    case ActionKinds::RestartAnimation:
    case ActionKinds::LoadMovie:
        // These kinds reach beyond a single actor's properties, so the manager performs them. The
        // base manager's performAction does nothing, and without a manager the action passes
        // without effect.
        if (ProductionManager* manager = ProductionManager::instance())
            manager->performAction(this);
        break;
    case ActionKinds::SetText:
        if (auto* text = dynamic_cast<TextActor*>(actor))
            text->setCurrentText(text_);
        break;
    case ActionKinds::SetMultiLineText:
        if (auto* multi = dynamic_cast<MultiLineTextActor*>(actor))
            multi->setCurrentLines(getLines());
        break;
    case ActionKinds::SetFontStyle:
        if (actor)
            actor->setCurrentFontStyle(flag_);
        break;
    case ActionKinds::SetImageFile:
        if (auto* image = dynamic_cast<ImageActor*>(actor))
            image->setCurrentFileName(text_);
        break;
    // Image prefix and audio name take the same path, as both are set as the prefix of an image
    // cycle actor.
    case ActionKinds::SetImagePrefix:
    case ActionKinds::SetAudioFile:
        if (cycle)
            cycle->setCurrentPrefix(text_);
        break;
    case ActionKinds::GoToFrame:
        if (cycle)
            cycle->setFrame(getFlagAsInt());
        break;
    case ActionKinds::SetCyclingMode:
    case ActionKinds::SetAudioPlayMode:
        if (cycle)
            cycle->setPlayMode(flag_);
        break;
    case ActionKinds::StepFrames:
        if (cycle)
            cycle->stepFrame(getFlagAsInt());
        break;
    case ActionKinds::Reset:
        // Goes to the target itself and not to the actor, so a target that is not an actor can be
        // reset too.
        target->resetScripts();
        break;
    case ActionKinds::Trace:
        if (auto* scene = dynamic_cast<Scene*>(target))
            scene->setTraceFlag(isOn() ? 0 : 1);
        break;
    case ActionKinds::Show:
        if (actor)
            actor->setCurrentProperty(ActorProperties::Visibility, 1);
        break;
    case ActionKinds::Hide:
        if (actor)
            actor->setCurrentProperty(ActorProperties::Visibility, 0);
        break;
    default:
        break;
    }
    return false;
}

// Running an action changes none of its own fields, so there is nothing to put back.
void ActionScript::reset() {}

// Mirrors writeParams case by case: a kind moved or added in one must change in the other, or the
// values that follow in the stream are misread. A kind not listed has no parameters.
void ActionScript::readParams(ObjInputStream& in)
{
    switch (kind_) {
    // For a scene jump this value is the scene index, not a time. It waits in timeOffset_ for
    // resolveLinks.
    case ActionKinds::GoToScene:
    case ActionKinds::JumpInTime:
        in >> timeOffset_;
        break;
    case ActionKinds::GoToAddress:
    case ActionKinds::SetText:
    case ActionKinds::SetImageFile:
    case ActionKinds::SetImagePrefix:
    case ActionKinds::SetAudioFile: {
        std::string text;
        in >> text;
        setText(text);
        break;
    }
    case ActionKinds::GoToAddressInFrame:
    case ActionKinds::LoadMovie:
        in >> text_ >> frameName_;
        break;
    case ActionKinds::SetMultiLineText: {
        std::vector<std::string> lines;
        std::int16_t count = 0;
        in >> count;
        // A zero or negative count reads no lines and leaves an empty holder.
        for (std::int16_t i = 0; i < count; ++i) {
            in.check();
            std::string line;
            in >> line;
            lines.push_back(std::move(line));
        }
        // Assigning over the old holder would delete it directly, without the destroy call that
        // tells its observers.
        destroyLines(lines_);
        lines_ = newLinesActor(std::move(lines));
        break;
    }
    case ActionKinds::SetFontStyle:
    case ActionKinds::GoToFrame:
    case ActionKinds::SetCyclingMode:
    case ActionKinds::StepFrames:
    case ActionKinds::OlderAudio:
    case ActionKinds::SetAudioPlayMode:
    case ActionKinds::Trace:
        in >> flag_;
        break;
    case ActionKinds::RestartAnimation:
        in >> integer_;
        break;
    default:
        break;
    }
}

void ActionScript::writeParams(ObjOutputStream& out)
{
    switch (kind_) {
    case ActionKinds::GoToScene:
        // The index is worked out from the link at this moment, not taken from timeOffset_. If the
        // action links the second scene and another is inserted before it, 2 is written instead of
        // 1; without a link it is -1.
        out << out.fitted<std::int16_t>(getSceneIndex());
        break;
    case ActionKinds::JumpInTime:
        out << timeOffset_;
        break;
    case ActionKinds::GoToAddress:
    case ActionKinds::SetText:
    case ActionKinds::SetImageFile:
    case ActionKinds::SetImagePrefix:
    case ActionKinds::SetAudioFile:
        out << text_;
        break;
    case ActionKinds::GoToAddressInFrame:
    case ActionKinds::LoadMovie:
        out << text_ << frameName_;
        break;
    case ActionKinds::SetMultiLineText: {
        const std::vector<std::string>& lines = getLines();
        // The count is unsigned in a presentation and signed in other streams, both in 16 bits, so
        // 40000 lines fit the first form only.
        if (out.getMagic() == PresentationMagic)
            out << out.fitted<std::uint16_t>(lines.size());
        else
            out << out.fitted<std::int16_t>(lines.size());
        writeTextLines(out, lines);
        break;
    }
    case ActionKinds::SetFontStyle:
    case ActionKinds::GoToFrame:
    case ActionKinds::SetCyclingMode:
    case ActionKinds::StepFrames:
    case ActionKinds::OlderAudio: // read with a flag, so written with one
    case ActionKinds::SetAudioPlayMode:
    case ActionKinds::Trace:
        out << flag_;
        break;
    case ActionKinds::RestartAnimation:
        out << integer_;
        break;
    default:
        break;
    }
}

void ActionScript::refreshSceneLink()
{
    Production* production = linkProduction();
    Scene* scene = getLinkedScene();
    const int index = production && scene ? production->indexOfScene(scene) : -1;
    // A scene that the production does not hold gives -1 and keeps its link. Passing -1 on would
    // show the warning and redirect the action to the first scene.
    if (index >= 0)
        setSceneIndex(index);
}

std::uint8_t ActionScript::getFlag() const { return flag_; }
void ActionScript::setFlag(std::uint8_t flag) { flag_ = flag; }
std::int32_t ActionScript::getTimeOffset() const { return std::int32_t(timeOffset_) * 10; }

void ActionScript::setTimeOffset(std::int32_t ms)
{
    // Clamping comes before the narrowing, which could otherwise wrap to the opposite sign. The
    // division drops the last digit: 1234 ms is stored as 123 and reads back as 1230.
    timeOffset_ = std::int16_t(std::clamp(ms, minTimeOffsetMs, maxTimeOffsetMs) / 10);
}

int ActionScript::getSceneIndex() const
{
    Production* production = linkProduction();
    Scene* scene = getLinkedScene();
    return production && scene ? production->indexOfScene(scene) : -1;
}

// Links the scene at the index, or the first scene after a warning when the index is out of range.
// A valid index is not copied into timeOffset_, so getSceneIndex, which follows the link, is the
// one to ask.
void ActionScript::setSceneIndex(int index)
{
    Production* production = linkProduction();
    const int sceneCount = production ? production->sceneCount() : 0;
    if (index >= 0 && index < sceneCount) {
        linkScene(production->sceneAt(index));
        return;
    }
    if (sceneCount == 0) {
        linkScene(nullptr);
        return;
    }
    // The trigger is described only if it is an actor; for a scene or a missing trigger the
    // question mark stays.
    std::string triggerText = "?";
    if (auto* actor = dynamic_cast<Actor*>(getTriggerActor()))
        actor->description(triggerText);
    warn(formatText(gbText(u8"“转到布景”动作属于演员：%s\n涉及到一个不再存在的布景。\n它现已被调整到转到第一个布景。").c_str(),
                    triggerText.c_str()));
    linkScene(production->sceneAt(0));
}

// With no scene to link, the stored index is -1, as getSceneIndex answers.
void ActionScript::linkScene(Scene* scene)
{
    linkedScene_.set(scene);
    if (!scene)
        timeOffset_ = -1;
}

// Changes the kind alone. Unlike the constructor it neither picks a new target nor creates a
// holder for lines, and the values set for the earlier kind remain.
void ActionScript::setKind(std::uint8_t kind) { kind_ = kind; }
std::string ActionScript::getText() const { return text_; }
void ActionScript::setText(const std::string& text) { text_ = text; }
std::string ActionScript::getFrameName() const { return frameName_; }
void ActionScript::setFrameName(const std::string& text) { frameName_ = text; }
// The byte is read as signed, so 0xFF gives -1. This is what lets a frame step go backwards.
int ActionScript::getFlagAsInt() const { return std::int8_t(flag_); }
void ActionScript::setOn(bool on) { flag_ = on ? 1 : 0; }
bool ActionScript::isOn() const { return flag_ != 0; }
void ActionScript::setInteger(std::int32_t value) { integer_ = value; }
std::int32_t ActionScript::getInteger() const { return integer_; }

const std::vector<std::string>& ActionScript::getLines() const
{
    // Gives the returned reference something lasting to point to when the action has no holder.
    static const std::vector<std::string> none;
    return lines_ ? lines_->getLines() : none;
}

void ActionScript::setLines(std::vector<std::string> lines)
{
    if (!lines_) {
        lines_ = newLinesActor(std::move(lines));
        return;
    }
    // An existing holder is refilled and not replaced, so pointers to it and its observers stay
    // valid.
    lines_->lines() = std::move(lines);
    lines_->resetScripts();
}

// The cast relies on linkScene and the copy constructor putting nothing but scenes into the link.
Scene* ActionScript::getLinkedScene() const { return static_cast<Scene*>(linkedScene_.get()); }

Production* ActionScript::linkProduction() const
{
    // The trigger's own tree comes first, so an action in a production other than the edited one
    // finds its scenes there and not in the open design.
    if (Production* production = productionOf(getTriggerActor()))
        return production;
    // Not in a tree yet (a new action being set up): the production being edited.
    return currentProduction();
}
