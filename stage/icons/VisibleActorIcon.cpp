/*
 * Adds three number questions to the actor icon's menu and carries them out. A chosen command
 * picks its texts and maximum, reads the actor's present value, asks, and on OK writes the value
 * back and notifies the actor's observers. Other commands fall through to the base icon.
 */
#include "stage/icons/VisibleActorIcon.h"

#include "framework/ObjectFactory.h"
#include "model/actors/MultiLineTextActor.h"
#include "model/tree/Actor.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "slate/core/KrSlateCore.h"
#include "slate/menus/PopupMenuItems.h"
#include "stage/core/StageBoxes.h"

TAVU_REGISTER_CLASS(VisibleActorIcon)

VisibleActorIcon::VisibleActorIcon(StageSlateCore* slate, Actor* actor)
    : ActorIcon(slate, actor)
{
}

VisibleActorIcon::VisibleActorIcon(ObjInputStream& in)
    : ActorIcon(in)
{
}

int VisibleActorIcon::buildContextMenu(HMENU menu)
{
    using namespace ActorCommands;
    appendMenuItem(menu, Brightness, u8"初始亮度/透明度...");
    appendMenuItem(menu, Jitter, u8"初始抖动...");
    if (!dynamic_cast<MultiLineTextActor*>(getActor()))
        appendMenuItem(menu, Orientation, u8"初始方位...");
    ActorIcon::buildContextMenu(menu);
    return 1;
}

int VisibleActorIcon::onCommand(KrSlateCore* core, int command)
{
    using namespace ActorCommands;
    Actor* actor = getActor();
    // Without an actor even these three commands go to the base class, so the code below may use
    // actor unchecked.
    if (!actor || (command != Brightness && command != Jitter && command != Orientation))
        return ActorIcon::onCommand(core, command);
    struct Question {
        const char8_t* title;
        const char8_t* prompt;
        int maximum;
    };
    static constexpr Question brightness{u8"初始亮度/透明度", u8"输入亮度值（0-100%）\n（0 = 透明，100 = 不透明）：", 100};
    static constexpr Question jitter{u8"初始抖动", u8"输入抖动的大小（高度的 0-100%）：", 100};
    static constexpr Question orientation{u8"初始方位", u8"输入初始方位（0-360）：", 360};
    const Question& asked = command == Brightness ? brightness : command == Jitter ? jitter : orientation;
    // Brightness is held as percent times 100: a stored 7500 is asked as 75 and written back as
    // 7500. Jitter and rotation are asked as stored.
    int value = command == Brightness ? actor->getBrightness() / 100 : command == Jitter ? actor->getJitter() : actor->getRotation();
    if (stageNumberInput(slateWindow(), gbText(asked.title), gbText(asked.prompt), value, asked.maximum) != IDOK)
        return IconUnchanged;
    if (command == Brightness)
        actor->setBrightness(std::int16_t(value * 100));
    else if (command == Jitter)
        actor->setJitter(std::uint8_t(value));
    else
        actor->setRotation(std::int16_t(value));
    actor->notifyChanged();
    // Jitter leaves the stage picture as it is; its observers have been told above.
    if (command != Jitter)
        refreshAtCurrentTime();
    return IconUnchanged;
}

// The opacity becomes the top byte over the fixed grey: 128 gives 0x80808080.
void VisibleActorIcon::shadowColour(Gdiplus::ARGB& colour) { colour = (Gdiplus::ARGB(getEffectiveOpacity()) << 24) | 0x808080u; }
