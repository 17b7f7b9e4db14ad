/*
 * Runs a numbered image sequence, or stands for a sound when audio_ is set. The design prefix and
 * play mode are copied to current values by resetScripts(), which also rewinds to frame 0. From
 * there advanceTo() moves the frame by elapsed time, while stepFrame() and setFrame() move it
 * directly.
 */
#include "model/actors/ImageCycleActor.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/ScriptText.h"
#include "platform/text/Gb2312.h"

TAVU_REGISTER_CLASS(ImageCycleActor)

ImageCycleActor::ImageCycleActor(const std::string& prefix, const std::string& extension, int frameCount,
                                 int interval, bool scaleToFit, int x, int y, int width, int height, bool audio)
    : Actor(x, y, width, height)
    , prefix_(prefix)
    , frameCount_(frameCount)
    , extension_(extension)
    , scaleToFit_(scaleToFit)
    , interval_(interval)
    , audio_(audio)
{
    resetScripts();
}

ImageCycleActor::ImageCycleActor(ObjInputStream& in)
    : Actor(in)
{
}

ClassId ImageCycleActor::classId() const { return ClassIds::ImageCycleActor; }
ImageCycleActor::~ImageCycleActor() = default;

void ImageCycleActor::write(ObjOutputStream& out)
{
    Actor::write(out);
    out << audio_ << prefix_;
    // A sound's record skips the four image fields, so the flag must be written before them for
    // read() to know which layout follows.
    if (!audio_)
        out << frameCount_ << extension_ << scaleToFit_ << interval_;
    out << playMode_;
}

Pobject* ImageCycleActor::read(ObjInputStream& in)
{
    Actor::read(in);
    const int version = in.getVersion(-1);
    // Versions before 50 have no flag or play mode: their records load as looping image cycles.
    audio_ = false;
    if (version >= 50)
        in >> audio_;
    in >> prefix_;
    if (!audio_)
        in >> frameCount_ >> extension_ >> scaleToFit_ >> interval_;
    playMode_ = PlayModes::Loop;
    if (version >= 50)
        in >> playMode_;
    in.check();
    // For sounds older than version 86, every mode except Stop loads as PlayOnce, including a
    // stored Loop.
    if (audio_ && version < 86 && playMode_ != PlayModes::Stop)
        playMode_ = PlayModes::PlayOnce;
    currentFrame_ = 0;
    lastFrameTime_ = 0;
    return this;
}

void ImageCycleActor::description(std::string& out)
{
    if (audio_) {
        out = formatText(gbText(u8"音频 %s.%s").c_str(), currentPrefix_.c_str(), extension_.c_str());
        return;
    }
    std::string actorText;
    Actor::description(actorText);
    out = formatText(gbText(u8"图形周期  %s 前缀：%s 扩展名：%s").c_str(), actorText.c_str(), currentPrefix_.c_str(),
                     extension_.c_str());
}

void ImageCycleActor::resetScripts()
{
    Actor::resetScripts();
    currentPrefix_ = prefix_;
    currentPlayMode_ = playMode_;
    currentFrame_ = 0;
    lastFrameTime_ = 0;
}

bool ImageCycleActor::acceptsActionKind(bool timed, int kind) const
{
    // A sound accepts these two untimed kinds and nothing else; even the base actor's kinds are
    // refused.
    if (audio_)
        return !timed && (kind == ActionKinds::SetAudioFile || kind == ActionKinds::SetAudioPlayMode);
    // The range test needs the image kinds to keep consecutive numbers from SetImagePrefix to
    // StepFrames.
    if (!timed && kind >= ActionKinds::SetImagePrefix && kind <= ActionKinds::StepFrames)
        return true;
    return Actor::acceptsActionKind(timed, kind);
}

void ImageCycleActor::advanceTo(std::int32_t time)
{
    const bool playing = currentPlayMode_ == PlayModes::Loop || currentPlayMode_ == PlayModes::PlayOnce;
    // One call moves at most one frame, however late it comes: with an interval of 100 and the
    // last change at 0, a call at 350 advances once and counts on from 350. The 64-bit subtraction
    // cannot overflow.
    if (!audio_ && playing && std::int64_t(time) - lastFrameTime_ >= interval_) {
        lastFrameTime_ = time;
        // With three frames the order is 0, 1, 2, 0. PlayOnce therefore stops showing frame 0, not
        // the last one.
        if (currentFrame_ + 1 >= frameCount_) {
            currentFrame_ = 0;
            if (currentPlayMode_ == PlayModes::PlayOnce)
                currentPlayMode_ = PlayModes::Stop;
        } else {
            ++currentFrame_;
        }
    }
    Actor::advanceTo(time);
}

void ImageCycleActor::stepFrame(int delta)
{
    // Overshooting goes to an end of the sequence and the excess is dropped: with five frames, 3
    // plus 4 gives 0 and 1 minus 3 gives 4. The wider type keeps the sum from overflowing.
    const std::int64_t frame = std::int64_t(currentFrame_) + delta;
    if (frameCount_ <= 0 || frame >= frameCount_)
        currentFrame_ = 0;
    else if (frame < 0)
        currentFrame_ = frameCount_ - 1;
    else
        currentFrame_ = std::int32_t(frame);
}

void ImageCycleActor::setFrame(int frame)
{
    if (frameCount_ <= 0) {
        currentFrame_ = 0;
        return;
    }
    // Unlike stepFrame(), this wraps fully: with five frames, 7 gives 2. In C++ the remainder of
    // -1 is -1, so the count is added to give 4.
    const int wrapped = frame % frameCount_;
    currentFrame_ = wrapped < 0 ? wrapped + frameCount_ : wrapped;
}

// The design mode stays as it was and returns with resetScripts().
void ImageCycleActor::setPlayMode(std::uint8_t mode) { currentPlayMode_ = mode; }
std::uint8_t ImageCycleActor::currentPlayMode() const { return currentPlayMode_; }
