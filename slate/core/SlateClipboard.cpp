// The slate's clipboard: cut, copy, delete and paste of icons through the registered
// format "Vantor Object". The block holds a 32-bit little-endian length, the object
// stream and 26 spare bytes; the stream is written and read in memory, straight from and
// into the block.

#include "slate/core/KrSlateCore.h"

#include "framework/observers/Subject.h"
#include "framework/streams/InputStream.h"
#include "framework/streams/LorpException.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/OutputStream.h"
#include "framework/streams/RefMgr.h"
#include "framework/streams/StreamKinds.h"
#include "platform/owl/CommandEnabler.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/Clipboard.h"
#include "platform/win32/MessageBox.h"
#include "slate/core/WindowServices.h"
#include "slate/icons/IconObserver.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <set>
#include <vector>

namespace {

constexpr std::size_t lengthBytes = 4;
constexpr std::size_t spareBytes = 26;

// Appends to a vector it only refers to, so the vector must outlive the stream; clipboardCopy
// declares it first.
class BlockOutputStream : public OutputStream {
public:
    explicit BlockOutputStream(std::vector<unsigned char>& target)
        : OutputStream(false)
        , target_(target)
    {
    }
    bool isOpen() const override { return true; }
    void writeBytes(const void* bytes, std::size_t count) override
    {
        addToChecksum(bytes, count);
        const auto* p = static_cast<const unsigned char*>(bytes);
        target_.insert(target_.end(), p, p + count);
    }

private:
    std::vector<unsigned char>& target_;
};

// Reads the bytes of a locked block in place.
class BlockInputStream : public InputStream {
public:
    BlockInputStream(const unsigned char* data, std::size_t size)
        : InputStream(false)
        , data_(data)
        , size_(size)
    {
    }
    void readBytes(void* buffer, std::size_t count) override
    {
        // Compared by subtraction, because position_ stays within size_ and nothing wraps, as
        // position_ + count could. With 10 bytes and position 8, a read of 4 fails: the buffer is
        // zeroed, the position stays, and failed_ makes later reads fail too, even short ones.
        if (failed_ || count > size_ - position_) {
            std::memset(buffer, 0, count);
            failed_ = true;
            return;
        }
        std::memcpy(buffer, data_ + position_, count);
        position_ += count;
        addToChecksum(buffer, count);
    }
    bool good() const override { return !failed_; }
    std::int64_t remaining() const override { return std::int64_t(size_ - position_); }
    void fail() override { failed_ = true; }

private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

// Keeps the clipboard open for one command.
class OpenClipboardScope {
public:
    explicit OpenClipboardScope(HWND owner)
        : open_(OpenClipboard(owner))
    {
    }
    ~OpenClipboardScope()
    {
        if (open_)
            CloseClipboard();
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
    explicit operator bool() const { return open_; }

private:
    bool open_;
};

// Keeps a block locked while it lives.
class BlockLock {
public:
    explicit BlockLock(HGLOBAL block)
        : block_(block)
        , data_(static_cast<unsigned char*>(GlobalLock(block)))
    {
    }
    ~BlockLock()
    {
        if (data_)
            GlobalUnlock(block_);
    }
    BlockLock(const BlockLock&) = delete;
    BlockLock& operator=(const BlockLock&) = delete;
    unsigned char* data() const { return data_; }

private:
    HGLOBAL block_;
    unsigned char* data_;
};

// Keeps the selection suspended while icons are pasted, whatever happens.
class SuspendedSelection {
public:
    explicit SuspendedSelection(IconManager& selection)
        : selection_(selection)
    {
        selection_.suspend();
    }
    ~SuspendedSelection() { selection_.resume(); }
    SuspendedSelection(const SuspendedSelection&) = delete;
    SuspendedSelection& operator=(const SuspendedSelection&) = delete;

private:
    IconManager& selection_;
};

// Pasted icons never keep a subject read from the clipboard: the stream discards it.
void forgetStreamSubjects(Icon* icon)
{
    if (auto* single = dynamic_cast<IconObserver*>(icon))
        single->setSubject(nullptr);
    if (auto* group = dynamic_cast<IconGroupObserver*>(icon))
        group->setSubject(nullptr);
    // Children may carry subjects of their own, so the walk goes down through nested groups.
    if (auto* group = dynamic_cast<IconGroup*>(icon); group && group->children())
        for (Icon* child : *group->children())
            forgetStreamSubjects(child);
}

// Whether an icon lies (through its owners) inside one of the icons already taken.
bool insideTaken(Icon* icon, const std::vector<Icon*>& taken)
{
    std::set<Icon*> seen;
    // The set ends the walk on a circular owner chain: if B owns A and A owns B, a walk from A
    // stops at the second visit to B.
    for (Icon* up = icon->getOwner(); up && seen.insert(up).second; up = up->getOwner())
        if (std::find(taken.begin(), taken.end(), up) != taken.end())
            return true;
    return false;
}

// An owner pointer alone is not enough: paste releases an icon only from a group that also lists
// it.
bool inOwnersList(Icon* icon)
{
    IconGroup* owner = icon->getOwner();
    return owner && owner->children() && owner->children()->contains(icon);
}

} // namespace

// Mode 0 cuts, 1 copies and 3 deletes without touching the clipboard; other values do nothing. The
// result tells only whether data reached the clipboard, so a plain delete returns false.
bool KrSlateCore::clipboardCopy(int mode)
{
    bool copied = false;
    if (mode == 0 || mode == 1) {
        std::vector<unsigned char> stream;
        {
            // The inner block destroys the output stream before stream.size() is used, so whatever
            // its destructor still writes is counted.
            ObjOutputStream out(new BlockOutputStream(stream), SlateClipboardMagic, slateClipboardVersions());
            const std::vector<Icon*> selected = selection_.selected();
            // paste reads the count back as a 16-bit value, so both sides must change together.
            out << std::uint16_t(selected.size());
            for (Icon* icon : selected) {
                currentIcon_ = icon;
                Subject* subject = icon->getSubject();
                // An icon with a subject is represented by that subject, which is why paste
                // handles both kinds of record. Icons sharing a subject write it repeatedly, and
                // paste keeps one.
                out.writeObject(subject ? static_cast<Pobject*>(subject) : icon);
            }
        }
        OpenClipboardScope clipboard(services_ ? services_->getHandle() : nullptr);
        if (!clipboard) {
            messageBox(gbText(u8"不能打开剪贴板").c_str(), nullptr, MB_OK);
        } else if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, lengthBytes + stream.size() + spareBytes)) {
            {
                // Scoped so that the block is unlocked before SetClipboardData receives it.
                BlockLock lock(block);
                const auto n = std::uint32_t(stream.size());
                // Low byte first, the order in which paste puts it together again: 300 becomes 44,
                // 1, 0, 0.
                const unsigned char length[lengthBytes] = {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16), std::uint8_t(n >> 24)};
                std::memcpy(lock.data(), length, lengthBytes);
                if (!stream.empty())
                    std::memcpy(lock.data() + lengthBytes, stream.data(), stream.size());
            }
            EmptyClipboard();
            // On success the system owns the block, which must then be neither freed nor written
            // to; after a failure it is still ours to free.
            copied = SetClipboardData(selection_.getClipboardFormat(), block) != nullptr;
            if (!copied)
                GlobalFree(block);
        }
    }
    // A cut deletes only what reached the clipboard.
    const bool deleting = mode == 3 || (mode == 0 && copied);
    if (deleting) {
        std::size_t count = selection_.count();
        // Takes the first selected icon afresh on each pass, as a removal may change the selection
        // beyond that icon.
        while (count != 0) {
            Icon* icon = selection_.selected().front();
            currentIcon_ = icon;
            icon->aboutToBeDeleted();
            selection_.select(icon, false);
            removeIcon(icon);
            currentIcon_ = nullptr;
            updateScrolling();
            refresh();
            // Stops when a pass has not shrunk the selection, or the loop could run forever. Going
            // from 3 to 2 continues, from 3 to 3 ends it.
            if (selection_.count() >= count)
                break;
            count = selection_.count();
        }
    }
    return copied;
}

void KrSlateCore::enableIfPastable(TCommandEnabler& enabler)
{
    // Asks only whether the format is there, which works without opening the clipboard; reading
    // the data may still fail in paste.
    enabler.Enable(IsClipboardFormatAvailable(selection_.getClipboardFormat()));
}

void KrSlateCore::paste()
{
    OpenClipboardScope clipboard(services_ ? services_->getHandle() : nullptr);
    if (!clipboard)
        return;
    auto block = static_cast<HGLOBAL>(GetClipboardData(selection_.getClipboardFormat()));
    if (!block)
        return;
    // Comes after the early returns, so a paste that finds no data leaves the selection alone.
    clearSelection();
    // Destroyed before the clipboard scope above it, so the block is unlocked while the clipboard
    // is still open. The clipboard owns the block, hence no GlobalFree.
    BlockLock lock(block);
    const std::size_t size = GlobalSize(block);
    std::uint32_t n = 0;
    if (lock.data() && size >= lengthBytes)
        n = std::uint32_t(lock.data()[0]) | std::uint32_t(lock.data()[1]) << 8 | std::uint32_t(lock.data()[2]) << 16
            | std::uint32_t(lock.data()[3]) << 24;
    // The order matters: size - lengthBytes is unsigned and would wrap for a block under 4 bytes.
    // A stream of 100 bytes lies in a block of at least 130, so n may be less than the remainder
    // but not more.
    const bool fits = lock.data() && size >= lengthBytes && n <= size - lengthBytes;

    std::vector<Icon*> pasted;
    std::vector<std::unique_ptr<Subject>> subjects;
    bool failed = !fits;
    if (fits) {
        try {
            ObjInputStream in(new BlockInputStream(lock.data() + lengthBytes, n), SlateClipboardMagic);
            in.check();
            std::uint16_t count = 0;
            in >> count;
            in.check();
            // Declared inside the try, so on an exception the selection resumes before the handler
            // runs.
            SuspendedSelection suspended(selection_);
            std::vector<Pobject*> records;
            for (std::uint16_t i = 0; i < count; ++i) {
                Pobject* object = in.readObject();
                // Drops nulls and repeats; a repeated record would otherwise be adopted twice.
                if (object && std::find(records.begin(), records.end(), object) == records.end())
                    records.push_back(object);
            }
            // Icons and subjects are taken from the stream; any other record stays with it
            // and goes with it. A record that another one already holds comes with that one.
            OwnedPtrVector<Icon> taken(true);
            for (Pobject* object : records) {
                if (auto* icon = dynamic_cast<Icon*>(object)) {
                    if (!icon->getOwner()) {
                        try {
                            // Adopted before it is stored, so that taken does not get an icon the
                            // stream still owns.
                            in.adopt(icon);
                        } catch (const LorpException&) {
                            continue; // another record owns it
                        }
                        taken.push_back(icon);
                    }
                } else if (auto* subject = dynamic_cast<Subject*>(object)) {
                    try {
                        in.adopt(subject);
                    } catch (const LorpException&) {
                        continue;
                    }
                    subjects.emplace_back(subject);
                }
            }
            // Icons copied out of a group come without it: taken out of the group that the
            // stream brought along (and discards), unless they come inside a taken icon.
            for (Pobject* object : records)
                if (auto* icon = dynamic_cast<Icon*>(object); icon && icon->getOwner() && !insideTaken(icon, taken.raw())
                                                               && inOwnersList(icon)) {
                    // Released first, since getOwner no longer leads to the group once the owner
                    // is cleared. Storing the icon in taken also makes insideTaken skip its own
                    // children later in this loop.
                    icon->getOwner()->releaseChild(icon);
                    icon->setOwner(nullptr);
                    taken.push_back(icon);
                }
            for (Icon* icon : taken)
                forgetStreamSubjects(icon);
            for (Icon* icon : taken)
                pasted.push_back(icon);
            // Given up only when pasted holds all the pointers; until then an exception lets taken
            // delete the icons.
            taken.setOwns(false);
            for (Icon* icon : pasted) {
                if (auto* group = dynamic_cast<IconGroup*>(icon))
                    group->setSlateCoreDeep(this);
                else
                    icon->setSlateCore(this);
                // Appended at the end, so drawIcons paints pasted icons over the older ones. The
                // core is set beforehand and is in place when afterPaste runs.
                icons_.push_back(icon);
                icon->afterPaste();
                selection_.select(icon, true);
            }
            for (auto& subject : subjects)
                pasteSubject(std::move(subject));
        } catch (const std::exception&) {
            failed = true;
        }
    }
    // Covers both a length that does not fit and a stream that threw; refresh follows either way,
    // as the selection has already been cleared.
    if (failed)
        messageBox("input stream fail", nullptr, MB_OK);
    refresh();
}
