/*
 * Keeps one namespace for each dialog because the numbers repeat: 101 is EditBackground, Group or
 * NextScene depending on the dialog. Import one at a time, since names such as Template would
 * otherwise be ambiguous.
 */
#pragma once
// Control ids of the scene dialogs: the scene's details (2), its transition (13) and the
// scene selector of scene-link actions (4).

namespace SceneDetailsIds {
enum : int {
    Template = 2,
    EditBackground = 101,
    EditTransition = 102,
    PlayCount = 103,
    NewUrlLink = 104,
    FrameInterval = 105,
    FrameIntervalLabel = 106,
    EndActionFrame = 107,
    NameLabel = 108,
    Name = 109,
    EndTime = 110,
    EndTimeUnit = 111,
    FrameIntervalUnit = 112,
    PlayCountUnit = 113,
    LayersLabel = 114,
    BackgroundSwatch = 115,
    NewSceneLink = 116,
    EndAction = 117,
    NeverEndsNote = 118,
    BackgroundLabel = 119,
    EditEndAction = 120,
    DefaultEndAction = 121,
    UseBackgroundLayer = 122,
    UseForegroundLayer = 123,
    // From here to 136 come the lifetime box, its four radio buttons and two of its labels; the
    // edits beside them have lower numbers.
    LifetimeGroup = 130,
    NeverEnds = 131,
    EndsAfter = 132,
    RepeatLabel = 133,
    RepeatAlways = 134,
    PlayTimes = 135,
    EndActionLabel = 136,
};
}

namespace TransitionIds {
enum : int { Template = 13, Group = 101, Kind = 102, Speed = 103, ColourSwatch = 106, ChooseColour = 107, KindLabel = 108, SpeedLabel = 109 };
}

namespace SelectSceneIds {
// These choices exclude each other as one radio group, apart from the offset, the list, the box
// and the note.
enum : int {
    Template = 4,
    NextScene = 101,
    PreviousScene = 102,
    BackOneScene = 103,
    BackToStart = 104,
    TimeOffset = 105,
    TimeOffsetUnit = 106,
    GoToScene = 107,
    Scenes = 108,
    Group = 109,
    Note = 110,
};
}
