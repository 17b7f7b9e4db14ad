#pragma once
// The banner (text-effect) wizard (template 17, "文字效果向导") on a BannerActor: its
// text, its effect (TextEffectTable), when the effect starts, how long it lasts, and the
// text's look through the text properties ("文字属性...", which edits the banner's style
// at once). Finishing writes the answers (a start that does not convert becomes 0, a
// duration below 1000 becomes 1000, each with its warning), rebuilds the banner and
// discards the undo history. Cancel writes nothing; after a changed look it rebuilds the
// banner, which announces it.

#include "dialogs/WizardDialog.h"
#include "framework/observers/ObserverRef.h"

#include <cstdint>

class BannerActor;

// One choice of the effect list: the name shown (none ends the table) and the code
// stored in the banner.
struct TextEffect {
    const char8_t* name;
    std::int8_t code;
};
extern const TextEffect TextEffectTable[];
// The row of the code, 0 when no row has it.
int textEffectRow(int code);

class BannerWizardDialog : public WizardDialog {
public:
    BannerWizardDialog(TWindow* parent, BannerActor* banner, TModule* module = nullptr);

    void SetupWindow() override;
    bool applyToModel() override;

private:
    void editTextProperties();
    void rebuildOnCancel() override;
    // The edit as an unsigned number of at most 2147483647; false when it is not one.
    bool readTime(int id, std::int32_t& value) const;
    BannerActor* banner();

    TEdit* textEdit_;
    TComboBox* effectCombo_;
    TEdit* startEdit_;
    TEdit* durationEdit_;
    ObserverRef banner_;

    DECLARE_RESPONSE_TABLE(BannerWizardDialog);
};

// The stage's entry: the wizard's result.
int runBannerWizard(TWindow* parent, BannerActor* banner);
