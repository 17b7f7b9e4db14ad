/*
 * Spreads a text's letters on a row along the text's line and lets a single slide move each one
 * between its row point and its own place, all over the same time. The slide is reused, so apply
 * gives it the next point before each letter. The base class's split supplies the letters, and a
 * null or empty list ends apply with nothing done.
 */
#include "model/effects/CompressEffect.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/effects/EffectMath.h"
#include "model/tree/Actor.h"
#include "platform/text/Gb2312.h"

TAVU_REGISTER_CLASS(CompressEffect)

namespace {
std::unique_ptr<SlideEffect> pointSlide(LetterEffect* parent)
{
    auto slide = std::make_unique<SlideEffect>(parent);
    slide->setPlacement(17);
    return slide;
}
} // namespace

CompressEffect::CompressEffect()
    : slide_(pointSlide(this))
{
}

CompressEffect::CompressEffect(ObjInputStream& in)
    : LetterEffect(in)
    , slide_(pointSlide(this))
{
}

ClassId CompressEffect::classId() const { return ClassIds::CompressEffect; }
CompressEffect::~CompressEffect() = default;

void CompressEffect::write(ObjOutputStream& out)
{
    LetterEffect::write(out);
    out << spacing << alignment;
    out.writeObject(slide_.get());
}

Pobject* CompressEffect::read(ObjInputStream& in)
{
    LetterEffect::read(in);
    in >> spacing >> alignment;
    readSubEffect(in, slide_);
    return this;
}

void CompressEffect::apply(Actor* actor, std::int32_t start, std::int32_t end)
{
    OwnedPtrVector<Actor>* letters = splitLetters(actor);
    if (!letters || letters->empty())
        return;
    const auto n = std::int64_t(letters->size());
    slide_->setPlacement(17);
    int x = 0, y = 0, w = 0, h = 0;
    actor->getPosition(x, y);
    actor->getSize(w, h);
    const std::int64_t gap = std::int64_t(spacing) * h;
    // With x = 300, height 20 and spacing 7 the gap is 140. A row of four letters then begins at
    // 440 by default, at 300 - 3 * 140 / 2 = 90 when centred (90, 230, 370, 510) and at 300 - 560
    // = -260 for alignment 2, whose last letter lands on 160.
    std::int64_t px = x + gap;
    if (alignment == 1)
        px = x - ((n - 1) * gap) / 2;
    else if (alignment == 2)
        px = x - n * gap;
    for (Actor* letter : *letters) {
        slide_->setPoint(effectmath::narrow(px), y);
        slide_->apply(letter, start, end);
        px += gap;
    }
}

std::string CompressEffect::name() const { return nameFor(u8"压缩", u8"减压"); }
