/*
 * The dialog edits copies of a style's font, two colours and bold flag, taken in the constructor,
 * and hands them back in CmOk. Each edit handler changes its copy and calls repaintSamples, which
 * brings the controls back through EvDrawItem, where the copies are read again. SetupWindow turns
 * on what the mask allows and turns nothing off except the help button, so other controls left out
 * of the mask keep the state the template gives them.
 */
#include "dialogs/TextPropertiesDialog.h"

#include "dialogs/FontPropertiesDlg.h"
#include "model/styles/TextAttributes.h"
#include "platform/gdi/GdiText.h"
#include "resources/dialogs/TextDialogIds.h"

#include <cstdlib>

using namespace TextPropertiesIds;

DEFINE_RESPONSE_TABLE1(TextPropertiesDialog, PropertyDialog)
EV_COMMAND(IDOK, CmOk), EV_COMMAND_AND_ID(NormalColour, chooseColour), EV_COMMAND_AND_ID(RolloverColour, chooseColour),
    EV_COMMAND(Font, editFont), EV_COMMAND(BoldOnRollover, toggleBold), EV_WM_DRAWITEM,
END_RESPONSE_TABLE;

// A null style is accepted: the copies then start as a zeroed LOGFONT, colour 0 and no bold.
TextPropertiesDialog::TextPropertiesDialog(TWindow* parent, FontStyle* style, const std::string& title,
                                           const std::string& sample, std::uint32_t mask)
    : PropertyDialog(parent, Template, HelpTopics::TextProperties)
    , style_(style)
    , sample_(sample)
    , mask_(mask)
    , font_(style ? style->getFont() : LOGFONT{})
    , colour_(style ? style->getColour() : 0)
    , rolloverColour_(style ? style->getRolloverColour() : 0)
    , boldOnRollover_(style && style->isBoldOnRollover())
{
    SetCaption(title.c_str());
    // The parent window owns these two objects, so no member keeps them; they are looked up by id
    // when needed.
    new TStatic(this, NormalSample);
    new TStatic(this, RolloverSample);
}

void TextPropertiesDialog::SetupWindow()
{
    PropertyDialog::SetupWindow();
    CheckDlgButton(BoldOnRollover, boldOnRollover_ ? BST_CHECKED : BST_UNCHECKED);
    if (mask_ & TextPropertiesMask::Rollover) {
        enableItems({RolloverGroup, RolloverSample, RolloverColour}, true);
        // The bold bit counts only together with the rollover bit: a mask of 6 enables the box, a
        // mask of 4 alone does not.
        if (mask_ & TextPropertiesMask::RolloverBold)
            enableItems({BoldOnRollover}, true);
    }
    if (mask_ & TextPropertiesMask::Font)
        enableItems({Font}, true);
    if (TWindow* help = ChildWithId(IDHELP))
        help->ShowWindow(mask_ & TextPropertiesMask::Help ? SW_SHOW : SW_HIDE);
}

void TextPropertiesDialog::repaintSamples()
{
    for (int id : {int(NormalSample), int(RolloverSample)})
        if (TWindow* sample = ChildWithId(id))
            sample->Invalidate(true);
}

void TextPropertiesDialog::chooseColour(UINT id)
{
    // Both colour buttons land here and the id picks the member, anything but NormalColour meaning
    // the rollover colour.
    if (askColour(id == NormalColour ? colour_ : rolloverColour_) == IDOK)
        repaintSamples();
}

void TextPropertiesDialog::toggleBold()
{
    // The flag is flipped, not read from the box, so it relies on SetupWindow having set the box
    // to match it.
    boldOnRollover_ = !boldOnRollover_;
    repaintSamples();
}

void TextPropertiesDialog::editFont()
{
    // The sign of lfHeight only tells cell height from character height, so the font dialog is
    // given the magnitude: -16 goes in as 16.
    font_.lfHeight = std::labs(font_.lfHeight);
    // The font dialog works on a second copy, so leaving it without OK drops its changes.
    LOGFONT edited = font_;
    if (FontPropertiesDlg(this, &edited, (mask_ & TextPropertiesMask::FontHeight) != 0).Execute() != IDOK)
        return;
    font_ = edited;
    font_.lfHeight = std::labs(font_.lfHeight);
    repaintSamples();
}

void TextPropertiesDialog::EvDrawItem(UINT controlId, DRAWITEMSTRUCT& draw)
{
    PropertyDialog::EvDrawItem(controlId, draw);
    const bool rollover = int(controlId) == RolloverSample;
    if ((!rollover && int(controlId) != NormalSample) || !draw.hDC)
        return;
    TWindow* sample = ChildWithId(int(controlId));
    // A disabled sample stays blank, which is how a rollover sample not enabled by the mask shows
    // nothing.
    if (!sample || !sample->IsWindowEnabled())
        return;
    LOGFONT font = font_;
    // A negative height asks for that character height without internal leading: a sample 40
    // pixels tall gives -40. Only the local font is changed, so neither this height nor the forced
    // bold reaches the style.
    font.lfHeight = -(draw.rcItem.bottom - draw.rcItem.top);
    if (rollover && boldOnRollover_)
        font.lfWeight = FW_BOLD;
    HFONT handle = CreateFontIndirect(&font);
    // The saved state brings the former font back before DeleteObject, since a font must not be
    // deleted while a device context has it selected.
    const int saved = SaveDC(draw.hDC);
    SelectObject(draw.hDC, handle);
    SetTextColor(draw.hDC, rollover ? rolloverColour_ : colour_);
    SetBkMode(draw.hDC, TRANSPARENT);
    TEXTMETRICA metrics;
    GetTextMetricsA(draw.hDC, &metrics);
    RECT rect = draw.rcItem;
    // The text cell is taller than the characters by the internal leading. With a 40 pixel sample
    // and a leading of 8 the cell is 48, so starting it at -8 makes it end at the sample's bottom
    // edge.
    rect.top -= metrics.tmInternalLeading;
    DrawText(draw.hDC, sample_.c_str(), -1, &rect, DT_NOPREFIX);
    RestoreDC(draw.hDC, saved);
    DeleteObject(handle);
}

void TextPropertiesDialog::CmOk()
{
    // Without a style nothing is written, but the box still closes through the base.
    if (style_) {
        style_->font() = font_;
        style_->setColour(colour_);
        style_->setRolloverColour(rolloverColour_);
        style_->setBoldOnRollover(boldOnRollover_);
    }
    PropertyDialog::CmOk();
}

int editTextProperties(TWindow* parent, FontStyle* style, const std::string& title, const std::string& sample,
                       std::uint32_t mask)
{
    TextPropertiesDialog dialog(parent, style, title, sample, mask);
    return dialog.Execute();
}
