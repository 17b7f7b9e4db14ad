/*
 * Joins three roles in one object: the stage window, the pane that the application's commands
 * address, and the host that the window asks about its surroundings. Commands come in through the
 * pane interface and end in the window's own methods; the window's questions go out through the
 * private host overrides.
 */
#pragma once
// The stage pane of the studio: the stage window, whose design path, save-as, recent
// files, product name, program folder and main window are the application's. It is the
// application's stage window while it lives.

#include "app/windows/CommandPanes.h"
#include "stage/window/StageWindowHost.h"
#include "stage/window/tavuWindow.h"

class tavuApp;

class StudioStageWindow : public tavuWindow, public StagePane, private StageWindowHost {
public:
    StudioStageWindow(TWindow* parent, const char* title, tavuApp* application);
    ~StudioStageWindow() override;

    // What the application's commands call.
    TWindow& paneWindow() override { return *this; }
    // Both bases know these names. The qualified call runs the window's own version; an
    // unqualified one would call this override again without end.
    void newTextActor() override { tavuWindow::newTextActor(); }
    void newMultiLineTextActor() override { tavuWindow::newMultiLineTextActor(); }
    void newRectangleActor() override { tavuWindow::newRectangleActor(); }
    void newEllipseActor() override { tavuWindow::newEllipseActor(); }
    void newHorizontalLineActor() override { tavuWindow::newHorizontalLineActor(); }
    void newVerticalLineActor() override { tavuWindow::newVerticalLineActor(); }
    void newClosedShapeActor() override { tavuWindow::newClosedShapeActor(); }
    void newOpenShapeActor() override { tavuWindow::newOpenShapeActor(); }
    void newBannerActor() override { tavuWindow::newBannerActor(); }
    void newMenuActor() override { tavuWindow::newMenuActor(); }
    void newButtonActor() override { tavuWindow::newButtonActor(); }
    void newImageActor() override { tavuWindow::newImageActor(); }
    void newImageCycleActor() override { tavuWindow::newImageCycleActor(); }
    void newAudioActor() override { tavuWindow::newAudioActor(); }
    void setTextAlignment(int alignment) override { tavuWindow::setTextAlignment(alignment); }
    // The window has these commands under other names, so the calls need no qualification.
    void cutActors() override { CmCut(); }
    void copyActors() override { CmCopy(); }
    void pasteActors() override { CmPaste(); }
    void bringToTop() override { CmBringToFront(); }
    void sendToBottom() override { CmSendToBack(); }
    void moveUpOne() override { tavuWindow::moveUpOne(); }
    void moveDownOne() override { tavuWindow::moveDownOne(); }
    void groupActors() override { group(); }
    void ungroupActor() override { ungroup(); }

private:
    // Private like the host base itself: the window reaches these through the host pointer it was
    // constructed with, other code does not.
    std::string designPath() override;
    void setDesignPath(const std::string& path) override;
    bool saveDesignAs() override;
    void addRecentFile(const std::string& path) override;
    std::string productName() override;
    std::string programFolder() override;
    TWindow* mainWindow() override;

    // May be null. It is not deleted here and must outlive the window, because the destructor
    // still calls it.
    tavuApp* application_;
};
