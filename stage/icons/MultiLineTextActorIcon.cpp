/*
 * Shows a text of several lines and edits it through dialogs. The outer actor holds the lines and
 * the box, its inner text actor the font, colour, shadow and alignment, so commands edit the inner
 * one and the outer one announces. An announcement comes back through update, which breaks the
 * joined text again before the base class reacts. Drawing then reads the actor's current lines,
 * measures each with GDI and paints it with GDI+, using a font that is kept between passes.
 */
#include "stage/icons/MultiLineTextActorIcon.h"

#include "framework/ObjectFactory.h"
#include "framework/observers/UpdateData.h"
#include "model/actors/MultiLineTextActor.h"
#include "model/actors/TextActor.h"
#include "model/fonts/Fonts.h"
#include "model/manager/ProductionManager.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiOwners.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/gdi/GdiText.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "slate/menus/PopupMenuItems.h"
#include "stage/core/StageBoxes.h"
#include "stage/core/StageSlateCore.h"

TAVU_REGISTER_CLASS(MultiLineTextActorIcon)

namespace {

constexpr std::size_t drawnLimit = 600; // characters drawn of a line
// With the cmap flag the array holds characters instead of glyph indices, and with realized
// advance one position, that of the first glyph, is enough for the whole line.
constexpr INT driverFlags =
    Gdiplus::DriverStringOptionsCmapLookup | Gdiplus::DriverStringOptionsRealizedAdvance | Gdiplus::DriverStringOptionsLimitSubpixel;
constexpr Gdiplus::ARGB shadowGrey = 0xFF808080u;

} // namespace

MultiLineTextActorIcon::MultiLineTextActorIcon(StageSlateCore* slate, MultiLineTextActor* actor)
    : OutlinedActorIcon(slate, actor)
{
}

MultiLineTextActorIcon::MultiLineTextActorIcon(ObjInputStream& in)
    : OutlinedActorIcon(in)
{
}

MultiLineTextActorIcon::~MultiLineTextActorIcon() = default;

MultiLineTextActor* MultiLineTextActorIcon::multiLineActor() const { return dynamic_cast<MultiLineTextActor*>(getActor()); }

int MultiLineTextActorIcon::buildContextMenu(HMENU menu)
{
    appendMenuItem(menu, MultiLineCommands::Content, u8"内容...");
    appendMenuItem(menu, MultiLineCommands::Font, u8"字体...");
    appendMenuSeparator(menu);
    OutlinedActorIcon::buildContextMenu(menu);
    return 1;
}

int MultiLineTextActorIcon::onDoubleClick(KrSlateCore* core)
{
    MultiLineTextActor* actor = multiLineActor();
    const int result = editContent(core);
    if (result != IconUnchanged && actor)
        actor->notifyChanged();
    return result;
}

int MultiLineTextActorIcon::onCommand(KrSlateCore* core, int command)
{
    using namespace ActorCommands;
    MultiLineTextActor* actor = multiLineActor();
    if (!actor)
        return ActorIcon::onCommand(core, command);
    TextActor& inner = actor->inner();
    int result = IconUnchanged;
    switch (command) {
    case MultiLineCommands::Content: result = editContent(core); break;
    case MultiLineCommands::Font: result = editFont(core); break;
    case Jitter:
        // The dialog changes the inner text only, so its jitter is copied to the outer actor
        // before that announces. This case returns by itself, which keeps the common announcement
        // below from following it.
        result = editActorJitter(core, &inner);
        if (result == IDOK) {
            actor->setJitter(inner.getJitter());
            actor->notifyChanged();
        }
        return result;
    case Shadow: result = runShadowDialog(core, &inner); break;
    case FillProperties: result = runColourDialog(core, &inner); break;
    default: result = ActorIcon::onCommand(core, command); break;
    }
    // A result of -1 means the actor and this icon are gone.
    if (result != IconUnchanged && result != IconDeletedItself)
        actor->notifyChanged();
    return result;
}

int MultiLineTextActorIcon::editContent(KrSlateCore*)
{
    MultiLineTextActor* actor = multiLineActor();
    if (!actor)
        return IconUnchanged;
    std::string text;
    actor->joinedText(text);
    const int result = runMultiLineTextDialog(slateWindow(), text);
    if (result == IDOK) {
        // The lines are broken before the scripts are reset and the change is announced, so
        // observers find the new text.
        setTextAndRelayout(text, actor->lines());
        actor->resetScripts();
        actor->notifyChanged();
    }
    return result;
}

int MultiLineTextActorIcon::editFont(KrSlateCore*)
{
    MultiLineTextActor* actor = multiLineActor();
    if (!actor)
        return IconUnchanged;
    TextActor& inner = actor->inner();
    LOGFONT font = inner.getFont();
    const int result = runFontSizeDialog(slateWindow(), font);
    if (result == IDOK) {
        inner.setFont(font);
        // Dropping the cached font makes ensureFont build one from the new choice at the next
        // drawing; without this the old font would stay on the stage.
        displayFont_.reset();
        actor->resetScripts();
        // Brings the actor to the manager's present time after the reset, since the drawing uses
        // current values.
        if (ProductionManager* manager = ProductionManager::instance())
            actor->advanceTo(manager->getCurrentTime());
    }
    // The lines are broken again in the new font when the actor announces.
    return result;
}

void MultiLineTextActorIcon::ensureFont()
{
    MultiLineTextActor* actor = multiLineActor();
    if (displayFont_ || !actor)
        return;
    LOGFONT font = actor->inner().getCurrentFont();
    // The actor keeps the height in points. GDI reads a negative height as the character height
    // and a positive one as the cell height including internal leading, hence the sign after the
    // conversion to pixels.
    font.lfHeight = -pointsToPixels(font.lfHeight);
    displayFont_ = std::make_unique<TFont>(font);
}

bool MultiLineTextActorIcon::setTextAndRelayout(const std::string& text, std::vector<std::string>& lines)
{
    MultiLineTextActor* actor = multiLineActor();
    return actor && actor->wrapText(text, lines);
}

void MultiLineTextActorIcon::update(UpdateData* data)
{
    // Only a change of this icon's own actor breaks the text again; other kinds and subjects go
    // straight to the base class.
    MultiLineTextActor* actor = data->kind() == UpdateData::Changed ? multiLineActor() : nullptr;
    if (actor && data->subject() == actor) {
        std::string text;
        actor->joinedText(text);
        // May grow the box, which records a step and announces once more.
        setTextAndRelayout(text, actor->lines());
    }
    OutlinedActorIcon::update(data);
}

void MultiLineTextActorIcon::drawContents(Gdiplus::Graphics& graphics, int flag, int value)
{
    // The base class draws first, so the text lies on top of its outline.
    OutlinedActorIcon::drawContents(graphics, flag, value);
    MultiLineTextActor* actor = multiLineActor();
    StageSlateCore* core = stageCore();
    if (!actor || !core || !core->isDrawingCurrentState() || actor->getCurrentProperty(ActorProperties::Visibility) == 0
        || actor->getCurrentProperty(ActorProperties::Brightness) == 0)
        return;
    ensureFont();
    if (!displayFont_)
        return;
    TextActor& inner = actor->inner();
    HDC dc = graphics.GetHDC();
    GdiSelection selected(dc, *displayFont_);
    float x = 0, y = 0, w = 0, h = 0;
    actor->getCurrentPosition(x, y);
    actor->getCurrentSize(w, h);
    TEXTMETRIC metrics{};
    GetTextMetricsA(dc, &metrics);
    const int lineHeight = metrics.tmHeight;
    // Driver strings are placed by baseline, not by top edge. With y 100, ascent 16 and line
    // height 20 the lines sit at 116, 136 and 156.
    float baseline = y + float(metrics.tmAscent);
    const Gdiplus::Matrix identity;
    const std::int8_t alignment = inner.alignment();
    const int depth = std::int16_t(inner.getCurrentProperty(ActorProperties::Shadow));
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    for (const std::string& whole : actor->getCurrentLines()) {
        // A line is cut at its first line break; without one, find returns npos and substr keeps
        // it whole.
        const std::string line = whole.substr(0, whole.find("\r\n"));
        std::u16string wide = utf16FromGb2312(line);
        if (wide.size() > drawnLimit)
            wide.resize(drawnLimit);
        const Gdiplus::Font font(dc, *displayFont_);
        SIZE extent{};
        POINT first{};
        measureTextLine(dc, line, &extent, &first);
        const float ink = float(extent.cx);
        // In a box 200 wide, ink of 80 starts at 0 on the left, 120 on the right and 60 centred.
        // Ink wider than the box gives a negative offset unless the text is left-aligned, so it
        // sticks out.
        const float offset = alignment == TextAlignments::Left ? 0.0f : alignment == TextAlignments::Right ? w - ink : (w - ink) * 0.5f;
        // GDI+ accepts no drawing while its HDC is handed out. The context is therefore released
        // between measuring and drawing and fetched again at the end of the loop for the next
        // line; the last one is released after the loop.
        graphics.ReleaseHDC(dc);
        Gdiplus::ARGB colour = 0;
        drawColour(colour);
        const Gdiplus::PointF origin{x + offset - float(first.x), baseline};
        const auto* glyphs = reinterpret_cast<const Gdiplus::UINT16*>(wide.data());
        if (depth > 0) {
            // Opaque, whatever the text's opacity.
            const Gdiplus::SolidBrush grey(shadowGrey);
            // The depth is a percentage of the line height, cut to whole pixels: 10 at a height of
            // 24 gives 2.4, so 2 to the right and 2 down. The shadow comes before the text, which
            // covers it.
            const float d = float(int(depth * lineHeight * 0.01));
            const Gdiplus::PointF shifted{origin.X + d, origin.Y + d};
            graphics.DrawDriverString(glyphs, INT(wide.size()), &font, &grey, &shifted, driverFlags, &identity);
        }
        const Gdiplus::SolidBrush brush(colour);
        graphics.DrawDriverString(glyphs, INT(wide.size()), &font, &brush, &origin, driverFlags, &identity);
        baseline += float(lineHeight);
        dc = graphics.GetHDC();
    }
    graphics.ReleaseHDC(dc);
}

void MultiLineTextActorIcon::drawPreview(TDC& dc, const RECT& rect)
{
    MultiLineTextActor* actor = multiLineActor();
    if (!actor)
        return;
    TextActor& inner = actor->inner();
    LOGFONT shown = inner.getCurrentFont();
    // A positive height is the cell height, so one line fills the preview from top to bottom.
    shown.lfHeight = rect.bottom - rect.top;
    const TFont font(shown);
    GdiSelection selected(dc, font);
    const COLORREF oldColour = dc.SetTextColor(inner.getColour());
    dc.SetBkMode(TRANSPARENT);
    if (!actor->getLines().empty()) {
        RECT r = rect;
        // DT_NOPREFIX shows an ampersand as itself instead of underlining the next character.
        dc.DrawText(actor->getLines().front().c_str(), -1, r, DT_NOPREFIX);
    }
    dc.SetTextColor(oldColour);
}
