/*
 * Answers what the stage window asks of its host, mostly by forwarding to the application; without
 * one the answers are an empty string, null or false, and the setters do nothing. The constructor
 * registers the window with the application and the destructor withdraws it.
 */
#include "app/windows/StudioStageWindow.h"

#include "app/identity/Signage.h"
#include "app/tavuApp.h"
#include "framework/observers/Modified.h"
#include "platform/owl/FrameWindow.h"
#include "platform/system/ProgramFolder.h"

#include <cstring>

// The tavuWindow base is constructed before the host base and application_, so its constructor may
// keep the host pointer but must not call through it.
StudioStageWindow::StudioStageWindow(TWindow* parent, const char* title, tavuApp* application)
    : tavuWindow(parent, title, this)
    , application_(application)
{
    if (application_)
        application_->setStageWindow(this);
}

StudioStageWindow::~StudioStageWindow()
{
    // A stage window that was registered later stays registered.
    if (application_ && application_->getStageWindow() == this)
        application_->setStageWindow(nullptr);
}

std::string StudioStageWindow::designPath() { return application_ ? application_->designPath() : std::string(); }

void StudioStageWindow::setDesignPath(const std::string& path)
{
    if (!application_)
        return;
    TOpenSaveDialog::TData& data = application_->getFileData();
    // The buffer also needs room for the terminating zero, which the copy below includes: a path
    // of 259 bytes takes 260.
    if (int(path.size()) + 1 > data.MaxPath)
        data.SetMaxPath(int(path.size()) + 1);
    std::memcpy(data.FileName, path.c_str(), path.size() + 1);
    application_->setTitle();
}

bool StudioStageWindow::saveDesignAs()
{
    if (!application_)
        return false;
    application_->CmSaveAs();
    // Success is read from the state after the command: a path is set and no change is left
    // unsaved. Cancelling over a modified design therefore gives false.
    return !application_->designPath().empty() && !isModified();
}

void StudioStageWindow::addRecentFile(const std::string& path)
{
    if (application_)
        application_->SaveMenuChoice(path.c_str());
}

std::string StudioStageWindow::productName()
{
    Signage* signage = Signage::instance();
    return signage ? signage->productName() : std::string();
}

std::string StudioStageWindow::programFolder() { return getProgramFolder(); }

TWindow* StudioStageWindow::mainWindow() { return application_ ? application_->GetMainWindow() : nullptr; }
