/*
 * Connects the stage's and the dialogs' replaceable entry points to the real property dialogs.
 * Installing hands each entry a small function that turns the caller's reference into the pointer
 * the dialog expects and passes the dialog's result back. Nothing is kept here: the entries
 * themselves hold the functions, and later calls go straight from the stage to the dialog.
 * Removing gives each entry an empty function, so the two lists must be changed together.
 */
#include "app/StageDialogs.h"

#include "dialogs/ActionEditing.h"
#include "dialogs/FontPropertiesDlg.h"
#include "dialogs/LinearGradientDlg.h"
#include "dialogs/MultiLineEditDlg.h"
#include "dialogs/OutlinePropertiesDialog.h"
#include "dialogs/RadialGradientDlg.h"
#include "dialogs/RoundCornerDialog.h"
#include "dialogs/SceneListRefresh.h"
#include "dialogs/TextPropertiesDialog.h"
#include "dialogs/WizardFinishVisitor.h"
#include "model/styles/LineStyle.h"
#include "sequencer/icons/ActionScriptIcon.h"
#include "sequencer/icons/ScriptIconFactory.h"
#include "stage/core/StageBoxes.h"
#include "stage/core/StageProductionManager.h"
#include "stage/manager/SceneManager.h"
#include "stage/window/tavuWindow.h"

namespace {

// The option mask of the mouse-over text wizard: every part of the dialog.
constexpr unsigned textWizardMask = 31;

} // namespace

void installStageDialogs()
{
    setRoundCornerHandler([](TWindow* parent, RectangleActor& actor) { return editRoundCorners(parent, &actor); });
    setLinearGradientHandler([](TWindow* parent, LinearGradientFill& fill) { return editLinearGradientFill(parent, &fill); });
    setRadialGradientHandler([](TWindow* parent, RadialGradientFill& fill) { return editRadialGradientFill(parent, &fill); });
    setOutlineHandler([](TWindow* parent, LineStyle& line) {
        // The outline dialog edits solid lines alone. For any other line style the caller gets
        // IDCANCEL, as if the user had closed the dialog without a change.
        auto* solid = dynamic_cast<SolidLine*>(&line);
        return solid ? editOutline(parent, solid) : IDCANCEL;
    });
    setFontHandler([](TWindow* parent, LOGFONT& font) { return editFontProperties(parent, &font, false); });
    // The same dialog serves both font entries; the last argument is what tells a size request
    // from a full font request.
    setFontSizeHandler([](TWindow* parent, LOGFONT& font) { return editFontProperties(parent, &font, true); });
    setMultiLineTextHandler([](TWindow* parent, std::string& text) { return editMultiLineText(parent, &text); });
    setTextWizardHandler([](TWindow* parent, FontStyle& style, const std::string& title, const std::string& text) {
        return editTextProperties(parent, &style, title, text, textWizardMask);
    });
    setMultiLineTextApplier(applyMultiLineText);
    setActionPropertiesEditor([](TWindow* owner, ActionScript* action) {
        return ActionScriptIcon::editActionProperties(owner, action, false);
    });
    setScriptEditor([](TWindow* parent, Script* script, bool quiet) { return editScript(parent, script, quiet); });
    setSceneListRebuilder([] {
        // The manager is looked up on each call and not at installation, so the function follows
        // whichever manager is current. A missing manager, one of another class or a missing scene
        // pane each make the rebuild do nothing.
        auto* manager = dynamic_cast<StageProductionManager*>(ProductionManager::instance());
        if (SceneManager* pane = manager ? manager->getSceneManager() : nullptr)
            pane->rebuild();
    });
}

void removeStageDialogs()
{
    // Every entry set by installStageDialogs needs its line here; one left out would go on calling
    // its dialog after the removal.
    setRoundCornerHandler({});
    setLinearGradientHandler({});
    setRadialGradientHandler({});
    setOutlineHandler({});
    setFontHandler({});
    setFontSizeHandler({});
    setMultiLineTextHandler({});
    setTextWizardHandler({});
    setMultiLineTextApplier({});
    setActionPropertiesEditor({});
    setScriptEditor({});
    setSceneListRebuilder({});
}
