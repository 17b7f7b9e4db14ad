// The shape icons: the outlined and visible levels' menus, number boxes and style
// commands, the rectangle's and ellipse's own items, their anti-aliased pass and their
// previews.

#include "StageMenuSupport.h"
#include "StageTestSupport.h"

#include "dialogs/UserInputDlg.h"
#include "model/actors/EllipseActor.h"
#include "model/styles/FillStyle.h"
#include "model/styles/GradientFill.h"
#include "model/styles/LineStyle.h"
#include "platform/gdi/GdiPlusDirectFill.h"
#include "platform/owl/InputDialog.h"
#include "stage/core/StageBoxes.h"
#include "stage/icons/EllipseActorIcon.h"
#include "stage/icons/RectangleActorIcon.h"
#include "stage/icons/ShapePass.h"
#include "support/slate/SlateTestSupport.h"

namespace {

// Sends commands and double clicks straight to the actors' icons, then checks the returned code,
// the actor's state and any dialog or box that came up. Painting tests set up an actor, paint the
// stage into the fixture's device and read single pixels, or compare whole pictures. Style dialogs
// are replaced by handlers that note their name, while input boxes are worked by scripts queued
// before the command that opens them. Where design values are changed before a paint, resetScripts
// is called in between.
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF grey = RGB(128, 128, 128);

class ShapeIcons : public StageFixture {
protected:
    ShapeIcons()
    {
        RECT page{0, 0, 640, 480};
        core().setPageRect(page, true);
        scene()->setBackgroundColour(white);
        // The actors alone, without their handles.
        manager.setWaypointOutlineMode(1);
        // The comma expression notes the name and then yields IDCANCEL, so these three dialogs
        // leave the style as the command made it.
        setLinearGradientHandler([this](TWindow*, LinearGradientFill&) { return opened.push_back("linear"), IDCANCEL; });
        setRadialGradientHandler([this](TWindow*, RadialGradientFill&) { return opened.push_back("radial"), IDCANCEL; });
        setOutlineHandler([this](TWindow*, LineStyle&) { return opened.push_back("outline"), IDCANCEL; });
        // Unlike the others this one changes the actor and returns IDOK, which lets a test
        // recognise its work by the corner width of 20.
        setRoundCornerHandler([this](TWindow*, RectangleActor& actor) {
            opened.push_back("corners");
            actor.setCornerRounding(20, -1);
            return IDOK;
        });
    }
    // Empty handlers replace the ones that captured this object, before the list they write to is
    // destroyed.
    ~ShapeIcons() override
    {
        setLinearGradientHandler({});
        setRadialGradientHandler({});
        setOutlineHandler({});
        setRoundCornerHandler({});
    }
    EllipseActor* placeEllipse(int x, int y, int width, int height)
    {
        auto* actor = new EllipseActor(red, x, y, width, height);
        mainLayer()->appendChild(actor);
        return actor;
    }
    // Without the selection's handles.
    void paint()
    {
        // Selected actors would be painted with handles, whose pixels could be mistaken for the
        // shape's.
        core().selection().clear(nullptr);
        core().paintContents(services.dc(), true, RECT{0, 0, services.width, services.height});
    }
    COLORREF at(int x, int y) { return services.devicePixel(x, y); }
    // The number box answered with the texts in turn (refused ones keep it open).
    void answerNumber(std::vector<std::string> texts, std::string* shown = nullptr, std::string* title = nullptr)
    {
        // The script runs later, when the box opens, so the texts are captured by value. The two
        // pointers are copied as well, and what they point to must live until the command has
        // returned.
        dialogs.answer([=](DialogTester& t) {
            // Read before anything is typed, so this is the value the box itself offered.
            if (shown)
                *shown = t.text(TInputDialog::EditId);
            if (title)
                *title = utf8FromGb2312(t.dialog().Title);
            // A refused text leaves the box open and the next one is tried: of "101", "abc" and
            // "37" the first two are refused and the third closes it.
            for (const std::string& text : texts) {
                t.setText(TInputDialog::EditId, text);
                t.press(IDOK);
                if (!t.isOpen())
                    return;
            }
            // Reached when no text was accepted, or none was given; it keeps the command from
            // waiting for input for ever.
            t.press(IDCANCEL);
        });
    }

    std::vector<std::string> opened;
};

TEST_F(ShapeIcons, MenusOfferTheShapesItemsWithTheStylesMarked)
{
    RectangleActor* rectangle = place(10, 10, 40, 30);
    EllipseActor* ellipse = placeEllipse(100, 10, 40, 30);
    // With a line and a radial fill the ellipse's marks differ from the rectangle's, which has no
    // line and a solid fill, so both states of the line's properties item are seen.
    ellipse->setLine(new SolidLine(20, 0));
    ellipse->setFill(new RadialGradientFill(red));
    auto head = [](std::vector<std::string> items) {
        // Keeps the first ten entries, the part compared here. A shorter menu would be padded with
        // empty strings and so fail the comparison.
        items.resize(10);
        return items;
    };
    EXPECT_EQ(head(menuOf(iconOf(rectangle))),
              (std::vector<std::string>{"圆角...", "-", "直线样式 {属性... (grey);-;立体;无 [x];}",
                                        "填充样式 {属性...;-;立体 [x];线性变化;放射变化;无;}", "-", "初始阴影...",
                                        "初始亮度/透明度...", "初始抖动...", "初始方位...", "-"}));
    EXPECT_EQ(head(menuOf(iconOf(ellipse))),
              (std::vector<std::string>{"开始/掠过角度...", "-", "直线样式 {属性...;-;立体 [x];无;}",
                                        "填充样式 {属性...;-;立体;线性变化;放射变化 [x];无;}", "-", "初始阴影...",
                                        "初始亮度/透明度...", "初始抖动...", "初始方位...", "-"}));
    // After the switches, the marks follow and the greying with them.
    iconOf(ellipse)->onCommand(&core(), ActorCommands::FillNone);
    EXPECT_EQ(menuOf(iconOf(ellipse))[3], "填充样式 {属性... (grey);-;立体;线性变化;放射变化;无 [x];}");
    EXPECT_EQ(menuOf(iconOf(rectangle)).back(), "删除演员...");
}

TEST_F(ShapeIcons, NumberBoxesShowWholeValuesAndRefuseWhatIsOutOfRange)
{
    RectangleActor* actor = place(10, 10, 40, 30);
    ActorIcon* icon = iconOf(actor);
    // Brightness is kept in hundredths of a percent. 3750 is 37.5 %, and the box shows 37,
    // dropping the fraction; accepting 37 then stores 3700.
    actor->setBrightness(3750);
    std::string shown, title;
    answerNumber({"101", "abc", "37"}, &shown, &title);
    // The code is IconUnchanged although the value was stored, so a caller can't tell from it
    // whether the actor was edited.
    EXPECT_EQ(icon->onCommand(&core(), ActorCommands::Brightness), IconUnchanged);
    EXPECT_EQ(title, "初始亮度/透明度");
    EXPECT_EQ(shown, "37");
    EXPECT_EQ(actor->getBrightness(), 3700) << "101 and abc were refused, 37 stored as hundredths";
    EXPECT_EQ(actor->getCurrentBrightness(), 3700) << "shown at the current time";

    // The angle is stored as typed, without the factor of 100 that brightness has, and 361 lies
    // beyond the range.
    answerNumber({"361", "90"}, &shown, &title);
    EXPECT_EQ(icon->onCommand(&core(), ActorCommands::Orientation), IconUnchanged);
    EXPECT_EQ(title, "初始方位");
    EXPECT_EQ(actor->getRotation(), 90);

    answerNumber({"101", "25"}, &shown, &title);
    icon->onCommand(&core(), ActorCommands::Shadow);
    EXPECT_EQ(title, "初始阴影深度");
    EXPECT_EQ(actor->getShadow(), 25);
    EXPECT_EQ(actor->getCurrentShadow(), 25);

    // An empty list goes straight to Cancel.
    answerNumber({}, &shown);
    icon->onCommand(&core(), ActorCommands::Jitter);
    EXPECT_EQ(actor->getJitter(), 0) << "Cancel keeps it";
}

// Each row gives the styles before a command, its return code, the styles after it and what was
// shown. Removing the fill or the line is refused when the other is already missing, as nothing of
// the actor would be left to see. Choosing the kind already in use returns 2 and opens nothing.
TEST_F(ShapeIcons, FillAndLineCommandsSwitchStylesRefuseAnInvisibleShapeAndOpenTheirDialogs)
{
    struct Case {
        const char* what;
        int fill; // initial kinds
        int line;
        int command;
        // The codes have two sources: most are the icon's own, but the solid line row passes on
        // the outline handler's IDCANCEL, although the new line stays in place.
        int result;
        int fillAfter;
        int lineAfter;
        const char* message; // caption of the box shown, or none
        const char* dialog;  // the dialog opened, or none
    } cases[] = {
        {"solid again", FillKinds::Solid, LineKinds::None, ActorCommands::FillSolid, 2, FillKinds::Solid, LineKinds::None, nullptr, nullptr},
        {"gradient to solid", FillKinds::LinearGradient, LineKinds::None, ActorCommands::FillSolid, 1, FillKinds::Solid, LineKinds::None,
         nullptr, "colour"},
        {"to linear", FillKinds::Solid, LineKinds::None, ActorCommands::FillLinear, 1, FillKinds::LinearGradient, LineKinds::None, nullptr,
         "linear"},
        {"to radial", FillKinds::Solid, LineKinds::None, ActorCommands::FillRadial, 1, FillKinds::RadialGradient, LineKinds::None,
         nullptr, "radial"},
        {"fill none without line", FillKinds::Solid, LineKinds::None, ActorCommands::FillNone, 2, FillKinds::Solid, LineKinds::None,
         "不允许不显示的演员", nullptr},
        {"fill none with line", FillKinds::Solid, LineKinds::Solid, ActorCommands::FillNone, 1, FillKinds::None, LineKinds::Solid,
         nullptr, nullptr},
        {"line none without fill", FillKinds::None, LineKinds::Solid, ActorCommands::LineNone, 2, FillKinds::None, LineKinds::Solid,
         "不允许不显示的演员", nullptr},
        {"line none with fill", FillKinds::Solid, LineKinds::Solid, ActorCommands::LineNone, 1, FillKinds::Solid, LineKinds::None,
         nullptr, nullptr},
        {"solid line", FillKinds::Solid, LineKinds::None, ActorCommands::LineSolid, IDCANCEL, FillKinds::Solid, LineKinds::Solid, nullptr,
         "outline"},
        {"line properties of none", FillKinds::Solid, LineKinds::None, ActorCommands::LineProperties, 2, FillKinds::Solid,
         LineKinds::None, "无", nullptr},
        {"fill properties of none", FillKinds::None, LineKinds::Solid, ActorCommands::FillProperties, 2, FillKinds::None,
         LineKinds::Solid, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // A fresh actor for each row, so that no style carries over. Its solid fill comes from
        // place, which is why the code below sets only the other two kinds.
        RectangleActor* actor = place(10, 10, 40, 30);
        actor->setLine(c.line == LineKinds::Solid ? new SolidLine(20, RGB(0, 0, 255)) : nullptr);
        if (c.fill == FillKinds::LinearGradient)
            actor->setFill(new LinearGradientFill(red));
        else if (c.fill == FillKinds::None)
            actor->setFill(nullptr);
        opened.clear();
        // Colour choices and boxes add up over the whole loop, so their counts are taken before
        // the command and only the growth is judged.
        const int colours = manager.colourChoices;
        const std::size_t boxCount = boxes.calls().size();
        EXPECT_EQ(iconOf(actor)->onCommand(&core(), c.command), c.result) << c.what;
        EXPECT_EQ(actor->effectiveStyle().getKind(), c.fillAfter) << c.what;
        EXPECT_EQ(actor->getLine().getKind(), c.lineAfter) << c.what;
        EXPECT_EQ(boxes.calls().size(), boxCount + (c.message ? 1 : 0)) << c.what;
        // Guards the access to the last box: a missing one has already failed the count, and an
        // older caption must not be compared instead.
        if (c.message && boxes.calls().size() > boxCount) {
            EXPECT_EQ(boxes.calls().back().utf8Caption(), c.message) << c.what;
        }
        // The colour dialog is known only by its counter, the others by the name they noted; an
        // empty text means that none opened.
        std::string dialog = manager.colourChoices > colours ? "colour" : opened.empty() ? "" : opened.front();
        EXPECT_EQ(dialog, c.dialog ? c.dialog : "") << c.what;
        if (c.command == ActorCommands::LineSolid) {
            // The command makes a line of its own, 80 wide and black, unlike the blue one of width
            // 20 that other rows start with.
            EXPECT_EQ(actor->getLine().getWidth(), 80);
            EXPECT_EQ(static_cast<SolidLine&>(actor->getLine()).getColour(), RGB(0, 0, 0));
        }
        // The result of 1 picks out the change from a gradient; the row that was solid already
        // returns 2 and is left out.
        if (c.command == ActorCommands::FillSolid && c.result == 1) {
            EXPECT_EQ(actor->getColour(), red) << "a solid fill of the design colour, kept after Cancel";
        }
    }
}

TEST_F(ShapeIcons, AnglesOutsideTheTurnAreAskedAgainWithTheValuesTyped)
{
    EllipseActor* ellipse = placeEllipse(100, 10, 40, 30);
    std::vector<std::pair<std::string, std::string>> shown;
    // The inner script outlives this call, so it copies the two text pointers and refers only to
    // the list outside.
    auto answer = [&](const char* start, const char* sweep) {
        dialogs.answer([&shown, start, sweep](DialogTester& t) {
            shown.emplace_back(t.text(UserInputDlg::FirstId), t.text(UserInputDlg::SecondId));
            t.setText(UserInputDlg::FirstId, start);
            t.setText(UserInputDlg::SecondId, sweep);
            t.press(IDOK);
        });
    };
    // Two scripts for one command: a sweep of 400 is out of range, brings up the box and opens the
    // dialog again, where 90 and 90 are accepted.
    answer("0", "400");
    answer("90", "90");
    EXPECT_EQ(iconOf(ellipse)->onCommand(&core(), ActorCommands::Angles), IconChanged);
    ASSERT_EQ(shown.size(), 2u);
    // A new ellipse starts at 0 and sweeps the full 360 degrees.
    EXPECT_EQ(shown[0], (std::pair<std::string, std::string>{"0", "360"}));
    EXPECT_EQ(shown[1], (std::pair<std::string, std::string>{"0", "400"})) << "asked again with the values typed";
    ASSERT_FALSE(boxes.calls().empty());
    EXPECT_EQ(boxes.calls().back().utf8Caption(), "角度超出范围");
    EXPECT_EQ(boxes.calls().back().type, UINT(0x40));
    // The start angle typed first is kept as the actor's rotation, the second as its sweep.
    EXPECT_EQ(ellipse->getRotation(), 90);
    EXPECT_EQ(ellipse->getSweepAngle(), 90);

    // A double click opens the same dialog as the command; cancelled, it returns IconUnchanged and
    // keeps the sweep of 90.
    dialogs.answer([](DialogTester& t) { t.press(IDCANCEL); });
    EXPECT_EQ(iconOf(ellipse)->onDoubleClick(&core()), IconUnchanged);
    EXPECT_EQ(ellipse->getSweepAngle(), 90);
}

TEST_F(ShapeIcons, ARectanglesDoubleClickOpensItsCornersAndTheActorAnnounces)
{
    RectangleActor* actor = place(10, 10, 40, 30);
    // Lowered after the actor was placed, so that the flag found below can come only from the
    // double click.
    setModified(false);
    EXPECT_EQ(iconOf(actor)->onDoubleClick(&core()), 0);
    EXPECT_EQ(opened, (std::vector<std::string>{"corners"}));
    EXPECT_EQ(actor->cornerWidth(), 20);
    EXPECT_TRUE(isModified());
}

// 10 % of 25 is exactly 2.5, on the edge between two whole pixels. Single precision lands just
// below and gives 2; a more precise calculation could move the shadow by a pixel. The other cases,
// 20 % of 50 and 0 %, are far from such an edge.
TEST_F(ShapeIcons, ShadowOffsetsAreFormedInSinglePrecision)
{
    EXPECT_EQ(shadowOffset(10, 25.0f), 2) << "just under 2.5";
    EXPECT_EQ(shadowOffset(20, 50.0f), 10);
    EXPECT_EQ(shadowOffset(0, 50.0f), 0);
}

TEST_F(ShapeIcons, TheRectangleIsFilledAtItsCurrentPlaceOverItsShadow)
{
    RectangleActor* actor = place(100, 100, 60, 50);
    // 20 % of the shorter side, 50, is 10. The shadow thus spans 110 to 170 across and 110 to 160
    // down: (165, 155) lies in it but outside the rectangle, while (105, 155) is left of both.
    actor->setShadow(20);
    actor->resetScripts();
    paint();
    EXPECT_EQ(at(130, 125), red) << "filled inside";
    EXPECT_EQ(at(165, 155), grey) << "the shadow 10 pixels right and down";
    EXPECT_EQ(at(105, 155), white) << "left of the shadow";
    // Moves the current place only, with no reset afterwards. The probe keeps its offset of 30 and
    // 25 from the corner, and the old place must have turned white again.
    actor->setCurrentPosition(300, 200);
    paint();
    EXPECT_EQ(at(330, 225), red) << "at the current place";
    EXPECT_EQ(at(130, 125), white);
}

TEST_F(ShapeIcons, AQuarterPieFillsTheUpperRightQuadrant)
{
    EllipseActor* ellipse = placeEllipse(100, 100, 100, 100);
    // The sweep runs anticlockwise from the right. The probes lie 20 pixels from the centre (150,
    // 150) each way, well inside the full circle, so a white one is due to the sweep alone.
    ellipse->setSweepAngle(90);
    ellipse->resetScripts();
    paint();
    EXPECT_EQ(at(170, 130), red) << "upper right";
    EXPECT_EQ(at(130, 130), white) << "upper left";
    EXPECT_EQ(at(170, 170), white) << "lower right";
    EXPECT_EQ(at(130, 170), white) << "lower left";
}

TEST_F(ShapeIcons, GradientsEditedBetweenPaintsShowAsThePainterDrawsThem)
{
    RectangleActor* rectangle = place(100, 100, 120, 70);
    auto* linear = new LinearGradientFill(red);
    rectangle->setFill(linear);
    rectangle->setShadow(10);
    EllipseActor* ellipse = placeEllipse(300, 100, 120, 90);
    auto* radial = new RadialGradientFill(RGB(0, 0, 255));
    ellipse->setFill(radial);
    ellipse->setRotation(30);
    ellipse->setSweepAngle(250);
    rectangle->resetScripts();
    ellipse->resetScripts();
    // The edits are applied one after another and are not undone, so each picture also contains
    // the earlier changes. They cover a stop's colour, an angle, a centre, a stop's opacity and a
    // move by a single pixel.
    const std::function<void()> edits[] = {
        [&] { linear->stopAt(1)->setColour(RGB(0, 200, 0)); },
        [&] { linear->setAngle(60); },
        [&] { radial->setCentreX(20); },
        [&] { radial->stopAt(0)->setOpacity(0.5f); },
        [&] { rectangle->setCurrentPosition(101, 100); },
    };
    for (const auto& edit : edits) {
        // Painting before the edit gives anything kept between paints the chance to be filled with
        // the old look; the paint after it must not show that look.
        paint();
        edit();
        paint();
        const std::vector<COLORREF> shown = services.screenPixels();
        // The same scene is painted again with direct fills off, and every pixel must agree. The
        // switch is global, so its former value is put back before the comparison.
        const bool before = Gdiplus::setDirectFills(false);
        paint();
        Gdiplus::setDirectFills(before);
        // The distance between the addresses is the edit's index, which names the failing one.
        EXPECT_EQ(shown, services.screenPixels()) << &edit - edits;
    }
}

TEST_F(ShapeIcons, NothingIsDrawnAtBrightnessZeroOrWhenHiddenAtTheCurrentTime)
{
    RectangleActor* rectangle = place(100, 100, 60, 50);
    EllipseActor* ellipse = placeEllipse(300, 100, 60, 50);
    for (int property : {ActorProperties::Brightness, ActorProperties::Visibility}) {
        // Brings back the design values first; otherwise the zero brightness of the first round
        // would still hide both shapes in the second, and visibility would go untested.
        rectangle->resetScripts();
        ellipse->resetScripts();
        rectangle->setCurrentProperty(property, 0);
        ellipse->setCurrentProperty(property, 0);
        paint();
        EXPECT_EQ(at(130, 125), white) << property;
        EXPECT_EQ(at(330, 125), white) << property;
    }
}

TEST_F(ShapeIcons, PreviewsDrawTheDesignLookIntoTheRectangle)
{
    RectangleActor* rectangle = place(0, 0, 100, 40);
    // The preview is 100 by 40, so corners this large shape its whole left and right ends, leaving
    // (2, 2) outside while the centre (50, 20) is filled.
    rectangle->setCornerRounding(50, -1);
    EllipseActor* ellipse = placeEllipse(0, 0, 100, 40);
    ellipse->setSweepAngle(90);
    BackingDC dc(120, 50);
    dc.FillRect(RECT{0, 0, 120, 50}, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    iconOf(rectangle)->drawPreview(dc, RECT{0, 0, 100, 40});
    EXPECT_EQ(dc.GetPixel(50, 20), red);
    EXPECT_EQ(dc.GetPixel(2, 2), white) << "corners of 100 x 100 round the ends";
    // Wipes out the rectangle's preview, whose red would otherwise satisfy the ellipse's check.
    dc.FillRect(RECT{0, 0, 120, 50}, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    iconOf(ellipse)->drawPreview(dc, RECT{0, 0, 100, 40});
    // This point is in the lower left quarter, which a sweep of 90 leaves empty. From the centre
    // (50, 20) it is half of each radius away, and 0.25 + 0.25 is below 1, so the full ellipse
    // covers it.
    EXPECT_EQ(dc.GetPixel(25, 30), red) << "the whole ellipse, whatever the sweep";
    EXPECT_EQ(dc.GetPixel(1, 1), white);
}

} // namespace
