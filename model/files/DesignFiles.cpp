// The production manager's design and presentation files: writing, reading with the
// version gates and the repairs of older files, and the media folders beside a design.

#include "framework/helpers/FileHelpers.h"
#include "platform/system/FileReplacement.h"
#include "framework/observers/Modified.h"
#include "framework/streams/FileInputStream.h"
#include "framework/streams/FileOutputStream.h"
#include "framework/streams/LorpException.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "framework/streams/VersionManager.h"
#include "model/files/DesignPaths.h"
#include "model/manager/ProductionManager.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "model/visitors/LinkRepairVisitor.h"
#include "model/visitors/OldFileFixVisitor.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>


namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t writerMark = 0x54564400u; // "TVD" and the version in the low byte
constexpr std::int16_t designHeaderValue = 7;

// The low byte is masked off because it carries the version, so files of different versions all
// match the mark.
bool writtenByThisWriter(std::uint32_t headerWord) { return (headerWord & 0xFFFFFF00u) == writerMark; }

// Stops at 255, since adding 1 there would wrap the byte round to 0.
std::uint8_t clampedIncrement(std::uint8_t count) { return count == 0xFF ? count : std::uint8_t(count + 1); }

// A native path as a message box shows it (GB2312; characters beyond it show as "?").
std::string shownPath(const std::string& path) { return gb2312FromUtf8(path); }

void reportSaveFailure(const std::string& path)
{
    MessageBox(nullptr, gbText(u8"文件不能被保存。"), shownPath(path), MB_TOPMOST | MB_TASKMODAL | MB_ICONERROR);
}

} // namespace

// Just the low byte of the version fits beside the mark: version 0x65 gives 0x54564465.
// openFullPath compares this byte with the version of the stream.
std::uint32_t ProductionManager::headerWordFor(std::int16_t version)
{
    return writerMark | (std::uint32_t(version) & 0xFFu);
}

// Writes 0 where the end offset belongs and returns the position of that 0, so that saveFullPath
// can put the real offset there once the production is written. The position must be taken after
// the header word and before the 0. A stream that is no file gives 0.
long ProductionManager::writeHeader(ObjOutputStream& out)
{
    out << headerWordFor(out.versions()->getVersion(-1));
    auto* file = dynamic_cast<FileOutputStream*>(out.getStream());
    const long position = file ? file->tell() : 0;
    out << std::int32_t(0) << designHeaderValue;
    return position;
}

// Takes the fields in the order of writeHeader. The word and the end offset stay in members for
// the checks in openFullPath; the last value is read just to move past it.
void ProductionManager::readHeader(ObjInputStream& in)
{
    std::int16_t value = 0;
    in >> headerWord_ >> headerEndOffset_ >> value;
}

FileOutputStream* ProductionManager::makeFileOutputStream(const std::string& path)
{
    return new FileOutputStream(path, false, false);
}

// Adds the extension that belongs to the magic. The free server setting of the production matters
// for a presentation alone; a design gets the design extension either way.
bool ProductionManager::saveFile(const std::string& basePath, std::uint32_t magic)
{
    std::string extension = DesignPaths::designExtension();
    if (magic == PresentationMagic)
        extension = production_ && production_->isFreeServer() ? DesignPaths::freeServerPresentationExtension
                                                               : DesignPaths::presentationExtension();
    return saveFullPath(basePath + "." + extension, magic);
}

// Writes into a new file beside the target and puts it in the target's place only when
// every byte reached the disk, so a failed save never destroys the last good file.
bool ProductionManager::saveFullPath(const std::string& path, std::uint32_t magic)
{
    if (!production_)
        return false;
    FileReplacement replacement(nativePath(path));
    if (!replacement.isOpen()) {
        reportSaveFailure(path);
        return false;
    }
    // Stays false unless all the steps below succeed, so a stream that does not open also ends in
    // the failure report.
    bool written = false;
    {
        FileOutputStream* file = makeFileOutputStream(replacement.temporaryPath());
        VersionManager* versions = magic == PresentationMagic ? presentationVersions() : designVersions();
        ObjOutputStream out(file, magic, versions);
        if (out.isOpen()) {
            try {
                const long placeholder = writeHeader(out);
                out.writeObject(production_);
                const long end = file->tell();
                file->seek(placeholder);
                // Fills in the offset left open by writeHeader: a production that ends at byte
                // 5000 puts 5000 here, and the reader must have consumed exactly that many bytes.
                // The seek back to the end must follow, or the checksum would overwrite the bytes
                // after the offset.
                out << std::int32_t(end);
                file->seek(end);
                // The running checksum now covers every byte before the trailer.
                out << std::uint32_t(out.checksum());
                written = end > placeholder && !out.hasError();
            } catch (const std::exception&) {
                written = false;
            }
            // Closed by hand, and before the error test, so that a failure while closing still
            // counts. The surrounding block then ends the object stream before commit puts the
            // file in its place.
            const bool closed = file->close();
            written = written && closed && !file->hasError();
        }
    }
    if (!written || !replacement.commit()) {
        reportSaveFailure(path);
        return false;
    }
    // A saved presentation leaves the mark alone, because the design itself may still hold unsaved
    // changes.
    if (magic == DesignMagic)
        setModified(false);
    return true;
}

bool ProductionManager::openFile(const std::string& basePath, std::uint32_t magic, bool showMessages)
{
    const std::string& extension =
        magic == PresentationMagic ? DesignPaths::presentationExtension() : DesignPaths::designExtension();
    return openFullPath(basePath + "." + extension, magic, showMessages);
}

// Reads the file into a production of its own and replaces the current one after all checks have
// passed, so a refused file leaves the open design in place. The version gates come before the
// header and the objects are read. Repairs for old versions run on the new production once it is
// installed.
bool ProductionManager::openFullPath(const std::string& path, std::uint32_t magic, bool showMessages)
{
    // Kept so that a failed read can put back the mark of the design that stays open.
    const bool wasModified = isModified();
    auto* file = new FileInputStream(nativePath(path));
    if (!file->good()) {
        delete file;
        if (showMessages)
            MessageBox(nullptr, gbText(u8"文件不能被打开。"), shownPath(path), MB_TOPMOST | MB_TASKMODAL);
        return false;
    }
    const std::int64_t size = file->remaining();
    std::string message;
    std::unique_ptr<Production> production;
    std::int16_t version = 0;
    bool damaged = false;
    {
        // Objects read before a failure that nobody owns are deleted with the stream.
        ObjInputStream in(file, magic, DesignVersionKey);
        if (in.ok()) {
            version = in.getVersion(-1);
            if (version > DesignFormatVersion) {
                message = gbText(u8"你试图打开一个该版本 Tavu 工作室不支持格式的设计文件。\n\n你将需要一个更新版本的程序以编辑该文件。\n\n");
            } else if (version < minimumReadableVersion()) {
                message = gbText(u8"因为设计文件格式的版本问题，输出器不能对它工作。\n\n");
            } else if (version >= 0x37 && magic == PresentationMagic) {
                // Presentations from version 0x37 on are refused before anything is read. Without
                // showMessages the refusal is silent, and the caller just gets false.
                if (showMessages)
                    MessageBox(nullptr,
                               gbText(u8"你不能直接编辑 .tvp 演示文件。你必须改为打开同名的 .tvd 设计文件。\n当 .tvd 设计文件被保存它将更新你的 .tvp 演示文件。\n\n注意：你可以打开使用 4.2 版以前的 Tavu 创建的 .tvp 文件，但保存以后你必须编辑你的 .tvd 设计文件而不是 .tvp 演示文件。"),
                               gbText(u8"打开 .tvd 设计文件而不是 .tvp 演示文件"), MB_TOPMOST | MB_TASKMODAL);
                return false;
            } else {
                try {
                    readHeader(in);
                    production = in.readRoot<Production>();
                    in.check();
                    // The byte count and the checksum must both be taken before the trailer is
                    // read, because the writer computed its values before writing the trailer.
                    const std::int64_t consumed = size - in.getStream()->remaining();
                    const std::int32_t sum = in.checksum();
                    if (writtenByThisWriter(headerWord_)) {
                        std::uint32_t trailer = 0;
                        in >> trailer;
                        in.check();
                        // Four things must agree: the version byte in the header word, the end
                        // offset, the checksum, and the end of the file right after the trailer. A
                        // file with extra bytes at its end is refused too.
                        damaged = (headerWord_ & 0xFFu) != (std::uint32_t(version) & 0xFFu) || consumed != headerEndOffset_
                            || trailer != std::uint32_t(sum) || in.getStream()->remaining() != 0;
                    }
                    // A file without the mark (an older writer's) is read as it stands: the
                    // trailer carries nothing to check.
                } catch (const LorpException&) {
                    damaged = true;
                } catch (const std::exception&) {
                    damaged = true;
                } catch (...) {
                    // Whatever is thrown while reading, std::bad_alloc included, becomes the
                    // damaged result, so the caller gets false and not an exception.
                    damaged = true;
                }
                // A refused file is reported as damaged, not as repaired.
                if (damaged)
                    in.dropRepairs();
            }
        }
    }
    if (damaged) {
        // The root may have been read completely before a check failed. Dropping it here lets the
        // one test below handle both a damaged file and one that gave no production.
        production.reset();
        message = gbText(u8"损坏的文件");
    }
    if (!production) {
        setModified(wasModified);
        if (showMessages) {
            if (message.empty())
                message = gbText(u8"读取文件出错 - 可能的原因：\n\n1. 它是新版的 Tavu 工作室创建的；\n\n2. 它可能已被损坏。");
            MessageBox(nullptr, message, shownPath(path), MB_TOPMOST | MB_TASKMODAL | MB_ICONERROR);
        }
        return false;
    }

    // Ownership passes on here, after the last point at which the file can be refused. The raw
    // pointer serves the repairs below.
    Production* opened = production.release();
    replaceProduction(opened);
    // The three repairs add up: a file of version 0x20 goes through all of them, one of version
    // 0x60 through the link repair alone. Here a stored repeat count of 0 becomes 1, and 255 stays
    // 255. The scene loop ends at the first index for which sceneAt gives null.
    if (version < 0x21) {
        opened->setRepeatCount(clampedIncrement(opened->getRepeatCount()));
        for (int i = 0; Scene* scene = opened->sceneAt(i); ++i)
            scene->setRepeatCount(clampedIncrement(scene->getRepeatCount()));
    }
    if (version < 0x60) {
        // The same visitor walks the tree twice and must be switched between the walks; a new
        // visitor for the second walk would lose what the first one left in it.
        OldFileFixVisitor fix;
        opened->accept(fix);
        fix.startSecondPass();
        opened->accept(fix);
    }
    if (version < 0x65) {
        LinkRepairVisitor repair;
        opened->accept(repair);
    }
    // Runs for files of all versions, and after the repairs, so it works on the repaired tree.
    opened->relinkScripts();
    setCurrentTime(0);
    // Comes last so that changes made by the repairs and by the time reset do not leave a freshly
    // opened design marked as modified.
    setModified(false);
    return true;
}

// For a presentation path the design of the same name is tried first, without messages, and when
// it opens, filePath_ moves to it. When it does not, the presentation itself is opened, this time
// with messages.
bool ProductionManager::openDocument()
{
    // A relative path is made absolute against the working folder, which never moves, so
    // the path keeps naming this file.
    if (!filePath_.empty() && isRelativePath(filePath_)) {
        std::error_code error;
        // The overload with an error code does not throw for a file system error; the path then
        // stays relative.
        const fs::path absolute = fs::absolute(fs::path(filePath_), error);
        if (!error)
            filePath_ = absolute.string();
    }
    const DesignPaths::Parts parts = DesignPaths::split(filePath_);
    const std::string base = parts.base();
    if (DesignPaths::sameExtension(parts.extension, DesignPaths::presentationExtension())) {
        if (openFile(base, DesignMagic, false)) {
            filePath_ = base + "." + DesignPaths::designExtension();
            return true;
        }
        // An extension in other letters, such as "TVP" for "tvp", matches without regard to case,
        // but a path rebuilt from the base could name another file where case counts. The path is
        // then used as given.
        if (parts.extension == DesignPaths::presentationExtension())
            return openFile(base, PresentationMagic, true);
        return openFullPath(filePath_, PresentationMagic, true);
    }
    // Any other path is opened as it is: a design under another name is that very file.
    if (parts.extension == DesignPaths::designExtension())
        return openFile(base, DesignMagic, true);
    return openFullPath(filePath_, DesignMagic, true);
}

// The design is saved first, and the presentation follows only when that succeeded. A presentation
// path never receives the design: "show.tvp" saves the design as "show.tvd". A path with a foreign
// extension, such as "show.bak", is kept for the design.
bool ProductionManager::saveDocument(bool withPresentation)
{
    if (filePath_.empty())
        return false;
    const DesignPaths::Parts parts = DesignPaths::split(filePath_);
    const std::string base = parts.base();
    ensureMediaFolders();
    const bool presentationPath = DesignPaths::sameExtension(parts.extension, DesignPaths::presentationExtension());
    bool saved;
    if (presentationPath || parts.extension == DesignPaths::designExtension())
        saved = saveFile(base, DesignMagic);
    else
        saved = saveFullPath(filePath_, DesignMagic);
    if (saved && withPresentation)
        saved = saveFile(base, PresentationMagic);
    // The path moves to the design only after all requested saves succeeded; after a failure the
    // document keeps its old path.
    if (presentationPath && saved)
        filePath_ = base + "." + DesignPaths::designExtension();
    return saved;
}

// Creates the missing media folders and names the new ones in a single message. Without a path
// there is no folder to put them in, so nothing happens.
void ProductionManager::ensureMediaFolders()
{
    if (filePath_.empty() || !production_)
        return;
    const std::string folder = DesignPaths::split(filePath_).folder;
    struct Media {
        std::string path;
        const char8_t* suffix;
        bool created = false;
    };
    Media media[2] = {
        {DesignPaths::mediaFolder(folder, production_->getGraphicsFolder(), gbText(u8"图形")), u8" [图形]\n"},
        {DesignPaths::mediaFolder(folder, production_->getAudioFolder(), gbText(u8"音频")), u8" [声音]\n"},
    };
    bool anyCreated = false;
    for (Media& entry : media) {
        // Tested just before each creation: when both names lead to the same folder, the second
        // pass finds it there and the message lists it once.
        if (directoryExists(entry.path))
            continue;
        entry.created = createDirectoryPath(entry.path);
        anyCreated = anyCreated || entry.created;
    }
    // Folders that already exist, and folders that could not be created, bring up no message.
    if (!anyCreated)
        return;
    std::string list;
    for (const Media& entry : media)
        if (entry.created)
            list += shownPath(entry.path) + gbText(entry.suffix);
    std::string text = gbText(u8"文件夹：\\\\") + list + "\\"
        + gbText(u8"刚被创建来存储你的 Tavu 设计需要的各种附加文件。\\\\当你添加图形或声音到你的设计时，Tavu 将输出它们到适当的文件夹。");
    MessageBox(nullptr, text, gbText(u8"图形和声音文件夹已被创建"), MB_TOPMOST | MB_TASKMODAL | MB_ICONINFORMATION);
}
