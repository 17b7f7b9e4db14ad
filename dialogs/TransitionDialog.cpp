/*
 * Two lists and a colour swatch show a scene's transition, and CanClose writes them back once the
 * base check has passed. A list position is itself the stored value, so the tables and the model
 * must agree. The scene is fetched from its reference at each use and tested for null.
 */
#include "dialogs/TransitionDialog.h"

#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"
#include "resources/dialogs/SceneDialogIds.h"

using namespace TransitionIds;

namespace {
// The order is part of the data: the third entry, for example, is stored as kind 2. Inserting or
// moving an entry changes what stored kinds mean.
const char8_t* const kinds[] = {u8"无过渡（立即）", u8"随机过渡", u8"擦除到左边", u8"擦除到右边", u8"向上擦除",
                                u8"向下擦除",       u8"水平裂开", u8"垂直裂开",   u8"彩虹状",     u8"向右滚动",
                                u8"向左滚动",       u8"向下滚动", u8"向上滚动"};
// Position is the stored speed here too, from 0 to 3.
const char8_t* const speeds[] = {u8"慢", u8"中", u8"快", u8"很快"};
} // namespace

DEFINE_RESPONSE_TABLE1(TransitionDialog, PropertyDialog)
EV_COMMAND(ChooseColour, chooseColour),
END_RESPONSE_TABLE;

TransitionDialog::TransitionDialog(TWindow* parent, Scene* scene)
    : PropertyDialog(parent, Template, HelpTopics::Transition)
    , kind_(new TComboBox(this, Kind))
    , speed_(new TComboBox(this, Speed))
    , scene_(scene)
{
    addSwatch(ColourSwatch, scene ? scene->getTransitionColour() : 0);
}

void TransitionDialog::SetupWindow()
{
    PropertyDialog::SetupWindow();
    for (const char8_t* kind : kinds)
        kind_->AddString(gbText(kind).c_str());
    for (const char8_t* speed : speeds)
        speed_->AddString(gbText(speed).c_str());
    if (auto* scene = static_cast<Scene*>(scene_.getSubject())) {
        // Selecting comes after filling, because an empty list has no position to select.
        kind_->SetSelIndex(scene->getTransitionKind());
        speed_->SetSelIndex(scene->getTransitionSpeed());
    }
}

void TransitionDialog::chooseColour() { chooseSwatchColour(ColourSwatch); }

bool TransitionDialog::CanClose()
{
    if (!PropertyDialog::CanClose())
        return false;
    auto* scene = static_cast<Scene*>(scene_.getSubject());
    // Without a scene the box may still close; there is nothing to write to.
    if (!scene)
        return true;
    // No selection reads as a negative index, which the cast would turn into 255.
    if (kind_->GetSelIndex() >= 0)
        scene->setTransitionKind(std::uint8_t(kind_->GetSelIndex()));
    if (speed_->GetSelIndex() >= 0)
        scene->setTransitionSpeed(std::uint8_t(speed_->GetSelIndex()));
    scene->setTransitionColour(swatchColour(ColourSwatch));
    return true;
}
