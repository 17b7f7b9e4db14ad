/*
 * Maps keys to format versions and stores that map in a stream. writeTable and readTable must
 * agree field by field: a short, the latest flag as a byte, the default key, the count, then six
 * bytes per entry, so a table with one entry takes 17 bytes in binary.
 */
#include "framework/streams/VersionManager.h"

#include "framework/streams/InputStream.h"
#include "framework/streams/OutputStream.h"

VersionManager::VersionManager(std::int32_t key, std::int16_t version)
{
    add(key, version);
    defaultKey_ = key;
}

void VersionManager::reset()
{
    fullTable_ = true;
    defaultKey_ = -1;
    latest_ = false;
}

void VersionManager::setSingleVersion() { fullTable_ = false; }
bool VersionManager::isFullTable() const { return fullTable_; }
void VersionManager::addPair(const std::pair<std::int32_t, std::int16_t>& entry) { entries_.push_back(entry); }
void VersionManager::add(std::int32_t key, std::int16_t version) { entries_.emplace_back(key, version); }
void VersionManager::setDefaultKey(std::int32_t key) { defaultKey_ = key; }
void VersionManager::setLatest() { latest_ = true; }

// The first match wins when a key occurs twice. With latest off, default key 2 and the entry (2,
// 0x72), key -1 is looked up as 2 and gives 0x72, while key 3 gives -1.
std::int16_t VersionManager::getVersion(std::int32_t key, bool) const
{
    if (latest_)
        return 0x7FFF;
    if (key == -1)
        key = defaultKey_;
    for (const auto& [entryKey, version] : entries_)
        if (entryKey == key)
            return version;
    return -1;
}

void VersionManager::writeTable(OutputStream& out) const
{
    out.writeShort(0);
    out.writeUByte(latest_ ? 1 : 0);
    out.writeLong(defaultKey_);
    out.writeLong(std::int32_t(entries_.size()));
    for (const auto& [key, version] : entries_) {
        out.writeLong(key);
        out.writeShort(version);
    }
}

void VersionManager::readTable(InputStream& in)
{
    in.readShort();
    latest_ = in.readUByte() != 0;
    defaultKey_ = in.readLong();
    const std::int32_t count = in.readLong();
    // Each entry takes 6 bytes: a count the data cannot hold is damage, not a reason to loop.
    if (count < 0 || (in.remaining() >= 0 && std::int64_t(count) * 6 > in.remaining())) {
        in.fail();
        return;
    }
    // A negative remaining() skips the size test above, so good() is what stops a long count after
    // a failed read.
    for (std::int32_t i = 0; i < count && in.good(); ++i) {
        const std::int32_t key = in.readLong();
        const std::int16_t version = in.readShort();
        add(key, version);
    }
}
