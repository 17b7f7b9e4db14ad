// What exists before main, built in one place so that the order is the one the program
// relies on: first the product identity (the application's constructor reads it), then
// the message tables: the application's, whose recent-file message takes the first
// registered message number, then the frame's, then the other windows'.

#include "app/identity/ProductSignage.h"
#include "app/tavuApp.h"
#include "app/windows/PanePlaceholder.h"
#include "app/windows/SDIDecFrame.h"
#include "app/windows/StudioStageWindow.h"
#include "app/windows/TavuSplitter.h"

namespace {

ProductSignage productSignage;

struct MessageTables {
    MessageTables()
    {
        TRecentFiles::MruFileMessage();
        tavuApp::ResponseTable();
        SDIDecFrame::ResponseTable();
        TavuSplitter::ResponseTable();
        PanePlaceholder::ResponseTable();
        tavuWindow::ResponseTable();
    }
};

const MessageTables messageTables;

} // namespace
