// The image and image-cycle icons: their menus and dialogs, the picture loaded from a
// test-made file (fitted or at its own size, faded by the current opacity), the grey
// boxes of what has no picture, the sound hidden in play, and the previews.

#include "StageMenuSupport.h"
#include "StageTestSupport.h"

#include "resources/BitmapFile.h"
#include "stage/icons/ImageActorIcon.h"
#include "stage/icons/ImageCycleActorIcon.h"
#include "stage/icons/MediaBox.h"
#include "support/slate/SlateTestSupport.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Each test puts actors on the main layer, then either asks the icon for its menu, command result
// or preview, or paints the stage through the core into the fixture's services and reads pixels
// back. Picture files go to a folder named after the running test, made by the fixture's
// constructor and removed by its destructor. Whatever a paint is to show must be set up before it:
// the file written, the actor appended and, where a place or brightness was changed, the scripts
// reset.
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF lightGrey = RGB(0xC0, 0xC0, 0xC0);

class MediaIcons : public StageFixture {
protected:
    // The background is white so that a pixel nothing was drawn on reads as white. The test's name
    // in the folder keeps two different tests from sharing files.
    MediaIcons()
    {
        RECT page{0, 0, 640, 480};
        core().setPageRect(page, true);
        scene()->setBackgroundColour(white);
        manager.setWaypointOutlineMode(1);
        folder = fs::temp_directory_path() / ("tavu_media_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder / "pics");
    }
    ~MediaIcons() override { fs::remove_all(folder); }

    // A picture file of one colour (0xAARRGGBB) under the folder.
    std::string picture(const std::string& name, int width, int height, std::uint32_t colour)
    {
        const std::vector<unsigned char> bytes = bitmapFile(width, height, [=](double, double) { return colour; });
        // Binary mode matters on Windows, where text mode would turn each 0x0A byte into two. The
        // temporary stream closes at the end of the statement, so the file is complete before its
        // path is returned.
        std::ofstream((folder / name).string(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return (folder / name).string();
    }
    ImageActor* placeImage(const std::string& file, bool fit, int x, int y, int width, int height, CompositeActor* parent = nullptr)
    {
        // Without a parent the actor goes to the main layer. Inside a group, x and y count from
        // the group.
        auto* actor = new ImageActor(file, fit, x, y, width, height);
        (parent ? parent : mainLayer())->appendChild(actor);
        return actor;
    }
    ImageCycleActor* placeCycle(const std::string& prefix, bool audio, int x, int y, int width, int height)
    {
        // The empty extension goes with the sound flag, since a sound's prefix is already a whole
        // file name.
        auto* actor = new ImageCycleActor(prefix, audio ? "" : "jpg", 4, 100, false, x, y, width, height, audio);
        mainLayer()->appendChild(actor);
        return actor;
    }
    void paint()
    {
        // The selection is emptied first, so that no selection marks get into the pixels the tests
        // read.
        core().selection().clear(nullptr);
        core().paintContents(services.dc(), true, RECT{0, 0, services.width, services.height});
    }
    COLORREF at(int x, int y) { return services.devicePixel(x, y); }
    static void size(Actor* actor, int& w, int& h) { actor->getSize(w, h); }

    fs::path folder;
};

TEST_F(MediaIcons, MenusOfferThePropertiesThenTheVisibleItemsButASoundOnlyTheProperties)
{
    ImageActor* image = placeImage("", false, 10, 10, 100, 25);
    ImageCycleActor* cycle = placeCycle("electricity", false, 10, 100, 100, 25);
    ImageCycleActor* sound = placeCycle("sound.au", true, 10, 200, 100, 25);
    const std::vector<std::string> head = {"属性...", "-", "初始亮度/透明度...", "初始抖动...", "初始方位..."};
    // The list's type is spelled out because the two pointers differ in type and could not be
    // deduced as one.
    for (Actor* actor : std::initializer_list<Actor*>{image, cycle}) {
        std::vector<std::string> items = menuOf(iconOf(actor));
        // Only the first five items are compared. A shorter menu would be filled up with empty
        // strings and so still fail.
        items.resize(head.size());
        EXPECT_EQ(items, head);
    }
    EXPECT_EQ(menuOf(iconOf(sound)), (std::vector<std::string>{"属性..."}));
}

TEST_F(MediaIcons, PropertiesAndDoubleClickOpenTheManagersDialogs)
{
    ImageActor* image = placeImage("", false, 10, 10, 100, 25);
    ImageCycleActor* cycle = placeCycle("electricity", false, 10, 100, 100, 25);
    ImageCycleActor* sound = placeCycle("sound.au", true, 10, 200, 100, 25);
    EXPECT_EQ(iconOf(image)->onCommand(&core(), MediaCommands::Properties), IconUnchanged);
    EXPECT_EQ(iconOf(image)->onDoubleClick(&core()), IconUnchanged);
    // One opening from the command and one from the double-click.
    EXPECT_EQ(manager.imageDetails, 2);
    EXPECT_EQ(manager.cycleDialogs, 0);
    std::vector<Actor*> asked;
    // The comma expression notes the actor and then answers IDOK, which makes the icons below
    // report a change.
    manager.mediaAnswer = [&](Actor* actor) { return asked.push_back(actor), IDOK; };
    EXPECT_EQ(iconOf(cycle)->onCommand(&core(), MediaCommands::Properties), IconChanged);
    EXPECT_EQ(iconOf(sound)->onDoubleClick(&core()), IconChanged);
    EXPECT_EQ(asked, (std::vector<Actor*>{cycle, sound}));
    EXPECT_EQ(manager.imageDetails, 2);
}

TEST_F(MediaIcons, WithoutTheFitFlagTheActorTakesThePicturesSizeWithoutAnUndoStep)
{
    picture("pics/red.bmp", 120, 80, 0xFFFF0000u);
    // The design file itself is not written here; its path serves to give the folder.
    manager.setFilePath((folder / "design.tvd").string());
    // A relative name in the stored form, read in the design's folder.
    ImageActor* natural = placeImage("pics\\red.bmp", false, 10, 10, 100, 25);
    ImageActor* fitted = placeImage("pics\\red.bmp", true, 300, 10, 100, 25);
    // Emptied before painting, so that an undo step found afterwards could only come from the
    // picture's size being taken.
    ChangeManager::discardHistory();
    paint();
    int w = 0, h = 0;
    size(natural, w, h);
    EXPECT_EQ(std::pair(w, h), std::pair(120, 80));
    size(fitted, w, h);
    EXPECT_EQ(std::pair(w, h), std::pair(100, 25));
    EXPECT_FALSE(ChangeManager::instance()->canUndo());
    paint();
    // The natural picture now covers 10 to 129 across and 10 to 89 down, while its first box ended
    // at 110 and 35. The fitted one ends at 400 and 35, so y 30 is red and y 40 white.
    EXPECT_EQ(at(125, 85), red) << "at its own size";
    EXPECT_EQ(at(395, 30), red) << "stretched into the box";
    EXPECT_EQ(at(395, 40), white);

    // A size animation does not stretch an unfitted picture.
    natural->setCurrentSize(40, 20);
    // A picture stretched to 40 x 20 would end at (50, 30), far short of the pixel read next.
    paint();
    EXPECT_EQ(at(125, 85), red);
}

TEST_F(MediaIcons, HalfBrightnessDrawsThePictureAtAlpha127)
{
    const std::string file = picture("black.bmp", 40, 40, 0xFF000000u);
    ImageActor* image = placeImage(file, true, 100, 100, 40, 40);
    // 5000 is half brightness. Black at alpha 127 leaves 255 - 127 = 128 of the white, and the
    // tolerance of 1 allows for rounding.
    image->setBrightness(5000);
    image->resetScripts();
    paint();
    // Black at 127/255 over white.
    EXPECT_NEAR(int(GetRValue(at(120, 120))), 128, 1);
}

TEST_F(MediaIcons, WithoutAPictureTheGreyBoxSitsWithItsActorInAGroup)
{
    auto* group = new GroupActor();
    mainLayer()->appendChild(group);
    ImageActor* image = placeImage("", false, 0, 0, 100, 30, group);
    group->setPosition(200, 150, Actor::Store, false);
    group->resetScripts();
    image->resetScripts();
    paint();
    int x = 0, y = 0;
    group->getPosition(x, y);
    ASSERT_EQ(std::pair(x, y), std::pair(200, 150));
    // A box drawn at the child's own (0, 0), without the group's offset, would cover this pixel.
    EXPECT_EQ(at(50, 25), white) << "not at the child's own place";
    // Somewhere in the box: grey, with the name's dark ink near its left.
    EXPECT_EQ(at(x + 90, y + 25), lightGrey);
    // Dark pixels are counted instead of compared one by one, since the exact glyphs depend on the
    // font.
    int ink = 0;
    for (int px = x + 2; px < x + 90; ++px)
        for (int py = y + 2; py < y + 20; ++py)
            ink += GetRValue(at(px, py)) < 64;
    EXPECT_GT(ink, 20) << "没有文件名";
}

TEST_F(MediaIcons, ACycleBoxNamesThePrefixAndTheFrame)
{
    struct Case {
        const char* prefix;
        const char* shown;
    } cases[] = {{"electricity", "electricity [0] "}, {"", "noname [0] "}};
    for (const Case& c : cases) {
        ImageCycleActor* cycle = placeCycle(c.prefix, false, 100, 100, 160, 30);
        paint();
        // The expected box is drawn by the shared box painter at the origin, hence the offset of
        // 100 in the comparison. Differences are summed, so a mismatch gives one failure and not
        // up to 160 x 30.
        BackingDC expected(160, 30);
        paintMediaBox(expected, RECT{0, 0, 160, 30}, [&](TDC& dc, RECT& inside) { dc.DrawText(c.shown, -1, inside, DT_VCENTER); });
        int differing = 0;
        for (int px = 0; px < 160; ++px)
            for (int py = 0; py < 30; ++py)
                differing += at(100 + px, 100 + py) != expected.GetPixel(px, py);
        EXPECT_EQ(differing, 0) << c.shown;
        // The next case uses the same place, so the old box must be gone before it is painted.
        mainLayer()->deleteChild(cycle);
    }
}

TEST_F(MediaIcons, ASoundShowsItsSpeakerAndIsHiddenWhilePlaying)
{
    ImageCycleActor* sound = placeCycle("sound.au", true, 100, 100, 160, 30);
    sound->resetScripts();
    paint();
    // Near the right end of the box, clear of the speaker.
    EXPECT_EQ(at(250, 120), lightGrey);
    int dark = 0;
    for (int px = 102; px < 118; ++px)
        for (int py = 102; py < 118; ++py)
            dark += GetRValue(at(px, py)) < 64;
    EXPECT_GT(dark, 10) << "the speaker at the box's top-left";
    manager.setPlaying(true);
    paint();
    // Play is switched off before the check; the pixel still shows what was painted during play,
    // as nothing is painted in between.
    manager.setPlaying(false);
    EXPECT_EQ(at(250, 120), white);
}

TEST_F(MediaIcons, APreviewFitsThePictureIntoTheShrunkBox)
{
    // The scale is the smaller of 96/200 = 0.48 and 46/100 = 0.46, giving 92 x 46. The spare 4
    // columns are split, so with the 2-pixel border red runs from x 4 to 95.
    const std::string file = picture("wide.bmp", 200, 100, 0xFFFF0000u);
    ImageActor* image = placeImage(file, true, 0, 0, 10, 10);
    BackingDC dc(100, 50);
    iconOf(image)->drawPreview(dc, RECT{0, 0, 100, 50});
    // 96 x 46 inside: the picture fills the height, 92 wide, 2 right of the inside's edge.
    EXPECT_EQ(dc.GetPixel(3, 25), lightGrey);
    EXPECT_EQ(dc.GetPixel(4, 25), red);
    EXPECT_EQ(dc.GetPixel(95, 25), red);
    EXPECT_EQ(dc.GetPixel(96, 25), lightGrey);
    EXPECT_EQ(dc.GetPixel(50, 2), red);
}

} // namespace
