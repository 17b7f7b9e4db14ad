// The movie as the reader finds it: header, frame counts and rates by scene timings,
// tags per frame, patches, and pixels against the studio's stage window in the simulator
// state.

#include "ConverterTestSupport.h"

#include "app/StudioProductionManager.h"
#include "converter/MovieEncoder.h"
#include "converter/MovieStageCore.h"
#include "platform/window/Messaging.h"
#include "platform/window/WindowApi.h"
#include "stage/window/tavuWindow.h"

namespace {

using namespace convertertest;

// Tag codes as the reader sees them.
enum : std::uint16_t { End = 0, ShowFrame = 1, Shape = 2, Background = 9, Action = 12, Place = 26, Remove = 28, Bits = 36 };

// The first scene's interval sets the rate for the whole movie, and every scene is sampled at it,
// with its start and its end both included.
TEST_F(ConverterTest, FrameCountsAndRatesFollowTheScenesAtTheFirstScenesInterval)
{
    struct Case {
        std::vector<std::pair<std::int32_t, std::int16_t>> scenes; // duration, interval
        int frames;
        std::uint16_t rate;
    };
    // A scene gives its duration over the interval, rounded up, plus one: 10000/40 is 250, so 251
    // frames, and 10010/40 rounds up to 251, so 252. In the last case the second scene's own
    // interval of 100 is ignored: 251 + 51 = 302. The rate is 8.8 fixed point, so 0x1900 is 25 and
    // 0x2155 about 33.33 frames a second.
    const Case cases[] = {
        {{{10000, 40}}, 251, 0x1900},
        {{{0, 40}}, 1, 0x1900},
        {{{10010, 40}}, 252, 0x1900},
        {{{10000, 30}}, 335, 0x2155},
        {{{10000, 40}, {2000, 100}}, 302, 0x1900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        // Each case needs a new production, and SetUp also resets the flag that lets the first
        // addScene reuse scene 0. The framework's own TearDown then matches the last SetUp.
        TearDown();
        SetUp();
        for (const auto& [duration, interval] : c.scenes)
            addScene(duration, interval);
        production()->backgroundColour = RGB(0x12, 0x34, 0x56);
        const swf::Movie movie = convert();
        EXPECT_EQ(movie.signature, "CWS");
        EXPECT_EQ(movie.version, 6);
        EXPECT_EQ(movie.frameCount, c.frames);
        EXPECT_EQ(movie.rate, c.rate);
        // Movie bounds are in twips, 20 to a pixel: the 500 by 260 page gives 10000 by 5200.
        EXPECT_EQ((std::vector<std::int32_t>{movie.xMin, movie.xMax, movie.yMin, movie.yMax}),
                  (std::vector<std::int32_t>{0, 500 * 20, 0, 260 * 20}));
        EXPECT_EQ(movie.background, 0x123456u);
        // Nothing moves: one bitmap, and a frame alone for every later sample.
        EXPECT_EQ(movie.count(Bits), 1);
        EXPECT_EQ(movie.count(Shape), 1);
        EXPECT_EQ(movie.count(Place), 1);
        // Stops here if there are too few tags, since the checks below index back from the end.
        ASSERT_GE(movie.tags.size(), 3u);
        EXPECT_EQ(movie.tags.back().code, End);
        EXPECT_EQ(movie.tags[movie.tags.size() - 2].code, ShowFrame);
        EXPECT_EQ(movie.tags[movie.tags.size() - 3].code, Action);
        EXPECT_EQ(movie.count(Action), 1);
    }
}

TEST_F(ConverterTest, TagsUseShortAndLongHeadersByLength)
{
    addActors(addScene(200, 40));
    const swf::Movie movie = convert();
    // A short header has six bits for the length, and 0x3F in them announces a long one. Length 62
    // must therefore be short and 63 long; a needless long header fails too.
    for (const swf::Tag& tag : movie.tags)
        EXPECT_EQ(tag.longHeader, tag.length >= 0x3F) << tag.code << " of " << tag.length;
    EXPECT_GT(movie.count(Bits), 1);
    // 200/40 + 1 frames.
    EXPECT_EQ(movie.count(ShowFrame), 6);
}

// The studio's stage window, as the simulator shows the design at a time: the studio's
// production manager, the page where the window puts it, the grid hidden, playing.
class SimulatorStage {
public:
    explicit SimulatorStage(const std::string& design)
        : studio(nullptr)
        , frame(std::make_unique<TWindow>(nullptr, "frame"))
    {
        // saveDesign answers the path with its extension, while openFile is given the name without
        // it, so the four characters of ".tvd" are cut off.
        studio.openFile(design.substr(0, design.size() - 4), DesignMagic, true);
        frame->Attr.W = 700;
        frame->Attr.H = 420;
        // The frame is the parent and destroys this window with itself, so the pointer is never
        // deleted here.
        stage = new tavuWindow(frame.get(), "stage", nullptr);
        stage->Attr.W = 700;
        stage->Attr.H = 420;
        frame->Create();
        frame->ShowWindow(SW_SHOW);
        PumpWaitingMessages();
        studio.getStageCore()->setGridVisible(false);
        studio.setPlaying(true);
    }
    ~SimulatorStage()
    {
        // The frame is destroyed in the body, not left to the member destructors, so that messages
        // from its destruction can be pumped while the studio still exists.
        frame.reset();
        PumpWaitingMessages();
    }
    // The window painted at the time; pixel reads the page's pixels from its screen.
    void showAt(std::int32_t time)
    {
        studio.setCurrentTime(time);
        stage->Invalidate(false);
        // Paints at once instead of waiting for the message loop, so pixel can read the new
        // picture as soon as showAt returns.
        stage->UpdateWindow();
    }
    COLORREF pixel(int x, int y)
    {
        HDC dc = GetDC(stage->GetHandle());
        TDC page(dc);
        // Moves the origin of the device context to the page, so x and y count from the page's
        // corner and not the window's.
        studio.getStageCore()->setPageOrigin(page);
        const COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(stage->GetHandle(), dc);
        return colour;
    }

    StudioProductionManager studio;
    std::unique_ptr<TWindow> frame;
    tavuWindow* stage = nullptr; // the frame's child
};

// Turns the reader's colour, red in the high byte, into a COLORREF, red in the low byte:
// 0xFFFAF0C8 becomes RGB(250, 240, 200). Alpha is dropped, so callers test it themselves.
COLORREF colourOf(std::uint32_t argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

TEST_F(ConverterTest, DecodedFramesEqualTheSimulatorsStagePixelForPixel)
{
    // 101 frames: 64 patches, then a full frame, then patches again.
    Scene* s = addScene(4000, 40);
    s->setBackgroundColour(RGB(250, 240, 200));
    addActors(s);
    const std::string design = saveDesign("fixture");
    const swf::Movie movie = convert();
    // The converter's manager is released before the studio's own is created. The movie is already
    // read back and the design is on disk, so neither needs it.
    manager.reset();
    ASSERT_EQ(movie.frameCount, 101);
    EXPECT_EQ(movie.count(Remove), MovieEncoder::maxPatches) << "the full frame clears the patches";

    SimulatorStage stage(design);
    // Frames around the turn matter most: 64 is the last patch of the first run, 65 the full
    // frame, 66 the first patch on top of it. The start, middle and end complete the set.
    const int checked[] = {0, 50, 64, 65, 66, 100};
    int compared = 0;
    const std::string error = swf::play(movie, [&](int index, const std::vector<std::uint32_t>& page) {
        if (std::find(std::begin(checked), std::end(checked), index) == std::end(checked))
            return;
        ++compared;
        // A frame's index times the interval is its time: frame 50 is at 2000 and frame 100 at
        // 4000, the scene's end.
        stage.showAt(std::min(index * 40, 4000));
        int wrong = 0;
        for (int y = 0; y < movie.height(); ++y)
            for (int x = 0; x < movie.width(); ++x) {
                const std::uint32_t argb = page[std::size_t(y) * movie.width() + x];
                // Every wrong pixel is counted but only the first three are reported, so a shifted
                // picture does not flood the output.
                if ((argb >> 24) != 0xFF || colourOf(argb) != stage.pixel(x, y))
                    if (++wrong <= 3)
                        ADD_FAILURE() << "frame " << index << " at " << x << "," << y << ": " << std::hex << argb
                                      << " against " << stage.pixel(x, y);
            }
        EXPECT_EQ(wrong, 0) << "frame " << index;
    });
    EXPECT_EQ(error, "");
    // Catches a playback that ends early and would otherwise pass with frames never compared.
    EXPECT_EQ(compared, int(std::size(checked)));
}

TEST_F(ConverterTest, ATransparentProductionLeavesThePageBackgroundClear)
{
    // A duration of 0 gives a single frame, so the page kept by the callback below is the whole
    // movie.
    Scene* s = addScene(0, 40);
    s->getMainLayer()->appendChild(new RectangleActor(RGB(0, 200, 0), 100, 100, 50, 40));
    production()->setTransparentBackground(true);
    const swf::Movie movie = convert();
    std::vector<std::uint32_t> shown;
    EXPECT_EQ(swf::play(movie, [&](int, const std::vector<std::uint32_t>& page) { shown = page; }), "");
    ASSERT_EQ(shown.size(), std::size_t(500 * 260));
    // Pixel (10, 10) and the last one, (499, 259), both lie outside the rectangle at (100, 100),
    // so their alpha must be 0.
    EXPECT_EQ(shown[10 * 500 + 10] >> 24, 0u) << "the background";
    EXPECT_EQ(shown[499 + 259 * 500] >> 24, 0u);
    int opaque = 0;
    for (std::uint32_t p : shown)
        opaque += (p >> 24) == 0xFF;
    EXPECT_GT(opaque, 0) << "the actor is drawn";
}

TEST_F(ConverterTest, PatchesCarryWhatChangedAndAWideChangeIsAFullFrame)
{
    addActors(addScene(400, 40));
    const swf::Movie patched = convert();
    const swf::Movie full = convert(false);
    // 400/40 + 1 is 11 frames, and the moving and fading actors change each one, so both modes
    // hold 11 bitmaps and differ only in their size.
    EXPECT_EQ(patched.count(Bits), 11) << "a changed frame, one picture";
    EXPECT_EQ(full.count(Bits), 11);
    std::size_t patchedBytes = 0, fullBytes = 0;
    for (const auto& [id, bitmap] : patched.bitmaps)
        patchedBytes += bitmap.argb.size();
    for (const auto& [id, bitmap] : full.bitmaps)
        fullBytes += bitmap.argb.size();
    // Decoded pixels are compared, so compression plays no part in the result.
    EXPECT_LT(patchedBytes * 3, fullBytes) << "patches are the changed box alone";
    EXPECT_EQ(full.bitmaps.begin()->second.width, 500);
}

} // namespace
