/*
 * Turns the style menu into changes of the actor. The menu ticks the line and fill kinds the actor
 * has now, and a command reads the same kinds again to skip a choice already made or to refuse one
 * that would leave nothing visible. A new style is stored in the actor before its editor opens,
 * because the editors find the style to edit, and the dialog that fits it, through the actor.
 * Texts take a shorter way through both: they have a colour and a shadow but no style choice.
 * Results are passed up for the concrete icon to act on.
 */
#include "stage/icons/OutlinedActorIcon.h"

#include "framework/ObjectFactory.h"
#include "model/actors/ColouredShape.h"
#include "model/manager/ProductionManager.h"
#include "model/styles/FillStyle.h"
#include "model/styles/GradientFill.h"
#include "model/styles/LineStyle.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "slate/core/KrSlateCore.h"
#include "slate/core/WindowServices.h"
#include "slate/menus/PopupMenuItems.h"
#include "stage/core/StageBoxes.h"

TAVU_REGISTER_CLASS(OutlinedActorIcon)

namespace {

constexpr std::int16_t newLineWidth = 80; // 4 pixels
constexpr const char8_t* refusalCaption = u8"不允许不显示的演员";
constexpr const char8_t* fillNoneRefused =
    u8"不能实现填充样式“无”，因为该演员从未是可显示的。\n\n它已有“无”的直线样式。\n\n修改直线的样式并重试。";
constexpr const char8_t* lineNoneRefused =
    u8"不能实现直线样式“无”，因为该演员从未是可显示的。\n\n它已有“无”的填充样式。\n\n修改填充的样式并重试。";

UINT checkedIf(bool on) { return on ? MenuItemChecked : MenuItemPlain; }

// Answers unchanged even when no core is there to show the message, so a refused command is never
// taken for an edit.
int refuse(KrSlateCore* core, const char8_t* text)
{
    if (core)
        core->messageBox(gbText(text).c_str(), gbText(refusalCaption).c_str(), MB_OK);
    return IconUnchanged;
}

} // namespace

// The two formats hold red and blue at opposite ends: RGB(255, 128, 0), stored as 0x000080FF,
// becomes 0xFFFF8000 with alpha 255. Only the low byte of alpha is kept, so callers must stay
// within 0 to 255; 256 would turn fully transparent.
Gdiplus::ARGB argbOf(COLORREF colour, int alpha)
{
    return Gdiplus::Color::MakeARGB(BYTE(alpha), GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

OutlinedActorIcon::OutlinedActorIcon(StageSlateCore* slate, Actor* actor)
    : VisibleActorIcon(slate, actor)
{
}

OutlinedActorIcon::OutlinedActorIcon(ObjInputStream& in)
    : VisibleActorIcon(in)
{
}

OutlinedActorIcon::~OutlinedActorIcon() = default;

ColouredShape* OutlinedActorIcon::shape() const { return dynamic_cast<ColouredShape*>(getActor()); }

int OutlinedActorIcon::buildContextMenu(HMENU menu)
{
    using namespace ActorCommands;
    auto* coloured = shape();
    // A text's colour item reuses the fill properties command; editFill sends a text on to the
    // colour chooser.
    if (!coloured || coloured->isText()) {
        appendMenuItem(menu, FillProperties, u8"初始颜色...");
    } else {
        const int line = coloured->getLine().getKind();
        const int fill = coloured->effectiveStyle().getKind();
        HMENU lines = appendPopupMenu(menu, u8"直线样式");
        // Greyed when there is no line to edit. The command can still be sent, and editLine then
        // answers with a message.
        appendMenuItem(lines, LineProperties, u8"属性...", coloured->hasLine() ? MenuItemPlain : MenuItemGreyed);
        appendMenuSeparator(lines);
        appendMenuItem(lines, LineSolid, u8"立体", checkedIf(line == LineKinds::Solid));
        appendMenuItem(lines, LineNone, u8"无", checkedIf(line == LineKinds::None));
        HMENU fills = appendPopupMenu(menu, u8"填充样式");
        appendMenuItem(fills, FillProperties, u8"属性...", coloured->hasFill() ? MenuItemPlain : MenuItemGreyed);
        appendMenuSeparator(fills);
        appendMenuItem(fills, FillSolid, u8"立体", checkedIf(fill == FillKinds::Solid));
        appendMenuItem(fills, FillLinear, u8"线性变化", checkedIf(fill == FillKinds::LinearGradient));
        appendMenuItem(fills, FillRadial, u8"放射变化", checkedIf(fill == FillKinds::RadialGradient));
        appendMenuItem(fills, FillNone, u8"无", checkedIf(fill == FillKinds::None));
        appendMenuSeparator(menu);
    }
    appendMenuItem(menu, Shadow, u8"初始阴影...");
    VisibleActorIcon::buildContextMenu(menu);
    return 1;
}

int OutlinedActorIcon::onCommand(KrSlateCore* core, int command)
{
    using namespace ActorCommands;
    ColouredShape* coloured = shape();
    const bool styled = coloured && !coloured->isText();
    const int line = styled ? coloured->getLine().getKind() : LineKinds::None;
    const int fill = styled ? coloured->effectiveStyle().getKind() : FillKinds::None;
    // These three come before the test for a styled shape because the shadow and the colour also
    // apply to texts; each editor checks the actor for itself.
    switch (command) {
    case Shadow: return editShadow(core);
    case FillProperties: return editFill(core);
    case LineProperties: return editLine(core);
    default: break;
    }
    if (!styled)
        return VisibleActorIcon::onCommand(core, command);
    switch (command) {
    case FillNone:
        if (fill == FillKinds::None)
            return IconUnchanged;
        // With no line, removing the fill would make the shape invisible, so it is refused; with a
        // solid line it goes through. The line's None case below mirrors this, and together they
        // keep at least one of the two.
        if (line == LineKinds::None)
            return refuse(core, fillNoneRefused);
        coloured->setFill(nullptr);
        return IconChanged;
    case FillSolid:
    case FillLinear:
    case FillRadial: {
        const int wanted = command == FillSolid ? FillKinds::Solid : command == FillLinear ? FillKinds::LinearGradient : FillKinds::RadialGradient;
        if (fill == wanted)
            return IconUnchanged;
        // Read before the fill is replaced, so that changing from solid to a gradient or back
        // starts from the colour the shape already had.
        const COLORREF colour = coloured->getColour();
        if (command == FillSolid)
            coloured->setFill(new SolidFill(colour));
        else if (command == FillLinear)
            coloured->setFill(new LinearGradientFill(colour));
        else
            coloured->setFill(new RadialGradientFill(colour));
        // The new fill stays whatever its dialog answers.
        editFill(core);
        return IconChanged;
    }
    case LineNone:
        if (line == LineKinds::None)
            return IconUnchanged;
        if (fill == FillKinds::None)
            return refuse(core, lineNoneRefused);
        coloured->setLine(nullptr);
        return IconChanged;
    case LineSolid:
        if (line == LineKinds::Solid)
            return IconUnchanged;
        // The new line has to be in the actor before editLine is called, since that method opens
        // the dialog only for the solid line it finds there.
        coloured->setLine(new SolidLine(newLineWidth, RGB(0, 0, 0)));
        return editLine(core);
    default: return VisibleActorIcon::onCommand(core, command);
    }
}

int OutlinedActorIcon::editShadow(KrSlateCore* core) { return runShadowDialog(core, getActor()); }

int OutlinedActorIcon::runShadowDialog(KrSlateCore*, Actor* actor)
{
    if (!actor)
        return IconUnchanged;
    int value = actor->getShadow();
    if (stageNumberInput(slateWindow(), gbText(u8"初始阴影深度"), gbText(u8"阴影深度（高度的 0-100%）\n（0 = 无阴影）"), value) != IDOK)
        return IconUnchanged;
    // The depth is stored in one byte. The 0 to 100 the dialog asks for fits, while 300 would wrap
    // to 44.
    actor->setShadow(std::uint8_t(value));
    // The dialog sets the initial value, whereas the stage shows the value at the current time, so
    // the icon is brought up to date after the change.
    refreshAtCurrentTime();
    return 0;
}

int OutlinedActorIcon::editColour(KrSlateCore* core) { return runColourDialog(core, getActor()); }

int OutlinedActorIcon::runColourDialog(KrSlateCore*, Actor* actor)
{
    // Asks for the wider ShapeActor, not ColouredShape, as a colour is all that is needed here. A
    // wrong actor, a missing production manager and a cancelled chooser all return 0 with the
    // colour untouched.
    auto* coloured = dynamic_cast<ShapeActor*>(actor);
    ProductionManager* pm = ProductionManager::instance();
    if (!coloured || !pm)
        return 0;
    std::uint32_t colour = coloured->getColour();
    if (pm->chooseColour(slateWindow(), colour) != IDOK)
        return 0;
    actor->setColour(colour);
    refreshAtCurrentTime();
    return IconChanged;
}

int OutlinedActorIcon::editFill(KrSlateCore* core)
{
    ColouredShape* coloured = shape();
    if (!coloured || coloured->isText())
        return editColour(core);
    FillStyle& fill = coloured->effectiveStyle();
    // The casts below are unchecked and rely on the kind matching the object's class, so a new
    // fill class must not reuse one of these kinds. A fill of kind None has nothing to edit and
    // ends in the default.
    switch (fill.getKind()) {
    case FillKinds::Solid: return editColour(core);
    case FillKinds::LinearGradient: return runLinearGradientDialog(core, static_cast<LinearGradientFill&>(fill));
    case FillKinds::RadialGradient: return runRadialGradientDialog(core, static_cast<RadialGradientFill&>(fill));
    default: return IconUnchanged;
    }
}

int OutlinedActorIcon::runLinearGradientDialog(KrSlateCore*, LinearGradientFill& fill)
{
    // The leading colons reach the free function that shows the dialog; the member of the same
    // name hides it inside the class.
    return ::runLinearGradientDialog(slateWindow(), fill);
}

int OutlinedActorIcon::runRadialGradientDialog(KrSlateCore*, RadialGradientFill& fill)
{
    return ::runRadialGradientDialog(slateWindow(), fill);
}

int OutlinedActorIcon::editLine(KrSlateCore* core)
{
    ColouredShape* coloured = shape();
    if (!coloured || coloured->isText())
        return IconUnchanged;
    LineStyle& line = coloured->getLine();
    if (line.getKind() == LineKinds::Solid)
        return runOutlineDialog(core, line);
    // Reached for a line that is not solid; the caption names its kind.
    if (core && core->services())
        core->services()->messageBox(gbText(u8"不能编辑直线属性").c_str(), lineKindName(line.getKind()).c_str(), MB_OK);
    return IconUnchanged;
}

int OutlinedActorIcon::runOutlineDialog(KrSlateCore* core, LineStyle& line)
{
    const int result = ::runOutlineDialog(slateWindow(), line);
    // The dialog's answer doubles as the command's result: IDOK is 1 and counts as changed,
    // IDCANCEL is 2 and counts as nothing to do. A repaint is asked for only after OK.
    if (result == IDOK && core && core->services())
        core->services()->invalidateAll();
    return result;
}

void OutlinedActorIcon::drawColour(Gdiplus::ARGB& colour)
{
    auto* coloured = dynamic_cast<ShapeActor*>(getActor());
    // An actor without a colour is drawn black. The alpha comes from the icon's effective opacity,
    // so a fading actor fades in its colour too.
    colour = argbOf(coloured ? coloured->currentColourRef(nullptr) : 0, getEffectiveOpacity());
}
