#pragma once
// The script configuration dialogs (dialog resource 9): their control ids, for the
// template and the dialogs.

namespace ScriptConfigurationIds {
enum : int {
    Template = 9,
    Start = 101,
    End = 102,
    StartLabel = 103,
    Advanced = 107,
    LeftLabel = 108,
    Left = 109,
    ValueText = 110,
    Damped = 111,
    CycleLabel = 112,
    Cycle = 113,
    Curve = 114,
    Vertical = 115,
    CycleUnit = 116,
    TopLabel = 117,
    Width = 118,
    Top = 119,
    Height = 120,
    WidthLabel = 121,
    HeightLabel = 122,
    Swatch = 123,
    Horizontal = 124,
    ColourButton = 125,
    TimesFrame = 126,
    CurveFrame = 127,
    ValueLabel = 128,
    Help = 129,
    Phase = 130,
    PhaseLabel = 131,
    PhaseUnit = 132,
    Repeat = 200,
    Value = 201,
    Once = 203,
};
}
