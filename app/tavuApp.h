#pragma once
// The application object: the one production manager, the main frame with its panes,
// the file-dialog data whose name buffer is the current design path, the recent-file
// list in "tavu.ini", and GDI+ for the program's lifetime.

#include "platform/gdi/GdiPlusStartup.h"
#include "platform/owl/Application.h"
#include "platform/owl/CommonDialogs.h"
#include "platform/owl/RecentFiles.h"

#include <memory>
#include <string>

class StudioProductionManager;
class TavuSplitter;

class tavuApp : public TApplication, public TRecentFiles {
public:
    // The product identity (Signage) must exist.
    tavuApp();
    ~tavuApp() override;

    // Show command: anything but hiding (0) and minimised without activation (7) opens
    // maximised. The frame captioned with the product name, the pane splitter as client,
    // icon 900.
    void InitMainWindow() override;
    // The base's creation and showing, then dropped files accepted and nothing counted
    // as modified.
    void InitInstance() override;
    bool CanClose() override;

    TWindow* getStageWindow() const;
    // The stage pane registers itself, and goes with null.
    void setStageWindow(TWindow* window) { stageWindow_ = window; }
    TavuSplitter* getSplitter() const { return splitter_; }
    StudioProductionManager* getProductionManager() const { return productionManager_.get(); }
    // Its file-name buffer (400 bytes) is the current design path; empty: untitled.
    TOpenSaveDialog::TData& getFileData() { return fileData_; }

    // Checks the design, then saves a titled design under its path; an untitled one is
    // left alone.
    void CmSave();

    // The help file in the program's folder; empty when the folder is unknown.
    static const std::string& helpFilePath();
    // The file dialogs' default extension: the design extension.
    static const std::string& defaultExtension();

private:
    struct SubjectDestroyer {
        void operator()(StudioProductionManager* manager) const;
    };

    TWindow* stageWindow_ = nullptr;
    TavuSplitter* splitter_ = nullptr;
    std::unique_ptr<StudioProductionManager, SubjectDestroyer> productionManager_;
    TOpenSaveDialog::TData fileData_;
    Gdiplus::ULONG_PTR gdiplusToken_ = 0;

    DECLARE_RESPONSE_TABLE(tavuApp);
};
