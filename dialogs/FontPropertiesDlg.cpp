/*
 * Edits a LOGFONT's face, height, weight and slant, and writes to it only in CanClose, once the
 * height has been accepted. The constructor collects the faces, SetupWindow lists them in the same
 * order, and CanClose uses the selected row as an index into faces_, so the two must stay in step.
 * Without a font the dialog still runs but stores nothing.
 */
#include "dialogs/FontPropertiesDlg.h"

#include "model/fonts/JavaFont.h"
#include "platform/text/Gb2312.h"
#include "resources/dialogs/TextDialogIds.h"

#include <cstring>
#include <string>

using namespace FontPropertiesIds;

namespace {

const char* const heights[] = {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"};

void listScreenFaces(OwnedPtrVector<JavaFont>& faces)
{
    // A memory context of the screen.
    HDC dc = CreateCompatibleDC(nullptr);
    listTrueTypeFonts(dc, faces);
    DeleteDC(dc);
}

} // namespace

FontPropertiesDlg::FontPropertiesDlg(TWindow* parent, LOGFONT* font, bool showHeight, const FaceLister& lister,
                                     TModule* module)
    : PropertyDialog(parent, Template, 0, module)
    , font_(font)
    , face_(new TComboBox(this, Face))
    , height_(new TComboBox(this, Height))
    , bold_(new TCheckBox(this, Bold))
    , italic_(new TCheckBox(this, Italic))
    , showHeight_(showHeight)
{
    // A lister that is passed in replaces the query of the screen's fonts.
    if (lister)
        lister(faces_);
    else
        listScreenFaces(faces_);
}

FontPropertiesDlg::~FontPropertiesDlg() = default;

void FontPropertiesDlg::SetupWindow()
{
    PropertyDialog::SetupWindow();
    // The face name is a fixed array that may be full without a terminator, hence the bounded
    // length.
    const std::string stored = font_ ? std::string(font_->lfFaceName, ::strnlen(font_->lfFaceName, LF_FACESIZE)) : "";
    int chosen = -1;
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        const char* name = faces_[i]->faceName();
        face_->AddString(name);
        // The match is exact, including case, and the first of several equal names wins.
        if (chosen < 0 && stored == name)
            chosen = int(i);
    }
    if (chosen < 0) {
        MessageBox((gbText(u8"字体“") + stored + gbText(u8"”没有安装在该计算机中。\n\n请从列表中选择一个适当的替代字体。")).c_str(),
                   gbText(u8"字体未找到").c_str(), MB_ICONEXCLAMATION);
        // Accepting the dialog then replaces the missing face with the first one listed. If the
        // list is empty, the range test in CanClose leaves the stored face alone.
        chosen = 0;
    }
    face_->SetSelIndex(chosen);
    for (const char* height : heights)
        height_->AddString(height);
    if (font_) {
        height_->SetText(std::to_string(font_->lfHeight).c_str());
        bold_->SetCheck(font_->lfWeight >= FW_BOLD ? BST_CHECKED : BST_UNCHECKED);
        italic_->SetCheck(font_->lfItalic ? BST_CHECKED : BST_UNCHECKED);
    }
    for (int id : {int(HeightLabel), int(Height), int(PointsLabel)})
        if (TWindow* control = ChildWithId(id))
            control->ShowWindow(showHeight_ ? SW_SHOW : SW_HIDE);
}

bool FontPropertiesDlg::CanClose()
{
    if (!PropertyDialog::CanClose())
        return false;
    bool number = false;
    // Read as signed, so "-5" arrives as -5 and fails the test below, as does text that is no
    // number, which counts as 0.
    int height = int(GetDlgItemInt(Height, &number, true));
    if (!number)
        height = 0;
    // Applies even when the height controls are hidden, since the edit still holds the font's
    // height.
    if (height < 1) {
        MessageBox(gbText(u8"字体高度必须大于 0。").c_str(), gbText(u8"无效的字体高度").c_str(), MB_ICONEXCLAMATION);
        return false;
    }
    if (!font_)
        return true;
    font_->lfHeight = height;
    const int index = face_->GetSelIndex();
    if (index >= 0 && std::size_t(index) < faces_.size()) {
        const std::string name = faces_[std::size_t(index)]->faceName();
        const std::size_t length = gbCutLength(name, LF_FACESIZE - 1);
        // Clearing the whole field supplies the terminator and removes the tail of a longer old
        // name.
        std::memset(font_->lfFaceName, 0, LF_FACESIZE);
        std::memcpy(font_->lfFaceName, name.data(), length);
    }
    // Only two weights are written: 800 was shown as bold and comes back as 700, and 500 comes
    // back as 400.
    font_->lfWeight = bold_->GetCheck() == BST_CHECKED ? FW_BOLD : FW_NORMAL;
    font_->lfItalic = italic_->GetCheck() == BST_CHECKED ? 1 : 0;
    return true;
}

int editFontProperties(TWindow* parent, LOGFONT* font, bool showHeight)
{
    FontPropertiesDlg dialog(parent, font, showHeight);
    return dialog.Execute();
}
