#pragma once
// Control ids of the shape dialogs: the gradients (28 linear, 29 radial), the outline
// (25) and the rounded corners (24).

namespace GradientIds {
enum : int {
    LinearTemplate = 28,
    RadialTemplate = 29,
    StartOpacity = 101, // the end opacity's label shares it
    EndOpacity = 103,
    StartColour = 105, // the button and the swatch beside it
    EndColour = 106,
    EndSwatch = 107,
    StartOpacityLabel = 108,
    EndGroup = 109,
    StartGroup = 110,
    OpacityNote = 111,
    Angle = 113,        // linear
    CentreXLabel = 112, // radial; the angle's label in the linear one
    CentreYLabel = 113, // radial
    CentreX = 114,
    CentreY = 115,
    CentreXNote = 116,
    CentreYNote = 117,
};
}

namespace OutlineIds {
enum : int {
    Template = 25,
    Thickness = 101,
    ThicknessLabel = 102,
    ColourLabel = 103,
    Swatch = 104,
    ColourButton = 105,
    Heading = 128,
};
}

namespace RoundCornerIds {
enum : int {
    Template = 24,
    SameAsWidth = 101,
    WidthNote = 102,
    Width = 103,
    Height = 104,
    HeightNote = 105,
    HeightLabel = 124,
    WidthLabel = 128,
};
}
