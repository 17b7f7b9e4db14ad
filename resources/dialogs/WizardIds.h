#pragma once
// Control ids of the wizards: the page picture they share, the banner wizard (17), and the
// button (33) and menu (14) wizards.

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

// The button and menu wizards (33, 14).
namespace InteractiveWizardIds {
enum : int {
    TextProperties = 108,
    Welcome = 109,
    UpperLine = 110,
    Appearance = 114,
};
}

namespace ButtonWizardIds {
enum : int {
    Template = 33,
    Item = 105,
};
}

namespace MenuWizardIds {
enum : int {
    Template = 14,
    Items = 102,
    NewItem = 103,
    LowerLine = 104,
    ItemProperties = 105,
    DeleteItem = 106,
    ClearItems = 107,
    ItemsLabel = 111,
    Layout = 112,
    LayoutLabel = 113,
    MoveUp = 115,
    MoveDown = 116,
};
}
