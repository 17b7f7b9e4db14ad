/*
 * Shows a production's settings and writes them back in CanClose, after both media folder names
 * have passed their check. Two buttons act at once instead: one resizes the stage, the other gives
 * the scenes the background colour now in the swatch. Both go through the stage core when there is
 * one, so that the open stage follows. The production is watched and may be gone at any use, in
 * which case its settings are neither shown nor written.
 */
#include "dialogs/ProductionPropertiesDlg.h"

#include "dialogs/CommonBoxes.h"
#include "framework/helpers/FileHelpers.h"
#include "framework/observers/Modified.h"
#include "model/manager/ProductionManager.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"
#include "slate/core/KrSlateCore.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

using namespace ProductionPropertiesIds;

namespace {

constexpr std::size_t folderLimit = 49;
constexpr std::size_t alternativeTextLimit = 3999;

// Looks for a path segment that is exactly "..", with either slash as separator. "images/../x"
// splits into "images", ".." and "x" and is caught; "..a" and "a..b" are not.
bool climbsOut(const std::string& path)
{
    for (std::size_t start = 0; start <= path.size();) {
        // Without a further slash the search gives npos, which min() turns into the path's length,
        // so the last segment is compared too. The loop's <= allows an empty last segment, as in
        // "images/", and keeps start within the range compare() accepts.
        const std::size_t end = std::min(path.find_first_of("/\\", start), path.size());
        if (path.compare(start, end - start, "..") == 0)
            return true;
        start = end + 1;
    }
    return false;
}

bool folderCharacter(unsigned char c)
{
    // The test against 0x80 refuses the bytes of Chinese characters whatever the locale's isalnum
    // says. Both slashes pass, so a nested folder such as "images\big" is allowed; spaces and
    // hyphens are not.
    return (c < 0x80 && std::isalnum(c)) || c == '_' || c == '.' || c == '\\' || c == '/';
}

} // namespace

DEFINE_RESPONSE_TABLE1(ProductionPropertiesDlg, PropertyDialog)
EV_COMMAND(EditMovieSize, editMovieSize), EV_COMMAND(EditBackground, chooseBackground),
    EV_COMMAND(EditForeground, chooseForeground), EV_COMMAND(ApplyBackgroundToScenes, applyBackgroundToScenes),
END_RESPONSE_TABLE;

ProductionPropertiesDlg::ProductionPropertiesDlg(TWindow* parent, Production* production, StageCoreSource stageCore,
                                                 int resourceId, TModule* module)
    : PropertyDialog(parent, resourceId, HelpTopics::ProductionProperties, module)
    , production_(production)
    , stageCore_(std::move(stageCore))
    , embeddingStyle_(new TComboBox(this, EmbeddingStyle))
{
    for (int id : {LockInStage, FreeServer, QuickStart, Transparent})
        new TCheckBox(this, id);
    makeRangedEdit(this, RepeatCount, 0, 100);
    for (int id : {GraphicsFolder, SoundFolder, AlternativeText})
        new TEdit(this, id);
    // Without a production both swatches start at 0, which is black.
    addSwatch(BackgroundSwatch, production ? production->backgroundColour : 0);
    addSwatch(ForegroundSwatch, production ? production->foregroundColour : 0);
}

Production* ProductionPropertiesDlg::production() { return static_cast<Production*>(production_.getSubject()); }

void ProductionPropertiesDlg::SetupWindow()
{
    PropertyDialog::SetupWindow();
    Production* shown = production();
    if (!shown)
        return;
    CheckDlgButton(LockInStage, shown->isLockedToStageWindow() ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemInt(RepeatCount, shown->getRepeatCount());
    SetDlgItemText(GraphicsFolder, shown->getGraphicsFolder().c_str());
    SetDlgItemText(SoundFolder, shown->getAudioFolder().c_str());
    CheckDlgButton(FreeServer, shown->isFreeServer() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(QuickStart, shown->isQuickStart() ? BST_CHECKED : BST_UNCHECKED);
    embeddingStyle_->AddString(gbText(u8"标准 OBJECT/EMBED 标签").c_str());
    embeddingStyle_->AddString(gbText(u8"SWFObject.js 避免激活（高级）").c_str());
    embeddingStyle_->SetSelIndex(shown->getEmbeddingStyle());
    CheckDlgButton(Transparent, shown->isTransparentBackground() ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(AlternativeText, shown->getAlternativeText().c_str());
    setSwatchColour(BackgroundSwatch, shown->backgroundColour);
    setSwatchColour(ForegroundSwatch, shown->foregroundColour);
}

void ProductionPropertiesDlg::editMovieSize()
{
    ProductionManager* manager = ProductionManager::instance();
    if (!manager)
        return;
    std::int16_t width = 0, height = 0;
    manager->getStageSize(width, height);
    // The input box works on int, so the 16-bit sizes are copied and narrowed again only after
    // clamping.
    int newWidth = width, newHeight = height;
    if (!runTwoValueInput(this, gbText(u8"影片大小").c_str(), gbText(u8"影片尺寸：").c_str(), &newWidth,
                          gbText(u8"宽度").c_str(), &newHeight, gbText(u8"高度").c_str()))
        return;
    // Set as soon as the input box is accepted, because the new size stays even if this dialog is
    // cancelled.
    setModified(true);
    newWidth = std::clamp(newWidth, SmallestSide, LargestSide);
    newHeight = std::clamp(newHeight, SmallestSide, LargestSide);
    // With a stage core the size goes in as its page rectangle; only without one is it stored in
    // the manager directly.
    if (KrSlateCore* core = stageCore()) {
        RECT page = {0, 0, newWidth, newHeight};
        core->setPageRect(page, true);
    } else {
        manager->setStageSize(std::int16_t(newWidth), std::int16_t(newHeight));
    }
    Invalidate(true);
}

void ProductionPropertiesDlg::applyBackgroundToScenes()
{
    Production* shown = production();
    if (!shown)
        return;
    // Takes the colour from the swatch, since the production's own field changes only when the
    // dialog closes with OK. The scenes keep the new colour after Cancel.
    const COLORREF colour = swatchColour(BackgroundSwatch);
    for (int i = 0; i < shown->sceneCount(); ++i)
        shown->sceneAt(i)->setBackgroundColour(colour);
    if (KrSlateCore* core = stageCore())
        core->refresh();
}

// Returns whether the text can serve as a media folder. A null owner gives the same answer without
// a message box.
bool ProductionPropertiesDlg::checkMediaFolder(TWindow* owner, const std::string& text)
{
    const auto refuse = [owner](const char8_t* message) {
        if (owner)
            owner->MessageBox(gbText(message).c_str(), nullptr, MB_OK);
        return false;
    };
    if (!isRelativePath(text) || climbsOut(text))
        return refuse(u8"文件夹不必是绝对路径（如：C:\\mydesigns\\images）但必须是相对路径（如：images）。");
    // The cast to unsigned char matters: a plain char may be negative, which isalnum does not
    // accept.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return folderCharacter(static_cast<unsigned char>(c)); }))
        return refuse(u8"文件夹必须只能包含字母或数字或字符“_”、“.”。");
    return true;
}

bool ProductionPropertiesDlg::CanClose()
{
    if (!PropertyDialog::CanClose())
        return false;
    // Both folders are read and checked before the first setter runs, so a refused sound folder
    // leaves the graphics folder unchanged as well.
    const std::string graphics = itemText(GraphicsFolder, folderLimit);
    if (!checkMediaFolder(this, graphics))
        return false;
    const std::string sound = itemText(SoundFolder, folderLimit);
    if (!checkMediaFolder(this, sound))
        return false;
    Production* shown = production();
    // With the production gone there is nothing to write, and the dialog may still close.
    if (!shown)
        return true;
    shown->setGraphicsFolder(graphics);
    shown->setAudioFolder(sound);
    shown->setLockedToStageWindow(IsDlgButtonChecked(LockInStage) == BST_CHECKED);
    // At most nine characters reach atoi, so the number stays within int (999999999 at most); the
    // edit's range of 0 to 100 fits the byte.
    shown->setRepeatCount(std::uint8_t(std::atoi(GetDlgItemText(RepeatCount).substr(0, 9).c_str())));
    shown->setFreeServer(IsDlgButtonChecked(FreeServer) == BST_CHECKED);
    shown->setQuickStart(IsDlgButtonChecked(QuickStart) == BST_CHECKED);
    // No selected row gives a negative index, and the stored style is then kept.
    if (embeddingStyle_->GetSelIndex() >= 0)
        shown->setEmbeddingStyle(std::uint8_t(embeddingStyle_->GetSelIndex()));
    shown->setTransparentBackground(IsDlgButtonChecked(Transparent) == BST_CHECKED);
    shown->setAlternativeText(itemText(AlternativeText, alternativeTextLimit));
    shown->backgroundColour = swatchColour(BackgroundSwatch);
    shown->foregroundColour = swatchColour(ForegroundSwatch);
    // Comes after the last value, the two directly assigned colours included, so that observers
    // see the complete new settings.
    shown->notifyChanged();
    setModified(true);
    return true;
}

int editProductionProperties(TWindow* parent, Production* production, ProductionPropertiesDlg::StageCoreSource stageCore)
{
    ProductionPropertiesDlg dialog(parent, production, std::move(stageCore));
    return dialog.Execute();
}
