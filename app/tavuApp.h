#pragma once
// The application object: the one production manager, the main frame with its panes,
// the file-dialog data whose name buffer is the current design path, the recent-file
// list in "tavu.ini", and GDI+ for the program's lifetime.

#include "dialogs/IProductWebAccess.h"
#include "platform/gdi/GdiPlusStartup.h"
#include "platform/owl/Application.h"
#include "platform/owl/CommonDialogs.h"
#include "platform/owl/RecentFiles.h"
#include "platform/window/DropFiles.h"

#include <memory>
#include <string>
#include <vector>

class KrButtonGadget;
class KrSlateCore;
class StagePane;
class StudioProductionManager;
class TDecoratedFrame;
class TStatusBar;
class TTextGadget;
class THarbor;
class TavuSplitter;
class TSplash;
struct HCURSOR__;

class tavuApp : public TApplication, public TRecentFiles, public IProductWebAccess {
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

    // The docking harbour and the "Toolbar" and "Sequencer" bars of the frame.
    void setupSpeedBar(TDecoratedFrame& frame);
    // The node-edit button follows the production manager's mode.
    void updateNodeEditButton();
    // GB2312: the status bar's message area.
    void setMessageText(const char* text);
    KrButtonGadget* getNodeEditButton() const { return nodeEditButton_; }
    THarbor* getHarbor() const { return harbor_.get(); }
    TStatusBar* getStatusBar() const { return statusBar_; }
    TTextGadget* getStatusTextGadget() const { return statusTextGadget_; }

    // The command table's handlers (those of the stage forward to the stage window).
    void CmUndo();
    void CmRedo();
    void CmDelete();
    void CmGridOptions();
    void CmToggleNodeEdit();
    void CmWaypointOutlines(UINT id);
    void CmNewActor(UINT id);
    // Image, image cycle and audio: after the guard that the design is saved.
    void CmNewMediaActor(UINT id);
    void CmAlignText(UINT id);
    void enableUndo(TCommandEnabler& enabler);
    void enableRedo(TCommandEnabler& enabler);
    void enableDelete(TCommandEnabler& enabler);
    void enableGridOptions(TCommandEnabler& enabler);
    // Publishing: the export, preview and copy-HTML jobs (app/PublishCommands.cpp).
    void CmPublish(UINT id);

    // The help file in the program's folder; empty when the folder is unknown.
    static const std::string& helpFilePath();
    // The file dialogs' default extension: the design extension.
    static const std::string& defaultExtension();

    // ---- Document commands (app/DocumentCommands.cpp) ----
    // The current design path is the file data's name buffer (native, UTF-8), of any
    // length. It changes only when a design was opened, saved under a new name or
    // replaced by a new one, and then the caption and the recent list follow it.
public:
    // The current design path; empty: untitled.
    std::string designPath() const;
    // After the design shown may close (the stage's question): a new production with one
    // scene, untitled. False when the design stays.
    bool newFile();
    // Opens the design at path (the current path when null). A design that cannot be
    // read leaves a new one, unless the design shown may not close: then nothing changes.
    void openFile(const char* path = nullptr);
    // The stage's question, then the open dialog on the parent (the main window when null).
    void openFileDialog(TWindow* parent = nullptr);
    void CmOpen() { openFileDialog(nullptr); }
    // Checks the design; an untitled one goes to CmSaveAs, a titled one is saved under its path.
    void CmSave();
    // Checks the design, then the save dialog until a name without a blank in its last
    // component is chosen or the dialog is cancelled; saves under that name.
    void CmSaveAs();
    // The recent-file entry with command id wParam, after the stage's question.
    TResult EvMruFile(WPARAM id, LPARAM);
    // The first dropped file opens as a recent-file entry does; the others are ignored.
    void EvDropFiles(TDropInfo drop);
    // Product name, " 工作室 - " and the current path, or "无标题" when untitled.
    virtual void setTitle();
    // Guard of the commands that add media beside the design (mediaWord: GB2312): true
    // with the media folders in place; an untitled design asks to be saved first.
    bool ensureSaved(TWindow* window, const std::string& mediaWord);
    // Writes the media files the design uses into the report in the temporary folder and
    // opens it with the shell.
    void showMediaAssetSummary();
    // The non-empty recent-file entries, most recent first, appended.
    void getMruList(std::vector<std::string>& list);
    // The first command-line argument, as given, when there is one.
    void openStartDesign();

private:
    void setDesignPath(const std::string& path);
    // The stage window's close question, or the manager's when there is no stage.
    bool mayCloseDesign();
    // Saves under path; on success the path, the recent list and the caption follow it.
    // On failure the manager's path is put back.
    bool saveDesignUnder(const std::string& path);
    // ---- end of document commands ----

    // ---- Help and web pages (app/HelpCommands.cpp) ----
public:
    // The help file of the product identity in the program folder (bare when the folder
    // is unknown) with the help command and data; helpOpened follows the answer.
    void help(UINT command, DWORD data);
    bool helpOpened() const { return helpOpened_; }
    bool helpMode() const { return helpMode_; }
    void CmHelpContents();
    void CmIntroduction();
    // After the stage's question: the shipped tutorial design, untitled, and the
    // tutorial's help at its contents.
    void tutorial();
    // F1 (contents), Shift+F1 and Esc (context-help mode), commands in that mode or with
    // F1 held (their topic instead), F1 in a menu (the highlighted item's topic).
    bool ProcessAppMsg(MSG& msg) override;
    // In context-help mode or with F1 held: leaves the mode and opens the command's topic
    // in place of running it (true).
    bool contextHelpCommand(UINT id);
    void homePage() override;
    void productPage() override;
    void notImplemented() override;
    void supportPage() override;
    void checkRelease() override;
    std::string versionFamily() override;
    void CmFeatureMap();
    void CmQuestions();
    void CmDiscussion();
    // The tutorial design beside the program.
    static std::string tutorialDesignPath();

private:
    void openWebPage(int page);
    void enterHelpMode();
    void leaveHelpMode();

    bool helpOpened_ = false;
    bool helpMode_ = false;
    HCURSOR__* helpCursor_ = nullptr;
    // ---- end of help ----

    // ---- Splash, about box and start dialog (app/StartCommands.cpp) ----
public:
    void CmAbout();
    // The splash or about box has closed (WM_USER+1): the caption, then once the start.
    TResult deleteSplashDlg(WPARAM, LPARAM);
    // Without a command-line argument: the intro question, or the start dialog and what
    // it chose.
    void showStartupDialog();
    TSplash* getSplash() const { return splash_.get(); }
    // For a start that is to end in the main window alone (tests, probes): the next
    // splash close sets the caption only.
    void forgoStartup() { startupDialogPending_ = false; }

private:
    std::unique_ptr<TSplash> splash_;
    bool startupDialogPending_ = true;
    // ---- end of the start ----

private:
    struct SubjectDestroyer {
        void operator()(StudioProductionManager* manager) const;
    };

    StagePane* stagePane() const;
    KrSlateCore* stageCore() const;

    TWindow* stageWindow_ = nullptr;
    KrButtonGadget* nodeEditButton_ = nullptr;
    std::unique_ptr<THarbor> harbor_;
    TStatusBar* statusBar_ = nullptr;
    TTextGadget* statusTextGadget_ = nullptr;
    TavuSplitter* splitter_ = nullptr;
    std::unique_ptr<StudioProductionManager, SubjectDestroyer> productionManager_;
    TOpenSaveDialog::TData fileData_;
    Gdiplus::ULONG_PTR gdiplusToken_ = 0;

    DECLARE_RESPONSE_TABLE(tavuApp);
};
