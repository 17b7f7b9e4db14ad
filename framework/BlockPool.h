#pragma once
// Blocks of one size carved from slabs of their own, for bookkeeping objects that a
// playback frame never reads (script tables and groups, observer lists). Made in the
// general heap they would stand between the scripts a frame walks, one after another,
// and spread what a frame touches over more memory. A given block is taken again
// first; slabs are kept for the program's life.

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

class BlockPool {
public:
    explicit BlockPool(std::size_t blockSize);
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    ~BlockPool();

    // size bytes, aligned for any object; a size above the block size comes from the
    // general heap, and goes back there when given with the same size.
    void* take(std::size_t size);
    void give(void* block, std::size_t size);
    std::size_t blockSize() const { return blockSize_; }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::size_t slabBytes = 64 * 1024;

    std::mutex mutex_;
    const std::size_t blockSize_;
    FreeBlock* free_ = nullptr;
    unsigned char* unused_ = nullptr;
    std::size_t unusedBytes_ = 0;
    std::vector<std::unique_ptr<unsigned char[]>> slabs_;
};

// A base that gives a class its own pool: new and delete of the class (never of a
// derived one, whose size differs) go through it. Under the address sanitizer they
// go to the general heap, so a freed object stays checked.
template <class T>
class PooledAllocation {
public:
    static void* operator new(std::size_t size)
    {
#if defined(__SANITIZE_ADDRESS__)
        return ::operator new(size);
#else
        return pool().take(size);
#endif
    }
    static void operator delete(void* block, std::size_t size)
    {
#if defined(__SANITIZE_ADDRESS__)
        ::operator delete(block, size);
#else
        pool().give(block, size);
#endif
    }

private:
    // Never destroyed: objects of the class may outlive every static.
    static BlockPool& pool()
    {
        static BlockPool* const pool = new BlockPool(sizeof(T));
        return *pool;
    }
};
