#include "stage/core/StageBoxes.h"

#include "platform/owl/InputDialog.h"
#include "platform/owl/Validators.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

TwoValueInput& twoValueInput()
{
    static TwoValueInput input;
    return input;
}

} // namespace

std::string cutGb2312(const std::string& text, std::size_t maxBytes)
{
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t width = isGbLeadByte(static_cast<unsigned char>(text[end])) && end + 1 < text.size() ? 2 : 1;
        if (end + width > maxBytes)
            break;
        end += width;
    }
    return text.substr(0, end);
}

int stageTextInput(TWindow* parent, const std::string& title, const std::string& prompt, std::string& text,
                   std::size_t maxBytes)
{
    // Room for one byte more than allowed, so that a cut inside a character shows.
    std::vector<char> buffer(maxBytes + 2, '\0');
    const std::string shown = cutGb2312(text, maxBytes);
    std::copy(shown.begin(), shown.end(), buffer.begin());
    TInputDialog dialog(parent, title.c_str(), prompt.c_str(), buffer.data(), int(buffer.size()));
    const int result = dialog.Execute();
    if (result == IDOK)
        text = cutGb2312(buffer.data(), maxBytes);
    return result;
}

int stageTwoValueInput(TWindow* parent, const std::string& title, const std::string& prompt,
                       const std::string& firstLabel, const std::string& secondLabel, int& first, int& second)
{
    TwoValueInput& input = twoValueInput();
    return input ? input(parent, title, prompt, firstLabel, secondLabel, first, second) : IDCANCEL;
}

TwoValueInput setTwoValueInput(TwoValueInput input)
{
    return std::exchange(twoValueInput(), std::move(input));
}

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
