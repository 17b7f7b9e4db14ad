/*
 * Loads a banner's text, effect and times into the wizard's controls and writes them back on
 * finishing. The banner is held through an observer reference, so each method fetches it again and
 * stops when there is none. A row of the effect list is used directly as an index into
 * TextEffectTable, so the list has to keep the table's order. The text's look takes another path:
 * it is edited on the banner itself while the wizard is still open.
 */
#include "dialogs/BannerWizardDialog.h"

#include "dialogs/TextPropertiesDialog.h"
#include "framework/undo/ChangeManager.h"
#include "model/actors/BannerActor.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "resources/dialogs/WizardIds.h"

#include <climits>

using namespace BannerWizardIds;

namespace {

constexpr std::size_t textLimit = 512;
constexpr std::int32_t shortestDuration = 1000;
// Flying text is the one effect whose properties include the rollover part.
constexpr std::uint32_t flyingMask = TextPropertiesMask::Font | TextPropertiesMask::Rollover | TextPropertiesMask::FontHeight;
constexpr std::uint32_t plainMask = TextPropertiesMask::Font | TextPropertiesMask::FontHeight;

} // namespace

// New effects go before the null name, which ends each loop over the table.
const TextEffect TextEffectTable[] = {
    {u8"按比例缩小", BannerCodes::ScaleDown},
    {u8"旋转并按比例缩小（仅 Flash）", BannerCodes::RotateScaleDown},
    {u8"纸带", BannerCodes::TickerTape},
    {u8"波浪文字", BannerCodes::Wave},
    {u8"飞行文字", BannerCodes::Flying},
    {u8"压缩到右边", BannerCodes::CompressRight},
    {u8"压缩到左边", BannerCodes::CompressLeft},
    {u8"压缩到中间", BannerCodes::CompressMiddle},
    {u8"打字机文字", BannerCodes::Typewriter},
    {u8"爆炸的文字", BannerCodes::Explode},
    {u8"爆聚的文字", BannerCodes::Implode},
    {nullptr, 0},
};

// A code that no row has selects row 0, so finishing without touching the list then stores
// ScaleDown.
int textEffectRow(int code)
{
    for (int row = 0; TextEffectTable[row].name; ++row)
        if (TextEffectTable[row].code == code)
            return row;
    return 0;
}

DEFINE_RESPONSE_TABLE1(BannerWizardDialog, WizardDialog)
EV_COMMAND(TextProperties, editTextProperties),
END_RESPONSE_TABLE;

BannerWizardDialog::BannerWizardDialog(TWindow* parent, BannerActor* banner, TModule* module)
    : WizardDialog(parent, Template, HelpTopics::BannerWizard, module)
    , textEdit_(new TEdit(this, Text))
    , effectCombo_(new TComboBox(this, Effect))
    , startEdit_(new TEdit(this, Start))
    , durationEdit_(new TEdit(this, Duration))
    , banner_(banner)
{
}

// The cast relies on the constructor, which fills the reference with a BannerActor.
BannerActor* BannerWizardDialog::banner() { return static_cast<BannerActor*>(banner_.getSubject()); }

void BannerWizardDialog::SetupWindow()
{
    WizardDialog::SetupWindow();
    BannerActor* edited = banner();
    for (int row = 0; TextEffectTable[row].name; ++row)
        effectCombo_->AddString(gbText(TextEffectTable[row].name).c_str());
    if (!edited)
        return;
    effectCombo_->SetSelIndex(textEffectRow(edited->getEffectCode()));
    textEdit_->SetText(edited->getText().c_str());
    SetDlgItemInt(Start, UINT(edited->getStartTime()), false);
    SetDlgItemInt(Duration, UINT(edited->getDuration()), false);
}

void BannerWizardDialog::editTextProperties()
{
    BannerActor* edited = banner();
    if (!edited)
        return;
    const int row = effectCombo_->GetSelIndex();
    // The row is negative when nothing is selected, so it is tested before it indexes the table.
    const bool flying = row >= 0 && TextEffectTable[row].code == BannerCodes::Flying;
    // The qualified name picks the free function over this method. It is given the text now in the
    // edit, which may differ from the banner's stored text.
    const int result = ::editTextProperties(this, &edited->fontStyle(), gbText(u8"横幅文字属性"), itemText(Text, textLimit),
                                            flying ? flyingMask : plainMask);
    if (result == IDOK)
        actorChangedInPlace();
}

bool BannerWizardDialog::readTime(int id, std::int32_t& value) const
{
    bool converted = false;
    const UINT read = GetDlgItemInt(id, &converted, false);
    // A number such as 3000000000 fits UINT but would not fit the signed result, so it counts as
    // invalid. The value is left untouched on failure.
    if (!converted || read > UINT(INT_MAX))
        return false;
    value = std::int32_t(read);
    return true;
}

bool BannerWizardDialog::applyToModel()
{
    BannerActor* edited = banner();
    if (!edited)
        return false;
    edited->setText(itemText(Text, textLimit));
    const int row = effectCombo_->GetSelIndex();
    // With no selection the first row's code is stored.
    edited->setEffectCode(TextEffectTable[row >= 0 ? row : 0].code);

    std::int32_t start = 0;
    if (!readTime(Start, start)) {
        MessageBox(gbText(u8"开始时间无效。它将被设为 0 毫秒。").c_str(), gbText(u8"无效的开始时间").c_str(), MB_ICONEXCLAMATION);
        start = 0;
    }
    edited->setStartTime(start);

    std::int32_t duration = 0;
    // Both failures share one warning: text that is no number, and a number that is too small. 999
    // is replaced by 1000, while 1000 passes.
    if (!readTime(Duration, duration) || duration < shortestDuration) {
        MessageBox(gbText(u8"持续时间无效。它将被设为 1000 毫秒。").c_str(), gbText(u8"无效的持续时间").c_str(),
                   MB_ICONEXCLAMATION);
        duration = shortestDuration;
    }
    edited->setDuration(duration);

    // Comes after all the setters, so that the banner is rebuilt from the complete set of answers.
    edited->rebuild();
    ChangeManager::discardHistory();
    return true;
}

void BannerWizardDialog::rebuildOnCancel()
{
    if (BannerActor* edited = banner())
        edited->rebuild();
}

int runBannerWizard(TWindow* parent, BannerActor* banner)
{
    BannerWizardDialog wizard(parent, banner);
    return wizard.Execute();
}
