#pragma once
// The production's settings (template 26, "作品属性"): the movie size, lock in the stage
// window, embedding style, transparency, alternative text, repeat count, quick start,
// media subfolders, free web server and the production's two colours. The movie size
// and the scenes' background colour (button 120) change at once and stay after
// Cancel; OK checks the subfolders, writes the rest, announces the production and marks
// the design modified. The movie size reaches the stage through its slate core, which
// clamps the page and stores the size in the production.

#include "dialogs/PropertyDialog.h"
#include "framework/observers/ObserverRef.h"
#include "resources/dialogs/ProductionDialogIds.h"

#include <functional>

class KrSlateCore;
class Production;

class ProductionPropertiesDlg : public PropertyDialog {
public:
    // The stage's slate core as it is now (none: the size goes to the production manager).
    using StageCoreSource = std::function<KrSlateCore*()>;

    ProductionPropertiesDlg(TWindow* parent, Production* production, StageCoreSource stageCore = {},
                            int resourceId = 26, TModule* module = nullptr);

    void SetupWindow() override;
    bool CanClose() override;

    // A media subfolder as the dialog accepts it: relative, without a ".." component,
    // of ASCII letters, digits, '_', '.', '\' and '/'; empty is accepted. Refusals are
    // told on the owner.
    static bool checkMediaFolder(TWindow* owner, const std::string& text);

    // The largest movie side: the stage size is 16-bit.
    static constexpr int LargestSide = 32767;
    static constexpr int SmallestSide = 20;

private:
    void editMovieSize();
    void applyBackgroundToScenes();
    void chooseBackground() { chooseSwatchColour(ProductionPropertiesIds::BackgroundSwatch); }
    void chooseForeground() { chooseSwatchColour(ProductionPropertiesIds::ForegroundSwatch); }
    Production* production();
    KrSlateCore* stageCore() const { return stageCore_ ? stageCore_() : nullptr; }

    ObserverRef production_;
    StageCoreSource stageCore_;
    TComboBox* embeddingStyle_;

    DECLARE_RESPONSE_TABLE(ProductionPropertiesDlg);
};

// The production-properties command's entry: the dialog's result.
int editProductionProperties(TWindow* parent, Production* production, ProductionPropertiesDlg::StageCoreSource stageCore);
