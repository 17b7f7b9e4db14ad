#pragma once
// The icon of a text-effect actor: the container of its text, moved and resized with its
// own handles (it has no start point). Beside it lives the letters icon, made for the
// actor's letters container: not a child and not on the slate, it holds the icons of the
// letters the effects generate and stands in for the icon's children in both passes while
// the production plays.
//
// It also holds the effect menus ("到达效果", "离开效果") and the command that carries a
// chosen item out for any actor: a text gets wrapped into a new text-effect actor in its
// place, and removing the last effect puts the text back there.

#include "stage/icons/ContainerActorIcon.h"

#include <memory>

class Actor;
class TextEffectActor;

class TextEffectActorIcon : public ContainerActorIcon {
public:
    // Stored and read as a container icon (its class id is the container's).
    TextEffectActorIcon(StageSlateCore* slate, TextEffectActor* actor);

    // The letters icon first, then the container's.
    ~TextEffectActorIcon() override;
    // While playing the letters icon's plain pass, otherwise the container's.
    void draw(TDC& dc, const RECT* update, int flag) override;
    // While playing the letters under this icon's transform, otherwise the children.
    void drawContents(Gdiplus::Graphics& graphics, int flag, int value) override;
    // The end of a drag: a move places the actor; a resize sizes the text (which stays at
    // (0, 0)) and gives the actor the place and the text's resulting size; one undo step.
    void geometryChanged(int handle, int dx, int dy) override;
    // The slate's default: resized with its own handles.
    UINT getCapabilities() override;
    // The container's icons below parent, then the letters' below the letters icon.
    void buildChildIcons(IconGroup* parent, bool selectable) override;
    std::string getClassName() override { return "TextEffectActorIcon"; }

    // Appends "到达效果" (phase 0) or "离开效果" (phase 2) for element; answers 1.
    static int buildEffectMenu(HMENU menu, Actor* element, int phase);
    // Carries out an effect command of the phase on element: -1 after an effect was made,
    // replaced or removed, 2 when the user kept the last effect, 0 for an id that is not
    // the phase's own. Icons may be gone afterwards: the caller touches none.
    static int applyEffect(KrSlateCore* slate, int command, Actor* element, int phase);

    ContainerActorIcon* lettersIcon() const { return letters_.get(); }

private:
    std::unique_ptr<ContainerActorIcon> letters_;
};
