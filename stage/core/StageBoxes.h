#pragma once
// The boxes the stage asks through: the one-line text box, the two-value box, the
// whole-number box of the actor menu, and the wizards. Texts are GB2312.

#include <cstddef>
#include <functional>
#include <string>

class Actor;
class TWindow;

// The text cut to at most maxBytes bytes without splitting a character.
std::string cutGb2312(const std::string& text, std::size_t maxBytes);

// A one-line text box holding text (cut to maxBytes); OK stores the answer, cut the same
// way. Answers the button.
int stageTextInput(TWindow* parent, const std::string& title, const std::string& prompt, std::string& text,
                   std::size_t maxBytes);

// Two whole numbers in one box; OK stores them. Answers the button.
using TwoValueInput = std::function<int(TWindow* parent, const std::string& title, const std::string& prompt,
                                        const std::string& firstLabel, const std::string& secondLabel, int& first,
                                        int& second)>;
int stageTwoValueInput(TWindow* parent, const std::string& title, const std::string& prompt,
                       const std::string& firstLabel, const std::string& secondLabel, int& first, int& second);
// Replaces the two-value box (empty: none, every run answers Cancel); answers the old one.
TwoValueInput setTwoValueInput(TwoValueInput input);

// The framework's input box with a whole number 0..100 (a buffer of 19 characters).
int stageNumberInput(TWindow* parent, const std::string& caption, const std::string& prompt, int& value);

// The wizards of menus, buttons and banners.
enum class StageWizard { Button, Menu, Banner };
// Answers the wizard's end; Cancel while there is none.
int runStageWizard(StageWizard wizard, TWindow* parent, Actor* actor);
