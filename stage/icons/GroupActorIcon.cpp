/*
 * Handles the commands and list previews of groups, menus or buttons, and banners on top of the
 * shared container behaviour. A command goes either to a wizard, for the properties of a menu or
 * banner, or to ContainerActorIcon, after which the actor announces the change if it still exists.
 * The previews draw straight into the list's device context and put back the font, colour and
 * background mode they replaced.
 */
#include "stage/icons/GroupActorIcon.h"

#include "framework/ObjectFactory.h"
#include "model/actors/BannerActor.h"
#include "model/actors/MenuActor.h"
#include "model/styles/TextAttributes.h"
#include "model/tree/GroupActor.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "slate/core/KrSlateCore.h"
#include "slate/core/WindowServices.h"
#include "stage/core/StageBoxes.h"

#include <cstring>

TAVU_REGISTER_CLASS(GroupActorIcon)
TAVU_REGISTER_CLASS(MenuActorIcon)
TAVU_REGISTER_CLASS(BannerActorIcon)

namespace {

constexpr int propertiesCommand = 23001;
// The layout value that makes a MenuActor a button; it decides both which wizard opens and which
// label the preview shows.
constexpr std::int32_t buttonLayout = 2;

// A label on the top line and the actor's name on the bottom line, in a font half the
// row's height.
void drawLabelAndName(TDC& dc, const RECT& rect, COLORREF colour, const std::string& label, const std::string& name)
{
    // A positive lfHeight asks for the height of the character cell, so a row 32 high gets a 16
    // high font and the two lines fill it without overlapping.
    LOGFONT font;
    font.lfHeight = (rect.bottom - rect.top) / 2;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = 1;
    std::strcpy(font.lfFaceName, "Arial");
    HFONT handle = CreateFontIndirect(&font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(colour);
    HGDIOBJ oldFont = dc.SelectObject(handle);
    RECT r = rect;
    dc.DrawText(label.c_str(), -1, r, DT_SINGLELINE | DT_NOPREFIX);
    // Starts again from the full row, because DT_BOTTOM aligns to the rectangle's lower edge and
    // DrawText may be given a changed r otherwise.
    r = rect;
    dc.DrawText(name.c_str(), -1, r, DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX);
    // The old font goes back before DeleteObject, since a font still selected into a device
    // context must not be deleted.
    dc.SelectObject(oldFont);
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
    DeleteObject(handle);
}

// Called before the base class adds its items, which puts the properties entry at the top of the
// menu.
int appendProperties(HMENU menu)
{
    AppendMenu(menu, MF_STRING, propertiesCommand, gbText(u8"属性...").c_str());
    return 1;
}

// Null when the core or its services are missing; the wizard is then started without a parent
// window.
TWindow* windowOf(KrSlateCore* core) { return core && core->services() ? core->services()->getWindow() : nullptr; }

} // namespace

GroupActorIcon::GroupActorIcon(StageSlateCore* slate, GroupActor* group)
    : ContainerActorIcon(slate, group)
{
}

GroupActorIcon::GroupActorIcon(ObjInputStream& in)
    : ContainerActorIcon(in)
{
}

GroupActorIcon::~GroupActorIcon() = default;

int GroupActorIcon::onCommand(KrSlateCore* core, int command)
{
    // Taken first because ungrouping can destroy the group and this icon. After IconDeletedItself
    // the code returns without using either.
    CompositeActor* group = getContainer();
    const int result = ContainerActorIcon::onCommand(core, command);
    if (result != IconUnchanged && result != IconDeletedItself && group)
        group->notifyChanged();
    return result;
}

void GroupActorIcon::drawPreview(TDC& dc, const RECT& rect)
{
    if (Actor* group = getActor())
        drawLabelAndName(dc, rect, RGB(0, 0, 0), gbText(u8"组合："), group->getName());
}

MenuActorIcon::MenuActorIcon(StageSlateCore* slate, MenuActor* menu)
    : ContainerActorIcon(slate, menu)
{
}

MenuActorIcon::MenuActorIcon(ObjInputStream& in)
    : ContainerActorIcon(in)
{
}

MenuActorIcon::~MenuActorIcon() = default;

int MenuActorIcon::buildContextMenu(HMENU menu)
{
    appendProperties(menu);
    return ContainerActorIcon::buildContextMenu(menu);
}

int MenuActorIcon::onCommand(KrSlateCore* core, int command)
{
    // An actor that is not a MenuActor yields null, and even the properties command then goes on
    // to the base class.
    auto* menu = dynamic_cast<MenuActor*>(getActor());
    if (command == propertiesCommand && menu) {
        // Layout 2 opens the button wizard and other layouts the menu wizard. The wizard's own
        // outcome is not looked at: the caller is told that the icon is gone, so it must not use
        // it afterwards, and no announcement is made here.
        runStageWizard(menu->getLayout() == buttonLayout ? StageWizard::Button : StageWizard::Menu, windowOf(core), menu);
        return IconDeletedItself;
    }
    const int result = ContainerActorIcon::onCommand(core, command);
    if (result != IconUnchanged && result != IconDeletedItself && menu)
        menu->notifyChanged();
    return result;
}

void MenuActorIcon::drawPreview(TDC& dc, const RECT& rect)
{
    // A COLORREF keeps blue in its high byte, so 0xFF0000 is blue here and not red.
    if (auto* menu = dynamic_cast<MenuActor*>(getActor()))
        drawLabelAndName(dc, rect, 0xFF0000, gbText(menu->getLayout() == buttonLayout ? u8"按键" : u8"菜单："),
                         menu->getName());
}

BannerActorIcon::BannerActorIcon(StageSlateCore* slate, BannerActor* banner)
    : ContainerActorIcon(slate, banner)
{
}

BannerActorIcon::BannerActorIcon(ObjInputStream& in)
    : ContainerActorIcon(in)
{
}

BannerActorIcon::~BannerActorIcon() = default;

int BannerActorIcon::buildContextMenu(HMENU menu)
{
    appendProperties(menu);
    return ContainerActorIcon::buildContextMenu(menu);
}

int BannerActorIcon::onCommand(KrSlateCore* core, int command)
{
    // The wizard is given the plain container, so no cast to BannerActor is needed; a null one
    // falls through to the base class.
    CompositeActor* banner = getContainer();
    if (command == propertiesCommand && banner) {
        runStageWizard(StageWizard::Banner, windowOf(core), banner);
        return IconDeletedItself;
    }
    const int result = ContainerActorIcon::onCommand(core, command);
    if (result != IconUnchanged && result != IconDeletedItself && banner)
        banner->notifyChanged();
    return result;
}

void BannerActorIcon::drawPreview(TDC& dc, const RECT& rect)
{
    auto* banner = dynamic_cast<BannerActor*>(getActor());
    if (!banner)
        return;
    const FontStyle& style = banner->fontStyle();
    // A copy, so that fitting the height to the row does not alter the banner's own style.
    LOGFONT font = style.getFont();
    // A negative height sets the character height without internal leading: a row 20 high gives
    // -20, whatever size the banner has on the stage.
    font.lfHeight = -(rect.bottom - rect.top);
    HFONT handle = CreateFontIndirect(&font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(style.getColour());
    HGDIOBJ oldFont = dc.SelectObject(handle);
    RECT r = rect;
    dc.DrawText(banner->getText().c_str(), -1, r, DT_VCENTER | DT_NOPREFIX);
    // Restored before the font is deleted, as in drawLabelAndName.
    dc.SelectObject(oldFont);
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
    DeleteObject(handle);
}
