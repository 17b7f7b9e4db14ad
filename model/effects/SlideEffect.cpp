/*
 * Computes a start and an end rectangle for an actor, puts the actor at the start and lets a
 * waypoint script carry it to the end. The direction decides which of the two is the on-stage
 * rectangle; the other comes from the placement code, the two scales and, for most placements, the
 * stage size. Nothing is remembered between calls, so one effect can serve many actors in turn,
 * each from its own rectangle.
 */
#include "model/effects/SlideEffect.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/actors/TextEffectActor.h"
#include "model/effects/EffectMath.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/EffectScript.h"
#include "model/scripts/WaypointScript.h"
#include "model/tree/Production.h"

#include <bit>

TAVU_REGISTER_CLASS(SlideEffect)

namespace {

// A curve code compared with verticalCurve_.curve; it has nothing to do with placement 11 in
// rectFor.
constexpr std::uint8_t parabola = 11;

// The stage of the production that holds the owner's text-effect actor, else of the
// current design, else the default stage.
void stageSize(const EffectScript* owner, std::int64_t& width, std::int64_t& height)
{
    const TextEffectActor* actor = owner ? owner->getTextEffectActor() : nullptr;
    Production* production = actor ? productionOf(actor) : nullptr;
    if (!production)
        if (ProductionManager* manager = ProductionManager::instance())
            production = manager->getProduction();
    std::int16_t w = 500, h = 260;
    if (production)
        production->getStageSize(w, h);
    width = w;
    height = h;
}

} // namespace

SlideEffect::SlideEffect(LetterEffect* parent)
    : InOutEffect(parent)
{
}

SlideEffect::SlideEffect(ObjInputStream& in)
    : InOutEffect(in)
{
}

ClassId SlideEffect::classId() const { return ClassIds::SlideEffect; }
SlideEffect::~SlideEffect() = default;

void SlideEffect::write(ObjOutputStream& out)
{
    InOutEffect::write(out);
    // Height goes before width, the reverse of setScale's parameters, and read relies on this
    // order. The floats travel as their bit patterns, so they come back exactly.
    out << placement_ << pointX_ << pointY_ << std::bit_cast<std::uint32_t>(heightScale_)
        << std::bit_cast<std::uint32_t>(widthScale_);
}

Pobject* SlideEffect::read(ObjInputStream& in)
{
    InOutEffect::read(in);
    std::uint32_t height = 0, width = 0;
    in >> placement_ >> pointX_ >> pointY_ >> height >> width;
    heightScale_ = std::bit_cast<float>(height);
    widthScale_ = std::bit_cast<float>(width);
    return this;
}

void SlideEffect::applyTo(Actor* actor, std::int32_t start, std::int32_t end)
{
    Rect r;
    actor->getPosition(r.x, r.y);
    actor->getSize(r.width, r.height);
    // Both rectangles are taken from r before the actor is moved; reading the position again after
    // setPosition would measure the end from the start of the slide.
    const Rect from = rectFor(0, r);
    const Rect to = rectFor(1, r);
    actor->setPosition(from.x, from.y, Actor::Store, false);
    actor->setSize(from.width, from.height, Actor::Store);
    auto* path = new WaypointScript(std::int16_t(to.x), std::int16_t(to.y), std::int16_t(to.width),
                                    std::int16_t(to.height));
    // attach passes on only the primary curve, so the vertical one has to be given to the script
    // here.
    path->saveVerticalCurveSettings(verticalCurve_);
    attach(path, actor, start, end);
}

std::string SlideEffect::name() const { return nameFor(u8"滑入", u8"滑出"); }

void SlideEffect::setPlacement(std::int32_t code) { placement_ = code; }

void SlideEffect::setPoint(std::int32_t x, std::int32_t y)
{
    pointX_ = x;
    pointY_ = y;
}

void SlideEffect::setScale(float widthScale, float heightScale)
{
    widthScale_ = widthScale;
    heightScale_ = heightScale;
}

SlideEffect::Rect SlideEffect::rectFor(int phase, const Rect& r) const
{
    const std::int32_t direction = getDirection();
    const bool arc = verticalCurve_.curve == parabola;
    // Arrival ends on stage (phase 1) and leaving starts there (phase 0). The remaining
    // combinations, including both phases of a direction that is neither, get the off-stage
    // rectangle below.
    if ((direction == EffectDirections::Arrival && phase == 1) || (direction == EffectDirections::Leaving && phase == 0)) {
        Rect on = r;
        // With the parabola an arrival ends at the height of the point instead of the actor's own
        // y, whatever the placement. See placement 17 for the matching start.
        if (arc && phase == 1)
            on.y = pointY_;
        return on;
    }
    // Wide enough that no stored value overflows; the script keeps 16 bits of each.
    const std::int64_t x = r.x, y = r.y, w = r.width, h = r.height;
    const std::int64_t sw = effectmath::cut(float(r.width) * widthScale_);
    const std::int64_t sh = effectmath::cut(float(r.height) * heightScale_);
    std::int64_t stageWidth = 0, stageHeight = 0;
    stageSize(getOwner(), stageWidth, stageHeight);
    // Keeps the scaled rectangle level with the actor's middle: y 100, height 40 and scaled height
    // 80 give 100 - 20 = 80, and both middles lie at 120.
    const std::int64_t besideY = y - (sh - h) / 2;
    const std::int64_t stageMiddleX = stageWidth / 2 - sw / 2;
    const std::int64_t stageMiddleY = stageHeight / 2 - sh / 2;
    std::int64_t offX = x, offY = y;
    switch (placement_) {
    // -sw and -sh put the rectangle just outside the left or top edge, touching it; stageWidth and
    // stageHeight do the same at the right and bottom. Only the scaled size works here, as the
    // unscaled one would leave a gap or an overlap.
    case 0: offX = -sw; offY = besideY; break;
    case 1: offX = -sw; offY = -sh; break;
    case 2: offX = -sw; offY = stageMiddleY; break;
    case 3: offX = -sw; offY = stageHeight; break;
    case 4: offX = stageWidth; offY = besideY; break;
    case 5: offX = stageWidth; offY = -sh; break;
    case 6: offX = stageWidth; offY = stageMiddleY; break;
    case 7: offX = stageWidth; offY = stageHeight; break;
    case 8:
    case 9: offX = stageMiddleX; offY = -sh; break;
    // Centred below the actor itself, unlike placement 11, which is centred on the stage.
    case 10: offX = x - (sw - w) / 2; offY = stageHeight; break;
    case 11: offX = stageMiddleX; offY = stageHeight; break;
    case 12: offX = stageMiddleX; offY = stageMiddleY; break;
    // Scaling about the actor's centre: x 100, width 40 and scaled width 80 give 80, so the
    // rectangle spans 80 to 160 around 120. With equal sizes it is the actor's own rectangle and
    // nothing moves.
    case 13: offX = x + (w - sw) / 2; offY = y + (h - sh) / 2; break;
    // The parabola swaps the heights for an arrival. An actor at (100, 50) with point (300, 200)
    // arrives from (300, 50) to (100, 200), but leaves from (100, 50) to (300, 200). With another
    // curve it arrives from (300, 200) to (100, 50).
    case 17: offX = pointX_; offY = arc && phase != 1 ? y : pointY_; break;
    default: break;
    }
    return Rect{effectmath::narrow(offX), effectmath::narrow(offY), effectmath::narrow(sw), effectmath::narrow(sh)};
}
