/*
 * Holds the shared input boxes, the lookup of the program's folder and the import of media files.
 * The import is the longest path: importMediaFile opens the file dialog at the current reference,
 * referenceTo turns the choice into a path relative to the design's folder, copying the file there
 * when it lies outside, and the result is converted to its stored form and cut to the caller's
 * buffer. Paths stay native inside the helpers; conversion happens on the way in and out.
 */
#include "dialogs/CommonBoxes.h"

#include "dialogs/UserInputDlg.h"
#include "framework/helpers/FileHelpers.h"
#include "model/files/DesignPaths.h"
#include "model/manager/ProductionManager.h"
#include "platform/owl/CommonDialogs.h"
#include "platform/owl/InputDialog.h"
#include "platform/system/FileCopy.h"
#include "platform/system/ProgramFolder.h"
#include "platform/text/Gb2312.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

// Copies at most size - 1 bytes of text into the buffer, cut between characters.
void copyCut(char* buffer, int size, const std::string& text)
{
    if (!buffer || size <= 0)
        return;
    // One byte is kept for the terminator. With size 4 and two double-byte characters the limit is
    // 3 bytes, so only the first character's 2 bytes are copied.
    const std::size_t n = gbCutLength(text, std::size_t(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

int showBox(TWindow* owner, const char8_t* text, const char8_t* caption, UINT type)
{
    return ::MessageBox(owner ? owner->GetHandle() : nullptr, gbText(text), gbText(caption), type);
}

// Resolves links and dot components to an absolute path; none when the path does not exist, since
// realpath needs every part of it to be there.
std::optional<std::string> canonical(const std::string& native)
{
    char resolved[PATH_MAX];
    if (!::realpath(native.c_str(), resolved))
        return std::nullopt;
    return std::string(resolved);
}

// The design's folder (native, no trailing separator): the folder of the production
// manager's file path, else the process's current folder.
std::string designFolder()
{
    if (ProductionManager* manager = ProductionManager::instance()) {
        const std::string path = manager->getFilePath();
        if (!path.empty()) {
            std::string folder = nativePath(DesignPaths::split(path).folder);
            // Stops at one character, so that the root folder stays "/" and does not become empty.
            while (folder.size() > 1 && folder.back() == '/')
                folder.pop_back();
            if (!folder.empty())
                return folder;
        }
    }
    // The error_code overload reports failure without throwing; "." then still names the current
    // folder.
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string(".") : current.string();
}

// The folder with its separator, as the start of the paths inside it.
std::string prefixOf(const std::string& folder) { return folder == "/" ? folder : folder + "/"; }

// The prefix has to end in a separator: "/a/design/" does not match "/a/design2/x.gif". The folder
// itself is not inside, because the path must be longer than the prefix.
bool isInside(const std::string& path, const std::string& prefix)
{
    return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0;
}

std::string fileNameOf(const std::string& native)
{
    const std::size_t slash = native.rfind('/');
    return slash == std::string::npos ? native : native.substr(slash + 1);
}

// Where a copy to target really lands: through the links of the target, or of its folder
// when there is no target yet.
std::optional<std::string> landingPlace(const std::string& target)
{
    if (std::optional<std::string> existing = canonical(target))
        return existing;
    const std::size_t slash = target.rfind('/');
    std::optional<std::string> folder = canonical(slash == std::string::npos ? "." : target.substr(0, slash));
    if (!folder)
        return std::nullopt;
    // Without a slash, npos + 1 wraps to 0, so the whole target is taken as the file name.
    return prefixOf(*folder) + target.substr(slash + 1);
}

void reportFailedCopy(TWindow* owner, const std::string& target)
{
    const std::string text = gbText(u8"不能复制该文件到：\n\n") + gb2312FromUtf8(target)
        + gbText(u8"\n\n文件的引用没有改变。请检查该文件夹是否存在并且可以写入，然后重试。");
    ::MessageBox(owner ? owner->GetHandle() : nullptr, text, gbText(u8"复制文件失败"),
                 MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

// After the file dialog's OK: the new reference to the chosen file, or none when the
// user or the file system refused (the messages have been shown).
std::optional<std::string> referenceTo(TWindow* parent, const std::string& chosen, const char* subfolder)
{
    const std::string folder = designFolder();
    // Both sides are resolved before they are compared, so a design folder reached through a link
    // still matches a file chosen by its real path. A path that cannot be resolved is compared as
    // given.
    const std::string realFolder = canonical(folder).value_or(folder);
    const std::string prefix = prefixOf(realFolder);
    const std::string realChosen = canonical(chosen).value_or(chosen);
    // With the folder "/home/d", the file "/home/d/img/a.gif" gives "img/a.gif" and nothing is
    // copied.
    if (isInside(realChosen, prefix))
        return realChosen.substr(prefix.size());

    if (showBox(parent,
                u8"图形和音频文件必须既保存在与你的设计相同的文件夹又保存在与之关联的文件夹。这对于播放器在因特网上浏览时方便访问文件是必需的。\n\nTavu 可以输入该文件到对你适当的关联文件夹。\n\n你想要 Tavu 输入该文件吗？",
                u8"输入文件到关联文件夹", MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL)
        != IDYES)
        return std::nullopt;
    // Only a path below the design's folder; anything else means the folder itself.
    const std::string sub = nativeFromStored(DesignPaths::mediaSubfolder(subfolder ? subfolder : "", ""));
    // "/tmp/a.gif" with the subfolder "img" gives "img/a.gif", and with an empty one just "a.gif".
    const std::string relative = (sub.empty() ? std::string() : sub + "/") + fileNameOf(chosen);
    const std::string target = prefix + relative;
    if (fileReadable(target)
        && showBox(parent, u8"文件已存在。\n\n你想要覆盖它吗？", u8"文件已存在", MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL)
               != IDYES)
        return std::nullopt;
    // A link below the design's folder can lead out of it, so the real destination is checked
    // first. The tests run left to right, and the copy starts only when the destination is known
    // and inside.
    const std::optional<std::string> landing = landingPlace(target);
    if (!landing || !isInside(*landing, prefix) || !copyFileReplacing(chosen, target)) {
        reportFailedCopy(parent, target);
        return std::nullopt;
    }
    return relative;
}

} // namespace

bool runTwoValueInput(TWindow* parent, const char* title, const char* prompt, int* first, const char* firstLabel,
                      int* second, const char* secondLabel)
{
    UserInputDlg box(parent, title, prompt, first, firstLabel, second, secondLabel);
    return box.Execute() == IDOK;
}

bool runTextInputDialog(TWindow* parent, const char* title, const char* prompt, char* buffer, int bufferSize)
{
    TInputDialog box(parent, title, prompt, buffer, bufferSize);
    return box.Execute() == IDOK;
}

bool runTextInputDialog(TWindow* parent, const char* title, const char* prompt, std::string& text, int maxBytes)
{
    // A negative limit counts as 0, and one byte is added for the terminator: NameInputLimit, 199,
    // makes a buffer of 200.
    const int size = (maxBytes > 0 ? maxBytes : 0) + 1;
    std::vector<char> buffer(std::size_t(size), '\0');
    copyCut(buffer.data(), size, text);
    // The edit works on the buffer, so the caller's string is still whole if the user cancels.
    if (!runTextInputDialog(parent, title, prompt, buffer.data(), size))
        return false;
    text = buffer.data();
    return true;
}

int getProgramFolder(TModule*, char* buffer, int bufferSize)
{
    if (!buffer || bufferSize <= 0)
        return -1;
    const std::string folder = getProgramFolder();
    // A cut folder would name another place.
    if (folder.empty() || folder.size() >= std::size_t(bufferSize)) {
        buffer[0] = '\0';
        return -1;
    }
    // The extra byte is the terminator; the size test above left room for it, so 9 bytes of path
    // need a buffer of at least 10.
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
    return int(folder.size());
}

int importMediaFile(TWindow* parent, char* path, int bufferSize, const char* filter, const char* subfolder,
                    bool forwardSlashes)
{
    if (!path || bufferSize <= 0)
        return IDCANCEL;
    // The length is bounded by the buffer, in case it holds no terminator.
    const std::string current(path, ::strnlen(path, std::size_t(bufferSize)));
    const std::string reference = nativeFromStored(current);
    // A relative reference is joined to the design's folder, because the dialog would not know
    // what it is relative to.
    const std::string initial = isRelativePath(current) ? prefixOf(designFolder()) + reference : reference;

    TOpenSaveDialog::TData data(OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST | OFN_SHAREAWARE | OFN_EXPLORER | OFN_LONGNAMES,
                                filter, nullptr, nullptr, nullptr, PATH_MAX);
    // A path that does not fit with its terminator is left out entirely, since a cut one would
    // name another file.
    if (initial.size() < std::size_t(data.MaxPath))
        std::memcpy(data.FileName, initial.c_str(), initial.size() + 1);
    const int result = TFileOpenDialog(parent, data).Execute();

    if (result == IDOK) {
        if (std::optional<std::string> relative = referenceTo(parent, data.FileName, subfolder)) {
            // The whole relative reference is tested, so a blank in a subfolder's name refuses the
            // file too.
            if (relative->find(' ') != std::string::npos) {
                showBox(parent,
                        u8"你选择的文件的名称中包含空格，而空格在 Unix 或 Linux 下的文件名中是非法字符。\n\n请保存文件到另一个没有空格的名称并重试。",
                        u8"文件名中不允许空格", MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
            } else if (std::optional<std::string> stored = DesignPaths::storedName(*relative)) {
                // Reached only when the name has a stored form; otherwise path keeps the old
                // reference and no message appears.
                normalizePathSeparators(*stored, forwardSlashes);
                copyCut(path, bufferSize, *stored);
            }
        }
    }
    if (forwardSlashes)
        normalizePathSeparators(path, true);
    // Still IDOK when the import was refused, so the result alone does not tell the caller whether
    // path changed.
    return result;
}
