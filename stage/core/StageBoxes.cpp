#include "stage/core/StageBoxes.h"

#include "platform/owl/InputDialog.h"
#include "platform/owl/Validators.h"
#include "platform/win32/MessageBox.h"

#include <cstdlib>
#include <utility>

int stageNumberInput(TWindow* parent, const std::string& caption, const std::string& prompt, int& value)
{
    char buffer[20] = {};
    const std::string shown = std::to_string(value);
    shown.copy(buffer, sizeof buffer - 1);
    TInputDialog dialog(parent, caption.c_str(), prompt.c_str(), buffer, 19, nullptr, new TRangeValidator(0, 100));
    const int result = dialog.Execute();
    if (result == IDOK)
        value = std::atoi(buffer);
    return result;
}

int runStageWizard(StageWizard, TWindow*, Actor*) { return IDCANCEL; }

namespace {
SceneDetailsAnswerer& sceneDetailsAnswerer()
{
    static SceneDetailsAnswerer answerer;
    return answerer;
}
} // namespace

int runSceneDetailsDialog(TWindow*, Scene* scene)
{
    return sceneDetailsAnswerer() ? sceneDetailsAnswerer()(scene) : IDOK;
}

SceneDetailsAnswerer setSceneDetailsAnswerer(SceneDetailsAnswerer answerer)
{
    return std::exchange(sceneDetailsAnswerer(), std::move(answerer));
}
