/*
 * Names the template numbers and control ids of three text dialogs, one namespace for each. The
 * enums are unscoped, so a using directive makes the names plain, but Bold is 104 in one dialog
 * and 102 in another: bring in one namespace at a time.
 */
#pragma once
// Control ids of the text dialogs: text properties (15), font properties (7) and font
// style (10).

namespace TextPropertiesIds {
enum : int {
    Template = 15,
    NormalSample = 101,
    NormalColour = 102,
    Font = 103,
    RolloverGroup = 104,
    RolloverColour = 105,
    RolloverSample = 106,
    BoldOnRollover = 107,
    NormalGroup = 110,
};
}

namespace FontPropertiesIds {
enum : int {
    Template = 7,
    FaceGroup = 101,
    Face = 102,
    StyleGroup = 103,
    Bold = 104,
    Italic = 105,
    HeightLabel = 106,
    Height = 107,
    PointsLabel = 108,
    Unused = 109,
};
}

namespace FontStyleIds {
enum : int {
    Template = 10,
    Frame = 101,
    Bold = 102,
    Italic = 103,
    Underline = 104,
    StrikeOut = 105,
};
}
