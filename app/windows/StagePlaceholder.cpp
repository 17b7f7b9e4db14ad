/*
 * Ties the empty stage pane's end to the application and its close question to the production
 * manager.
 */
#include "app/windows/StagePlaceholder.h"

#include "app/tavuApp.h"
#include "model/manager/ProductionManager.h"

StagePlaceholder::StagePlaceholder(const char* title)
    : PanePlaceholder(title)
{
}

StagePlaceholder::~StagePlaceholder()
{
    // The application's pointer is cleared only if it still names this pane, so another stage
    // registered meanwhile stays.
    if (auto* app = dynamic_cast<tavuApp*>(TApplication::Current()); app && app->getStageWindow() == this)
        app->setStageWindow(nullptr);
}

bool StagePlaceholder::CanClose()
{
    ProductionManager* manager = ProductionManager::instance();
    return !manager || manager->queryClose();
}
