// The property dialogs' shared pieces: help button, colour swatch and colour button.

#include "DialogsTestSupport.h"

#include "dialogs/PropertyDialog.h"
#include "model/manager/ProductionManager.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/Resources.h"
#include "platform/window/WindowApi.h"


namespace {

// Registers a small dialog template in code and opens a test dialog derived from PropertyDialog on
// it, to try the shared help button, swatch and colour button by themselves. SetUp provides the
// template and a help handler that records its calls. A script then presses the buttons, and the
// swatch is judged by the pixel it paints as well as by its stored colour.
enum : int { TemplateId = 31901, SwatchId = 301, ColourButtonId = 302 };

void registerTemplate()
{
    DialogTemplate t;
    t.style |= DS_CENTER;
    t.caption = "swatch";
    t.cx = 160;
    t.cy = 60;
    using C = DialogItemClass;
    // The ids must match those SwatchDialog uses. SS_OWNERDRAW leaves the painting of the static
    // to its parent, which is how the swatch gets its colour.
    t.items = {
        {C::Static, SwatchId, "", SS_OWNERDRAW, 8, 8, 40, 16},
        {C::Button, ColourButtonId, "colour", BS_PUSHBUTTON, 56, 8, 44, 14},
        {C::Button, IDOK, "OK", BS_DEFPUSHBUTTON, 108, 8, 44, 14},
        {C::Button, IDHELP, "help", BS_PUSHBUTTON, 108, 28, 44, 14},
    };
    registerDialogResource(TemplateId, t);
}

class SwatchDialog : public PropertyDialog {
public:
    SwatchDialog(int topic, COLORREF colour)
        : PropertyDialog(nullptr, TemplateId, topic)
    {
        addSwatch(SwatchId, colour);
    }
    void CmColour() { chooseSwatchColour(SwatchId); }

    DECLARE_RESPONSE_TABLE(SwatchDialog);
};

// Routes the colour button to CmColour; commands not listed here, such as help, are left to
// PropertyDialog.
DEFINE_RESPONSE_TABLE1(SwatchDialog, PropertyDialog)
EV_COMMAND(ColourButtonId, CmColour),
END_RESPONSE_TABLE;

class PropertyDialogTest : public DialogsTest {
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        registerTemplate();
        previousHelp = setDialogHelpHandler([this](UINT command, DWORD data) { help.push_back({command, data}); });
    }
    void TearDown() override
    {
        // The recording handler holds this fixture's address, so it has to be replaced before the
        // fixture goes.
        setDialogHelpHandler(previousHelp);
        DialogsTest::TearDown();
    }
    // The swatch's centre pixel after it painted.
    static COLORREF swatchPixel(DialogTester& t)
    {
        HWND swatch = t.dialog().ChildWithId(SwatchId)->GetHandle();
        // Marks the swatch as needing paint and has it painted at once, so that GetPixel does not
        // read an outdated image.
        InvalidateRect(swatch, nullptr, TRUE);
        UpdateWindow(swatch);
        RECT client;
        GetClientRect(swatch, &client);
        HDC dc = GetDC(swatch);
        const COLORREF colour = GetPixel(dc, client.right / 2, client.bottom / 2);
        ReleaseDC(swatch, dc);
        return colour;
    }

    std::vector<std::pair<UINT, DWORD>> help;
    DialogHelpHandler previousHelp;
};

TEST_F(PropertyDialogTest, TheHelpButtonOpensTheDialogsTopicAndNothingWithoutOne)
{
    for (int topic : {int(HelpTopics::SceneDetails), 0}) {
        help.clear();
        SwatchDialog dialog(topic, 0);
        bool stayedOpen = false;
        driver.answer([&](DialogTester& t) {
            t.press(IDHELP);
            stayedOpen = t.isOpen();
        });
        dialog.Execute();
        EXPECT_TRUE(stayedOpen) << topic;
        // Topic 0 stands for no topic: the press leaves the dialog open and no call is recorded.
        const std::vector<std::pair<UINT, DWORD>> expected =
            topic ? std::vector<std::pair<UINT, DWORD>>{{HELP_CONTEXT, 107}} : std::vector<std::pair<UINT, DWORD>>{};
        EXPECT_EQ(help, expected) << topic;
    }
}

TEST_F(PropertyDialogTest, TheSwatchPaintsItsColourAndTheButtonChangesItOnlyWhenOneIsPicked)
{
    ChoosingManager manager;
    SwatchDialog dialog(0, RGB(200, 0, 0));
    std::vector<COLORREF> painted;
    driver.answer([&](DialogTester& t) {
        painted.push_back(swatchPixel(t));
        t.press(ColourButtonId); // cancelled
        painted.push_back(swatchPixel(t));
        manager.choice = RGB(0, 0, 150);
        t.press(ColourButtonId);
        painted.push_back(swatchPixel(t));
        t.press(IDOK);
    });
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_EQ(painted, (std::vector<COLORREF>{RGB(200, 0, 0), RGB(200, 0, 0), RGB(0, 0, 150)}));
    // The second press still offers red, since the cancelled first one changed nothing.
    EXPECT_EQ(manager.offered, (std::vector<std::uint32_t>{RGB(200, 0, 0), RGB(200, 0, 0)}));
    // Asked after the dialog has closed, so the colour has to outlive the dialog's window.
    EXPECT_EQ(dialog.swatchColour(SwatchId), RGB(0, 0, 150));
}

} // namespace
