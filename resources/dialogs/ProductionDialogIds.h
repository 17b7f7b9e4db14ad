/*
 * Gives each control of the dialog a number by which it can be placed and addressed; the namespace
 * lets names such as Template recur for other dialogs.
 */
#pragma once
// Control ids of the production properties dialog (26).

namespace ProductionPropertiesIds {
enum : int {
    // This is the number of the dialog resource; the values from 101 on are controls. The help
    // button's 9 is not listed here.
    Template = 26,
    EmbeddingGroup = 101,
    LockInStage = 102,
    EditMovieSize = 103,
    PlayerGroup = 104,
    RepeatLabel = 105,
    RepeatCount = 106,
    MediaGroup = 107,
    GraphicsLabel = 108,
    SoundLabel = 109,
    GraphicsFolder = 110,
    SoundFolder = 111,
    FreeServerNote = 112,
    FreeServerGroup = 113,
    FreeServer = 114,
    QuickStart = 115,
    ColourGroup = 116,
    EditBackground = 117,
    EditForeground = 118,
    EmbeddingStyle = 119,
    ApplyBackgroundToScenes = 120,
    BackgroundLabel = 121,
    ForegroundLabel = 122,
    BackgroundSwatch = 123,
    ForegroundSwatch = 124,
    RepeatUnit = 125,
    MovieSizeLabel = 126,
    EmbeddingStyleLabel = 127,
    Transparent = 128,
    TransparentLabel = 129,
    AlternativeTextLabel = 130,
    AlternativeText = 131,
};
}
