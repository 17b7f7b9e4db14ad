#pragma once
// Dynamic command ids for menu items: each item gets a key from its builder; the manager
// hands out ids from 23001 and maps them back to the keys, per named context.

#include "platform/win32/Types.h"

#include <cstdint>
#include <map>
#include <string>

class TDC;

class KrMenuContext {
public:
    virtual ~KrMenuContext() = default;
    // The first id recorded for a key stays.
    virtual void add(std::int32_t key, std::int32_t id);
    // The key of the first entry, in ascending key order, with the id; -1 for none.
    virtual std::int32_t keyForId(std::int32_t id);

private:
    std::map<std::int32_t, std::int32_t> ids_;
};

class KrMenuContextMgr {
public:
    static constexpr std::int32_t firstId = 23001;

    KrMenuContextMgr() = default;
    virtual ~KrMenuContextMgr() = default;
    KrMenuContextMgr(const KrMenuContextMgr&) = delete;
    KrMenuContextMgr& operator=(const KrMenuContextMgr&) = delete;

    // Makes the named context current, creating it when there is none.
    virtual void selectContext(const std::string& name);
    // A new id for the key in the current context ("_default" when none was selected).
    virtual std::int32_t idFor(std::int32_t key);
    virtual std::int32_t keyFor(const std::string& context, std::int32_t id);
    virtual void setLastId(std::int32_t id);
    virtual std::int32_t getLastId();
    virtual std::int32_t keyForLast(const std::string& context);
    // Draws nothing: items show no images.
    virtual void drawImage(TDC& dc, int imageIndex, const POINT& point);

private:
    std::map<std::string, KrMenuContext> contexts_;
    std::int32_t lastId_ = -1;
    std::int32_t nextId_ = firstId;
    KrMenuContext* currentContext_ = nullptr;
};
