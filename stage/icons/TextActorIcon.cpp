/*
 * Draws a text actor on the stage and in lists, and keeps its width in step with its text and
 * font. Measuring is done with a reference font at a fixed height and scaled from there, so widths
 * stay in proportion at every size. Edits to text or font take the current stretch first, change
 * the actor, and then fit the width to that stretch again. The reference font and the draw cache
 * built from it are dropped on a Changed notice and made anew when needed.
 */
#include "stage/icons/TextActorIcon.h"

#include "dialogs/CommonBoxes.h"
#include "framework/ObjectFactory.h"
#include "framework/helpers/GeometryHelpers.h"
#include "framework/observers/UpdateData.h"
#include "model/actors/TextActor.h"
#include "model/styles/TextAttributes.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiOwners.h"
#include "platform/gdi/GdiText.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "slate/core/KrSlateCore.h"
#include "slate/core/WindowServices.h"
#include "slate/menus/PopupMenuItems.h"
#include "stage/core/StageBoxes.h"
#include "stage/core/StageSlateCore.h"
#include "stage/icons/ShapePass.h"
#include "stage/icons/TextOutline.h"

#include <algorithm>
#include <cmath>

TAVU_REGISTER_CLASS(TextActorIcon)

namespace {

constexpr int contentLimit = 999;    // bytes the content box takes
// Longer texts are cut to this length for drawing, and getContentsCover uses the same limit for
// its width estimate.
constexpr std::size_t drawnLimit = 600; // characters drawn
// CmapLookup lets the call take characters instead of glyph indices. RealizedAdvance places the
// later glyphs from the first one, so a single point is enough for the whole line.
constexpr INT driverFlags =
    Gdiplus::DriverStringOptionsCmapLookup | Gdiplus::DriverStringOptionsRealizedAdvance | Gdiplus::DriverStringOptionsLimitSubpixel;

} // namespace

// What drawing needs for one text at one height, kept between redraws. Text and height are the
// key; the font is not part of it, so a new reference font must discard the cache.
struct TextActorIcon::DrawCache {
    std::string text;
    LONG height = -1;
    std::u16string glyphs; // the text drawn, at most drawnLimit characters
    int ink = 0;           // the ink width at the reference height
    int firstA = 0;        // the first character's A width at the height
    int ascent = 0;
    std::unique_ptr<TFont> font; // the reference font at the height
    std::unique_ptr<Gdiplus::Font> drawingFont;
};

TextActorIcon::TextActorIcon(StageSlateCore* slate, TextActor* actor)
    : OutlinedActorIcon(slate, actor)
    , measurer_(std::make_unique<TextOutlinePath>(this))
{
}

TextActorIcon::TextActorIcon(ObjInputStream& in)
    : OutlinedActorIcon(in)
    , measurer_(std::make_unique<TextOutlinePath>(this))
{
}

// Defined here because DrawCache is complete only in this file, and destroying the member that
// owns it needs the complete type.
TextActorIcon::~TextActorIcon() = default;

TextActor* TextActorIcon::textActor() const { return dynamic_cast<TextActor*>(getActor()); }

// The cache goes together with the font it was measured from. Passing null just drops both;
// measured and drawContents call ensureFont before they use the font again.
void TextActorIcon::setReferenceFont(std::unique_ptr<TFont> font)
{
    drawCache_.reset();
    referenceFont_ = std::move(font);
}

// Runs a measuring function on a device context with the reference font selected, and returns its
// result; the selection ends only after the measuring. The return type is deduced, so this body
// must stay above its callers.
template <class Measure>
auto TextActorIcon::measured(Measure&& measure)
{
    measurer_->ensureFont();
    KrSlateCore* core = getSlateCore();
    TDC* windowDc = core && core->services() ? core->services()->getDC() : nullptr;
    // Stands in when the slate has no window context to offer, so that measuring works without a
    // window.
    TMemoryDC spare;
    TDC& dc = windowDc ? *windowDc : spare;
    GdiSelection font(dc, referenceFont_ ? referenceFont_->GetHandle() : nullptr);
    return measure(dc.GetHDC());
}

double TextActorIcon::currentScale()
{
    TextActor* actor = textActor();
    // Without a reference font at hand the stretch counts as 1.0; no font is made just for this
    // question.
    if (!referenceFont_ || !actor)
        return 1.0;
    int w = 0, h = 0;
    actor->getSize(w, h);
    return measured([&](HDC dc) { return measurer_->stretchFactor(dc, actor->getText(), w, h); });
}

int TextActorIcon::buildContextMenu(HMENU menu)
{
    using namespace TextCommands;
    TextActor* actor = textActor();
    appendMenuItem(menu, Content, u8"内容...");
    appendMenuItem(menu, Font, u8"字体...");
    appendMenuItem(menu, Stretchable, u8"可拉伸",
                   actor && actor->alignment() == TextAlignments::Stretch ? MenuItemChecked : MenuItemPlain);
    appendMenuItem(menu, NaturalWidth, u8"设置到自然的宽度");
    appendMenuSeparator(menu);
    appendMenuItem(menu, Wizard, u8"鼠标掠过文字向导...");
    appendMenuSeparator(menu);
    OutlinedActorIcon::buildContextMenu(menu);
    return 1;
}

int TextActorIcon::onDoubleClick(KrSlateCore* core)
{
    TextActor* actor = textActor();
    const int result = editContent(core);
    if (result != IconUnchanged && actor)
        actor->notifyChanged();
    return result;
}

int TextActorIcon::onCommand(KrSlateCore* core, int command)
{
    using namespace TextCommands;
    // Fetched first, because a command passed to the base class can delete the actor and this
    // icon, after which no member may be read.
    TextActor* actor = textActor();
    if (!actor)
        return OutlinedActorIcon::onCommand(core, command);
    int result = IconUnchanged;
    switch (command) {
    case Content: result = editContent(core); break;
    case Font: result = editFont(core); break;
    case Wizard: {
        FontStyle style(*actor);
        if (runTextWizard(slateWindow(), style, gbText(u8"文字向导"), actor->getText()) == IDOK) {
            // The wizard works on a style taken from the actor; its scripts are built only after
            // OK, and the actor's scripts are reset afterwards.
            style.buildRolloverScripts(actor, nullptr);
            actor->resetScripts();
            result = IconChanged;
        }
        break;
    }
    case Stretchable:
        // Stretched text becomes centred and every other alignment becomes stretched. Left-aligned
        // text switched twice therefore ends centred, as its old alignment is not kept.
        actor->setAlignment(actor->alignment() != TextAlignments::Stretch ? TextAlignments::Stretch : TextAlignments::Centre);
        actor->notifyChanged();
        // The actor has just been notified, so this result keeps the code below from doing it a
        // second time.
        result = IconUnchanged;
        break;
    case NaturalWidth:
        applySizeForScale(1.0);
        result = IconChanged;
        break;
    default: result = OutlinedActorIcon::onCommand(core, command); break;
    }
    // A result of -1 means the actor and this icon are gone.
    if (result != IconUnchanged && result != IconDeletedItself)
        actor->notifyChanged();
    return result;
}

void TextActorIcon::naturalWidthForScale(int& width, int& height, double scale)
{
    TextActor* actor = textActor();
    if (!actor)
        return;
    // Measures the whole text in the reference font; the width is then scaled from the reference
    // height to the height asked for.
    const int ink = measured([&](HDC dc) {
        SIZE extent;
        measureTextLine(dc, actor->getText(), &extent, nullptr);
        return int(extent.cx);
    });
    // If the ink is 3 times as wide as the reference height, a height of 40 gives 120, and a scale
    // of 1.5 makes it 180. Only the width is changed, although the height is passed by reference
    // too. A zero result, as from a height of 0, becomes 2 so that the rectangle keeps some width.
    width = roundToInt(double(height) * ink * scale / textReferenceHeight);
    if (width == 0)
        width = 2;
}

void TextActorIcon::applySizeForScale(double scale)
{
    TextActor* actor = textActor();
    if (!actor)
        return;
    int w = 0, h = 0;
    actor->getSize(w, h);
    int fitted = w;
    naturalWidthForScale(fitted, h, scale);
    // A width that already fits leaves no undo record and causes no repaint.
    if (fitted == w)
        return;
    actor->setSize(fitted, h, Actor::Record);
    if (KrSlateCore* core = getSlateCore())
        core->repaint();
}

int TextActorIcon::editContent(KrSlateCore*)
{
    TextActor* actor = textActor();
    if (!actor)
        return IconUnchanged;
    // Must be read before the text changes, since it compares the present width with the present
    // text. A text stretched to 1.5 times its natural width is later given 1.5 times the natural
    // width of the new text.
    const double scale = currentScale();
    const std::string whole = actor->getText();
    std::string edited = whole;
    if (!runTextInputDialog(slateWindow(), gbText(u8"编辑文字边框").c_str(), gbText(u8"内容：").c_str(), edited, contentLimit))
        return IconUnchanged;
    // A text longer than the box is shown cut; left as shown, it stays whole.
    if (edited != whole.substr(0, gbCutLength(whole, contentLimit)))
        actor->setText(edited);
    // The width is fitted only after the new text is set, because the fitting measures the actor's
    // text as it stands.
    refreshAtCurrentTime();
    applySizeForScale(scale);
    return IconChanged;
}

int TextActorIcon::editFont(KrSlateCore*)
{
    TextActor* actor = textActor();
    if (!actor)
        return IconUnchanged;
    const double scale = currentScale();
    LOGFONT font = actor->getFont();
    // GDI lets a font height be negative to mean character height, and a font dialog can return it
    // so. The sign is removed both before and after, so the actor is given a positive height.
    font.lfHeight = std::abs(font.lfHeight);
    const int result = runFontDialog(slateWindow(), font);
    font.lfHeight = std::abs(font.lfHeight);
    if (result == IDOK) {
        actor->setFont(font);
        // The old reference font has to go before the width is fitted, or the new font's text
        // would be measured with the old one.
        setReferenceFont(nullptr);
        refreshAtCurrentTime();
        applySizeForScale(scale);
    }
    // The dialog's answer serves as the command result: IDCANCEL is 2, the value of IconUnchanged,
    // so a cancelled dialog is not announced.
    return result;
}

void TextActorIcon::update(UpdateData* data)
{
    // A change may concern the font, so the reference font is given up before the base class
    // reacts to the notice.
    if (data->kind() == UpdateData::Changed)
        setReferenceFont(nullptr);
    OutlinedActorIcon::update(data);
}

// Needs a reference font, which drawContents has tested for. The returned reference is good until
// the next rebuild or the next setReferenceFont.
TextActorIcon::DrawCache& TextActorIcon::drawCacheFor(HDC dc, const std::string& text, LONG height)
{
    if (drawCache_ && drawCache_->text == text && drawCache_->height == height)
        return *drawCache_;
    auto cache = std::make_unique<DrawCache>();
    cache->text = text;
    cache->height = height;
    cache->glyphs = utf16FromGb2312(text);
    if (cache->glyphs.size() > drawnLimit)
        cache->glyphs.resize(drawnLimit);
    SIZE extent;
    POINT first;
    {
        // The text is measured twice. The reference font gives the ink width from which natural
        // widths are scaled; the font at the drawing height, further down, gives the first
        // character's A width and the ascent in real pixels.
        GdiSelection reference(dc, *referenceFont_);
        measureTextLine(dc, text, &extent, nullptr);
        cache->ink = extent.cx;
    }
    // A copy of the reference font's description, so the drawing font differs from it in height
    // alone.
    LOGFONT sized = referenceFont_->logFont();
    sized.lfHeight = height;
    cache->font = std::make_unique<TFont>(sized);
    {
        GdiSelection font(dc, *cache->font);
        measureTextLine(dc, text, &extent, &first);
        cache->firstA = first.x;
        TEXTMETRIC metrics;
        if (GetTextMetricsA(dc, &metrics))
            cache->ascent = metrics.tmAscent;
    }
    cache->drawingFont = std::make_unique<Gdiplus::Font>(dc, *cache->font);
    // The old entry is replaced only when the new one is complete.
    drawCache_ = std::move(cache);
    return *drawCache_;
}

void TextActorIcon::drawContents(Gdiplus::Graphics& graphics, int flag, int value)
{
    OutlinedActorIcon::drawContents(graphics, flag, value);
    TextActor* actor = textActor();
    StageSlateCore* core = stageCore();
    if (!actor || !core || !core->isDrawingCurrentState() || actor->getCurrentProperty(ActorProperties::Visibility) == 0
        || actor->getCurrentProperty(ActorProperties::Brightness) == 0)
        return;
    measurer_->ensureFont();
    if (!referenceFont_)
        return;
    float x = 0, y = 0, w = 0, h = 0;
    actor->getCurrentPosition(x, y);
    actor->getCurrentSize(w, h);
    // GDI+ refuses other calls on the graphics object while its device context is out, so it is
    // handed back as soon as the cache is ready and before any drawing.
    HDC dc = graphics.GetHDC();
    const DrawCache& cache = drawCacheFor(dc, actor->getCurrentText(), LONG(h));
    graphics.ReleaseHDC(dc);
    // The natural width (the text actor's measure) and the stretch factor, from the
    // ink at the reference height.
    const std::int8_t mode = actor->alignment();
    double factor = 1.0;
    if (mode != TextAlignments::Stretch) {
        // Unstretched text keeps its natural width n and is placed within the box. With a box 200
        // wide and n at 120, right alignment moves x by 80, left by 0, and the remaining case
        // centres it with 40.
        const int n = roundToInt(double(cache.ink) * int(h) / textReferenceHeight);
        if (mode == TextAlignments::Right)
            x = x + w - float(n);
        else if (mode != TextAlignments::Left)
            x = x + (w - float(n)) * 0.5f;
        w = float(n);
    } else {
        // The factor is the box's width over the natural width: 300 over 200 gives 1.5. Text with
        // no natural width gets 0, which avoids dividing by zero.
        const int natural = roundToInt(double(cache.ink) * roundToInt(h) / textReferenceHeight);
        factor = natural == 0 ? 0.0 : double(roundToInt(w)) / natural;
    }
    // The first character's A width is the blank before its ink; taking it off makes the ink
    // itself begin at x.
    const Gdiplus::REAL left = Gdiplus::REAL(roundToInt(x) - cache.firstA), top = Gdiplus::REAL(roundToInt(y));
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    Gdiplus::Matrix matrix;
    // A stretch within about one percent is ignored and the text is drawn unscaled, so rounding in
    // the widths does not distort it; 1.005 counts as no stretch.
    if (std::abs(1.0 - factor) > 0.01)
        matrix.Scale(Gdiplus::REAL(factor), 1.0f, Gdiplus::MatrixOrderAppend);
    const auto* glyphs = reinterpret_cast<const Gdiplus::UINT16*>(cache.glyphs.data());
    const INT length = INT(cache.glyphs.size());
    const int depth = std::uint8_t(actor->getCurrentProperty(ActorProperties::Shadow));
    if (depth > 0) {
        const int d = shadowOffset(depth, h);
        Gdiplus::ARGB grey = 0;
        shadowColour(grey);
        const Gdiplus::SolidBrush brush(grey);
        // DrawDriverString takes points on the baseline, not the top of the line, so the ascent is
        // added. The shadow is drawn first, so the text covers it where they overlap.
        const Gdiplus::PointF at{left + d, top + d + cache.ascent};
        graphics.DrawDriverString(glyphs, length, cache.drawingFont.get(), &brush, &at, driverFlags, &matrix);
    }
    Gdiplus::ARGB colour = 0;
    drawColour(colour);
    const Gdiplus::SolidBrush brush(colour);
    const Gdiplus::PointF at{left, top + cache.ascent};
    graphics.DrawDriverString(glyphs, length, cache.drawingFont.get(), &brush, &at, driverFlags, &matrix);
}

bool TextActorIcon::getContentsCover(RECT& cover)
{
    TextActor* actor = textActor();
    if (!actor)
        return false;
    float w = 0, h = 0;
    actor->getCurrentSize(w, h);
    const double height = std::abs(double(h));
    const int depth = std::uint8_t(actor->getCurrentProperty(ActorProperties::Shadow));
    // Half the height leaves room for strokes beyond the box, and the shadow's offset and one
    // pixel are added. A height of 40 with depth 10 gives 20 + 4 + 1 = 25.
    const int margin = int(std::ceil(height * 0.5)) + (depth > 0 ? std::abs(shadowOffset(depth, h)) : 0) + 1;
    if (!currentBoxCover(cover, margin))
        return false;
    // A generous estimate instead of a measurement, as unstretched text can be wider than its box:
    // two heights for each byte, up to the drawing limit. Ten bytes at height 40 add 800 pixels on
    // both sides. The cap of 1.0e8 keeps the conversion to LONG in range.
    const double wide = std::min(double(actor->getCurrentText().size()), double(drawnLimit)) * 2.0 * height;
    const LONG extra = LONG(std::min(std::ceil(wide), 1.0e8));
    cover.left -= extra;
    cover.right += extra;
    return true;
}

void TextActorIcon::drawPreview(TDC& dc, const RECT& rect)
{
    TextActor* actor = textActor();
    if (!actor)
        return;
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(actor->getColour());
    LOGFONT shown = actor->getCurrentFont();
    // A negative height asks GDI for that character height, so the text is sized to the preview's
    // rectangle rather than to the actor.
    shown.lfHeight = -(rect.bottom - rect.top);
    const TFont font(shown);
    {
        GdiSelection scope(dc, font);
        // DrawText gets a copy because it takes a rectangle it may change. DT_NOPREFIX shows an
        // ampersand as itself instead of underlining the next letter.
        RECT r = rect;
        dc.DrawText(actor->getText().c_str(), -1, r, DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    }
    // The context belongs to the caller, so its text colour and background mode are put back.
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
}

void FindTextActorIcon::visit(IObserver* observer)
{
    // Other observers are passed over. The first text icon found gets its natural width, and the
    // search is then marked as done.
    if (auto* icon = dynamic_cast<TextActorIcon*>(observer)) {
        icon->applySizeForScale(1.0);
        setDone(true);
    }
}
