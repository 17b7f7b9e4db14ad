// The dialog templates by id; each is built in its own file under dialogs/.

#include "resources/StudioResources.h"
#include "resources/dialogs/DialogTemplates.h"
#include "resources/dialogs/MenuDialogIds.h"
#include "resources/dialogs/MenuItemIds.h"
#include "resources/dialogs/StartDialogIds.h"
#include "resources/dialogs/WizardIds.h"

// Runs the template builders and registers each result under its id. This happens when the
// function is called, not when a dialog opens, so it has to run before the first dialog looks up
// its template. The numbers follow no order: look through the whole list before giving a new
// dialog an id of its own.
void registerStudioDialogs()
{
    registerDialogResource(1079, gridOptionsTemplate());
    // One builder serves two ids: 20110 gets the variant for false, 20111 the one for true.
    registerDialogResource(20110, messageBoxTemplate(false));
    registerDialogResource(20111, messageBoxTemplate(true));
    registerDialogResource(27002, twoValueInputTemplate());
    registerDialogResource(24, roundCornerTemplate());
    registerDialogResource(25, outlineTemplate());
    registerDialogResource(28, linearGradientTemplate());
    registerDialogResource(29, radialGradientTemplate());
    registerDialogResource(15, textPropertiesTemplate());
    registerDialogResource(7, fontPropertiesTemplate());
    registerDialogResource(10, fontStyleTemplate());
    registerDialogResource(1002, imageDetailsTemplate());
    registerDialogResource(3, imageCyclerTemplate());
    registerDialogResource(6, multiLineEditTemplate());
    registerDialogResource(8, urlLinkTemplate());
    registerDialogResource(30, loadMovieLinkTemplate());
    registerDialogResource(2, sceneDetailsTemplate());
    registerDialogResource(13, transitionTemplate());
    registerDialogResource(4, selectSceneTemplate());
    registerDialogResource(26, productionPropertiesTemplate());
    // From here on the ids are the Template constants of the included id headers; a number changed
    // there is followed here without an edit.
    registerDialogResource(SplashIds::Template, splashTemplate());
    registerDialogResource(StartIds::Template, startDialogTemplate());
    registerDialogResource(NewWizardIds::Template, newWizardTemplate());
    registerDialogResource(BannerWizardIds::Template, bannerWizardTemplate());
    registerDialogResource(MenuItemIds::Template, menuItemTemplate());
    registerDialogResource(NewLinkIds::Template, newLinkTemplate());
    registerDialogResource(ButtonWizardIds::Template, buttonWizardTemplate());
    registerDialogResource(MenuWizardIds::Template, menuWizardTemplate());
    registerDialogResource(MenuPropertiesIds::Template, menuPropertiesTemplate());
}
