/*
 * Edits where a link action leads, by mapping radio buttons to the action's kind numbers through
 * one table. Opening lists the scenes of the manager's current production and checks the button
 * for the action's kind; a click only updates which extra field is enabled. Nothing reaches the
 * action before CanClose, which writes the kind first and then the one value that kind uses.
 */
#include "dialogs/SelectSceneDialog.h"

#include "model/manager/ProductionManager.h"
#include "model/scripts/ActionScript.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "resources/dialogs/SceneDialogIds.h"

using namespace SelectSceneIds;

namespace {

struct Choice {
    int id;
    int kind;
};
// The single link between buttons and kinds, read in both directions; the kinds are not in button
// order, so BackOneScene is 5 and BackToStart 4.
constexpr Choice choices[] = {{NextScene, 2}, {PreviousScene, 3}, {BackOneScene, 5}, {BackToStart, 4}, {GoToScene, 1}};
constexpr int goToScene = 1;
constexpr int backToStart = 4;

} // namespace

DEFINE_RESPONSE_TABLE1(SelectSceneDialog, PropertyDialog)
EV_COMMAND(NextScene, updateControls), EV_COMMAND(PreviousScene, updateControls), EV_COMMAND(BackOneScene, updateControls),
    EV_COMMAND(BackToStart, updateControls), EV_COMMAND(GoToScene, updateControls),
END_RESPONSE_TABLE;

SelectSceneDialog::SelectSceneDialog(TWindow* parent, ActionScript* action)
    : PropertyDialog(parent, Template, HelpTopics::SelectScene)
    , action_(action)
    , scenes_(new TListBox(this, Scenes))
{
    for (const Choice& choice : choices)
        new TRadioButton(this, choice.id);
    new TEdit(this, TimeOffset);
}

ActionScript* SelectSceneDialog::action() { return static_cast<ActionScript*>(action_.getSubject()); }

int SelectSceneDialog::chosenKind() const
{
    for (const Choice& choice : choices)
        if (IsDlgButtonChecked(choice.id) == BST_CHECKED)
            return choice.kind;
    // No button is checked; 0 is not a kind in the table.
    return 0;
}

void SelectSceneDialog::SetupWindow()
{
    PropertyDialog::SetupWindow();
    scenes_->ClearList();
    ProductionManager* manager = ProductionManager::instance();
    if (Production* production = manager ? manager->getProduction() : nullptr)
        for (int i = 0; i < production->sceneCount(); ++i)
            scenes_->InsertString(production->sceneAt(i)->getName().c_str(), i);
    ActionScript* link = action();
    const int kind = link ? link->getKind() : 0;
    // A kind outside the table leaves all the buttons unchecked.
    for (const Choice& choice : choices)
        CheckDlgButton(choice.id, choice.kind == kind ? BST_CHECKED : BST_UNCHECKED);
    // The link is not null here when the kind matches, because without a link the kind is 0. The
    // same holds for the time offset below.
    const int index = kind == goToScene ? link->getSceneIndex() : 0;
    // A negative scene index selects the first scene.
    scenes_->SetSelIndex(index < 0 ? 0 : index);
    SetDlgItemInt(TimeOffset, kind == backToStart ? UINT(link->getTimeOffset()) : 0, false);
    updateControls();
}

void SelectSceneDialog::updateControls()
{
    const int kind = chosenKind();
    enableItems({Scenes}, kind == goToScene);
    enableItems({TimeOffset}, kind == backToStart);
}

bool SelectSceneDialog::CanClose()
{
    if (!PropertyDialog::CanClose())
        return false;
    ActionScript* link = action();
    if (!link)
        return true;
    // With no button checked the action keeps the kind it had.
    if (const int kind = chosenKind())
        link->setKind(std::uint8_t(kind));
    // Only the field of the chosen kind is written; switching to NextScene, for example, leaves
    // the stored scene index and time offset alone. With no scene selected the old index stays.
    if (link->getKind() == goToScene && scenes_->GetSelIndex() >= 0)
        link->setSceneIndex(scenes_->GetSelIndex());
    else if (link->getKind() == backToStart)
        link->setTimeOffset(std::int32_t(GetDlgItemInt(TimeOffset, nullptr, false)));
    link->notifyChanged();
    return true;
}

bool editSceneLink(TWindow* parent, ActionScript* action)
{
    SelectSceneDialog dialog(parent, action);
    return dialog.Execute() == IDOK;
}
