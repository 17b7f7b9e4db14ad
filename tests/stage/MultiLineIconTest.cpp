// The multi-line text icon: its menu, the content and font boxes, the re-break on every
// change (re-wrap, growth and its undo), the lines placed by the alignment and drawn past
// the box, the opaque shadow, and the preview.

#include "StageMenuSupport.h"
#include "StageTestSupport.h"

#include "model/actors/MultiLineTextActor.h"
#include "model/actors/TextActor.h"
#include "platform/gdi/GdiOwners.h"
#include "platform/gdi/GdiText.h"
#include "stage/core/StageBoxes.h"
#include "stage/icons/MultiLineTextActorIcon.h"
#include "support/slate/SlateTestSupport.h"

namespace {

// Each test places a text actor already broken into lines, then changes it through its icon or its
// model and checks the line count, the box height or the ink on the painted stage. Dialogs are
// replaced by handlers that edit the text or font in place and return the button pressed. The
// display font is there once the stage has been painted and is dropped by a font change, so tests
// that need it paint first.
constexpr COLORREF white = RGB(255, 255, 255);

class MultiLineIcon : public StageFixture {
protected:
    MultiLineIcon()
    {
        RECT page{0, 0, 640, 480};
        core().setPageRect(page, true);
        scene()->setBackgroundColour(white);
        manager.setWaypointOutlineMode(1);
    }
    ~MultiLineIcon() override
    {
        // The handlers outlive a test and may hold references to its locals, so both are cleared
        // before the next test can reach them.
        setMultiLineTextHandler({});
        setFontSizeHandler({});
    }
    MultiLineTextActor* placeLines(const std::string& text, int x, int y, int width, int height, COLORREF colour = RGB(0, 0, 0))
    {
        auto* actor = new MultiLineTextActor(colour, x, y, width, height);
        // The text is broken into the actor's own lines before the actor joins the layer. The
        // history is emptied last, so a test starts with nothing to undo.
        actor->wrapText(text, actor->lines());
        actor->resetScripts();
        mainLayer()->appendChild(actor);
        ChangeManager::discardHistory();
        return actor;
    }
    MultiLineTextActorIcon* icon(MultiLineTextActor* actor) { return dynamic_cast<MultiLineTextActorIcon*>(iconOf(actor)); }
    void paint()
    {
        core().selection().clear(nullptr);
        core().paintContents(services.dc(), true, RECT{0, 0, services.width, services.height});
    }
    static int height(Actor* actor)
    {
        int w = 0, h = 0;
        actor->getSize(w, h);
        return h;
    }
    // The first and last columns with ink in the rows, or (-1, -1).
    std::pair<int, int> inkColumns(int top, int bottom)
    {
        // -1 means no ink yet. Ink is a red part below 128, so this works for black text but would
        // miss red text. The bottom row is left out, and the whole page width is searched, so
        // nothing else dark may lie in these rows.
        int left = -1, right = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 640; ++x)
                if (GetRValue(services.devicePixel(x, y)) < 128) {
                    left = left < 0 ? x : std::min(left, x);
                    right = std::max(right, x);
                }
        return {left, right};
    }
    static const std::string& longText()
    {
        static const std::string text = "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen";
        return text;
    }
};

TEST_F(MultiLineIcon, TheMenuHasContentFontAndTheInnerTextsItemsWithoutOrientation)
{
    MultiLineTextActor* actor = placeLines("abc", 10, 10, 300, 60);
    std::vector<std::string> items = menuOf(icon(actor));
    // Only the first eight items are compared; those after the second separator are left open.
    items.resize(8);
    EXPECT_EQ(items, (std::vector<std::string>{"内容...", "字体...", "-", "初始颜色...", "初始阴影...", "初始亮度/透明度...", "初始抖动...", "-"}));
}

TEST_F(MultiLineIcon, TheContentBoxEditsTheJoinedLinesAndCancelKeepsThem)
{
    MultiLineTextActor* actor = placeLines("first\r\nsecond", 10, 10, 300, 60);
    std::string shown;
    setMultiLineTextHandler([&](TWindow*, std::string& text) {
        shown = text;
        text = "alpha\r\nbeta\r\ngamma";
        return IDOK;
    });
    EXPECT_EQ(icon(actor)->onCommand(&core(), MultiLineCommands::Content), IconChanged);
    EXPECT_EQ(shown, "first\r\nsecond");
    EXPECT_EQ(actor->getCurrentLines().size(), 3u);
    // The handler changes the text and still answers cancel, so the three lines kept below show
    // that the edit was dropped with the answer.
    setMultiLineTextHandler([](TWindow*, std::string& text) { return text = "x", IDCANCEL; });
    EXPECT_EQ(icon(actor)->onDoubleClick(&core()), IconUnchanged);
    EXPECT_EQ(actor->getLines().size(), 3u);
}

TEST_F(MultiLineIcon, AResizeReWrapsAndATooLowBoxGrowsInAStepOfItsOwnThatUndoesSafely)
{
    MultiLineTextActor* actor = placeLines(longText(), 10, 10, 600, 200);
    const std::size_t wide = actor->getLines().size();
    // A quarter of the width forces more lines, and 20 pixels cannot hold them, so the resize is
    // followed by a growth.
    actor->setSize(150, 20, Actor::Record);
    EXPECT_GT(actor->getLines().size(), wide);
    EXPECT_GT(height(actor), 20) << "grown back to fit its lines";
    const int grown = height(actor);
    // The growth is undone while the change answers by growing again: nothing is freed
    // under the undo, and the step waits on the redo stack.
    ChangeManager::instance()->undo();
    EXPECT_TRUE(ChangeManager::instance()->canRedo());
    EXPECT_EQ(height(actor), grown);
    // This undo goes on past the growth. The redo then puts a step back, which is why something
    // can be undone again.
    ChangeManager::instance()->undo();
    ChangeManager::instance()->redo();
    EXPECT_TRUE(ChangeManager::instance()->canUndo());
}

TEST_F(MultiLineIcon, AFontChangeBreaksTheLinesAgainAndGrowsTheBox)
{
    MultiLineTextActor* actor = placeLines(longText(), 10, 10, 300, 40);
    // Measured after placing and not taken as 40, so that growth before the font change does not
    // count.
    const int before = height(actor);
    setFontSizeHandler([](TWindow*, LOGFONT& font) {
        font.lfHeight = 36;
        return IDOK;
    });
    EXPECT_EQ(icon(actor)->onCommand(&core(), MultiLineCommands::Font), IconChanged);
    EXPECT_EQ(actor->inner().getFont().lfHeight, 36);
    EXPECT_GT(height(actor), before);
    EXPECT_EQ(icon(actor)->displayFont(), nullptr) << "made again on the next drawing";
}

TEST_F(MultiLineIcon, EachLineIsPlacedByTheAlignmentAndLinesPastTheBoxAreDrawn)
{
    MultiLineTextActor* actor = placeLines("iii\r\nWWWWWWWW\r\nmm", 100, 50, 300, 10);
    actor->setAlignment(TextAlignments::Right);
    // The height is set to 10 once more, with Store where the growth test uses Record, because the
    // last check counts on so low a box.
    actor->setSize(300, 10, Actor::Store);
    actor->resetScripts();
    paint();
    // The font is made while painting, and it is dereferenced below, so the test stops here
    // without it.
    ASSERT_NE(icon(actor)->displayFont(), nullptr);
    TEXTMETRIC metrics{};
    {
        BackingDC dc(10, 10);
        // Declared after the DC, so the old font is selected back before the DC is destroyed.
        GdiSelection font(dc, *icon(actor)->displayFont());
        GetTextMetricsA(dc, &metrics);
    }
    const int line = metrics.tmHeight;
    // From 6 pixels a line, the third starts at 50 + 2 * 6 = 62 or lower, which is below the box's
    // end at 60.
    ASSERT_GT(line, 5);
    for (int i = 0; i < 3; ++i) {
        // The last row of each line is skipped to keep ink of the neighbouring line out. With a
        // line of 16, the first band is rows 50 to 64 and the second 66 to 80.
        const auto [left, right] = inkColumns(50 + i * line, 50 + (i + 1) * line - 1);
        EXPECT_NEAR(right, 400, 2) << "line " << i << " ends at the right edge";
        EXPECT_GT(left, 100) << i;
    }
    // Lines of different width that all end at 400 must start at different columns. A block moved
    // as a whole would give them one common left edge.
    EXPECT_NE(inkColumns(50, 50 + line).first, inkColumns(50 + line, 50 + 2 * line).first) << "per line";
    EXPECT_GT(inkColumns(50 + 2 * line, 50 + 3 * line).second, 0) << "below the 10-pixel box";
}

TEST_F(MultiLineIcon, TheShadowStaysOpaqueGreyWhenTheTextIsFaded)
{
    // Red text half faded over white is about (255, 128, 128), so it cannot be counted as the
    // shadow's grey.
    MultiLineTextActor* actor = placeLines("MMMM", 100, 100, 300, 80, RGB(255, 0, 0));
    LOGFONT font = actor->inner().getFont();
    font.lfHeight = 40;
    actor->inner().setFont(font);
    actor->inner().setShadow(20);
    actor->setBrightness(5000);
    actor->resetScripts();
    paint();
    int grey = 0;
    // Only exact grey counts. A shadow faded along with the text would come out near 191 and leave
    // the count at zero.
    for (int y = 100; y < 200; ++y)
        for (int x = 100; x < 400; ++x)
            grey += services.devicePixel(x, y) == RGB(128, 128, 128);
    EXPECT_GT(grey, 50);
}

TEST_F(MultiLineIcon, ThePreviewDrawsTheFirstLineAndAnEmptyTextNothing)
{
    MultiLineTextActor* actor = placeLines("MMMM\r\nsecond", 0, 0, 300, 60);
    BackingDC dc(200, 30);
    // Filled white first, since any dark pixel left in the bitmap would count as ink.
    dc.FillRect(RECT{0, 0, 200, 30}, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    icon(actor)->drawPreview(dc, RECT{0, 0, 200, 30});
    int ink = 0;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 30; ++y)
            ink += GetRValue(dc.GetPixel(x, y)) < 128;
    EXPECT_GT(ink, 30);
    actor->lines().clear();
    // Wiped again, or the ink of the first preview would still be counted for the empty text.
    dc.FillRect(RECT{0, 0, 200, 30}, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    icon(actor)->drawPreview(dc, RECT{0, 0, 200, 30});
    ink = 0;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 30; ++y)
            ink += GetRValue(dc.GetPixel(x, y)) < 128;
    EXPECT_EQ(ink, 0);
}

} // namespace
