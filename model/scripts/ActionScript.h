#pragma once
// An instantaneous script: at its start time it performs one command. Commands that the
// published players perform (navigation, addresses, sounds, animation control) reach the
// studio only as a call of the production manager's performAction.

#include "model/scripts/TargetedScript.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class MultiLineTextActor;
class Production;
class Scene;

namespace ActionKinds {
constexpr std::uint8_t GoToScene = 1;
constexpr std::uint8_t NextScene = 2;
constexpr std::uint8_t PreviousScene = 3;
constexpr std::uint8_t JumpInTime = 4;
constexpr std::uint8_t BackOneScene = 5;
constexpr std::uint8_t StopAllSounds = 11;
constexpr std::uint8_t GoToAddress = 21;
constexpr std::uint8_t GoToAddressInFrame = 22;
constexpr std::uint8_t SetText = 31;
constexpr std::uint8_t SetMultiLineText = 32;
constexpr std::uint8_t SetFont = 33;
constexpr std::uint8_t SetFontStyle = 34;
constexpr std::uint8_t SetImageFile = 41;
constexpr std::uint8_t ScaleImageToFit = 42;
constexpr std::uint8_t SetImagePrefix = 51;
constexpr std::uint8_t GoToFrame = 52;
constexpr std::uint8_t SetCyclingMode = 53;
constexpr std::uint8_t StepFrames = 54;
constexpr std::uint8_t StopAnimation = 55;
constexpr std::uint8_t PlayAnimation = 56;
constexpr std::uint8_t RestartAnimation = 57;
constexpr std::uint8_t LoadMovie = 60;
constexpr std::uint8_t SetAudioFile = 61;
constexpr std::uint8_t OlderAudio = 62;
constexpr std::uint8_t SetAudioPlayMode = 63;
constexpr std::uint8_t Reset = 101;
constexpr std::uint8_t Trace = 102;
constexpr std::uint8_t Show = 110;
constexpr std::uint8_t Hide = 111;
} // namespace ActionKinds

// The play-mode names of image cycles and audio (GB2312): 停止, 循环, 单个播放, else 位置状态.
const std::string& playModeName(int mode);

class ActionScript : public TargetedScript {
public:
    // Kinds 1 to 29 take the production as target; kind 32 gets a new multi-line actor
    // to hold its lines.
    ActionScript(std::uint8_t kind, DesignElement* target);
    explicit ActionScript(ObjInputStream& in);
    // Copies every field (not the observers); the copy holds its own lines.
    ActionScript(const ActionScript& other);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~ActionScript() override;

    void description(std::string& out) override;
    std::uint8_t getKind() const override;
    // For kind 1 also the linked scene being the element.
    bool refersTo(DesignElement* element, bool excludeTrigger) override;
    void resolveLinks() override;
    bool targetsActor() const override;
    bool advance(std::int32_t ms) override;
    void reset() override;

    virtual void readParams(ObjInputStream& in);
    virtual void writeParams(ObjOutputStream& out);
    virtual void refreshSceneLink();
    virtual std::uint8_t getFlag() const;
    virtual void setFlag(std::uint8_t flag);
    // Milliseconds: the stored offset × 10.
    virtual std::int32_t getTimeOffset() const;
    // Stores ms ÷ 10 (cut toward zero), clamped to what the 16-bit field holds.
    virtual void setTimeOffset(std::int32_t ms);
    // Position of the linked scene in the production, -1 when none.
    virtual int getSceneIndex() const;
    // Links the scene at index; an index outside the scenes warns and links the first.
    virtual void setSceneIndex(int index);
    virtual void setKind(std::uint8_t kind);
    virtual std::string getText() const;
    virtual void setText(const std::string& text);
    virtual std::string getFrameName() const;
    virtual void setFrameName(const std::string& text);
    virtual int getFlagAsInt() const;
    virtual void setOn(bool on);
    virtual bool isOn() const;
    virtual void setInteger(std::int32_t value);
    virtual std::int32_t getInteger() const;

    Scene* getLinkedScene() const;
    // The multi-line actor that holds the lines of a kind-32 action, none for other kinds.
    MultiLineTextActor* getLinesActor() const { return lines_.get(); }
    // Its lines, none without it.
    const std::vector<std::string>& getLines() const;
    // Gives the action a holder of lines when it has none.
    void setLines(std::vector<std::string> lines);
    // The raw time-offset field (10 ms units, or the stored scene index after reading).
    std::int16_t getTimeOffsetField() const { return timeOffset_; }

private:
    void linkScene(Scene* scene);
    // The production whose scenes the links name: the trigger's, through the tree.
    Production* linkProduction() const;

    std::uint8_t flag_ = 0;
    std::int16_t timeOffset_ = 0;
    std::string text_;
    std::string frameName_;
    std::uint8_t kind_ = 0;
    ElementWatch linkedScene_{this, nullptr};
    std::int32_t integer_ = 0;
    std::unique_ptr<MultiLineTextActor> lines_;
};
