/*
 * Turns a text into an animated banner. rebuild() destroys the old children, measures the text
 * into a Build and passes it to the builder for the effect code, which appends text actors and
 * gives them scripts that move, fade, turn or recolour them. Script coordinates are relative to
 * the banner, so a place on the stage has to be converted with the banner's own position in mind.
 * Reading a stream restores the stored children without a rebuild, and builtCode_ remembers which
 * code they were built for.
 */
#include "model/actors/BannerActor.h"

#include "framework/ObjectFactory.h"
#include "framework/helpers/FontHelpers.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "model/actors/RectangleActor.h"
#include "model/actors/TextActor.h"
#include "model/effects/EffectMath.h"
#include "model/effects/TextSplitters.h"
#include "model/fonts/Fonts.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/ColourAnimation.h"
#include "model/scripts/PropertyAnimation.h"
#include "model/scripts/ScriptTable.h"
#include "model/scripts/WaypointScript.h"
#include "model/styles/TextAttributes.h"
#include "model/visitors/LocatingVisitor.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/Random.h"

#include <algorithm>
#include <vector>

TAVU_REGISTER_CLASS(BannerActor)

using effectmath::add;
using effectmath::narrow;
using effectmath::sub;

namespace {

// Timing bytes of the rate curves the banners use.
constexpr std::uint8_t linear = 0;
constexpr std::uint8_t exponential = 1;
constexpr std::uint8_t logarithmic = 2;
constexpr std::uint8_t sine = 3;
constexpr std::uint8_t cosine = 4;
constexpr std::uint8_t halfCosine = 6;
constexpr std::uint8_t square75 = 7;

constexpr std::int16_t fullBrightness = 10000;
constexpr std::int16_t oneTurn = 360;
constexpr LONG referenceHeight = 1000;

// Arial of 48 points.
FontStyle* defaultBannerStyle()
{
    auto* style = new FontStyle(14);
    // The height is kept in points; rebuild() converts it to pixels for measuring.
    style->font().lfHeight = 48;
    return style;
}

// Keeps the low 16 bits, so a value outside the range wraps: 40000 becomes -25536.
std::int16_t short16(std::int64_t value) { return std::int16_t(narrow(value)); }

// The script joins the scene-start table of the actor it animates.
void animate(PropertyAnimation* script, Actor* target, std::int32_t start, std::int32_t end)
{
    script->setStartTime(start);
    script->setEndTime(end);
    script->setTarget(target);
    target->addScript(TriggerEvents::SceneStart, script);
}

// The box is where the target ends up, in the banner's coordinates; the two bytes choose the rate
// curve for each axis.
WaypointScript* newPath(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height,
                        std::uint8_t horizontal, std::uint8_t vertical)
{
    auto* path = new WaypointScript(short16(x), short16(y), short16(width), short16(height));
    path->setTimingBytes(horizontal, vertical);
    return path;
}

PropertyAnimation* newAnimation(std::uint8_t kind, std::int16_t value, std::uint8_t timingByte = linear)
{
    auto* animation = new PropertyAnimation(kind);
    animation->setTargetValue(value);
    animation->setTimingByte(timingByte);
    return animation;
}

// Divisions the effects make on unsigned 32-bit values.
std::int64_t unsignedDiv(std::int64_t a, std::int64_t b)
{
    // Both operands are cut to 32 bits and read as unsigned, and a zero divisor gives 0. A
    // negative dividend turns large: -6000 / 10 is computed as 4294961296 / 10 = 429496129.
    const auto divisor = std::uint32_t(std::uint64_t(b));
    return divisor == 0 ? 0 : std::int64_t(std::int32_t(std::uint32_t(std::uint64_t(a)) / divisor));
}

} // namespace

// What every code's build needs: the stage, the fonts, the measures of the text and its
// letters, the times and whether this is a first build.
struct BannerActor::Build {
    struct Glyph {
        std::string bytes;
        std::int64_t a = 0;
        std::int64_t b = 0;
        std::int64_t c = 0;
    };

    std::int64_t W = 500;
    std::int64_t H = 260;
    // Font height in pixels, also used as the height of each letter.
    std::int64_t hpx = 0;
    // Extent of the whole text, measured in pixelFont.
    std::int64_t tw = 0;
    std::int64_t th = 0;
    // Start time and duration in milliseconds.
    std::int32_t S = 0;
    std::int32_t D = 0;
    // False when the same code is built again over existing children; builders that test it then
    // leave the banner where it stands.
    bool first = true;
    // Set once keptX and keptY hold the end point of an old letter's path; buildImplode starts its
    // row from there.
    bool endKept = false;
    int keptX = 0;
    int keptY = 0;
    COLORREF colour = 0;
    // The same font twice: letterFont has its height in points and goes to the actors, pixelFont
    // has it in pixels and is used for measuring.
    LOGFONT letterFont;
    LOGFONT pixelFont;
    std::vector<Glyph> glyphs;

    std::int64_t n() const { return std::int64_t(glyphs.size()); }
    // Turns an offset from the banner's start into the absolute time that the scripts take.
    std::int32_t at(std::int64_t offset) const { return add(S, narrow(offset)); }

    // A text actor of the style's colour and font, appended to the banner.
    TextActor* text(BannerActor& banner, const std::string& bytes, std::int64_t x, std::int64_t y,
                    std::int64_t width, std::int64_t height, bool dark) const
    {
        auto* actor = new TextActor(bytes, colour, narrow(x), narrow(y), narrow(width), narrow(height));
        actor->setFont(letterFont);
        // A dark actor starts at brightness 0 and stays unseen until a script of the builder
        // raises it.
        if (dark)
            actor->setBrightness(0);
        actor->resetScripts();
        banner.appendChild(actor);
        return actor;
    }

    // A row of letters from x = 0: each after the first moves by its A width, each is
    // scale times its B width and the pixel height, then the row goes on by advance times
    // its B and C widths plus gap. spread is where the last letter ends (at scale 1).
    std::vector<TextActor*> row(BannerActor& banner, std::int64_t scale, bool dark, std::int64_t advance,
                                std::int64_t gap, std::int64_t& spread) const
    {
        // With widths A = 1, B = 8, C = 1, scale and advance 1 and no gap, two letters stand at 0
        // and 10 and spread is 18. Without letters spread stays 0.
        std::vector<TextActor*> letters;
        std::int64_t x = 0;
        spread = 0;
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            const Glyph& g = glyphs[i];
            if (i > 0)
                x += g.a;
            letters.push_back(text(banner, g.bytes, x, 0, scale * g.b, scale * hpx, dark));
            spread = x + g.b;
            x += advance * (g.b + g.c) + gap;
        }
        return letters;
    }
};

BannerActor::BannerActor(const std::string& text)
    : ContainerActor(10, 10, 20, 20)
    , text_(text)
    , fontStyle_(defaultBannerStyle())
{
}

// The default style matters here: a presentation stream carries none, and rebuild() uses
// fontStyle_ without a null check.
BannerActor::BannerActor(ObjInputStream& in)
    : ContainerActor(in)
    , fontStyle_(defaultBannerStyle())
{
}

ClassId BannerActor::classId() const { return ClassIds::BannerActor; }
BannerActor::~BannerActor() = default;

void BannerActor::write(ObjOutputStream& out)
{
    ContainerActor::write(out);
    // A presentation stream gets the container part alone. read() must return at the same point,
    // or it would take the following data for banner fields.
    if (out.getMagic() == PresentationMagic)
        return;
    out << text_ << std::uint8_t(effectCode_) << startTime_ << duration_;
    out.writeObject(fontStyle_.get());
}

Pobject* BannerActor::read(ObjInputStream& in)
{
    ContainerActor::read(in);
    if (in.getMagic() == PresentationMagic)
        return this;
    text_.clear();
    in >> text_;
    std::uint8_t code = 0;
    in >> code;
    // The code travels as an unsigned byte; the cast brings negative codes back, so 255 becomes
    // -1.
    effectCode_ = std::int8_t(code);
    in >> startTime_;
    // Streams below version 83 have no duration, and reading one would shift every field after it.
    if (in.getVersion(-1) >= 83)
        in >> duration_;
    else
        duration_ = 6000;
    setFontStyle(in.readOwnedOrNone<FontStyle>());
    // The stored children are the build of the stored code.
    builtCode_ = children_.empty() ? std::int8_t(-1) : effectCode_;
    in.check();
    return this;
}

void BannerActor::description(std::string& out) { out = gbText(u8"横幅：") + text_; }

// Goes with buildFlying, which flashes the letters in the style's rollover colour; a builder that
// starts to use that colour needs its code added here.
bool BannerActor::usesSecondColour(int effectCode) { return effectCode == BannerCodes::Flying; }

// Takes ownership of style. Null selects the default, so fontStyle_ is never left empty.
void BannerActor::setFontStyle(FontStyle* style) { fontStyle_.reset(style ? style : defaultBannerStyle()); }

void BannerActor::rebuild()
{
    Build b;
    // A build for another code than the last one's starts afresh: the old children were
    // placed for that code.
    b.first = children_.empty() || effectCode_ != builtCode_;
    while (!children_.empty()) {
        Actor* child = children_[0];
        // The path has to be read before its letter is destroyed below. The search ends with the
        // first text child that has one, so the kept point is normally the end of the first
        // letter.
        if (!b.endKept && dynamic_cast<TextActor*>(child)) {
            ElementSearchVisitor search(typeid(WaypointScript));
            child->accept(search);
            if (auto* path = dynamic_cast<PathScript*>(search.getFound())) {
                path->getWaypointPosition(b.keptX, b.keptY);
                b.endKept = true;
            }
        }
        // Taken out of the list first, so that children_ holds no destroyed actor and the loop
        // comes to an end.
        children_.release(0);
        child->notifyGone();
        child->destroy();
    }
    builtCode_ = effectCode_;

    // These sizes stand when there is no production manager.
    std::int16_t stageWidth = 500, stageHeight = 260;
    if (ProductionManager* manager = ProductionManager::instance())
        manager->getStageSize(stageWidth, stageHeight);
    b.W = stageWidth;
    b.H = stageHeight;
    b.S = startTime_;
    b.D = duration_;
    b.colour = fontStyle_->getColour();
    b.letterFont = fontStyle_->getFont();
    b.hpx = pointsToPixels(b.letterFont.lfHeight);
    b.pixelFont = b.letterFont;
    b.pixelFont.lfHeight = LONG(b.hpx);
    const SIZE extent = measureTextExtent(b.pixelFont, text_, text_.size());
    b.tw = extent.cx;
    b.th = extent.cy;
    if (!text_.empty()) {
        const FontMeasure measure(b.pixelFont);
        for (std::size_t i = 0; i < text_.size();) {
            Build::Glyph glyph;
            // A character may take several bytes, so the text is cut by characterLengthAt and i
            // moves on by the bytes taken. The length must not be 0, or the loop would not end.
            glyph.bytes = text_.substr(i, characterLengthAt(text_, i));
            const ABC widths = characterWidths(measure.dc(), glyph.bytes);
            glyph.a = widths.abcA;
            glyph.b = widths.abcB;
            glyph.c = widths.abcC;
            i += glyph.bytes.size();
            b.glyphs.push_back(std::move(glyph));
        }
    }

    switch (effectCode_) {
    case BannerCodes::TickerTape: buildTickerTape(b); break;
    case BannerCodes::Wave: buildWave(b); break;
    case BannerCodes::Flying: buildFlying(b); break;
    case BannerCodes::CompressRight:
    case BannerCodes::CompressLeft:
    case BannerCodes::CompressMiddle: buildCompress(b); break;
    case BannerCodes::Explode: buildExplode(b); break;
    case BannerCodes::Implode: buildImplode(b); break;
    case BannerCodes::Typewriter: buildTypewriter(b); break;
    case BannerCodes::ScaleDown:
    case BannerCodes::RotateScaleDown: buildScaleDown(b); break;
    // An unknown code leaves the banner without children, so the next rebuild counts as a first
    // build.
    default: break;
    }
    notifyChanged();
}

// One actor holds the whole text and runs left at a linear rate. The banner is put just beyond the
// right edge on each build, not only the first, and keeps its y.
void BannerActor::buildTickerTape(Build& b)
{
    int x0 = 0, y0 = 0;
    getPosition(x0, y0);
    setPosition(narrow(b.W + 5), y0, Store, false);
    TextActor* text = b.text(*this, text_, 0, 0, b.tw, b.hpx, false);
    LOGFONT reference = text->getFont();
    reference.lfHeight = referenceHeight;
    reference.lfCharSet = DEFAULT_CHARSET;
    std::int64_t width = b.tw;
    {
        const FontMeasure measure(reference);
        const int measured = text->measureWidth(measure.dc(), text_, narrow(b.hpx));
        // When the width measured with the reference font differs from the plain extent, it
        // replaces it for both the actor and the length of the run.
        if (measured != b.tw) {
            width = measured;
            text->setSize(measured, narrow(b.hpx), Store);
        }
    }
    // With W = 500 and width = 200 the end is about -(510 + 240) = -750. From the banner's x of
    // 505 that is -245 on the stage, so the text has fully left it.
    const std::int64_t end = effectmath::cut(-(double(b.W + 10) + 1.2 * double(width)));
    animate(newPath(end, 0, width, b.hpx, linear, linear), text, b.S, b.at(b.D));
}

void BannerActor::buildWave(Build& b)
{
    if (b.first)
        setPosition(narrow((b.W - b.tw) / 2), narrow((b.H - b.th) / 2), Store, false);
    const std::int64_t n = b.n();
    if (n == 0)
        return;
    // Too short for a 100 ms step: the letters share what is left after the last one's
    // second; nothing is left below a second, and they start together.
    const std::int64_t step = b.D >= (n + 10) * 100 ? 100 : std::max<std::int64_t>(0, std::int64_t(b.D) - 1000) / n;
    // All letters run equally long. For D = 6000 and 5 letters, step is 100 and the span 6000 -
    // 500 + 500 = 6000; the last letter starts at 400 and ends at 6400.
    const std::int32_t letterSpan = narrow(std::int64_t(b.D) - n * step + 500);
    std::int64_t x = 0, t = 0;
    for (std::int64_t i = 0; i < n; ++i, t += step) {
        const Build::Glyph& g = b.glyphs[std::size_t(i)];
        if (i > 0)
            x += g.a;
        TextActor* letter = b.text(*this, g.bytes, x, 0, g.b, b.hpx, true);
        // The path leads one letter height down at the same x and repeats each second. The letters
        // start one step apart, and that delay makes the wave.
        WaypointScript* swing = newPath(x, b.hpx, g.b, b.hpx, linear, sine);
        swing->setPeriodic(true);
        swing->setPeriod(1000);
        const std::int32_t start = b.at(t);
        const std::int32_t end = add(start, letterSpan);
        animate(swing, letter, start, end);
        animate(newAnimation(PropertyKinds::Brightness, fullBrightness), letter, start, end);
        x += g.b + g.c;
    }
}

void BannerActor::buildFlying(Build& b)
{
    const std::int64_t n = b.n();
    std::int64_t spread = 0;
    // Advance 4 sets the letters wide apart: with widths 1, 8, 1 the second stands at 37 instead
    // of 10. The row waits just above the stage.
    const std::vector<TextActor*> letters = b.row(*this, 1, false, 4, 0, spread);
    if (b.first)
        setPosition(narrow((b.W - spread) / 2), narrow(-b.hpx), Store, false);
    if (n == 0)
        return;
    // Moves the centred text into the banner's coordinates. For W = 500, spread = 300 and tw = 100
    // the banner stands at 100 and the text should begin at 200, so fx is 100.
    std::int64_t fx = (spread - b.tw) / 2;
    const std::int64_t fy = (b.H - b.th) / 2;
    // For D = 6000 these are 1200, 2400 and 1200. A letter flies for 1200 and flashes from 3600 to
    // 4800 after its own start. Starts are spread over less than a quarter, so the last flash
    // still ends within D.
    const std::int32_t fifth = b.D / 5;
    const std::int32_t half = sub(b.D, fifth) / 2;
    const std::int32_t quarter = half / 2;
    const std::int64_t step = std::min<std::int64_t>(unsignedDiv(quarter, n), 100);
    std::int64_t t = 0;
    for (std::int64_t i = 0; i < n; ++i, t += step) {
        const Build::Glyph& g = b.glyphs[std::size_t(i)];
        if (i > 0)
            fx += g.a;
        const std::int32_t start = b.at(t);
        animate(newPath(fx, fy, g.b, b.hpx, exponential, exponential), letters[std::size_t(i)], start,
               add(start, quarter));
        auto* flash = new ColourAnimation();
        flash->setTargetColour(fontStyle_->getRolloverColour());
        flash->setTimingByte(cosine);
        const std::int32_t flashStart = add(add(start, half), fifth);
        animate(flash, letters[std::size_t(i)], flashStart, add(flashStart, quarter));
        fx += g.b + g.c;
    }
}

void BannerActor::buildCompress(Build& b)
{
    const std::int64_t n = b.n();
    // Letters start seven letter heights apart and close up to normal spacing during the run.
    const std::int64_t gap = 7 * b.hpx;
    if (b.first) {
        int x0 = 0, y0 = 0;
        getPosition(x0, y0);
        std::int64_t bx = 0;
        // With W = 500, tw = 100, 3 letters and gap = 420 the banner starts at -955 for right, 515
        // for left and -220 for middle: beyond the left edge, beyond the right edge, or centred on
        // the stage.
        switch (effectCode_) {
        case BannerCodes::CompressRight: bx = -15 - (n - 1) * gap - b.tw; break;
        case BannerCodes::CompressLeft: bx = b.W + 15; break;
        default: bx = -(((n - 1) * gap + b.tw - b.W) / 2); break;
        }
        setPosition(narrow(bx), y0, Store, false);
    }
    std::int64_t spread = 0;
    const std::vector<TextActor*> letters = b.row(*this, 1, false, 1, gap, spread);
    std::int64_t fx = 0;
    // In the same example spread is about 940, so fx is about 1340, -500 or 420. Added to the
    // banner's x, the closed text begins near 385, 15 or 200 on the stage. A change to bx above
    // needs a matching one here.
    switch (effectCode_) {
    case BannerCodes::CompressRight: fx = b.W - b.tw + spread; break;
    case BannerCodes::CompressLeft: fx = -b.W; break;
    default: fx = ((n - 1) * gap) / 2; break;
    }
    for (std::int64_t i = 0; i < n; ++i) {
        const Build::Glyph& g = b.glyphs[std::size_t(i)];
        if (i > 0)
            fx += g.a;
        animate(newPath(fx, 0, g.b, b.hpx, linear, linear), letters[std::size_t(i)], b.S, b.at(b.D));
        fx += g.b + g.c;
    }
}

void BannerActor::buildExplode(Build& b)
{
    if (b.first)
        setPosition(narrow((b.W - b.tw) / 2), narrow((b.H - b.th) / 2), Store, false);
    const std::int64_t n = b.n();
    int bx = 0, by = 0;
    // Read after the placing above, because the scattered places are worked out on the stage and
    // bx and by then make them relative to the banner.
    getPosition(bx, by);
    std::int64_t x = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        const Build::Glyph& g = b.glyphs[std::size_t(i)];
        if (i > 0)
            x += g.a;
        TextActor* letter = b.text(*this, g.bytes, x, 0, g.b, b.hpx, false);
        x += g.b + g.c;
        // Two separate statements fix the order of the draws: x first, then y.
        const std::int64_t r1 = crtRand();
        const std::int64_t r2 = crtRand();
        // Strip i of n + 1 across the stage, anywhere down it.
        const std::int64_t strip = unsignedDiv(b.W, n + 1);
        // For W = 500 and 4 letters a strip is 100 wide; letter 2 with r1 = 16384 lands at 200 +
        // 50 = 250 before bx is taken off.
        const std::int64_t px = narrow(unsignedDiv(b.W * i, n + 1) + unsignedDiv(r1 * strip, 32768)) - bx;
        // The range stops at H - hpx to keep the whole letter on the stage: H = 260, hpx = 60 and
        // r2 = 16384 give 100. Letters taller than the stage make it negative.
        const std::int64_t py = (r2 * (b.H - b.hpx)) / 32768 - by;
        animate(newPath(px, py, g.b, b.hpx, logarithmic, logarithmic), letter, b.S, b.at(b.D));
        // The letter fades out during the second half of its flight.
        animate(newAnimation(PropertyKinds::Brightness, 0), letter, b.at(b.D / 2), b.at(b.D));
    }
}

void BannerActor::buildImplode(Build& b)
{
    const std::int64_t n = b.n();
    std::vector<TextActor*> letters;
    beginUpdate(true);
    for (std::int64_t i = 0; i < n; ++i) {
        const Build::Glyph& g = b.glyphs[std::size_t(i)];
        const std::int64_t r1 = crtRand();
        const std::int64_t r2 = crtRand();
        // Here the stage is cut into n strips, and the result needs no offset because the banner
        // is moved to the stage's origin below. With no letters the loop does not run, so n is not
        // 0 here.
        const std::int64_t x = narrow(unsignedDiv(b.W * i, n) + unsignedDiv(r1 * unsignedDiv(b.W, n), 32768));
        const std::int64_t y = (r2 * (b.H - b.hpx)) / 32768;
        TextActor* letter = b.text(*this, g.bytes, x, y, g.b, b.hpx, true);
        animate(newAnimation(PropertyKinds::Brightness, fullBrightness), letter, b.S, b.at(b.D / 2));
        letters.push_back(letter);
    }
    beginUpdate(false);
    // Done on every build: with the banner at 0, 0 its coordinates and those of the stage are the
    // same.
    setPosition(0, 0, Store, false);
    std::int64_t fx = (b.W - b.tw) / 2, fy = (b.H - b.th) / 2;
    // A waypoint the user moved keeps its place.
    if (!b.first && b.endKept) {
        fx = b.keptX;
        fy = b.keptY;
    }
    // The first letter ends exactly at fx, as its A width is skipped; the others follow by their
    // widths, so a kept point moves the whole row.
    for (std::int64_t i = 0; i < n; ++i) {
        const Build::Glyph& g = b.glyphs[std::size_t(i)];
        if (i > 0)
            fx += g.a;
        animate(newPath(fx, fy, g.b, b.hpx, exponential, exponential), letters[std::size_t(i)], b.S, b.at(b.D));
        fx += g.b + g.c;
    }
}

void BannerActor::buildTypewriter(Build& b)
{
    if (b.first)
        setPosition(narrow((b.W - b.tw) / 2), narrow((b.H - b.th) / 2), Store, false);
    beginUpdate(true);
    const std::int64_t cw = measureTextExtent(b.pixelFont, "w", 1).cx;
    // An eighth of the letter height, but at least 2 pixels: 64 gives 8, while 10 would give 1 and
    // is raised to 2.
    const std::int64_t bar = std::max<std::int64_t>(b.hpx / 8, 2);
    auto* cursor = new RectangleActor(b.colour, 0, narrow(b.hpx - bar), narrow(cw), narrow(bar));
    cursor->setBrightness(0);
    cursor->resetScripts();
    appendChild(cursor);
    PropertyAnimation* blink = newAnimation(PropertyKinds::Brightness, fullBrightness, square75);
    blink->setPeriodic(true);
    blink->setPeriod(1000);
    // Blinking stops one millisecond before D, so that it is over when the next script sets the
    // cursor dark at D.
    animate(blink, cursor, b.S, sub(b.at(b.D), 1));
    animate(newAnimation(PropertyKinds::Brightness, 0), cursor, b.at(b.D), b.at(b.D));

    const std::int64_t n = b.n();
    // The letters share the whole duration: 12 letters in 6000 ms appear 500 ms apart.
    const std::int64_t step = n > 0 ? unsignedDiv(b.D, n) : 0;
    std::int64_t x = 0, t = 0;
    for (std::int64_t i = 0; i < n; ++i, t += step) {
        const Build::Glyph& g = b.glyphs[std::size_t(i)];
        if (i > 0)
            x += g.a;
        TextActor* letter = b.text(*this, g.bytes, x, 0, g.b, b.hpx, true);
        const std::int32_t start = b.at(t);
        // A span of one millisecond makes the letter appear at once instead of fading in.
        animate(newAnimation(PropertyKinds::Brightness, fullBrightness), letter, start, add(start, 1));
        x += g.b + g.c;
        // x has already moved past the letter, so the cursor jumps behind it at the moment it
        // appears.
        animate(newPath(x, b.hpx - bar, cw, bar, linear, linear), cursor, start, add(start, 1));
    }
    beginUpdate(false);
}

void BannerActor::buildScaleDown(Build& b)
{
    const std::int64_t n = b.n();
    beginUpdate(true);
    std::int64_t spread = 0;
    // The letters are three times their size but keep normal spacing, so they overlap until they
    // shrink.
    const std::vector<TextActor*> letters = b.row(*this, 3, true, 1, 0, spread);
    // Ends the update before the return for an empty text, which would otherwise leave it open.
    beginUpdate(false);
    if (b.first)
        setPosition(narrow((b.W - spread) / 2), narrow((b.H - 3 * b.th) / 2), Store, false);
    if (n == 0)
        return;
    // Half the growth of the first letter and of the text's height: each letter shrinks
    // toward its middle.
    std::int64_t fx = b.glyphs.front().b;
    // With th and hpx both 60 a letter first reaches from 0 to 180 and finally from 60 to 120, so
    // its middle stays at 90.
    const std::int64_t fy = b.th;
    // Each letter runs for half of D and the starts share the other half: for D = 6000 and 10
    // letters the last runs from 2700 to 5700.
    const std::int32_t half = b.D / 2;
    const std::int64_t step = unsignedDiv(half, n);
    std::int64_t t = 0;
    for (std::int64_t i = 0; i < n; ++i, t += step) {
        const Build::Glyph& g = b.glyphs[std::size_t(i)];
        if (i > 0)
            fx += g.a;
        TextActor* letter = letters[std::size_t(i)];
        const std::int32_t start = b.at(t);
        const std::int32_t end = add(start, half);
        // The two scale-down codes differ only in this full turn.
        if (effectCode_ == BannerCodes::RotateScaleDown)
            animate(newAnimation(PropertyKinds::Rotation, oneTurn, halfCosine), letter, start, end);
        animate(newAnimation(PropertyKinds::Brightness, fullBrightness, exponential), letter, start, end);
        animate(newPath(fx, fy, g.b, b.hpx, exponential, exponential), letter, start, end);
        fx += g.b + g.c;
    }
}
