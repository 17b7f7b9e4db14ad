#pragma once
// The boxes the stage asks through besides the common ones: the whole-number box of the
// actor menu, and the wizards. Texts are GB2312.

#include "platform/win32/Types.h"

#include <functional>
#include <string>

class Actor;
class FontStyle;
class LineStyle;
class LinearGradientFill;
class RadialGradientFill;
class RectangleActor;
class Scene;
class TWindow;

// The framework's input box with a whole number 0..maximum (a buffer of 19 characters).
int stageNumberInput(TWindow* parent, const std::string& caption, const std::string& prompt, int& value, int maximum = 100);

// The wizards of menus, buttons and banners.
enum class StageWizard { Button, Menu, Banner };
// Answers the wizard's end; Cancel for an actor of another kind.
int runStageWizard(StageWizard wizard, TWindow* parent, Actor* actor);

// The property dialogs of the actor icons. Each answers IDOK after writing into what it
// edits, IDCANCEL leaving it; each answers Cancel until its dialog is installed, and a
// setter puts another handler in place (answering the old one).
using RoundCornerHandler = std::function<int(TWindow* parent, RectangleActor& actor)>;
RoundCornerHandler setRoundCornerHandler(RoundCornerHandler handler);
int runRoundCornerDialog(TWindow* parent, RectangleActor& actor);

using LinearGradientHandler = std::function<int(TWindow* parent, LinearGradientFill& fill)>;
LinearGradientHandler setLinearGradientHandler(LinearGradientHandler handler);
int runLinearGradientDialog(TWindow* parent, LinearGradientFill& fill);

using RadialGradientHandler = std::function<int(TWindow* parent, RadialGradientFill& fill)>;
RadialGradientHandler setRadialGradientHandler(RadialGradientHandler handler);
int runRadialGradientDialog(TWindow* parent, RadialGradientFill& fill);

using OutlineHandler = std::function<int(TWindow* parent, LineStyle& line)>;
OutlineHandler setOutlineHandler(OutlineHandler handler);
int runOutlineDialog(TWindow* parent, LineStyle& line);

// The font dialog without a height: font holds the design font on entry, the choice on OK.
using FontHandler = std::function<int(TWindow* parent, LOGFONT& font)>;
FontHandler setFontHandler(FontHandler handler);
int runFontDialog(TWindow* parent, LOGFONT& font);

// The multi-line text's content box: text holds the joined lines on entry, the text
// written on OK.
using MultiLineTextHandler = std::function<int(TWindow* parent, std::string& text)>;
MultiLineTextHandler setMultiLineTextHandler(MultiLineTextHandler handler);
int runMultiLineTextDialog(TWindow* parent, std::string& text);

// The font dialog with its height in points: font holds the design font on entry (its
// height in points), the choice on OK.
struct FontSizeHandler : std::function<int(TWindow* parent, LOGFONT& font)> {
    using function::function;
};
FontSizeHandler setFontSizeHandler(FontSizeHandler handler);
int runFontSizeDialog(TWindow* parent, LOGFONT& font);

// The mouse-over text wizard on a style made from the text actor (title, design text).
using TextWizardHandler = std::function<int(TWindow* parent, FontStyle& style, const std::string& title, const std::string& text)>;
TextWizardHandler setTextWizardHandler(TextWizardHandler handler);
int runTextWizard(TWindow* parent, FontStyle& style, const std::string& title, const std::string& text);
// The scene's details dialog on the scene (its result), or what a test's answerer says.
int runSceneDetailsDialog(TWindow* parent, Scene* scene);
using SceneDetailsAnswerer = std::function<int(Scene*)>;
// Answers the old answerer; an empty one restores the dialog.
SceneDetailsAnswerer setSceneDetailsAnswerer(SceneDetailsAnswerer answerer);
