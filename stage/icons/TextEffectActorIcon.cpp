#include "stage/icons/TextEffectActorIcon.h"

#include "framework/undo/UndoGroup.h"
#include "model/actors/TextActor.h"
#include "model/actors/TextEffectActor.h"
#include "model/effects/EffectCommands.h"
#include "model/effects/NoEffect.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/EffectScript.h"
#include "platform/gdi/GdiPlus.h"
#include "slate/core/SpaceTranslator.h"
#include "slate/menus/PopupMenuItems.h"

#include <span>

namespace {

using Action = EffectCommand::Action;

bool playing()
{
    ProductionManager* manager = ProductionManager::instance();
    return manager && manager->isPlaying();
}

// The stage shows the model's step at the current time again.
void stepStage()
{
    if (ProductionManager* manager = ProductionManager::instance())
        manager->stepStage();
}

bool isEffect(const Effect* effect) { return effect && !dynamic_cast<const NoEffect*>(effect); }

// Whether the phase holds the actor's only effect (or none is left at all).
bool holdsLastEffect(const TextEffectActor& actor, int phase)
{
    for (int other = EffectPhases::Arrival; other <= EffectPhases::Leaving; ++other)
        if (other != phase && isEffect(actor.getEffect(other)))
            return false;
    return true;
}

// The bars show the phase's new effect.
void announcePhase(TextEffectActor& actor, int phase)
{
    if (EffectScript* script = actor.phaseScript(phase))
        script->notifyChanged();
}

// Makes or replaces the phase's effect; a text is wrapped at its parent's index, at its
// own place there.
int chooseFor(int command, Actor* element, int phase)
{
    CompositeActor* parent = element->getParent();
    const bool wraps = !dynamic_cast<TextEffectActor*>(element);
    if (wraps && !parent)
        return 0;
    const int index = parent ? parent->children().indexOf(element) : -1;
    bool made = false;
    // Wrapping takes the text, and with it its icon, off the stage: only locals from here.
    TextEffectActor* effects = chooseEffect(command, element, made);
    if (!effects)
        return 0;
    if (made)
        parent->insertChild(effects, unsigned(index));
    else
        announcePhase(*effects, phase);
    stepStage();
    return IconDeletedItself;
}

// Removes the phase's effect; the last one gives the text back in the actor's place,
// once the container has let the actor go (its question about actions comes first).
int removeFrom(int command, TextEffectActor* effects, int phase)
{
    if (!effects)
        return 0;
    if (!holdsLastEffect(*effects, phase)) {
        removeEffect(command, effects);
        announcePhase(*effects, phase);
        stepStage();
        return 0;
    }
    CompositeActor* parent = effects->getParent();
    if (!parent)
        return 0;
    const int index = parent->children().indexOf(effects);
    int x = 0, y = 0;
    effects->getPosition(x, y);
    // The actor's icon goes with it: only locals from here.
    if (!parent->removeChild(effects, true))
        return IconUnchanged;
    if (TextActor* text = removeEffect(command, effects)) {
        text->setPosition(x, y, Actor::Store, true);
        // Back at its design state, as when it went in, before its icon shows it.
        text->resetScripts();
        parent->insertChild(text, unsigned(index));
    }
    effects->destroy();
    stepStage();
    return IconDeletedItself;
}

struct EffectItem {
    int id;
    const char8_t* label;
};
constexpr EffectItem arrivalChoices[] = {{23031, u8"淡入/扩展..."}, {23032, u8"淡入/旋转/扩展..."}, {23033, u8"波形..."},
                                         {23034, u8"飞行..."},      {23035, u8"压缩..."},          {23036, u8"内爆..."},
                                         {23037, u8"打字机..."}};
// The leaving menu offers no fly-in and no typewriter.
constexpr EffectItem leavingChoices[] = {{23041, u8"滑出/滑入..."}, {23042, u8"淡出/旋转/扩展..."}, {23043, u8"波形..."},
                                         {23045, u8"压缩..."},      {23046, u8"内爆..."}};

} // namespace

TextEffectActorIcon::TextEffectActorIcon(StageSlateCore* slate, TextEffectActor* actor)
    : ContainerActorIcon(slate, actor)
    , letters_(std::make_unique<ContainerActorIcon>(slate, actor->getLetters()))
{
    // Not a child: the owner only places the letters and lends them its opacity.
    letters_->setOwner(this);
}

TextEffectActorIcon::~TextEffectActorIcon() { letters_.reset(); }

void TextEffectActorIcon::draw(TDC& dc, const RECT* update, int flag)
{
    if (!playing()) {
        ContainerActorIcon::draw(dc, update, flag);
        return;
    }
    SpaceTranslator own(dc, this, false);
    letters_->draw(dc, update, flag);
}

void TextEffectActorIcon::drawContents(Gdiplus::Graphics& graphics, int flag, int value)
{
    if (!playing()) {
        ContainerActorIcon::drawContents(graphics, flag, value);
        return;
    }
    // The group drawing's transform, with the letters in place of the children.
    const Gdiplus::GraphicsContainer group = graphics.BeginContainer();
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    float sx = 1, sy = 1;
    getScale(sx, sy);
    if (sx != 1.0f || sy != 1.0f)
        graphics.ScaleTransform(sx, sy, Gdiplus::MatrixOrderAppend);
    POINT origin;
    getOrigin(origin);
    graphics.TranslateTransform(Gdiplus::REAL(origin.x), Gdiplus::REAL(origin.y), Gdiplus::MatrixOrderAppend);
    letters_->drawContents(graphics, 0, value);
    graphics.EndContainer(group);
}

void TextEffectActorIcon::geometryChanged(int handle, int dx, int dy)
{
    auto* effects = static_cast<TextEffectActor*>(getActor());
    if (!effects)
        return;
    if (handle == 0) {
        int x = 0, y = 0;
        effects->getPosition(x, y);
        UndoGroup group;
        effects->setPosition(x + dx, y + dy, Actor::Record, false);
    } else {
        const RECT r = bounds_;
        UndoGroup group;
        int width = r.right - r.left, height = r.bottom - r.top;
        if (TextActor* text = effects->getSourceText()) {
            // The text keeps its place at (0, 0) and may fit its width to its text.
            text->setSize(width, height, Actor::Record);
            text->getSize(width, height);
        }
        effects->setPosition(r.left, r.top, Actor::Record, false);
        effects->setSize(width, height, Actor::Record);
    }
    updateBounds();
    refreshAtCurrentTime();
}

UINT TextEffectActorIcon::getCapabilities() { return Icon::getCapabilities(); }

void TextEffectActorIcon::buildChildIcons(IconGroup* parent, bool selectable)
{
    ContainerActorIcon::buildChildIcons(parent, selectable);
    letters_->buildChildIcons(letters_.get(), letters_->childrenSelectable());
}

int TextEffectActorIcon::buildEffectMenu(HMENU menu, Actor* element, int phase)
{
    const bool arrival = phase == EffectPhases::Arrival;
    if (!arrival && phase != EffectPhases::Leaving)
        return 1;
    auto* effects = dynamic_cast<TextEffectActor*>(element);
    HMENU items = appendPopupMenu(menu, arrival ? u8"到达效果" : u8"离开效果");
    const int first = arrival ? 23031 : 23041;
    if (effects && isEffect(effects->getEffect(phase))) {
        // What the properties open is still open.
        appendMenuItem(items, first + 8, u8"属性...", MenuItemGreyed);
        appendMenuItem(items, first + 9, u8"移除");
        return 1;
    }
    const std::span<const EffectItem> choices = arrival ? std::span<const EffectItem>(arrivalChoices) : leavingChoices;
    for (const EffectItem& item : choices)
        appendMenuItem(items, item.id, item.label);
    return 1;
}

int TextEffectActorIcon::applyEffect(KrSlateCore*, int command, Actor* element, int phase)
{
    const EffectCommand* found = findEffectCommand(command);
    if (!found || found->phase != phase || !element)
        return 0;
    switch (found->action) {
    case Action::MakeEffect:
    case Action::NoEffect: return chooseFor(command, element, phase);
    case Action::Remove: return removeFrom(command, dynamic_cast<TextEffectActor*>(element), phase);
    case Action::Properties: return 0;
    }
    return 0;
}
