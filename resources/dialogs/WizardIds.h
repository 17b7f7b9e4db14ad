#pragma once
// Control ids of the wizards: the page picture they share and the banner wizard (17).

namespace WizardIds {
enum : int {
    // The owner-drawn static at the top left that shows the page picture.
    Picture = 101,
    Help = 9,
    // The page picture's bitmap.
    PageBitmap = 6,
};
}

namespace BannerWizardIds {
enum : int {
    Template = 17,
    // The text's edit shares its id with the picture; it comes first in the template, so
    // lookups by id find the edit and drawing requests come from the picture.
    Text = 101,
    TextLabel = 102,
    TextProperties = 103,
    LowerLine = 104,
    Effect = 105,
    EffectLabel = 106,
    Welcome = 108,
    UpperLine = 109,
    Start = 110,
    Duration = 113,
};
}
