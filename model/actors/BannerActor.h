#pragma once
// A text with one of eleven ready-made animations. A rebuild throws the banner's children
// away and makes, for its effect code, new text actors (the whole text or one per
// character), sometimes a cursor, and the ordinary scripts that animate them in their
// scene-start tables. The players see only those actors and scripts.

#include "model/tree/ContainerActor.h"

#include <cstdint>
#include <memory>
#include <string>

class FontStyle;

namespace BannerCodes {
constexpr std::int8_t TickerTape = 0;
constexpr std::int8_t Wave = 1;
constexpr std::int8_t Flying = 2;
constexpr std::int8_t CompressRight = 3;
constexpr std::int8_t CompressLeft = 4;
constexpr std::int8_t Explode = 5;
constexpr std::int8_t Implode = 6;
constexpr std::int8_t Typewriter = 7;
constexpr std::int8_t CompressMiddle = 8;
constexpr std::int8_t ScaleDown = 9;
constexpr std::int8_t RotateScaleDown = 10;
} // namespace BannerCodes

class BannerActor : public ContainerActor {
public:
    // At (10, 10), 20 x 20, code 10 from 0 for 2500 ms, Arial of 48 points; no children
    // until the first rebuild.
    explicit BannerActor(const std::string& text);
    explicit BannerActor(ObjInputStream& in);
    BannerActor(const BannerActor&) = delete;
    BannerActor& operator=(const BannerActor&) = delete;

    ClassId classId() const override;
    // Presentation streams carry only the built actors.
    void write(ObjOutputStream& out) override;
    // Durations come from version 83 on (6000 before); a font style read as none is the
    // default one.
    Pobject* read(ObjInputStream& in) override;
    ~BannerActor() override;

    // "横幅：<text>".
    void description(std::string& out) override;

    // Destroys the children (keeping the first waypoint end of a text child), builds the
    // actors and scripts of the effect code and announces the change. A first build is
    // one with no children, or with another code than the last build's; only a first
    // build places the banner (codes 1 to 5 and 7 to 10), and only a later one keeps the
    // end point (code 6).
    virtual void rebuild();
    // True for the one effect that animates letters to the second colour (code 2).
    static bool usesSecondColour(int effectCode);

    const std::string& getText() const { return text_; }
    void setText(const std::string& text) { text_ = text; }
    std::int8_t getEffectCode() const { return effectCode_; }
    void setEffectCode(std::int8_t code) { effectCode_ = code; }
    std::int32_t getStartTime() const { return startTime_; }
    void setStartTime(std::int32_t ms) { startTime_ = ms; }
    std::int32_t getDuration() const { return duration_; }
    void setDuration(std::int32_t ms) { duration_ = ms; }
    FontStyle& fontStyle() const { return *fontStyle_; }
    // Takes ownership; none installs the default style.
    void setFontStyle(FontStyle* style);

private:
    struct Build;
    void buildTickerTape(Build& b);
    void buildWave(Build& b);
    void buildFlying(Build& b);
    void buildCompress(Build& b);
    void buildExplode(Build& b);
    void buildImplode(Build& b);
    void buildTypewriter(Build& b);
    void buildScaleDown(Build& b);

    std::string text_;
    std::int8_t effectCode_ = BannerCodes::RotateScaleDown;
    std::int32_t startTime_ = 0;
    std::int32_t duration_ = 2500;
    std::unique_ptr<FontStyle> fontStyle_;
    // The code the children were built for; -1 before any build.
    std::int8_t builtCode_ = -1;
};
