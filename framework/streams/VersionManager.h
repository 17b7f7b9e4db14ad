#pragma once
// The per-class-key format versions carried in a stream header.

#include <cstdint>
#include <utility>
#include <vector>

class OutputStream;
class InputStream;

class VersionManager {
public:
    VersionManager() = default;
    VersionManager(std::int32_t key, std::int16_t version);
    virtual ~VersionManager() = default;

    virtual void reset();
    virtual void setSingleVersion();
    virtual bool isFullTable() const;
    virtual void addPair(const std::pair<std::int32_t, std::int16_t>& entry);
    virtual void add(std::int32_t key, std::int16_t version);
    // 0x7FFF when latest is on; -1 when the key has no entry. Key -1 is the default key.
    virtual std::int16_t getVersion(std::int32_t key, bool flag = false) const;
    virtual void setDefaultKey(std::int32_t key);
    virtual void setLatest();
    virtual void writeTable(OutputStream& out) const;
    virtual void readTable(InputStream& in);

    bool isLatest() const { return latest_; }
    std::int32_t defaultKey() const { return defaultKey_; }
    const std::vector<std::pair<std::int32_t, std::int16_t>>& entries() const { return entries_; }

private:
    bool latest_ = false;
    std::int32_t defaultKey_ = -1;
    std::vector<std::pair<std::int32_t, std::int16_t>> entries_;
    bool fullTable_ = true;
};
