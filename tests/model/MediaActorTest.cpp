/*
 * Checks image, image-cycle and audio actors from storage to playback; an audio actor is an
 * ImageCycleActor built with its last constructor argument true. The storage tests put together
 * the expected record by hand, taking the shared fields from a plain Actor with the same bounds,
 * and compare it as hex with what the real actor writes. Records of older versions are built field
 * by field and read back. The playback tests separate the design values from the current ones: a
 * reset copies design to current, advancing the time changes the current values, and another reset
 * restores them.
 */
#include "ScriptTestSupport.h"
#include "TreeTestSupport.h"

#include "model/actors/ImageActor.h"
#include "model/actors/ImageCycleActor.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/ScriptTable.h"
#include "platform/text/Gb2312.h"

#include <gtest/gtest.h>

#include <vector>

using treetest::readAt;
using treetest::writeActorFields;
using treetest::writeElementFields;

namespace {

// Descriptions are produced in GB2312, so the text is converted before it is compared with the
// UTF-8 literals.
std::string describe(DesignElement& element)
{
    std::string text;
    element.description(text);
    return utf8FromGb2312(text);
}

// Builds a 40 by 30 image cycle that is ready to play. The caller takes the new object, either
// into a unique_ptr or by placing it in the scene.
ImageCycleActor* newCycle(int frames, std::uint8_t playMode, int interval = 100)
{
    auto* cycle = new ImageCycleActor("pic", "gif", frames, interval, false, 0, 0, 40, 30, false);
    cycle->setDesignPlayMode(playMode);
    // The reset has to follow setDesignPlayMode: it carries the design mode over into the current
    // mode, which is the one advanceTo goes by.
    cycle->resetScripts();
    return cycle;
}

// Audio has no extension and a frame count of 0. Unlike newCycle this does no reset, so a test
// that plays the actor must call resetScripts itself after setting the mode.
ImageCycleActor* newAudio(const std::string& file = "sound.au")
{
    return new ImageCycleActor(file, "", 0, 0, false, 0, 0, 10, 10, true);
}

// The record an actor with the plain actor's fields and the given tail writes.
Bytes recordOf(ClassId id, Actor& base, const std::function<void(ObjOutputStream&)>& tail, std::uint32_t magic)
{
    // The callback refers to base and tail by reference, so the record has to be written before
    // this function returns, as the return statement does.
    RawRecord record(id, [&](ObjOutputStream& out) {
        base.write(out);
        tail(out);
    });
    return objectRecordBytes(&record, magic);
}

TEST(ImageActorTest, EveryStreamFormHoldsTheFileScaleAndFade)
{
    // A path with a folder and Chinese characters shows that the GB2312 bytes of the name come
    // back unchanged.
    const std::string file = gbText(u8"图形\\球.gif");
    ImageActor image(file, true, 5, 6, 70, 80);
    image.setFadeMode(4);
    // It needs the same bounds as the image, because its fields form the first part of the
    // expected record.
    Actor plain(5, 6, 70, 80);
    for (std::uint32_t magic : {DesignMagic, PresentationMagic, SelectionMagic}) {
        SCOPED_TRACE(magic);
        EXPECT_EQ(hexOf(objectRecordBytes(&image, magic)),
                  hexOf(recordOf(ClassIds::ImageActor, plain, [&](ObjOutputStream& out) { out << file << true << std::uint8_t(4); },
                                 magic)));
        auto copy = roundTrip(&image, magic);
        std::string name;
        copy->getFileName(name);
        EXPECT_EQ(name, file);
        EXPECT_TRUE(copy->isScaledToFit());
        EXPECT_EQ(copy->getFadeMode(), 4);
        // Reading leaves the reload flag set, so the picture is still to be loaded for the copy.
        EXPECT_TRUE(copy->needsReload());
    }
}

TEST(ImageActorTest, FadeModeOfOlderFilesFollowsTheBrightness)
{
    struct Case {
        int version;
        int brightness;
        int fadeMode;
    };
    // Version 57 stores the mode (3 here); earlier ones fade unless fully bright or dark.
    for (const Case& c : {Case{56, 5000, 1}, Case{56, 10000, 0}, Case{56, 0, 0}, Case{57, 5000, 3}}) {
        SCOPED_TRACE(testing::Message() << c.version << " " << c.brightness);
        RawRecord record(ClassIds::ImageActor, [&](ObjOutputStream& out) {
            writeElementFields(out, c.version);
            // The actor fields are spelled out here because the brightness differs per case. It
            // comes first, as a signed 16-bit number, and its highest value of 10000 fits well
            // below 32767.
            out << std::int16_t(c.brightness) << std::int16_t(1) << std::int16_t(2) << std::int16_t(3) << std::int16_t(4)
                << std::uint8_t(0) << std::uint8_t(0);
            // A version 56 record ends after the scale flag; version 57 adds one byte. With
            // brightness 5000 the first reads as mode 1, derived from the brightness, and the
            // second as the stored 3.
            out << std::string("old.gif") << false;
            if (c.version >= 57)
                out << std::uint8_t(3);
        });
        // The version given here must equal the one used to build the record, since it decides
        // which fields the reader looks for.
        auto image = readAt<ImageActor>(std::int16_t(c.version), &record);
        EXPECT_EQ(image->getFadeMode(), c.fadeMode);
        EXPECT_EQ(image->getBrightness(), c.brightness);
    }
}

TEST(ImageCycleActorTest, ImagesAndAudioWriteTheirOwnFields)
{
    std::unique_ptr<ImageCycleActor> cycle(newCycle(7, PlayModes::Loop, 250));
    // The constructor was given false, so the true in the expected record can come from this call
    // alone.
    cycle->setScaleToFit(true);
    std::unique_ptr<ImageCycleActor> audio(newAudio());
    // Setting the design mode is enough for storage: getPlayMode and the written record go by it,
    // not by the current mode.
    audio->setDesignPlayMode(PlayModes::Stop);
    for (std::uint32_t magic : {DesignMagic, PresentationMagic, SelectionMagic}) {
        SCOPED_TRACE(magic);
        Actor plainCycle(0, 0, 40, 30);
        EXPECT_EQ(hexOf(objectRecordBytes(cycle.get(), magic)),
                  hexOf(recordOf(
                      ClassIds::ImageCycleActor, plainCycle,
                      [](ObjOutputStream& out) {
                          // The image layout is: audio flag, prefix, frame count, extension, scale
                          // flag, interval, play mode. The audio record below keeps just the flag,
                          // the file name and the mode, so the flag must come first for a reader
                          // to know which layout follows.
                          out << false << std::string("pic") << std::int32_t(7) << std::string("gif") << true
                              << std::int32_t(250) << std::uint8_t(1);
                      },
                      magic)));
        Actor plainAudio(0, 0, 10, 10);
        EXPECT_EQ(hexOf(objectRecordBytes(audio.get(), magic)),
                  hexOf(recordOf(
                      ClassIds::ImageCycleActor, plainAudio,
                      [](ObjOutputStream& out) { out << true << std::string("sound.au") << std::uint8_t(0); }, magic)));

        auto copy = roundTrip(cycle.get(), magic);
        EXPECT_FALSE(copy->isAudio());
        EXPECT_EQ(copy->getPrefix(), "pic");
        EXPECT_EQ(copy->getExtension(), "gif");
        EXPECT_EQ(copy->getFrameCount(), 7);
        EXPECT_EQ(copy->getInterval(), 250);
        EXPECT_TRUE(copy->isScaledToFit());
        EXPECT_EQ(copy->getPlayMode(), PlayModes::Loop);
        auto audioCopy = roundTrip(audio.get(), magic);
        EXPECT_TRUE(audioCopy->isAudio());
        EXPECT_EQ(audioCopy->getPrefix(), "sound.au");
        EXPECT_EQ(audioCopy->getPlayMode(), PlayModes::Stop);
    }
}

TEST(ImageCycleActorTest, OlderLayoutsReadWithTheirPlayModes)
{
    struct Case {
        int version;
        bool audio;
        std::uint8_t stored; // the play mode, from 50 on
        std::uint8_t playMode;
    };
    // The same stored 1 means different things: at version 85 it is Loop for images but PlayOnce
    // for audio, and from the 86 case on it is Loop for audio too. A stored 0 is Stop for audio at
    // 85.
    const Case cases[] = {
        {49, false, 0, PlayModes::Loop}, // no audio flag, no play mode
        {85, false, 1, PlayModes::Loop},
        {85, true, 1, PlayModes::PlayOnce}, // older audio kept looping as its only non-stop mode
        {85, true, 0, PlayModes::Stop},
        {86, true, 1, PlayModes::Loop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << (c.audio ? " audio" : " images"));
        RawRecord record(ClassIds::ImageCycleActor, [&](ObjOutputStream& out) {
            writeElementFields(out, c.version);
            writeActorFields(out, c.version, 1, 2, 30, 40);
            // The flag stands before the name. Version 49 starts directly with the name, and such
            // a record must read as images.
            if (c.version >= 50)
                out << c.audio;
            out << std::string("clip");
            // Audio records skip these four fields, which is why the frame count of an audio actor
            // is expected to be 0 rather than 3.
            if (!c.audio)
                out << std::int32_t(3) << std::string("jpg") << true << std::int32_t(150);
            if (c.version >= 50)
                out << c.stored;
        });
        auto cycle = readAt<ImageCycleActor>(std::int16_t(c.version), &record);
        EXPECT_EQ(cycle->isAudio(), c.audio);
        EXPECT_EQ(cycle->getPrefix(), "clip");
        EXPECT_EQ(cycle->getPlayMode(), c.playMode);
        EXPECT_EQ(cycle->getFrameCount(), c.audio ? 0 : 3);
        // The current frame is playback state and not part of the record, so a read actor starts
        // at frame 0.
        EXPECT_EQ(cycle->getCurrentFrame(), 0);
    }
}

TEST(MediaActorTest, Descriptions)
{
    ImageActor image("ball.jpg", false, 1, 2, 3, 4);
    EXPECT_EQ(describe(image), utf8Text(u8"图形 '无标题' x: 1 y: 2 w: 3 h: 4 文件：ball.jpg"));
    // An empty file name is replaced by a fixed text in brackets, so the label is not left without
    // a value.
    ImageActor empty("", false, 0, 0, 5, 5);
    EXPECT_EQ(describe(empty), utf8Text(u8"图形 '无标题' x: 0 y: 0 w: 5 h: 5 文件：[无文件]"));

    std::unique_ptr<ImageCycleActor> cycle(newCycle(4, PlayModes::Loop));
    // The description reports the current prefix: "now" appears in it, although the design prefix
    // is still "pic".
    cycle->setCurrentPrefix("now");
    EXPECT_EQ(describe(*cycle), utf8Text(u8"图形周期  '无标题' x: 0 y: 0 w: 40 h: 30 前缀：now 扩展名：gif"));
    std::unique_ptr<ImageCycleActor> audio(newAudio());
    // Audio gives its file name alone, without the element name or the bounds.
    EXPECT_EQ(describe(*audio), utf8Text(u8"音频 sound.au."));
}

TEST(MediaActorTest, AcceptedActionKinds)
{
    ImageActor image("a.gif", false, 0, 0, 10, 10);
    std::unique_ptr<ImageCycleActor> cycle(newCycle(3, PlayModes::Loop));
    std::unique_ptr<ImageCycleActor> audio(newAudio());
    struct Case {
        bool timed;
        int kind;
        bool image, cycle, audio;
    };
    // A kind is judged together with the timed flag: 41 suits an image as an untimed action but no
    // actor as a timed one. Kinds 55, 62 and 31 are refused by all three, and audio takes just 61
    // and 63, so it refuses those that images and cycles share, such as 110 or timed 3.
    const Case cases[] = {
        {false, 41, true, false, false},  {false, 51, false, true, false}, {false, 52, false, true, false},
        {false, 53, false, true, false},  {false, 54, false, true, false}, {false, 55, false, false, false},
        {false, 61, false, false, true},  {false, 62, false, false, false}, {false, 63, false, false, true},
        {false, 110, true, true, false},  {false, 111, true, true, false}, {false, 101, true, true, false},
        {true, 3, true, true, false},     {true, 9, true, true, false},    {true, 41, false, false, false},
        {true, 61, false, false, false},  {false, 31, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.timed ? "timed " : "") << c.kind);
        EXPECT_EQ(image.acceptsActionKind(c.timed, c.kind), c.image);
        EXPECT_EQ(cycle->acceptsActionKind(c.timed, c.kind), c.cycle);
        EXPECT_EQ(audio->acceptsActionKind(c.timed, c.kind), c.audio);
    }
    // setTarget asks the actor whether it accepts the kind; when audio refuses Hide, the target
    // stays null. The action is declared after the actors, so it is destroyed first, while its
    // target still exists.
    ActionScript hide(ActionKinds::Hide, nullptr);
    hide.setTarget(audio.get());
    EXPECT_EQ(hide.getTarget(), nullptr);
    hide.setTarget(cycle.get());
    EXPECT_EQ(hide.getTarget(), cycle.get());
}

TEST(ImageCycleActorTest, PlaysOneFrameAtATimeByItsMode)
{
    struct Case {
        std::uint8_t playMode;
        // Times and frames pair up by position: frames[i] is the frame expected right after
        // advancing to times[i].
        std::vector<std::int32_t> times;
        std::vector<int> frames;
        std::uint8_t modeAfter;
    };
    // With three frames and an interval of 100, PlayOnce shows 1 at 100 and 2 at 200, returns to 0
    // at 300 and stops there. The interval counts from the last change: after a change at 150,
    // time 249 is 99 later and changes nothing, while 250 is 100 later and does. A jump from 1000
    // to 5000 spans 40 intervals and still moves one frame.
    const Case cases[] = {
        {PlayModes::PlayOnce, {0, 100, 200, 300, 400, 500}, {0, 1, 2, 0, 0, 0}, PlayModes::Stop},
        {PlayModes::Loop, {0, 100, 200, 300, 400}, {0, 1, 2, 0, 1}, PlayModes::Loop},
        {PlayModes::Stop, {0, 100, 200}, {0, 0, 0}, PlayModes::Stop},
        {PlayModes::Loop, {150, 160, 249, 250}, {1, 1, 1, 2}, PlayModes::Loop}, // from the last change
        {PlayModes::Loop, {1000, 5000}, {1, 2}, PlayModes::Loop},               // one frame per call
        {7, {100, 200}, {0, 0}, 7},                                              // no such mode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.playMode) << " from " << c.times.front());
        // Each case needs a new actor, because the time of the last change carries over from one
        // call to the next.
        std::unique_ptr<ImageCycleActor> cycle(newCycle(3, c.playMode));
        std::vector<int> frames;
        for (std::int32_t t : c.times) {
            cycle->advanceTo(t);
            frames.push_back(cycle->getCurrentFrame());
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(cycle->currentPlayMode(), c.modeAfter);
    }

    std::unique_ptr<ImageCycleActor> audio(newAudio());
    audio->setDesignPlayMode(PlayModes::Loop);
    // Without this reset the current mode might not be Loop, and a frame staying at 0 would then
    // prove nothing about audio.
    audio->resetScripts();
    audio->advanceTo(1000);
    EXPECT_EQ(audio->getCurrentFrame(), 0);
}

TEST(ImageCycleActorTest, FramesStayInsideTheCycle)
{
    struct Case {
        int frameCount;
        int startFrame;
        bool step; // stepFrame, else setFrame
        int value;
        int frame;
    };
    // Both calls wrap modulo the frame count, with a result that is not negative. Stepping 5 from
    // frame 1 of 3 gives 6, thus 0; setting -128 gives 1, since -128 is -43 * 3 + 1, where the
    // plain C++ remainder would be -2. A count of zero or less gives frame 0, so nothing divides
    // by zero.
    const Case cases[] = {
        {3, 0, true, -1, 2}, {3, 2, true, 1, 0},  {3, 0, true, 2, 2},    {3, 1, true, 5, 0},
        {3, 0, false, 2, 2}, {3, 0, false, 4, 1}, {3, 0, false, -1, 2},  {3, 0, false, -128, 1},
        {0, 0, true, -1, 0}, {0, 0, true, 1, 0},  {0, 0, false, 5, 0},   {-2, 0, false, -3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameCount << " frames from " << c.startFrame << (c.step ? " step " : " set ")
                                        << c.value);
        std::unique_ptr<ImageCycleActor> cycle(newCycle(c.frameCount, PlayModes::Loop));
        cycle->setFrame(c.startFrame);
        if (c.step)
            cycle->stepFrame(c.value);
        else
            cycle->setFrame(c.value);
        EXPECT_EQ(cycle->getCurrentFrame(), c.frame);
        cycle->advanceTo(1000);
        EXPECT_GE(cycle->getCurrentFrame(), 0);
        // For counts of zero or less the upper bound becomes 1, which leaves 0 as the one frame
        // allowed after playing.
        EXPECT_LT(cycle->getCurrentFrame(), std::max(c.frameCount, 1));
    }
}

// Gives actors actions that start at time 100 from the scene's start trigger, then plays the whole
// scene.
class MediaPlaybackTest : public ScriptFixture {
protected:
    ActionScript* act(Actor* target, std::uint8_t kind, std::uint8_t flag = 0, const std::string& text = "")
    {
        auto* action = new ActionScript(kind, nullptr);
        action->setTarget(target);
        // An actor that refuses the kind would leave the target null and the action without
        // effect; this check reports that at the place where it happens.
        EXPECT_EQ(action->getTarget(), target) << int(kind);
        // The flag byte carries a play mode for the mode actions and a signed frame number for the
        // frame actions, so 0xFF stands for -1.
        action->setFlag(flag);
        action->setText(text);
        action->setStartTime(100);
        target->addScript(TriggerEvents::SceneStart, action);
        return action;
    }
    void playTo(std::int32_t time) { scene()->advanceTo(time); }
};

TEST_F(MediaPlaybackTest, ActionsChangeTheCurrentMediaAtTheirTime)
{
    auto* image = place(new ImageActor("a.gif", false, 0, 0, 10, 10));
    auto* framed = place(newCycle(4, PlayModes::Stop));
    auto* stepped = place(newCycle(4, PlayModes::Stop));
    auto* started = place(newCycle(4, PlayModes::Stop));
    auto* audio = place(newAudio("a.wav"));
    // The design mode differs from the Stop that the action sets later, so the change can be seen.
    audio->setDesignPlayMode(PlayModes::PlayOnce);
    act(image, ActionKinds::SetImageFile, 0, "b.gif");
    act(framed, ActionKinds::SetImagePrefix, 0, "next");
    act(framed, ActionKinds::GoToFrame, 0xFE); // -2, modulo the count
    // Stepping by -1 from frame 0 of 4 wraps to frame 3.
    act(stepped, ActionKinds::StepFrames, 0xFF);
    act(started, ActionKinds::SetCyclingMode, PlayModes::Loop);
    act(audio, ActionKinds::SetAudioFile, 0, "b.wav");
    act(audio, ActionKinds::SetAudioPlayMode, PlayModes::Stop);

    // The order matters: the reset sets the current values from the design, and collecting then
    // makes the scripts of the trigger active for playing.
    scene()->resetScripts();
    scene()->collectActiveScripts(TriggerEvents::SceneStart);
    // Clearing the flag after the reset lets the test tell a reload caused by the action at 100
    // from one that was already due.
    image->clearReload();
    playTo(99);
    EXPECT_EQ(image->getCurrentFileName(), "a.gif");
    EXPECT_FALSE(image->needsReload());
    EXPECT_EQ(framed->getCurrentPrefix(), "pic");
    EXPECT_EQ(stepped->getCurrentFrame(), 0);
    EXPECT_EQ(audio->currentPlayMode(), PlayModes::PlayOnce);

    // The start time is inclusive: nothing has changed at 99 and everything has at 100.
    playTo(100);
    EXPECT_EQ(image->getCurrentFileName(), "b.gif");
    EXPECT_TRUE(image->needsReload());
    EXPECT_EQ(framed->getCurrentPrefix(), "next");
    EXPECT_EQ(framed->getCurrentFrame(), 2);
    EXPECT_EQ(stepped->getCurrentFrame(), 3);
    EXPECT_EQ(started->currentPlayMode(), PlayModes::Loop);
    // Switching to Loop does not move the frame in the same call; the first change comes at 200.
    EXPECT_EQ(started->getCurrentFrame(), 0);
    EXPECT_EQ(audio->getCurrentPrefix(), "b.wav");
    EXPECT_EQ(audio->currentPlayMode(), PlayModes::Stop);
    playTo(200);
    EXPECT_EQ(started->getCurrentFrame(), 1); // now cycling
    EXPECT_EQ(framed->getCurrentFrame(), 2);  // still stopped

    // Playback left the design alone; a reset brings it back.
    scene()->resetScripts();
    EXPECT_EQ(image->getCurrentFileName(), "a.gif");
    EXPECT_EQ(framed->getCurrentPrefix(), "pic");
    EXPECT_EQ(framed->getCurrentFrame(), 0);
    EXPECT_EQ(started->currentPlayMode(), PlayModes::Stop);
    EXPECT_EQ(audio->getCurrentPrefix(), "a.wav");
    EXPECT_EQ(audio->currentPlayMode(), PlayModes::PlayOnce);
}

} // namespace
