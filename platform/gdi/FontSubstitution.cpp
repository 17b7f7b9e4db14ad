/*
 * Picks the installed face that stands in for a requested one. The request is compared with the
 * substitution table first, then looked up in Qt's font database, and last judged by its pitch and
 * family bits, so the answer is never empty.
 */
#include "platform/gdi/FontSubstitution.h"

#include "platform/app/GuiApplication.h"
#include "platform/app/LibraryAllocations.h"
#include "platform/text/Gb2312.h"

#include <QFontDatabase>
#include <QString>
#include <cstring>

namespace {

constexpr const char* chineseFace = "WenQuanYi Micro Hei";

bool isInstalled(const std::string& utf8Face)
{
    // The font database is asked only once the GUI application exists; without one the face counts
    // as not installed.
    if (utf8Face.empty() || !ensureGuiApplication())
        return false;
    const QString family = QString::fromStdString(utf8Face);
    LibraryAllocations qtCaches;
    return QFontDatabase::hasFamily(family);
}

} // namespace

bool sameFaceName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // Only A to Z are folded: the bytes of a GB2312 character lie outside that range and must
    // match exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

const std::vector<FontSubstitute>& fontSubstitutes()
{
    static const std::vector<FontSubstitute> table = {
        {u8"宋体", chineseFace},
        {u8"新宋体", "WenQuanYi Micro Hei Mono"},
        {u8"黑体", chineseFace},
        {u8"楷体_GB2312", chineseFace},
        {u8"仿宋_GB2312", chineseFace},
        {u8"微软雅黑", chineseFace},
        {u8"SimSun", chineseFace},
        {u8"NSimSun", "WenQuanYi Micro Hei Mono"},
        {u8"SimHei", chineseFace},
        {u8"Arial", "Liberation Sans"},
        {u8"Times New Roman", "Liberation Serif"},
        {u8"Courier New", "Liberation Mono"},
        {u8"MS Sans Serif", "Liberation Sans"},
        {u8"System", "DejaVu Sans"},
    };
    return table;
}

std::string installedFaceFor(std::string_view gbFace, BYTE pitchAndFamily)
{
    // The table wins even when the requested face is itself installed.
    for (const FontSubstitute& row : fontSubstitutes())
        if (sameFaceName(gbFace, gbText(row.face)))
            return row.installed;
    std::string utf8 = utf8FromGb2312(gbFace);
    if (isInstalled(utf8))
        return utf8;
    // The high four bits hold the family and the low two the pitch: 0x31 gives the monospace face
    // here, 0x01 only by the pitch test below.
    switch (pitchAndFamily & 0xF0) {
    case 0x10: return "Liberation Serif"; // roman
    case 0x20: return "Liberation Sans";  // swiss
    case 0x30: return "Liberation Mono";  // modern
    default: break;
    }
    if ((pitchAndFamily & 0x03) == 1) // fixed pitch
        return "Liberation Mono";
    return chineseFace;
}

std::string faceNameOf(const LOGFONT& font)
{
    return std::string(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
}
