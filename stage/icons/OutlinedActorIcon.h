#pragma once
// The level of the shapes and texts: initial colour, the line style (solid or none and
// its properties), the fill style (solid, linear or radial gradient, or none, and its
// properties) and the shadow depth, and the colour its subclasses draw in. A shape is
// never left with neither fill nor line. Nothing here records undo steps or announces:
// the concrete icons announce after every command that changed the actor.

#include "stage/icons/VisibleActorIcon.h"

class ColouredShape;
class LineStyle;
class LinearGradientFill;
class RadialGradientFill;

namespace ActorCommands {
constexpr int Shadow = 23008;
constexpr int FillProperties = 23060;
constexpr int FillNone = 23061;
constexpr int FillSolid = 23062;
constexpr int FillLinear = 23063;
constexpr int FillRadial = 23064;
constexpr int LineProperties = 23070;
constexpr int LineNone = 23071;
constexpr int LineSolid = 23072;
} // namespace ActorCommands

class OutlinedActorIcon : public VisibleActorIcon {
public:
    OutlinedActorIcon(StageSlateCore* slate, Actor* actor);
    explicit OutlinedActorIcon(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::OutlinedActorIcon; }
    ~OutlinedActorIcon() override;
    // A text's "初始颜色...", or the line and fill popups; then the shadow and the
    // visible actor's items.
    int buildContextMenu(HMENU menu) override;
    int onCommand(KrSlateCore* core, int command) override;
    std::string getClassName() override { return "OutlinedActorIcon"; }

    // Added, in slot order; results 1 changed, 2 (or 0) nothing to do.
    virtual int editShadow(KrSlateCore* core);
    virtual int runShadowDialog(KrSlateCore* core, Actor* actor);
    virtual int editColour(KrSlateCore* core);
    virtual int runColourDialog(KrSlateCore* core, Actor* actor);
    // By the fill's kind: the colour chooser, a gradient dialog, or nothing (2).
    virtual int editFill(KrSlateCore* core);
    virtual int runLinearGradientDialog(KrSlateCore* core, LinearGradientFill& fill);
    virtual int runRadialGradientDialog(KrSlateCore* core, RadialGradientFill& fill);
    // The line dialog for a solid line; otherwise a message and 2.
    virtual int editLine(KrSlateCore* core);
    virtual int runOutlineDialog(KrSlateCore* core, LineStyle& line);
    // The actor's current colour with the icon's effective alpha.
    virtual void drawColour(Gdiplus::ARGB& colour);

protected:
    // The actor as a coloured shape (a text is one too), or none.
    ColouredShape* shape() const;
};

// An RGB colour value (red in the low byte) as ARGB with the alpha.
Gdiplus::ARGB argbOf(COLORREF colour, int alpha);
