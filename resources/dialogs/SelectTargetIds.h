#pragma once
// The element chooser (dialog resource 12): its control ids, for the template and the
// dialog.

namespace SelectTargetIds {
enum : int {
    Template = 12,
    ShowAll = 101,
    List = 102,
    Show = 103,
    Hide = 104,
    HideAll = 105,
    Properties = 106,
    Explanation = 107,
};
}
