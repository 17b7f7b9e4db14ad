#pragma once
// What the stage window needs of the application that holds it: the current design
// path (native; empty while untitled), saving under a new name, the recent-file list,
// the product's name, the program's folder and the main window.

#include <string>

class TWindow;

class StageWindowHost {
public:
    virtual ~StageWindowHost() = default;
    virtual std::string designPath() = 0;
    virtual void setDesignPath(const std::string& path) = 0;
    // Answers whether the design was saved.
    virtual bool saveDesignAs() = 0;
    virtual void addRecentFile(const std::string& path) = 0;
    // GB2312.
    virtual std::string productName() = 0;
    virtual std::string programFolder() = 0;
    virtual TWindow* mainWindow() = 0;
};
