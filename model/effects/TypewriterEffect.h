#pragma once
// Letters appear one after the other as if typed (arrival), or vanish from the last to
// the first (leaving).

#include "model/effects/FadeEffect.h"
#include "model/effects/LetterEffect.h"

class TypewriterEffect : public LetterEffect {
public:
    TypewriterEffect();
    explicit TypewriterEffect(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~TypewriterEffect() override;

    void apply(Actor* actor, std::int32_t start, std::int32_t end) override;
    // "打字机" or "打字机擦除"
    std::string name() const override;

    // Shows or hides each letter; the plain fade is kept and stored but not used.
    FadeEffect& showFade() const { return *showFade_; }
    FadeEffect& plainFade() const { return *plainFade_; }

private:
    std::unique_ptr<FadeEffect> showFade_;
    std::unique_ptr<FadeEffect> plainFade_;
};
