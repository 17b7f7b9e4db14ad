/*
 * Small requests are served from a list of returned blocks, then from the unused end of the newest
 * slab, then from a new slab. One mutex guards all three; oversized requests bypass it.
 */
#include "framework/BlockPool.h"

#include <new>

namespace {
constexpr std::size_t alignment = alignof(std::max_align_t);

// With 8-byte pointers and 16-byte alignment, 1 becomes 16 and 40 becomes 48.
std::size_t roundedBlock(std::size_t size)
{
    const std::size_t atLeast = size < sizeof(void*) ? sizeof(void*) : size;
    return (atLeast + alignment - 1) / alignment * alignment;
}
} // namespace

BlockPool::BlockPool(std::size_t blockSize)
    : blockSize_(roundedBlock(blockSize))
{
}

BlockPool::~BlockPool() = default;

void* BlockPool::take(std::size_t size)
{
    if (size > blockSize_)
        return ::operator new(size);
    std::lock_guard<std::mutex> lock(mutex_);
    if (FreeBlock* block = free_) {
        free_ = block->next;
        return block;
    }
    if (unusedBytes_ < blockSize_) {
        const std::size_t bytes = slabBytes > blockSize_ ? slabBytes : blockSize_;
        slabs_.push_back(std::make_unique<unsigned char[]>(bytes));
        unused_ = slabs_.back().get();
        // Only whole blocks are counted, so the remainder reaches exactly zero: 48-byte blocks use
        // 65520 of 65536 bytes.
        unusedBytes_ = bytes / blockSize_ * blockSize_;
    }
    void* block = unused_;
    unused_ += blockSize_;
    unusedBytes_ -= blockSize_;
    return block;
}

void BlockPool::give(void* block, std::size_t size)
{
    if (!block)
        return;
    if (size > blockSize_) {
        ::operator delete(block, size);
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // The link is written into the returned block itself, hence the pointer-sized minimum.
    free_ = ::new (block) FreeBlock{free_};
}
