#pragma once
// The studio's dialog templates, one builder per template (each in its own file of this
// folder), in dialog units. registerStudioDialogs registers them under their ids.

#include "platform/window/Resources.h"

#include <string>

// A property dialog's frame: the caption, 宋体 9, centred by the system.
DialogTemplate propertyDialogFrame(const char8_t* caption, int cx, int cy);

DialogTemplate gridOptionsTemplate();
// The do-not-show-again message box, compact (20110) or large (20111).
DialogTemplate messageBoxTemplate(bool large);
DialogTemplate twoValueInputTemplate();
// The shapes' dialogs.
DialogTemplate linearGradientTemplate();
DialogTemplate radialGradientTemplate();
DialogTemplate outlineTemplate();
DialogTemplate roundCornerTemplate();
// The text dialogs.
DialogTemplate textPropertiesTemplate();
DialogTemplate fontPropertiesTemplate();
DialogTemplate fontStyleTemplate();
// The media and link dialogs.
DialogTemplate imageDetailsTemplate();
DialogTemplate imageCyclerTemplate();
DialogTemplate multiLineEditTemplate();
DialogTemplate urlLinkTemplate();
DialogTemplate loadMovieLinkTemplate();
// The scene dialogs.
DialogTemplate sceneDetailsTemplate();
DialogTemplate transitionTemplate();
DialogTemplate selectSceneTemplate();
// The production's dialog.
DialogTemplate productionPropertiesTemplate();
// The wizards.
// A menu item (16) and the choice of its new link (19).
DialogTemplate menuItemTemplate();
DialogTemplate newLinkTemplate();
DialogTemplate bannerWizardTemplate();
DialogTemplate buttonWizardTemplate();
DialogTemplate menuWizardTemplate();
DialogTemplate menuPropertiesTemplate();
