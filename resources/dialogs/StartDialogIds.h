#pragma once
// The splash and about box (10007), the start dialog (10008) and the wizard chooser (21):
// their templates and control ids, written once for the resources and the dialogs.

#include "platform/window/Resources.h"

namespace SplashIds {
enum : int { Template = 10007, Bitmap = 9990, Notice = 20, Version = 101 };
}

namespace StartIds {
enum : int {
    Template = 10008,
    Prompt = 104,
    NewDesign = 107,
    RecentDesign = 102,
    RecentList = 103,
    ExistingDesign = 106,
    Wizard = 109,
    Guide = 105,
    CheckVersion = 101,
    Help = 9,
};
}

namespace NewWizardIds {
enum : int { Template = 21, Prompt = 103, Banner = 101, Menu = 102, BannerText = 104, MenuText = 105, Help = 9 };
}

DialogTemplate splashTemplate();
// The splash picture (400 x 240 pixels), registered on its first need: drawing it takes
// a moment that the start of the program does not wait for.
void ensureSplashBitmap();
DialogTemplate startDialogTemplate();
DialogTemplate newWizardTemplate();
