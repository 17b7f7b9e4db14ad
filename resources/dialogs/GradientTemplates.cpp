// The gradient fills' templates: linear (28) and radial (29) share the two stops.

#include "resources/dialogs/DialogTemplates.h"
#include "resources/dialogs/ShapeDialogIds.h"

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

namespace {

using C = DialogItemClass;
using namespace GradientIds;

// Shared by the opacity edits of the frame and the angle and centre edits that the two builders
// append.
constexpr DWORD editStyle = WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP;

// The two stops and the note; the swatch 105 comes before its button, the start edit
// 101 before the end label that shares its id, so the dialog's controls bind to them.
DialogTemplate gradientFrame(const char8_t* caption, int cy)
{
    // The width is the same for both dialogs; the height is passed in because the fields below the
    // stops differ.
    DialogTemplate t = propertyDialogFrame(caption, 267, cy);
    // A lookup by id returns the first match in creation order, so StartColour finds the swatch
    // and StartOpacity finds the edit. Sorting this list by position or kind would break that.
    // EndSwatch has its own id and may therefore follow its button.
    t.items = {
        {C::Button, StartGroup, gbText(u8"倾斜起点"), BS_GROUPBOX, 7, 6, 122, 62},
        {C::Static, StartColour, "", SS_OWNERDRAW | SS_SUNKEN, 70, 20, 50, 16},
        {C::Button, StartColour, gbText(u8"颜色..."), BS_PUSHBUTTON | WS_TABSTOP, 15, 21, 48, 14},
        {C::Static, StartOpacityLabel, gbText(u8"不透明度"), SS_LEFT, 15, 47, 42, 9},
        {C::Edit, StartOpacity, "", editStyle, 62, 45, 30, 12},
        {C::Button, EndGroup, gbText(u8"倾斜终点"), BS_GROUPBOX, 138, 6, 122, 62},
        {C::Button, EndColour, gbText(u8"颜色..."), BS_PUSHBUTTON | WS_TABSTOP, 146, 21, 48, 14},
        {C::Static, EndSwatch, "", SS_OWNERDRAW | SS_SUNKEN, 201, 20, 50, 16},
        {C::Static, StartOpacity, gbText(u8"不透明度"), SS_LEFT, 146, 47, 42, 9},
        {C::Edit, EndOpacity, "", editStyle, 193, 45, 30, 12},
        {C::Static, OpacityNote, gbText(u8"不透明度：\n不透明 = 255\n透明 = 0"), SS_LEFT, 7, 76, 90, 30},
    };
    return t;
}

// Call this last: the items are appended, so OK and Cancel follow the caller's own fields in the
// tab order.
void addButtons(DialogTemplate& t, int y)
{
    // The caller picks y to suit its height. For the linear dialog 117 + 14 = 131 leaves 7 below
    // in 138; for the radial one 133 + 14 = 147 leaves 7 in 154.
    t.items.push_back({C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP, 154, y, 50, 14});
    t.items.push_back({C::Button, IDCANCEL, gbText(u8"取消"), BS_PUSHBUTTON | WS_TABSTOP, 210, y, 50, 14});
}

} // namespace

DialogTemplate linearGradientTemplate()
{
    DialogTemplate t = gradientFrame(u8"直线倾斜度", 138);
    // CentreXLabel is reused for the angle's caption, so the same id shows different text in the
    // two gradient dialogs.
    t.items.push_back({C::Static, CentreXLabel, gbText(u8"角度"), SS_LEFT, 110, 78, 30, 9});
    t.items.push_back({C::Edit, Angle, "", editStyle, 145, 76, 30, 12});
    addButtons(t, 117);
    return t;
}

DialogTemplate radialGradientTemplate()
{
    DialogTemplate t = gradientFrame(u8"射线倾斜度", 154);
    // The added fields start at x = 110, to the right of the opacity note, which ends at 7 + 90 =
    // 97. The vertical block repeats the horizontal one 28 units lower: labels at 78 and 106,
    // edits at 76 and 104, notes at 91 and 119.
    t.items.push_back({C::Static, CentreXLabel, gbText(u8"水平居中"), SS_LEFT, 110, 78, 40, 9});
    t.items.push_back({C::Edit, CentreX, "", editStyle, 155, 76, 30, 12});
    t.items.push_back({C::Static, CentreXNote, gbText(u8"左边 0，中间 50，右边 100"), SS_LEFT, 110, 91, 150, 9});
    t.items.push_back({C::Static, CentreYLabel, gbText(u8"垂直居中"), SS_LEFT, 110, 106, 40, 9});
    t.items.push_back({C::Edit, CentreY, "", editStyle, 155, 104, 30, 12});
    t.items.push_back({C::Static, CentreYNote, gbText(u8"上边 0，中间 50，下边 100"), SS_LEFT, 110, 119, 150, 9});
    addButtons(t, 133);
    return t;
}
