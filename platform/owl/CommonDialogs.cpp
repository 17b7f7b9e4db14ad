/*
 * Runs the colour and file dialogs on Qt while the caller sees Win32-style data and result codes.
 * Each Execute copies the caller's data into a call record, gets an optional answer from the
 * active driver or else from a Qt dialog, and writes results back only once there is an answer.
 * The dialogs hold the data by reference, so it must outlive them. The file data owns copies of
 * its strings, which its setters replace.
 */
#include "platform/owl/CommonDialogs.h"

#include "platform/app/GuiApplication.h"
#include "platform/owl/FileDialogLook.h"
#include "platform/text/Gb2312.h"
#include "platform/window/WindowPeer.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <cstring>

namespace {

// Null stays null, so "not given" remains distinct from "". The caller releases the copy with
// delete[].
char* copyOf(const char* text)
{
    if (!text)
        return nullptr;
    const std::size_t n = std::strlen(text);
    char* copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}

// Empty parts between separators are kept but an empty last one is dropped: "a||b|" gives "a", ""
// and "b". Keeping the inner ones preserves the pairing of descriptions and patterns.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    if (start < text.size())
        parts.push_back(text.substr(start));
    return parts;
}

// Answers the top-level window around the parent's widget, or null when there is no parent, peer
// or widget, which leaves the dialog without an owner.
QWidget* ownerWidget(TWindow* parent)
{
    return parent && parent->Peer() && parent->Peer()->widget() ? parent->Peer()->widget()->window() : nullptr;
}

QColor qColour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
COLORREF colourOf(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// The last path component has no extension.
bool lacksExtension(const std::string& path)
{
    // A dot before the last slash belongs to a folder: in "/a.b/c" the dot is at 2 and the slash
    // at 4, so the name has no extension. A name ending in a dot counts as having one.
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos || (slash != std::string::npos && dot < slash);
}

} // namespace

// "Images (*.gif)|*.gif; *.jpg" becomes "Images (*.gif *.jpg)". A last description without a
// pattern part is left out.
std::vector<std::string> fileDialogFilters(const char* filter)
{
    std::vector<std::string> shown;
    const std::vector<std::string> parts = split(filter ? filter : "", '|');
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string description = utf8FromGb2312(parts[i]);
        std::string patterns;
        for (std::string pattern : split(parts[i + 1], ';')) {
            // "*.gif; *.jpg": the blank after a separator is not part of a pattern.
            pattern.erase(0, pattern.find_first_not_of(' '));
            // As a plain wildcard "*.*" would demand a dot in the name; "*" also matches names
            // without one.
            if (pattern == "*.*")
                pattern = "*";
            // Qt separates patterns by blanks. A pattern of blanks alone was erased entirely above
            // and is skipped here.
            if (!pattern.empty())
                patterns += (patterns.empty() ? "" : " ") + pattern;
        }
        // A description that names its patterns in parentheses has them replaced by
        // the patterns in the dialog's form.
        if (!description.empty() && description.back() == ')') {
            // Searching from the end removes just the last group, so "A (b) (c)" keeps "A (b)".
            const std::size_t open = description.rfind('(');
            if (open != std::string::npos) {
                description.erase(open);
                while (!description.empty() && description.back() == ' ')
                    description.pop_back();
            }
        }
        shown.push_back(description + " (" + patterns + ")");
    }
    return shown;
}

TChooseColorDialog::TChooseColorDialog(TWindow* parent, TData& data, TModule*)
    : TCommonDialog(parent)
    , data_(data)
{
}

int TChooseColorDialog::Execute()
{
    ColourDialogCall call;
    call.flags = data_.Flags;
    call.initial = data_.Color;
    // CustColors must point at 16 entries; when it is null the call's custom colours stay 0.
    if (data_.CustColors)
        std::copy(data_.CustColors, data_.CustColors + 16, call.custom.begin());
    std::optional<ColourDialogAnswer> answer;
    if (auto* hook = ColourDialogDriver::active()) {
        answer = hook->take(call);
    } else if (ensureWidgetApplication()) {
        // Qt keeps the custom colours per process, not per dialog, so they are loaded before the
        // dialog is made and read back after it is accepted.
        for (int i = 0; i < 16; ++i)
            QColorDialog::setCustomColor(i, qColour(call.custom[std::size_t(i)]));
        QColorDialog dialog(ownerWidget(parent_));
        if (data_.Flags & CC_RGBINIT)
            dialog.setCurrentColor(qColour(data_.Color));
        if (dialog.exec() == QDialog::Accepted) {
            std::array<COLORREF, 16> custom;
            for (int i = 0; i < 16; ++i)
                custom[std::size_t(i)] = colourOf(QColorDialog::customColor(i));
            answer = ColourDialogAnswer{colourOf(dialog.selectedColor()), custom};
        }
    }
    // Cancelling leaves both Color and CustColors as the caller set them.
    if (!answer)
        return IDCANCEL;
    data_.Color = answer->colour;
    if (answer->custom && data_.CustColors)
        std::copy(answer->custom->begin(), answer->custom->end(), data_.CustColors);
    return IDOK;
}

TOpenSaveDialog::TData::TData(DWORD flags, const char* filter, char* customFilter, const char* initialDir,
                              const char* defExt, int maxPath, int filterIndex)
    : Flags(flags)
    , CustomFilter(customFilter)
    , FilterIndex(filterIndex)
{
    // The setters free the old pointer first, which works here because the member initialisers
    // have already made it null.
    SetFilter(filter);
    InitialDir = copyOf(initialDir);
    DefExt = copyOf(defExt);
    SetMaxPath(maxPath > 0 ? maxPath : 260);
}

TOpenSaveDialog::TData::~TData()
{
    // CustomFilter is not released: the constructor stored the caller's pointer without copying
    // it.
    delete[] FileName;
    delete[] Filter;
    delete[] InitialDir;
    delete[] DefExt;
}

void TOpenSaveDialog::TData::SetFilter(const char* filter)
{
    delete[] Filter;
    Filter = copyOf(filter);
}

void TOpenSaveDialog::TData::SetDefExt(const char* extension)
{
    delete[] DefExt;
    DefExt = copyOf(extension);
}

// Whatever name the old buffer held is lost, so the size has to be set before a starting name is
// written. The minimum of 1 leaves room for the final NUL.
void TOpenSaveDialog::TData::SetMaxPath(int size)
{
    delete[] FileName;
    MaxPath = std::max(1, size);
    FileName = new char[std::size_t(MaxPath)]();
}

TOpenSaveDialog::TOpenSaveDialog(TWindow* parent, TData& data, const char* title, bool save)
    : TCommonDialog(parent)
    , data_(data)
    , title_(title ? title : "")
    , save_(save)
{
}

int TOpenSaveDialog::Execute()
{
    // Clears the error of an earlier run, so that after IDCANCEL a nonzero Error means the choice
    // failed rather than that the person cancelled.
    data_.Error = 0;
    FileDialogCall call;
    call.save = save_;
    call.flags = data_.Flags;
    call.filters = fileDialogFilters(data_.Filter);
    call.filterIndex = data_.FilterIndex > 0 ? data_.FilterIndex : 1;
    // A name in the buffer takes precedence over InitialDir, which is used only when the buffer is
    // empty.
    std::string start = data_.FileName ? std::string(data_.FileName) : std::string();
    std::replace(start.begin(), start.end(), '\\', '/');
    if (start.empty() && data_.InitialDir)
        start = data_.InitialDir;
    call.initialPath = start;
    call.defaultExtension = data_.DefExt ? data_.DefExt : "";
    call.title = title_;

    std::optional<FileDialogAnswer> answer;
    if (auto* hook = FileDialogDriver::active()) {
        answer = hook->take(call);
    } else if (ensureWidgetApplication()) {
        QFileDialog dialog(ownerWidget(parent_), QString::fromStdString(utf8FromGb2312(title_)));
        prepareFileDialog(dialog);
        dialog.setAcceptMode(save_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // Without OFN_FILEMUSTEXIST an open dialog also accepts a name that does not exist yet.
        dialog.setFileMode(save_ ? QFileDialog::AnyFile
                           : (data_.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                : QFileDialog::AnyFile);
        if (save_ && !(data_.Flags & OFN_OVERWRITEPROMPT))
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        QStringList filters;
        for (const std::string& f : call.filters)
            filters << QString::fromStdString(f);
        dialog.setNameFilters(filters);
        // The index is 1-based and Qt's list 0-based; an index past the end leaves Qt's own
        // selection.
        if (call.filterIndex - 1 < filters.size())
            dialog.selectNameFilter(filters.value(call.filterIndex - 1));
        if (!call.defaultExtension.empty())
            dialog.setDefaultSuffix(QString::fromStdString(call.defaultExtension));
        const QFileInfo info(QString::fromStdString(start));
        if (!start.empty()) {
            // An existing folder is simply opened; anything else is split into the folder to show
            // and the name to preselect.
            if (info.isDir())
                dialog.setDirectory(info.filePath());
            else {
                dialog.setDirectory(info.absolutePath());
                dialog.selectFile(info.fileName());
            }
        }
        // A selected filter that is not in the list gives indexOf -1, hence 0, which leaves
        // FilterIndex unchanged below.
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            answer = FileDialogAnswer{dialog.selectedFiles().first().toStdString(),
                                      int(filters.indexOf(dialog.selectedNameFilter())) + 1};
    }
    if (!answer || answer->path.empty())
        return IDCANCEL;
    std::string path = answer->path;
    // With extension "txt", saving "notes" gives "notes.txt". Opening "notes" keeps it if such a
    // file exists and otherwise also gives "notes.txt". The dot is added here, so the extension is
    // passed without one.
    if (!call.defaultExtension.empty() && lacksExtension(path)) {
        const std::string extended = path + "." + call.defaultExtension;
        if (save_ || !QFileInfo::exists(QString::fromStdString(path)))
            path = extended;
    }
    // The length is in UTF-8 bytes and the NUL needs one more: a MaxPath of 260 takes a path of at
    // most 259 bytes. Testing before the copy keeps the old name intact on failure.
    if (!data_.FileName || int(path.size()) + 1 > data_.MaxPath) {
        data_.Error = FNERR_BUFFERTOOSMALL;
        return IDCANCEL;
    }
    std::memcpy(data_.FileName, path.c_str(), path.size() + 1);
    if (answer->filterIndex > 0)
        data_.FilterIndex = answer->filterIndex;
    return IDOK;
}

// The template name and the module play no part; this class and TFileSaveDialog differ only in the
// save flag they pass on.
TFileOpenDialog::TFileOpenDialog(TWindow* parent, TData& data, const char*, const char* title, TModule*)
    : TOpenSaveDialog(parent, data, title, false)
{
}

TFileSaveDialog::TFileSaveDialog(TWindow* parent, TData& data, const char*, const char* title, TModule*)
    : TOpenSaveDialog(parent, data, title, true)
{
}
