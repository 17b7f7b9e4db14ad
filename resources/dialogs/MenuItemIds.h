#pragma once
// Control ids of a menu item's dialogs: the item (16) and the link choice (19).

namespace MenuItemIds {
enum : int {
    Template = 16,
    ClickGroup = 102,
    Action = 107,
    Edit = 110,
    Clear = 111,
    Caption = 116,
    CaptionLabel = 117,
    DescriptionLabel = 118,
    Description = 119,
    Help = 9,
    HelpTopic = 113,
};
}

namespace NewLinkIds {
enum : int {
    Template = 19,
    ExistingScene = 104,
    NewScene = 105,
    WebPage = 106,
};
}
