/*
 * This is the shared frame in which a wizard finishes, cancels and draws its picture; derived
 * wizards fill in the virtual steps. Both endings close the window first and attach the scene to
 * the stage afterwards. The steps that run after closing may use the object's members but not its
 * controls.
 */
#include "dialogs/WizardDialog.h"

#include "dialogs/WizardFinishVisitor.h"
#include "model/manager/ProductionManager.h"
#include "model/tree/Production.h"
#include "platform/gdi/Gdi.h"
#include "platform/win32/Cursor.h"
#include "platform/window/Icons.h"
#include "resources/dialogs/WizardIds.h"

namespace {

constexpr int pictureWidth = 90;
constexpr int pictureHeight = 285;

} // namespace

DEFINE_RESPONSE_TABLE1(WizardDialog, PropertyDialog)
EV_COMMAND(IDOK, finish), EV_COMMAND(IDHELP, showHelp), EV_WM_DRAWITEM,
END_RESPONSE_TABLE;

WizardDialog::WizardDialog(TWindow* parent, int resourceId, int helpTopic, TModule* module)
    : PropertyDialog(parent, resourceId, helpTopic, module)
{
}

void WizardDialog::finish()
{
    // Our dialogs' controls go with the window, so the answers are written while it is
    // still open, after the base check has passed; it closes before the stage rebuilds.
    if (!CanClose())
        return;
    // The result is not looked at: a wizard that answers false is closed with IDOK all the same.
    applyToModel();
    Destroy(IDOK);
    attachShownScene();
    afterApply();
}

void WizardDialog::showHelp() { CmHelp(); }

bool WizardDialog::applyToModel() { return false; }

void WizardDialog::afterApply()
{
    ProductionManager* manager = ProductionManager::instance();
    Production* production = manager ? manager->getProduction() : nullptr;
    // With no production open there is nothing to visit.
    if (!production)
        return;
    WizardFinishVisitor visitor;
    production->accept(visitor);
}

int WizardDialog::pageBitmapId() const { return WizardIds::PageBitmap; }

void WizardDialog::CmCancel()
{
    // The window is closed before any rebuilding, and the flag is read only after that.
    PropertyDialog::CmCancel();
    if (!changedInPlace_)
        return;
    // Cleared before the rebuild, so one in-place change leads to one rebuild.
    changedInPlace_ = false;
    rebuildOnCancel();
    attachShownScene();
}

void WizardDialog::rebuildOnCancel() {}

void WizardDialog::attachShownScene()
{
    // The manager is given the stage it already has; without a manager the step is skipped.
    if (ProductionManager* manager = ProductionManager::instance())
        manager->attachStage(manager->getStage(), nullptr);
}

void WizardDialog::EvDrawItem(UINT controlId, DRAWITEMSTRUCT& draw)
{
    PropertyDialog::EvDrawItem(controlId, draw);
    if (int(controlId) != WizardIds::Picture || !draw.hDC)
        return;
    // The bitmap is loaded for each drawing and deleted at the end, so a changed pageBitmapId
    // shows at the next repaint.
    HBITMAP bitmap = LoadBitmap(programInstance(), UINT(pageBitmapId()));
    if (!bitmap)
        return;
    HDC memory = CreateCompatibleDC(draw.hDC);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // The copy is not scaled: a bitmap larger than 90 x 285 is cut off at the right and bottom.
    BitBlt(draw.hDC, 0, 0, pictureWidth, pictureHeight, memory, 0, 0, SRCCOPY);
    // The old bitmap goes back first, since a bitmap still selected into a device context cannot
    // be deleted.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}
