#pragma once
// The stage's effect commands: arrival 23031 to 23040 on phase 0, leaving 23041 to
// 23050 on phase 2. Each makes an effect, chooses none, opens the phase's properties or
// removes the phase's effect. The model's part of carrying one out is here; putting a new
// text-effect actor in its text's place, or the text back, is the stage's.

#include <cstdint>

class Actor;
class Effect;
class TextActor;
class TextEffectActor;

struct EffectCommand {
    enum class Action { MakeEffect, NoEffect, Properties, Remove };
    int id;
    std::int32_t phase;
    Action action;
};

// The command of the id, or none for an id outside the table.
const EffectCommand* findEffectCommand(int id);

// A new top-level effect with its defaults for a command that makes one, else none.
Effect* makeEffectFor(const EffectCommand& command);

// Gives actor the effect of a command that makes one or chooses none. A text actor goes
// into a new text-effect actor first (made is set), whose other two phases get no effect.
// Answers the text-effect actor, rebuilt; none for another command or another actor.
TextEffectActor* chooseEffect(int commandId, Actor* actor, bool& made);

// A remove command on a text-effect actor: its phase gets no effect. When no effect is
// left the text is taken out and answered (the caller puts it back and destroys the
// text-effect actor); otherwise the actor rebuilds and the answer is none.
TextActor* removeEffect(int commandId, TextEffectActor* actor);
