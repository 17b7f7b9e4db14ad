#pragma once
// An actor that shows a numbered sequence of image files, one after another at a fixed
// interval: frame i is the file prefix + i + "." + extension. With its audio flag it
// stands for an audio clip instead, whose whole file name is the prefix.

#include "model/tree/Actor.h"

#include <cstdint>
#include <string>

namespace PlayModes {
constexpr std::uint8_t Stop = 0;
constexpr std::uint8_t Loop = 1;
constexpr std::uint8_t PlayOnce = 2;
} // namespace PlayModes

class ImageCycleActor : public Actor {
public:
    // Design play mode 2 (play once); the current state is the design state.
    ImageCycleActor(const std::string& prefix, const std::string& extension, int frameCount, int interval,
                    bool scaleToFit, int x, int y, int width, int height, bool audio);
    explicit ImageCycleActor(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~ImageCycleActor() override;

    // Images: "图形周期  <actor text> 前缀：<prefix> 扩展名：<extension>";
    // audio: "音频 <prefix>.<extension>" (current prefix).
    void description(std::string& out) override;
    // Also: current prefix and play mode from the design ones, frame 0 from time 0.
    void resetScripts() override;
    // Images: also the untimed kinds 51 to 54. Audio: only the untimed kinds 61 and 63.
    bool acceptsActionKind(bool timed, int kind) const override;
    // Images in mode 1 or 2: one frame on once the interval has passed since the last
    // change; past the last frame back to 0, and play-once stops there.
    void advanceTo(std::int32_t time) override;

    // The frame moves by delta: at the frame count or beyond it becomes 0, below 0 the
    // last frame; without frames it stays 0.
    virtual void stepFrame(int delta);
    // The frame modulo the frame count (0 without frames).
    virtual void setFrame(int frame);
    // The current play mode.
    virtual void setPlayMode(std::uint8_t mode);
    virtual std::uint8_t currentPlayMode() const;

    bool isAudio() const { return audio_; }
    const std::string& getPrefix() const { return prefix_; }
    void setPrefix(const std::string& prefix) { prefix_ = prefix; }
    const std::string& getCurrentPrefix() const { return currentPrefix_; }
    void setCurrentPrefix(const std::string& prefix) { currentPrefix_ = prefix; }
    const std::string& getExtension() const { return extension_; }
    void setExtension(const std::string& extension) { extension_ = extension; }
    std::int32_t getFrameCount() const { return frameCount_; }
    void setFrameCount(std::int32_t count) { frameCount_ = count; }
    std::int32_t getCurrentFrame() const { return currentFrame_; }
    std::int32_t getInterval() const { return interval_; }
    void setInterval(std::int32_t interval) { interval_ = interval; }
    bool isScaledToFit() const { return scaleToFit_; }
    void setScaleToFit(bool scaleToFit) { scaleToFit_ = scaleToFit; }
    // The design play mode.
    std::uint8_t getPlayMode() const { return playMode_; }
    void setDesignPlayMode(std::uint8_t mode) { playMode_ = mode; }

private:
    std::string currentPrefix_;
    std::string prefix_;
    std::int32_t currentFrame_ = 0;
    std::int32_t frameCount_ = 0;
    std::string extension_;
    std::int32_t lastFrameTime_ = 0;
    bool scaleToFit_ = false;
    std::int32_t interval_ = 0;
    std::uint8_t currentPlayMode_ = PlayModes::PlayOnce;
    std::uint8_t playMode_ = PlayModes::PlayOnce;
    bool audio_ = false;
};
