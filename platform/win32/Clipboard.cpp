/*
 * Keeps one process-wide board of memory blocks by format and links it to the desktop clipboard
 * when there is one. A caller opens the board, empties it, sets blocks and closes it; only the
 * close sends the formats out, all in one go. Reads are answered from the board while this process
 * owns the desktop clipboard, and otherwise from copies of the desktop's data made on request.
 * Without a desktop, the board alone answers.
 */
#include "platform/win32/Clipboard.h"

#include "platform/text/Gb2312.h"
#include "platform/win32/Atoms.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstring>
#include <map>
#include <string>

namespace {

struct Board {
    bool open = false;
    HWND openedBy = nullptr;
    HWND owner = nullptr;
    bool changed = false;                   // formats set since the clipboard was opened
    std::map<UINT, HGLOBAL> formats;         // ours: what this process put on it
    std::map<UINT, HGLOBAL> imported;        // copies of the desktop's data, kept until the next open
    bool inProcessOnly = false;
};

Board& board()
{
    static Board b;
    return b;
}

// The application check comes first because the platform name and the desktop clipboard are asked
// for only once a QGuiApplication exists.
bool desktopBacked()
{
    if (board().inProcessOnly || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The desktop holds someone else's data: answer from it rather than from ours.
bool desktopIsForeign()
{
    return desktopBacked() && !QGuiApplication::clipboard()->ownsClipboard();
}

// "HTML Format" becomes "application/x-tavu-html-format". Capitals are lowered because the name
// table ignores ASCII case and keeps whichever spelling came first. A format without a registered
// name, such as CF_TEXT, gives an empty string.
QString mimeTypeOf(UINT format)
{
    const char* name = registeredName(format);
    if (!name)
        return {};
    std::string type = "application/x-tavu-";
    for (const char* c = name; *c; ++c) {
        const unsigned char u = (unsigned char)*c;
        if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
            type += char(u);
        else if (u >= 'A' && u <= 'Z')
            type += char(u - 'A' + 'a');
        else
            type += '-';
    }
    return QString::fromStdString(type);
}

void freeAll(std::map<UINT, HGLOBAL>& blocks)
{
    for (const auto& entry : blocks)
        GlobalFree(entry.second);
    blocks.clear();
}

HGLOBAL blockOf(const QByteArray& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::size_t(bytes.size()));
    if (!block)
        return nullptr;
    if (!bytes.isEmpty())
        std::memcpy(GlobalLock(block), bytes.constData(), std::size_t(bytes.size()));
    else
        GlobalLock(block);
    GlobalUnlock(block);
    return block;
}

// Copies the whole block by its allocated size, which may run past the end of a text inside it.
QByteArray bytesOf(HGLOBAL block)
{
    const std::size_t size = GlobalSize(block);
    const auto* data = static_cast<const char*>(GlobalLock(block));
    QByteArray bytes(data, qsizetype(size));
    GlobalUnlock(block);
    return bytes;
}

bool desktopHas(UINT format)
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime)
        return false;
    if (format == CF_TEXT)
        return mime->hasText();
    const QString type = mimeTypeOf(format);
    return !type.isEmpty() && mime->hasFormat(type);
}

HGLOBAL importFromDesktop(UINT format)
{
    Board& b = board();
    // A repeated request gets the same block, so a handle given out earlier stays good until the
    // next open frees the copies.
    auto it = b.imported.find(format);
    if (it != b.imported.end())
        return it->second;
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || !desktopHas(format))
        return nullptr;
    QByteArray bytes;
    if (format == CF_TEXT) {
        bytes = QByteArray::fromStdString(gb2312FromUtf8(mime->text().toStdString()));
        // Readers of CF_TEXT expect a zero-terminated string, and the desktop's text carries no
        // terminator.
        bytes.append('\0');
    } else {
        bytes = mime->data(mimeTypeOf(format));
    }
    HGLOBAL block = blockOf(bytes);
    if (block)
        b.imported[format] = block;
    return block;
}

void exportToDesktop()
{
    auto* mime = new QMimeData;
    for (const auto& entry : board().formats) {
        QByteArray bytes = bytesOf(entry.second);
        if (entry.first == CF_TEXT) {
            // Text ends at the first zero byte, or at the block's end if there is none: "ab\0cd"
            // goes out as "ab".
            const qsizetype end = bytes.indexOf('\0');
            mime->setText(QString::fromStdString(utf8FromGb2312(bytes.left(end < 0 ? bytes.size() : end).toStdString())));
        } else if (const QString type = mimeTypeOf(entry.first); !type.isEmpty()) {
            mime->setData(type, bytes);
            if (std::strcmp(registeredName(entry.first), "HTML Format") == 0)
                mime->setHtml(QString::fromStdString(htmlFormatMarkup(std::string_view(bytes.constData(), std::size_t(bytes.size())))));
        }
    }
    // The desktop clipboard takes ownership of the mime object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);
}

// The eight-digit offset after "name:" in the header, or -1.
long headerOffset(std::string_view text, std::string_view name)
{
    const std::size_t at = text.find(name);
    // The 9 stands for the colon and eight digits. "StartHTML:00000105" gives 105, while
    // "StartHTML:105" followed by a line end gives -1.
    if (at == std::string_view::npos || at + name.size() + 9 > text.size() || text[at + name.size()] != ':')
        return -1;
    long value = 0;
    for (char c : text.substr(at + name.size() + 1, 8)) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::string htmlFormatMarkup(std::string_view htmlFormat)
{
    // Anything after a zero byte is dropped first, so the offsets are checked against the text and
    // not against spare bytes of the block.
    const std::size_t nul = htmlFormat.find('\0');
    if (nul != std::string_view::npos)
        htmlFormat = htmlFormat.substr(0, nul);
    const long start = headerOffset(htmlFormat, "StartHTML");
    const long end = headerOffset(htmlFormat, "EndHTML");
    // A missing EndHTML is -1 and so falls under end < start; the cast to an unsigned size only
    // ever sees values from 0 up.
    if (start < 0 || end < start || std::size_t(end) > htmlFormat.size())
        return std::string();
    return std::string(htmlFormat.substr(std::size_t(start), std::size_t(end - start)));
}

UINT RegisterClipboardFormatA(const char* name)
{
    return registeredNameNumber(name);
}

BOOL OpenClipboard(HWND owner)
{
    Board& b = board();
    // The same window may open again without closing; a different one is refused.
    if (b.open && b.openedBy != owner)
        return FALSE;
    b.open = true;
    b.openedBy = owner;
    b.changed = false;
    freeAll(b.imported);
    return TRUE;
}

BOOL CloseClipboard()
{
    Board& b = board();
    if (!b.open)
        return FALSE;
    // An open that only read must not export, or this process would take the desktop clipboard
    // over from its real owner.
    if (b.changed && desktopBacked())
        exportToDesktop();
    b.open = false;
    b.openedBy = nullptr;
    return TRUE;
}

BOOL EmptyClipboard()
{
    Board& b = board();
    if (!b.open)
        return FALSE;
    freeAll(b.formats);
    b.owner = b.openedBy;
    // Emptying counts as a change, so closing straight afterwards clears the desktop clipboard
    // too.
    b.changed = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    Board& b = board();
    auto block = static_cast<HGLOBAL>(data);
    // The lock is only a test that the handle is usable, and is released at once.
    if (!b.open || format == 0 || !GlobalLock(block))
        return nullptr;
    GlobalUnlock(block);
    auto it = b.formats.find(format);
    // Setting the same block again must not free it, since it stays in the table.
    if (it != b.formats.end() && it->second != block)
        GlobalFree(it->second);
    b.formats[format] = block;
    b.changed = true;
    return block;
}

HANDLE GetClipboardData(UINT format)
{
    Board& b = board();
    if (!b.open)
        return nullptr;
    if (desktopIsForeign())
        return importFromDesktop(format);
    auto it = b.formats.find(format);
    return it == b.formats.end() ? nullptr : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    if (desktopIsForeign())
        return desktopHas(format);
    return board().formats.count(format) != 0;
}

HWND GetClipboardOwner()
{
    return board().owner;
}

void useInProcessClipboard()
{
    Board& b = board();
    // Nothing resets this flag, so the desktop stays out of use for the rest of the process.
    b.inProcessOnly = true;
    freeAll(b.formats);
    freeAll(b.imported);
    b.open = false;
    b.openedBy = nullptr;
    b.owner = nullptr;
}
