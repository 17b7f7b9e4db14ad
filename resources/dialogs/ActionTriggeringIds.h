#pragma once
// The trigger dialog (dialog resource 23): its control ids, for the template and the
// dialog.

namespace ActionTriggeringIds {
enum : int {
    Template = 23,
    Help = 9,
    Delay = 102,
    Event = 104,
    ChangeTriggerActor = 108,
    TriggerActorLabel = 109,
    ChangeTarget = 112,
    ActionText = 114,
    Properties = 115,
    TriggerActorPicture = 116,
    TargetPicture = 117,
    ThisActor = 118,
    OtherActor = 119,
};
}
