/*
 * Gives every request a fresh id from one running counter and records it under the current
 * context, so ids stay distinct across contexts. Looking a key up also makes the named context
 * current, and later ids are then recorded there.
 */
#include "slate/menus/KrMenuContextMgr.h"

void KrMenuContext::add(std::int32_t key, std::int32_t id)
{
    // emplace ignores a key already present: if key 5 gets 23001 and then 23002, only 23001 leads
    // back to 5.
    ids_.emplace(key, id);
}

std::int32_t KrMenuContext::keyForId(std::int32_t id)
{
    for (const auto& [key, value] : ids_)
        if (value == id)
            return key;
    return -1;
}

void KrMenuContextMgr::selectContext(const std::string& name)
{
    // The pointer stays valid as contexts are added, because map nodes do not move.
    currentContext_ = &contexts_[name];
}

std::int32_t KrMenuContextMgr::idFor(std::int32_t key)
{
    if (!currentContext_)
        selectContext("_default");
    const std::int32_t id = nextId_++;
    currentContext_->add(key, id);
    return id;
}

std::int32_t KrMenuContextMgr::keyFor(const std::string& context, std::int32_t id)
{
    selectContext(context);
    return currentContext_->keyForId(id);
}

void KrMenuContextMgr::setLastId(std::int32_t id)
{
    lastId_ = id;
}

std::int32_t KrMenuContextMgr::getLastId()
{
    return lastId_;
}

std::int32_t KrMenuContextMgr::keyForLast(const std::string& context)
{
    return keyFor(context, lastId_);
}

void KrMenuContextMgr::drawImage(TDC&, int, const POINT&) {}
