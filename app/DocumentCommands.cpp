// The application's document commands: new, open, save, save as, the recent files,
// dropped files, the caption, the save-first guard of media commands and the media report.

#include "app/StudioProductionManager.h"
#include "app/TraceScope.h"
#include "app/identity/Signage.h"
#include "app/tavuApp.h"
#include "framework/helpers/FileHelpers.h"
#include "model/tree/Production.h"
#include "model/visitors/MediaAssetSummary.h"
#include "platform/owl/FrameWindow.h"
#include "platform/shell/Shell.h"
#include "platform/system/TempFolder.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

// The open dialog accepts existing files alone, while the save dialog asks before it overwrites
// one.
constexpr DWORD openFlags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_NOREADONLYRETURN | OFN_EXPLORER | OFN_LONGNAMES;
constexpr DWORD saveAsFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOREADONLYRETURN | OFN_EXPLORER | OFN_LONGNAMES;
// Room for any name a dialog may give back.
constexpr int dialogNameSize = 32768;

const char* const reportName = "mediaAssetSummary_23.txt";

std::string productName()
{
    Signage* signage = Signage::instance();
    return signage ? signage->productName() : std::string();
}

HWND handleOf(TWindow* window) { return window ? window->GetHandle() : nullptr; }

// The dialogs run on a copy of the file data, so that a cancelled or refused choice
// leaves the current path as it was.
std::unique_ptr<TOpenSaveDialog::TData> dialogData(const TOpenSaveDialog::TData& data, DWORD flags)
{
    const std::size_t length = std::strlen(data.FileName);
    // The name buffer has at least 32768 bytes and grows for a longer current path: a path of
    // 40000 bytes gets 40001, the last one for the closing null.
    auto copy = std::make_unique<TOpenSaveDialog::TData>(flags, data.Filter, nullptr, data.InitialDir, data.DefExt,
                                                         std::max(dialogNameSize, int(length) + 1), data.FilterIndex);
    std::memcpy(copy->FileName, data.FileName, length + 1);
    return copy;
}

// Whether the last component of the path holds a blank.
bool nameHasBlank(const std::string& path)
{
    // The search runs backwards and stops at the first separator, so blanks in folder names don't
    // count: "C:\my work\a.tvd" passes, while "C:\work\my a.tvd" is caught.
    for (auto at = path.rbegin(); at != path.rend(); ++at) {
        if (*at == '\\' || *at == '/')
            return false;
        if (*at == ' ')
            return true;
    }
    return false;
}

std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Replaces the report with the text; false when it could not be written whole (then no
// report is left behind).
bool writeReport(const std::string& path, const std::string& text)
{
    ::unlink(path.c_str());
    // Binary mode keeps the line ends as the caller wrote them.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // The file is closed before the write result is looked at, so it is closed after a short write
    // too. Closing can fail by itself when the last buffered bytes don't reach the disk, and that
    // counts as a failed write.
    if (std::fclose(file) != 0 || !written) {
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

} // namespace

std::string tavuApp::designPath() const { return fileData_.FileName ? std::string(fileData_.FileName) : std::string(); }

void tavuApp::setDesignPath(const std::string& path)
{
    // The buffer is enlarged before the copy, with one byte more than the path for the closing
    // null. An empty path copies just that null, which makes the design untitled.
    if (int(path.size()) + 1 > fileData_.MaxPath)
        fileData_.SetMaxPath(int(path.size()) + 1);
    std::memcpy(fileData_.FileName, path.c_str(), path.size() + 1);
}

bool tavuApp::mayCloseDesign()
{
    // The stage window is asked when there is one, and the production manager otherwise. False
    // means that the user or the design holds on to the current state, and the caller must stop.
    if (TWindow* stage = getStageWindow())
        return stage->CanClose();
    return productionManager_->queryClose();
}

bool tavuApp::newFile()
{
    TraceScope trace("tavuApp:newFile");
    if (!mayCloseDesign())
        return false;
    // The production is replaced first, then both copies of the path are cleared, and the caption
    // comes last because it is built from the path.
    productionManager_->replaceProduction(productionManager_->newProduction());
    setDesignPath(std::string());
    productionManager_->setFilePath(std::string());
    setTitle();
    return true;
}

// This doesn't ask whether the current design may be closed. The open dialog, the recent files and
// dropped files call mayCloseDesign before they come here, and a new caller has to do the same.
void tavuApp::openFile(const char* path)
{
    // The path is held twice, in the dialog data and in the production manager, and both are
    // remembered because both are changed before the outcome is known.
    const std::string previous = designPath();
    const std::string previousManagerPath = productionManager_->getFilePath();
    // A null path means the current design's own path, so the design is loaded again.
    const std::string wanted = path ? std::string(path) : previous;
    setDesignPath(wanted);
    // openDocument takes no path, so the manager must have it beforehand.
    productionManager_->setFilePath(wanted);
    if (!productionManager_->openDocument()) {
        // The path must keep naming the design shown.
        if (!newFile()) {
            // newFile gives false when closing is refused. It has then changed nothing, so the two
            // earlier paths are put back; when it succeeds it has already cleared them.
            setDesignPath(previous);
            productionManager_->setFilePath(previousManagerPath);
        }
        return;
    }
    // The path is read back from the manager after opening, so that the dialog data, the recent
    // list and the caption all carry the name the manager ended up with.
    const std::string opened = productionManager_->getFilePath();
    setDesignPath(opened);
    SaveMenuChoice(opened.c_str());
    setTitle();
}

void tavuApp::openFileDialog(TWindow* parent)
{
    TWindow* owner = parent ? parent : GetMainWindow();
    fileData_.Flags = openFlags;
    // The question comes before the dialog, so nobody picks a file just to be told that the
    // current design stays.
    if (!mayCloseDesign())
        return;
    auto data = dialogData(fileData_, openFlags);
    if (TFileOpenDialog(owner, *data).Execute() != IDOK)
        return;
    // The chosen filter is remembered for the next dialog; the path itself goes through openFile,
    // which can undo it on failure.
    fileData_.FilterIndex = data->FilterIndex;
    openFile(data->FileName);
}

bool tavuApp::saveDesignUnder(const std::string& path)
{
    // The manager needs the new path before it saves and gets the old one back on failure. The
    // dialog data is changed after success alone, so designPath names the new file only once it
    // has been saved.
    const std::string previous = productionManager_->getFilePath();
    productionManager_->setFilePath(path);
    if (!productionManager_->saveDocument(false)) {
        productionManager_->setFilePath(previous);
        return false;
    }
    const std::string saved = productionManager_->getFilePath();
    SaveMenuChoice(saved.c_str());
    setDesignPath(saved);
    setTitle();
    return true;
}

void tavuApp::CmSave()
{
    if (!productionManager_->checkDesign())
        return;
    const std::string path = designPath();
    // An untitled design has no place to go, so the name is asked for. CmSaveAs then checks the
    // design again, as it is also a command of its own.
    if (path.empty()) {
        CmSaveAs();
        return;
    }
    saveDesignUnder(path);
}

void tavuApp::CmSaveAs()
{
    fileData_.Flags = saveAsFlags;
    if (!productionManager_->checkDesign())
        return;
    TWindow* main = GetMainWindow();
    auto data = dialogData(fileData_, saveAsFlags);
    // The dialog runs on the same data each time round, so a refused name is there to be
    // corrected. Cancelling leaves the command with the path unchanged.
    for (;;) {
        if (TFileSaveDialog(main, *data).Execute() != IDOK)
            return;
        if (!nameHasBlank(data->FileName))
            break;
        MessageBox(handleOf(main),
                   gbText(u8"你的文件名必须不包含任何空格字符，因为有些网络服务器不支持有空格的文件名。\n请移除空格并重试。"),
                   gbText(u8"文件名包含空格"), MB_OK | MB_ICONEXCLAMATION);
    }
    fileData_.FilterIndex = data->FilterIndex;
    saveDesignUnder(data->FileName);
}

TResult tavuApp::EvMruFile(WPARAM id, LPARAM)
{
    // The recent file's path is the text of its menu item; an empty text means there is nothing to
    // open.
    const std::string path = GetMenuText(int(id));
    if (!path.empty() && mayCloseDesign())
        openFile(path.c_str());
    return 0;
}

void tavuApp::EvDropFiles(TDropInfo drop)
{
    // The first file counts and the others are ignored. Its name must be read before DragFinish,
    // which releases the drop's memory.
    const std::string path = drop.DragQueryFileCount() > 0 ? drop.DragQueryFile(0) : std::string();
    drop.DragFinish();
    if (!path.empty() && mayCloseDesign())
        openFile(path.c_str());
}

void tavuApp::setTitle()
{
    TraceScope trace("tavuApp:setTitle");
    TFrameWindow* main = GetMainWindow();
    if (!main)
        return;
    const std::string path = designPath();
    // The path is kept in UTF-8 while the caption's other parts are GB2312, so the path is
    // converted before they are joined.
    const std::string caption = productName() + " " + gbText(u8"工作室") + " - "
        + (path.empty() ? gbText(u8"无标题") : gb2312FromUtf8(path));
    main->SetCaption(caption.c_str());
}

bool tavuApp::ensureSaved(TWindow* window, const std::string& mediaWord)
{
    TraceScope trace("tavuApp:ensureSaved");
    // Having a path is enough here, even with unsaved changes: what matters is that media files
    // have a design folder to lie beside.
    if (!designPath().empty()) {
        productionManager_->ensureMediaFolders();
        return true;
    }
    const std::string text = mediaWord
        + gbText(u8"文件的位置很重要。\n因此在继续进行之前有必要保存你的作品。\n\n现在按“是”保存你的作品。");
    if (MessageBox(handleOf(window), text, gbText(u8"先保存作品"), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return false;
    CmSave();
    // CmSave returns nothing, so success is read from the path. It is still empty when the user
    // cancelled, the design's check failed or the file could not be written.
    return !designPath().empty();
}

void tavuApp::showMediaAssetSummary()
{
    Production* production = productionManager_->getProduction();
    if (!production)
        return;
    MediaAssetSummary summary;
    production->accept(summary);

    const std::string folder = privateTempFolder();
    // With no folder to write to, the user is shown the shell's "path not found" error for the
    // report's name.
    if (folder.empty()) {
        reportShellError(SE_ERR_PNF, reportName);
        return;
    }
    const std::string report = folder + reportName;
    // The report is UTF-8 throughout: the path already is, and the visitor's lines are converted
    // from GB2312 one by one.
    std::string text = utf8(u8"媒体文件用于 ") + designPath() + "\r\n\r\n";
    for (const std::string& line : summary.getLines())
        text += utf8FromGb2312(line) + "\r\n";
    writeReport(report, text);
    shellOpenPath(handleOf(getStageWindow()), report);
}

void tavuApp::getMruList(std::vector<std::string>& list)
{
    TraceScope trace("tavuApp:getMruList");
    // The recent items have consecutive numbers from FirstCommandId. Slots without text are
    // skipped, and the paths are added to whatever the list already holds.
    for (int i = 0; i < GetMaxMruItems(); ++i)
        if (std::string path = GetMenuText(int(FirstCommandId) + i); !path.empty())
            list.push_back(std::move(path));
}

void tavuApp::openStartDesign()
{
    // Just the first argument is opened; showStartupDialog makes the same test and stays away when
    // there is one.
    if (!GetArguments().empty())
        openFile(GetArguments().front().c_str());
}
