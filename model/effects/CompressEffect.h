#pragma once
// All letters at once from a row spread along the text's line into their places
// (arrival), or out to that row (leaving).

#include "model/effects/LetterEffect.h"
#include "model/effects/SlideEffect.h"

class CompressEffect : public LetterEffect {
public:
    // Letters 7 text heights apart, the row centred on the text (alignment 1).
    CompressEffect();
    explicit CompressEffect(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~CompressEffect() override;

    void apply(Actor* actor, std::int32_t start, std::int32_t end) override;
    // "压缩" or "减压"
    std::string name() const override;

    std::int32_t spacing = 7;
    // 1: the row centred on the text's x; 2: ending one gap left of it; other: starting one gap right of it.
    std::uint8_t alignment = 1;
    SlideEffect& slide() const { return *slide_; }

private:
    std::unique_ptr<SlideEffect> slide_;
};
