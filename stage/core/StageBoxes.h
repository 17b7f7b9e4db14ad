#pragma once
// The boxes the stage asks through besides the common ones: the whole-number box of the
// actor menu, and the wizards. Texts are GB2312.

#include <functional>
#include <string>

class Actor;
class Scene;
class TWindow;

// The framework's input box with a whole number 0..100 (a buffer of 19 characters).
int stageNumberInput(TWindow* parent, const std::string& caption, const std::string& prompt, int& value);

// The wizards of menus, buttons and banners.
enum class StageWizard { Button, Menu, Banner };
// Answers the wizard's end; Cancel while there is none.
int runStageWizard(StageWizard wizard, TWindow* parent, Actor* actor);

// The scene's details dialog on the scene; until it is built it answers OK and leaves
// the scene as it was, or what a test's answerer says.
int runSceneDetailsDialog(TWindow* parent, Scene* scene);
using SceneDetailsAnswerer = std::function<int(Scene*)>;
// Answers the old answerer; an empty one restores OK.
SceneDetailsAnswerer setSceneDetailsAnswerer(SceneDetailsAnswerer answerer);
