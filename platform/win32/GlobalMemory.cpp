/*
 * Hands out zeroed memory blocks behind handles and counts their locks. One static map owns the
 * blocks, and a handle is the address of its block object. The calls that take a handle look it up
 * there first, so one that is not in the map is refused without being dereferenced.
 */
#include "platform/win32/GlobalMemory.h"

#include <map>
#include <memory>
#include <new>
#include <vector>

struct HGLOBAL__ {
    std::vector<unsigned char> bytes;
    int locks = 0;
};

namespace {

constexpr std::size_t maxBlock = std::size_t(1) << 30;

std::map<const void*, std::unique_ptr<HGLOBAL__>>& blocks()
{
    static std::map<const void*, std::unique_ptr<HGLOBAL__>> live;
    return live;
}

HGLOBAL__* blockObject(HGLOBAL block)
{
    auto it = blocks().find(block);
    return it == blocks().end() ? nullptr : it->second.get();
}

} // namespace

HGLOBAL GlobalAlloc(UINT, std::size_t bytes)
{
    if (bytes > maxBlock)
        return nullptr;
    // Both the bytes and the map entry can run out of memory; either way the caller gets null.
    try {
        auto block = std::make_unique<HGLOBAL__>();
        block->bytes.assign(bytes, 0);
        HGLOBAL raw = block.get();
        blocks().emplace(raw, std::move(block));
        return raw;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

HGLOBAL GlobalFree(HGLOBAL block)
{
    if (!blockObject(block))
        return block;
    blocks().erase(block);
    return nullptr;
}

void* GlobalLock(HGLOBAL block)
{
    HGLOBAL__* object = blockObject(block);
    if (!object)
        return nullptr;
    ++object->locks;
    // A block of 0 bytes still answers a pointer, which must not be read.
    static unsigned char empty;
    return object->bytes.empty() ? &empty : object->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL block)
{
    HGLOBAL__* object = blockObject(block);
    if (!object || object->locks == 0)
        return FALSE;
    --object->locks;
    // After two locks the first unlock answers TRUE and the second FALSE, so FALSE also marks a
    // normal last unlock.
    return object->locks > 0;
}

std::size_t GlobalSize(HGLOBAL block)
{
    HGLOBAL__* object = blockObject(block);
    return object ? object->bytes.size() : 0;
}
