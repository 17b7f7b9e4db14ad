// The application's publishing commands: each runs one export job on the current
// production, for the application as the job's host.

#include "app/StudioProductionManager.h"
#include "app/identity/Signage.h"
#include "app/tavuApp.h"
#include "platform/owl/FrameWindow.h"
#include "platform/system/ProgramFolder.h"
#include "publish/ExportHost.h"
#include "publish/FlashExporter.h"
#include "publish/JavaPresentationExporter.h"

#include <memory>

namespace {

// The getter comes in as a pointer to a member function, so one null test serves the four identity
// texts; each is empty when there is no product identity.
std::string identityText(std::string (Signage::*text)())
{
    Signage* signage = Signage::instance();
    return signage ? (signage->*text)() : std::string();
}

// Gives an export job what it needs from the application without tying it to the application's
// class. It holds a plain reference, so it must not outlive the application; CmPublish keeps it on
// the stack for one job.
class StudioExportHost : public ExportHost {
public:
    explicit StudioExportHost(tavuApp& application)
        : application_(application)
    {
    }
    std::string designPath() override { return application_.designPath(); }
    void saveDesign() override { application_.CmSave(); }
    TWindow* stageWindow() override { return application_.getStageWindow(); }
    TWindow* mainWindow() override { return application_.GetMainWindow(); }
    std::string programFolder() override { return getProgramFolder(); }
    std::string productName() override { return identityText(&Signage::productName); }
    std::string creditLine() override { return identityText(&Signage::creditLine); }
    std::string homePageAddress() override { return identityText(&Signage::homePageAddress); }
    std::string presentationExtension() override { return identityText(&Signage::presentationExtension); }

private:
    tavuApp& application_;
};

} // namespace

void tavuApp::CmPublish(UINT id)
{
    // The host is declared before the job because the job gets a pointer to it: locals are
    // destroyed in reverse order, so the host is still there while the job is torn down.
    StudioExportHost host(*this);
    Production* production = productionManager_->getProduction();
    std::unique_ptr<PresentationExporter> job;
    // The number picks the exporter and its variant. 11878 builds the same job as 11869, and 11879
    // the same as 11875; what sets them apart is the last step below.
    switch (id) {
    case 11869: job = std::make_unique<FlashExporter>(&host, production, 0); break;
    case 11906: job = std::make_unique<FlashExporter>(&host, production, 1); break;
    case 11876: job = std::make_unique<FlashExporter>(&host, production, 2); break;
    case 11878: job = std::make_unique<FlashExporter>(&host, production, 0); break;
    case 11875: job = std::make_unique<JavaPresentationExporter>(&host, production, 0); break;
    case 11860: job = std::make_unique<JavaPresentationExporter>(&host, production, 2); break;
    case 11879: job = std::make_unique<JavaPresentationExporter>(&host, production, 0); break;
    // An unknown number must leave here, since the job is still null and is used without a test
    // below.
    default: return;
    }
    // These two commands put the page's HTML on the clipboard instead of running the export.
    if (id == 11878 || id == 11879)
        job->copyHtmlToClipboard();
    else
        job->run();
}
