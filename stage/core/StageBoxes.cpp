/*
 * Runs the dialogs the stage needs and reports how each ended. Property dialogs go through
 * replaceable handlers: a setter stores a function in a static slot chosen by the handler's type,
 * and the matching run function calls it or answers Cancel while the slot is empty. The scene
 * details work the other way round, falling back to the real dialog when no answerer is set. The
 * slots are shared by the whole program and have no lock.
 */
#include "stage/core/StageBoxes.h"

#include "dialogs/SceneDetailsDlg.h"
#include "dialogs/BannerWizardDialog.h"
#include "dialogs/ButtonWizardDialog.h"
#include "dialogs/MenuWizardDialog.h"
#include "model/actors/BannerActor.h"
#include "model/actors/MenuActor.h"
#include "platform/owl/InputDialog.h"
#include "platform/owl/Validators.h"
#include "platform/win32/MessageBox.h"

#include <cstdlib>
#include <utility>

int stageNumberInput(TWindow* parent, const std::string& caption, const std::string& prompt, int& value, int maximum)
{
    char buffer[20] = {};
    const std::string shown = std::to_string(value);
    // copy writes no terminator; the zeroed buffer supplies it, as at most 19 of its 20 characters
    // are filled. Even the longest int, -2147483648, needs only 11.
    shown.copy(buffer, sizeof buffer - 1);
    TInputDialog dialog(parent, caption.c_str(), prompt.c_str(), buffer, 19, nullptr, new TRangeValidator(0, maximum));
    const int result = dialog.Execute();
    // The value changes only on OK, so after a cancel the caller still has its old number.
    if (result == IDOK)
        value = std::atoi(buffer);
    return result;
}

// Banners have an actor class of their own, while buttons and menus share MenuActor, so the wizard
// decides which cast is tried. A null actor fails either cast and gives Cancel too.
int runStageWizard(StageWizard wizard, TWindow* parent, Actor* actor)
{
    if (wizard == StageWizard::Banner) {
        auto* banner = dynamic_cast<BannerActor*>(actor);
        return banner ? runBannerWizard(parent, banner) : IDCANCEL;
    }
    auto* menu = dynamic_cast<MenuActor*>(actor);
    if (!menu)
        return IDCANCEL;
    return wizard == StageWizard::Button ? runButtonWizard(parent, menu) : runMenuWizard(parent, menu);
}

namespace {

// A handler slot that answers Cancel while empty.
template <class Handler>
Handler& slot()
{
    // One static per handler type, created on first use, so a handler can be installed even during
    // static initialisation. Two aliases of the same function type would share one slot.
    static Handler handler;
    return handler;
}

template <class Handler, class... Args>
int runSlot(Args&&... args)
{
    // The test is needed because calling an empty std::function throws.
    const Handler& handler = slot<Handler>();
    return handler ? handler(std::forward<Args>(args)...) : IDCANCEL;
}

} // namespace

// As with the other setters, the old handler comes back, so a caller can install its own for a
// while and then restore it.
RoundCornerHandler setRoundCornerHandler(RoundCornerHandler handler) { return std::exchange(slot<RoundCornerHandler>(), std::move(handler)); }
int runRoundCornerDialog(TWindow* parent, RectangleActor& actor) { return runSlot<RoundCornerHandler>(parent, actor); }

LinearGradientHandler setLinearGradientHandler(LinearGradientHandler handler)
{
    return std::exchange(slot<LinearGradientHandler>(), std::move(handler));
}
int runLinearGradientDialog(TWindow* parent, LinearGradientFill& fill) { return runSlot<LinearGradientHandler>(parent, fill); }

RadialGradientHandler setRadialGradientHandler(RadialGradientHandler handler)
{
    return std::exchange(slot<RadialGradientHandler>(), std::move(handler));
}
int runRadialGradientDialog(TWindow* parent, RadialGradientFill& fill) { return runSlot<RadialGradientHandler>(parent, fill); }

OutlineHandler setOutlineHandler(OutlineHandler handler) { return std::exchange(slot<OutlineHandler>(), std::move(handler)); }
int runOutlineDialog(TWindow* parent, LineStyle& line) { return runSlot<OutlineHandler>(parent, line); }

FontHandler setFontHandler(FontHandler handler) { return std::exchange(slot<FontHandler>(), std::move(handler)); }
int runFontDialog(TWindow* parent, LOGFONT& font) { return runSlot<FontHandler>(parent, font); }

MultiLineTextHandler setMultiLineTextHandler(MultiLineTextHandler handler)
{
    return std::exchange(slot<MultiLineTextHandler>(), std::move(handler));
}
int runMultiLineTextDialog(TWindow* parent, std::string& text) { return runSlot<MultiLineTextHandler>(parent, text); }

// This handler has the same signature as FontHandler but is a struct of its own, not an alias.
// That gives it a separate slot; as an alias, installing one font dialog would replace the other.
FontSizeHandler setFontSizeHandler(FontSizeHandler handler) { return std::exchange(slot<FontSizeHandler>(), std::move(handler)); }
int runFontSizeDialog(TWindow* parent, LOGFONT& font) { return runSlot<FontSizeHandler>(parent, font); }

TextWizardHandler setTextWizardHandler(TextWizardHandler handler) { return std::exchange(slot<TextWizardHandler>(), std::move(handler)); }
int runTextWizard(TWindow* parent, FontStyle& style, const std::string& title, const std::string& text)
{
    return runSlot<TextWizardHandler>(parent, style, title, text);
}

namespace {
// Kept apart from the handler slots because an empty one must lead to the real dialog, not to
// Cancel.
SceneDetailsAnswerer& sceneDetailsAnswerer()
{
    static SceneDetailsAnswerer answerer;
    return answerer;
}
} // namespace

int runSceneDetailsDialog(TWindow* parent, Scene* scene)
{
    // An installed answerer receives only the scene, and the dialog is then not opened.
    return sceneDetailsAnswerer() ? sceneDetailsAnswerer()(scene) : editSceneDetails(parent, scene);
}

SceneDetailsAnswerer setSceneDetailsAnswerer(SceneDetailsAnswerer answerer)
{
    return std::exchange(sceneDetailsAnswerer(), std::move(answerer));
}
