/*
 * The visitor finds actions that set multi-line text and passes their text to one program-wide
 * applier, which breaks it into lines for the target. The applier sits in a single slot that
 * setMultiLineTextApplier swaps and applyMultiLineTextStep calls.
 */
#include "dialogs/WizardFinishVisitor.h"

#include "model/actors/MultiLineTextActor.h"
#include "model/scripts/ActionScript.h"

#include <utility>

namespace {

// A local static is made on first use, so an applier can be installed even during static
// initialisation.
MultiLineTextApplier& applierSlot()
{
    static MultiLineTextApplier applier;
    return applier;
}

} // namespace

MultiLineTextApplier setMultiLineTextApplier(MultiLineTextApplier applier)
{
    return std::exchange(applierSlot(), std::move(applier));
}

bool applyMultiLineTextStep(const std::string& text, std::vector<std::string>& lines, MultiLineTextActor* actor)
{
    // A copy: the applier may replace itself while it runs.
    MultiLineTextApplier applier = applierSlot();
    // Calling an empty std::function throws, so it is tested first.
    return applier && applier(text, lines, actor);
}

ClassId WizardFinishVisitor::classId() const { return ClassIds::WizardFinishVisitor; }
WizardFinishVisitor::~WizardFinishVisitor() = default;

void WizardFinishVisitor::visitScript(Script* script)
{
    auto* action = dynamic_cast<ActionScript*>(script);
    if (!action || action->getKind() != ActionKinds::SetMultiLineText)
        return;
    MultiLineTextActor* holder = action->getLinesActor();
    auto* target = dynamic_cast<MultiLineTextActor*>(action->getTarget());
    if (!holder || !target)
        return;
    std::string text;
    // The text is joined before the step, because the step is handed the holder's own line list to
    // refill.
    holder->joinedText(text);
    applyMultiLineTextStep(text, holder->lines(), target);
    holder->resetScripts();
}
