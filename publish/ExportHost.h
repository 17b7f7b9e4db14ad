#pragma once
// What an export job needs of the application that runs it: the design path, the save
// command, the stage window (owner of the job's boxes and the player-archive installer),
// the main window, the program's folder and the product identity.

#include <string>

class TWindow;

class ExportHost {
public:
    virtual ~ExportHost() = default;
    // Native (UTF-8); empty while untitled.
    virtual std::string designPath() = 0;
    // The save command: the design check, then the save (through save-as while untitled).
    virtual void saveDesign() = 0;
    virtual TWindow* stageWindow() = 0;
    virtual TWindow* mainWindow() = 0;
    // Native, without a trailing separator; empty when unknown.
    virtual std::string programFolder() = 0;
    // GB2312.
    virtual std::string productName() = 0;
    virtual std::string creditLine() = 0;
    virtual std::string homePageAddress() = 0;
    virtual std::string presentationExtension() = 0;
};
