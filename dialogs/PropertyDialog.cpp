/*
 * Keeps two kinds of state behind the property dialogs: one help handler for the whole program and
 * a list of colour swatches in each dialog. Swatch colours are stored, read, chosen and drawn by
 * looking up the static's id, so an id that was never added is ignored. A colour button leads from
 * the production manager's chooser to the stored colour and an invalidated static, which is then
 * filled from that stored colour when it is drawn.
 */
#include "dialogs/PropertyDialog.h"

#include "model/manager/ProductionManager.h"
#include "platform/gdi/Gdi.h"
#include "platform/owl/Validators.h"
#include "platform/text/Gb2312.h"

namespace {

// The static is built on the first call, so a handler can be installed even while other files'
// globals are still being initialised.
DialogHelpHandler& helpHandler()
{
    static DialogHelpHandler handler;
    return handler;
}

} // namespace

TEdit* makeRangedEdit(TWindow* dialog, int id, long min, long max, UINT limit)
{
    auto* edit = new TEdit(dialog, id, limit);
    edit->SetValidator(new TRangeValidator(min, max));
    return edit;
}

DialogHelpHandler setDialogHelpHandler(DialogHelpHandler handler)
{
    DialogHelpHandler previous = std::move(helpHandler());
    helpHandler() = std::move(handler);
    return previous;
}

void showDialogHelp(UINT command, DWORD data)
{
    // A copy: the handler may replace itself while it runs.
    if (DialogHelpHandler handler = helpHandler())
        handler(command, data);
}

DEFINE_RESPONSE_TABLE1(PropertyDialog, TDialog)
EV_COMMAND(IDHELP, CmHelp), EV_WM_DRAWITEM,
END_RESPONSE_TABLE;

PropertyDialog::PropertyDialog(TWindow* parent, int resourceId, int helpTopic, TModule* module)
    : TDialog(parent, resourceId, module)
    , helpTopic_(helpTopic)
{
}

void PropertyDialog::CmHelp()
{
    if (helpTopic_ != 0)
        showDialogHelp(HELP_CONTEXT, DWORD(helpTopic_));
}

PropertyDialog::Swatch* PropertyDialog::findSwatch(int staticId)
{
    for (Swatch& swatch : swatches_)
        if (swatch.id == staticId)
            return &swatch;
    return nullptr;
}

const PropertyDialog::Swatch* PropertyDialog::findSwatch(int staticId) const
{
    return const_cast<PropertyDialog*>(this)->findSwatch(staticId);
}

void PropertyDialog::addSwatch(int staticId, COLORREF colour)
{
    // Adding an id again only changes its colour, so a static never gets a second control object.
    if (Swatch* swatch = findSwatch(staticId)) {
        swatch->colour = colour;
        return;
    }
    swatches_.push_back({staticId, colour, new TStatic(this, staticId)});
}

COLORREF PropertyDialog::swatchColour(int staticId) const
{
    const Swatch* swatch = findSwatch(staticId);
    // An unknown id answers 0, which is black.
    return swatch ? swatch->colour : 0;
}

void PropertyDialog::setSwatchColour(int staticId, COLORREF colour)
{
    Swatch* swatch = findSwatch(staticId);
    if (!swatch)
        return;
    swatch->colour = colour;
    // Before the dialog's window exists there is nothing to repaint; the stored colour is enough
    // for the first drawing.
    if (swatch->control->GetHandle())
        swatch->control->Invalidate(true);
}

int PropertyDialog::askColour(COLORREF& colour)
{
    ProductionManager* manager = ProductionManager::instance();
    if (!manager)
        return IDCANCEL;
    // The chooser works on a copy, so the caller's colour changes only on IDOK.
    std::uint32_t chosen = colour;
    const int result = manager->chooseColour(this, chosen);
    if (result == IDOK)
        colour = COLORREF(chosen);
    return result;
}

int PropertyDialog::chooseSwatchColour(int staticId)
{
    if (!findSwatch(staticId))
        return IDCANCEL;
    COLORREF colour = swatchColour(staticId);
    const int result = askColour(colour);
    // The chooser ran a modal loop: look the swatch up again.
    if (result == IDOK)
        setSwatchColour(staticId, colour);
    return result;
}

void PropertyDialog::EvDrawItem(UINT controlId, DRAWITEMSTRUCT& draw)
{
    TDialog::EvDrawItem(controlId, draw);
    const Swatch* swatch = findSwatch(int(controlId));
    // Owner-drawn items that are not swatches keep what the base drew.
    if (!swatch || !draw.hDC)
        return;
    HBRUSH brush = CreateSolidBrush(swatch->colour);
    FillRect(draw.hDC, &draw.rcItem, brush);
    DeleteObject(brush);
}

std::string PropertyDialog::itemText(int id, std::size_t maxBytes) const
{
    const std::string text = GetDlgItemText(id);
    // A plain cut at maxBytes could split a two-byte character and leave half of it at the end.
    return text.substr(0, gbCutLength(text, maxBytes));
}

void PropertyDialog::enableItems(std::initializer_list<int> ids, bool enable)
{
    for (int id : ids)
        if (TWindow* control = ChildWithId(id))
            control->EnableWindow(enable);
}
