/*
 * Takes paths apart as plain text and builds media folder paths from the names a design stores;
 * the disk is not consulted. mediaFolder relies on mediaSubfolder to keep a stored name below the
 * design's folder and converts the name to native text before joining. The extensions are shared
 * state that setFileExtensions changes for all later callers.
 */
#include "model/files/DesignPaths.h"

#include "framework/helpers/FileHelpers.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

#include <algorithm>
#include <cctype>

namespace DesignPaths {

namespace {

struct Extensions {
    std::string design = "tvd";
    std::string presentation = "tvp";
};

Extensions& extensions()
{
    // Created at the first call, so the defaults are there even when the initialisation of another
    // static object asks for an extension.
    static Extensions e;
    return e;
}

} // namespace

const std::string& designExtension() { return extensions().design; }
const std::string& presentationExtension() { return extensions().presentation; }

void setFileExtensions(const std::string& design, const std::string& presentation)
{
    extensions().design = design;
    extensions().presentation = presentation;
}

Parts split(const std::string& path)
{
    Parts parts;
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    parts.folder = path.substr(0, nameStart);
    const std::string file = path.substr(nameStart);
    // Searched in the file name alone, so a dot in a folder name does not count: "a.b/show" has no
    // extension. "work/show.old.tvd" gives "work/", "show.old" and "tvd".
    const std::size_t dot = file.find_last_of('.');
    if (dot == std::string::npos) {
        parts.name = file;
    } else {
        parts.name = file.substr(0, dot);
        parts.extension = file.substr(dot + 1);
    }
    return parts;
}

bool sameExtension(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string mediaSubfolder(const std::string& gbName, const std::string& fallback)
{
    std::string name = gbName;
    if (!name.empty() && (name.back() == '\\' || name.back() == '/'))
        name.pop_back();
    if (name.empty())
        return std::string();
    // A relative path whose components never climb out of the design's folder.
    bool inside = isRelativePath(name) && name != "." && name.find_first_of(std::string(":\0", 2)) == std::string::npos;
    // Compares whole components: "a/../b" fails at its second one, while "..." and "a..b" pass.
    for (std::size_t start = 0; inside && start <= name.size();) {
        const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
        inside = name.compare(start, end - start, "..") != 0;
        start = end + 1;
    }
    return inside ? name : fallback;
}

std::string mediaFolder(const std::string& designFolder, const std::string& storedName,
                        const std::string& storedFallback)
{
    // An empty subfolder leaves the design's folder with its separator, which is removed below.
    std::string folder = designFolder + nativeFromStored(mediaSubfolder(storedName, storedFallback));
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return folder;
}

std::optional<std::string> storedName(const std::string& nativeName)
{
    std::optional<std::string> stored = exactGb2312FromUtf8(nativeName);
    if (!stored)
        MessageBox(nullptr,
                   gbText(u8"名称“") + gb2312FromUtf8(nativeName) + gbText(u8"”中有设计文件不能保存的字符。\n\n请换一个名称。"),
                   gbText(u8"名称不能使用"), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
    return stored;
}

} // namespace DesignPaths
