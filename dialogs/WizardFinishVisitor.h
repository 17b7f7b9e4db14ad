#pragma once
// The wizards' last pass over the design: every set-multi-line-text action (kind 32)
// that holds its lines has them broken again for its target's present width and font
// (the stage's multi-line text step, installed by the stage's owner), and the holder is
// reset. An action without a target or a holder, and every other script, is left alone.

#include "model/visitors/DesignVisitor.h"

#include <functional>
#include <string>
#include <vector>

class MultiLineTextActor;

// The stage's step: the text broken into the line list for the actor, the actor reset.
using MultiLineTextApplier = std::function<bool(const std::string& text, std::vector<std::string>& lines, MultiLineTextActor* actor)>;
// Answers the old applier; without one the visitor re-breaks nothing.
MultiLineTextApplier setMultiLineTextApplier(MultiLineTextApplier applier);
// The installed step on the text; false without one.
bool applyMultiLineTextStep(const std::string& text, std::vector<std::string>& lines, MultiLineTextActor* actor);

class WizardFinishVisitor : public DesignVisitor {
public:
    WizardFinishVisitor() = default;

    ClassId classId() const override;
    ~WizardFinishVisitor() override;

    void visitScript(Script* script) override;
};
