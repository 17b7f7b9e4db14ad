#pragma once
// Control ids of the media and link dialogs: image or audio details (1002), the image
// cycle (3), the multi-line text (6) and the links (8 web address, 30 load a movie).

namespace ImageDetailsIds {
enum : int {
    Template = 1002,
    FileName = 101,
    Browse = 102,
    Mode = 103,
    FileGroup = 104,
    FadeGroup = 105,
    Fade = 106,
    FadeLabel = 107,
    FadeNote = 108,
    ModeLabel = 109,
};
// The audio form's size in dialog units.
constexpr int AudioWidth = 246;
constexpr int AudioHeight = 75;
}

namespace ImageCyclerIds {
enum : int {
    Template = 3,
    RunGroup = 101,
    Prefix = 102,
    FrameCount = 103,
    ExtensionLabel = 105,
    FrameCountLabel = 106,
    ScaleToFit = 107,
    IntervalLabel = 108,
    Interval = 109,
    FileGroup = 110,
    Extension = 111,
    MillisecondsLabel = 112,
    Example = 113,
    PlayModeLabel = 114,
    PlayMode = 115,
    PrefixLabel = 101, // the run group's id too: only the text shows
};
}

namespace MultiLineEditIds {
enum : int { Template = 6, Text = 101 };
}

namespace UrlLinkIds {
enum : int {
    AddressTemplate = 8,
    MovieTemplate = 30,
    Address = 101, // the edit; its label shares the id
    Note = 102,
    Frame = 103,
    UseFrame = 104,
    Border = 105,
    Example = 106,
};
}
