// The single-line text icon: its menu and commands, the natural width and the stretch
// factor it keeps, its anti-aliased pass and its preview. Widths are taken as relations
// of the installed fonts' measures, not as figures.

#include "StageMenuSupport.h"
#include "StageTestSupport.h"

#include "model/actors/TextActor.h"
#include "platform/owl/InputDialog.h"
#include "stage/core/StageBoxes.h"
#include "stage/icons/TextActorIcon.h"
#include "support/slate/SlateTestSupport.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr COLORREF white = RGB(255, 255, 255);

// The tests compare widths with naturalWidth and read drawn text back from the device's pixels.
class TextIcon : public StageFixture {
protected:
    TextIcon()
    {
        RECT page{0, 0, 640, 480};
        core().setPageRect(page, true);
        scene()->setBackgroundColour(white);
        // The actors alone, without their handles.
        manager.setWaypointOutlineMode(1);
    }
    TextActor* placeText(const std::string& text, int x, int y, int width, int height, std::int8_t alignment)
    {
        auto* actor = new TextActor(text, RGB(0, 0, 0), x, y, width, height);
        actor->storeAlignment(alignment);
        mainLayer()->appendChild(actor);
        return actor;
    }
    // The result is null if the actor's icon is of another type. The tests use it without a check,
    // so it is meant for text actors only.
    TextActorIcon* textIcon(TextActor* actor) { return dynamic_cast<TextActorIcon*>(iconOf(actor)); }
    int naturalWidth(TextActor* actor, int height)
    {
        int width = 0;
        // The icon measures the text for the given height at scale 1. The tests use this as their
        // yardstick, because the figure itself depends on the installed fonts.
        textIcon(actor)->naturalWidthForScale(width, height, 1.0);
        return width;
    }
    void paint()
    {
        // The selection is cleared first so that nothing drawn for it can count as ink.
        core().selection().clear(nullptr);
        core().paintContents(services.dc(), true, RECT{0, 0, services.width, services.height});
    }
    // The columns of the page with ink (darker than the threshold) within the rows.
    std::pair<int, int> inkColumns(int top, int bottom, int threshold = 128)
    {
        // These start values mean no ink: a result whose second column is -1 found none. Only the
        // red channel is compared, which is enough for black text on white. The bottom row is
        // exclusive, while both returned columns are inclusive.
        int left = services.width, right = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 640; ++x)
                if (GetRValue(services.devicePixel(x, y)) < threshold) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return {left, right};
    }
    int width(TextActor* actor)
    {
        int w = 0, h = 0;
        actor->getSize(w, h);
        return w;
    }
};

TEST_F(TextIcon, TheMenuOffersTheTextsItemsAndTheColourInsteadOfStyles)
{
    TextActor* actor = placeText("abc", 10, 10, 100, 30, TextAlignments::Stretch);
    std::vector<std::string> items = menuOf(textIcon(actor));
    // Only the first 13 items belong to this test; whatever follows them in the menu is dropped.
    items.resize(13);
    EXPECT_EQ(items, (std::vector<std::string>{"内容...", "字体...", "可拉伸 [x]", "设置到自然的宽度", "-", "鼠标掠过文字向导...", "-",
                                               "初始颜色...", "初始阴影...", "初始亮度/透明度...", "初始抖动...", "初始方位...", "-"}));
    textIcon(actor)->onCommand(&core(), TextCommands::Stretchable);
    EXPECT_EQ(actor->alignment(), TextAlignments::Centre) << "back to centre, not to what it was";
    EXPECT_EQ(menuOf(textIcon(actor))[2], "可拉伸");
    actor->storeAlignment(TextAlignments::Right);
    // The command reports the icon as unchanged although the alignment does change. The earlier
    // Right is not remembered, so switching the stretch off again would give Centre.
    EXPECT_EQ(textIcon(actor)->onCommand(&core(), TextCommands::Stretchable), IconUnchanged);
    EXPECT_EQ(actor->alignment(), TextAlignments::Stretch);
}

TEST_F(TextIcon, TheNaturalWidthFollowsTheHeightAndAnEmptyTextIsTwoWide)
{
    TextActor* actor = placeText("Tavu text", 10, 10, 100, 30, TextAlignments::Stretch);
    const int low = naturalWidth(actor, 40), high = naturalWidth(actor, 80);
    EXPECT_GT(low, 20);
    // Doubling the height from 40 to 80 doubles the width, with one pixel allowed for rounding.
    EXPECT_NEAR(high, 2 * low, 1) << "measured once at the reference height and scaled";

    TextActor* empty = placeText("", 10, 100, 50, 20, TextAlignments::Stretch);
    EXPECT_EQ(textIcon(empty)->onCommand(&core(), TextCommands::NaturalWidth), IconChanged);
    EXPECT_EQ(width(empty), 2);
    ChangeManager::instance()->undo();
    EXPECT_EQ(width(empty), 50) << "the fit is one undo step";
}

TEST_F(TextIcon, AContentEditKeepsTheTextsProportionToItsBox)
{
    TextActor* actor = placeText("abc", 10, 10, 100, 40, TextAlignments::Stretch);
    const int natural = naturalWidth(actor, 40);
    // The box is made twice the natural width, a stretch factor of 2. After the edit the box
    // should be twice the natural width of the new text, and the tolerance of 2 is the rounding
    // pixel times that factor.
    actor->setSize(2 * natural, 40, Actor::Store);
    paint(); // the reference font exists from the first drawing on
    // The handler is set before the command because the dialog opens and closes inside it.
    dialogs.answer([](DialogTester& t) {
        EXPECT_EQ(t.text(TInputDialog::EditId), "abc");
        t.setText(TInputDialog::EditId, "abcabc");
        t.press(IDOK);
    });
    EXPECT_EQ(textIcon(actor)->onCommand(&core(), TextCommands::Content), IconChanged);
    EXPECT_EQ(actor->getText(), "abcabc");
    EXPECT_NEAR(width(actor), 2 * naturalWidth(actor, 40), 2);

    // A double click opens the same dialog, and cancelling it changes nothing.
    dialogs.answer([](DialogTester& t) { t.press(IDCANCEL); });
    EXPECT_EQ(textIcon(actor)->onDoubleClick(&core()), IconUnchanged);
}

TEST_F(TextIcon, ATextLongerThanTheBoxIsShownCutAndKeptWholeUnlessEdited)
{
    // One single-byte character is followed by 1199 / 2 * 2 = 1198 bytes, which make 599 two-byte
    // characters, 1199 bytes in all. The leading x puts character boundaries at odd lengths: 999
    // is 1 + 2 * 499, whereas a cut at 1000 would split a pair.
    const std::string long1200 = std::string(1, 'x') + std::string(1199 / 2 * 2, '\xb0');
    TextActor* actor = placeText(long1200, 10, 10, 100, 20, TextAlignments::Stretch);
    std::string shown;
    dialogs.answer([&](DialogTester& t) {
        shown = t.text(TInputDialog::EditId);
        t.press(IDOK);
    });
    textIcon(actor)->onCommand(&core(), TextCommands::Content);
    EXPECT_EQ(shown.size(), 999u) << "cut at a character boundary";
    // The dialog held only 999 bytes, so storing its text on every OK would have lost the rest.
    EXPECT_EQ(actor->getText(), long1200) << "OK with the text as shown keeps it whole";
    dialogs.answer([](DialogTester& t) {
        t.setText(TInputDialog::EditId, "short");
        t.press(IDOK);
    });
    textIcon(actor)->onCommand(&core(), TextCommands::Content);
    EXPECT_EQ(actor->getText(), "short");
}

TEST_F(TextIcon, FontChoicesKeepTheStretchAndCancelKeepsTheFont)
{
    TextActor* actor = placeText("abc", 10, 10, 100, 40, TextAlignments::Stretch);
    paint();
    // The previous handler is kept and put back at the end, so that later tests do not get this
    // one.
    FontHandler old = setFontHandler([](TWindow*, LOGFONT& font) {
        EXPECT_GT(font.lfHeight, 0) << "offered with a positive height";
        std::strcpy(font.lfFaceName, "Times New Roman");
        font.lfWeight = FW_BOLD;
        return IDOK;
    });
    EXPECT_EQ(textIcon(actor)->onCommand(&core(), TextCommands::Font), IDOK);
    EXPECT_STREQ(actor->getFont().lfFaceName, "Times New Roman");
    EXPECT_EQ(actor->getCurrentFont().lfWeight, FW_BOLD) << "brought to the current state";
    // With an empty handler the font choice counts as cancelled, and the command passes that
    // result on.
    setFontHandler({});
    EXPECT_EQ(textIcon(actor)->onCommand(&core(), TextCommands::Font), IDCANCEL);
    EXPECT_STREQ(actor->getFont().lfFaceName, "Times New Roman");
    setFontHandler(std::move(old));
}

TEST_F(TextIcon, ARightAlignedTextIsFlushWithItsBoxAndACentredOneHasEqualMargins)
{
    TextActor* right = placeText("IIII", 100, 50, 300, 40, TextAlignments::Right);
    TextActor* centred = placeText("IIII", 100, 150, 300, 40, TextAlignments::Centre);
    right->resetScripts();
    centred->resetScripts();
    paint();
    const auto [rightLeft, rightRight] = inkColumns(50, 90);
    // The box runs from 100 over 300 pixels, so its last column is 399.
    EXPECT_NEAR(rightRight, 399, 3) << "flush with the right edge";
    EXPECT_GT(rightLeft, 300);
    const auto [centreLeft, centreRight] = inkColumns(150, 190);
    // The left margin is counted from column 100 and the right one back from column 399; centring
    // makes them equal but for rounding.
    EXPECT_NEAR(centreLeft - 100, 400 - 1 - centreRight, 3);
    EXPECT_EQ(width(right), 300) << "the box keeps its width";

    right->setCurrentProperty(ActorProperties::Brightness, 0);
    centred->setCurrentProperty(ActorProperties::Visibility, 0);
    paint();
    // The rows 50 to 190 take in both texts, so one look covers the one at brightness 0 and the
    // hidden one.
    EXPECT_EQ(inkColumns(50, 190).second, -1) << "nothing at brightness 0 or hidden";
}

TEST_F(TextIcon, AStretchedTextFillsItsBoxAndItsShadowFollows)
{
    TextActor* actor = placeText("IIII", 100, 50, 400, 40, TextAlignments::Stretch);
    actor->setShadow(10);
    actor->resetScripts();
    paint();
    // The high threshold of 250 also catches shades much paler than the text, such as a shadow,
    // and the rows go ten below the box, which ends at 90.
    const auto [left, right] = inkColumns(50, 100, 250);
    EXPECT_GE(left, 100);
    EXPECT_GT(right - left, 360) << "stretched to about the box's width of 400";
    EXPECT_LT(right - left, 410);
    actor->setShadow(0);
    actor->resetScripts();
    paint();
    const auto [plainLeft, plainRight] = inkColumns(50, 100, 250);
    // The same text is measured with and without its shadow. The right end differs by 10 % of the
    // height 40, which is 4, and the left end stays because the shadow falls to the right.
    EXPECT_NEAR(right - plainRight, 4, 1) << "the shadow 10 % of 40 right";
    EXPECT_EQ(plainLeft, left);
}

TEST_F(TextIcon, ANewTextIsFittedToItsTextThroughItsIcon)
{
    TextActor* actor = placeText("text", 10, 10, 100, 42, TextAlignments::Stretch);
    FindTextActorIcon fitter;
    // The visitor goes through the actor's observers, finds the text icon among them and fits the
    // box through it. The caller needs no icon of its own.
    actor->visitObservers(&fitter);
    EXPECT_TRUE(fitter.isDone());
    EXPECT_EQ(width(actor), naturalWidth(actor, 42));
    // This rules out that the box already had its natural width, in which case the check above
    // would prove nothing.
    EXPECT_NE(width(actor), 100);
}

TEST_F(TextIcon, ThePreviewDrawsTheDesignTextInTheDesignColour)
{
    TextActor* actor = placeText("Wm", 0, 0, 100, 40, TextAlignments::Stretch);
    actor->setColour(RGB(255, 0, 0));
    BackingDC dc(120, 40);
    // The bitmap is made white first, so that red can only come from the preview.
    dc.FillRect(RECT{0, 0, 120, 40}, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    textIcon(actor)->drawPreview(dc, RECT{0, 0, 120, 40});
    int reds = 0;
    // Only pixels of exactly the text's colour are counted. Blended edge pixels are left out,
    // hence the low bound of 20.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            reds += dc.GetPixel(x, y) == RGB(255, 0, 0);
    EXPECT_GT(reds, 20);
}

} // namespace
