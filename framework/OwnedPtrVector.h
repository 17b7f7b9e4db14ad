#pragma once
// An ordered list of object pointers with an owns flag: clearing (and destruction)
// deletes the elements only when the list owns them.
//
// Taking an element out moves the shorter side of the list, so removing from either
// end costs the same whatever the length: places freed at the front stay as a gap
// before the first element until raw() asks for the bare vector or the gap outgrows
// the list.

#include <algorithm>
#include <cstddef>
#include <vector>

template <class T>
class OwnedPtrVector {
public:
    explicit OwnedPtrVector(bool owns = true)
        : owns_(owns)
    {
    }
    ~OwnedPtrVector() { clear(); }
    OwnedPtrVector(const OwnedPtrVector&) = delete;
    OwnedPtrVector& operator=(const OwnedPtrVector&) = delete;

    bool owns() const { return owns_; }
    void setOwns(bool owns) { owns_ = owns; }

    std::size_t size() const { return items_.size() - start_; }
    bool empty() const { return size() == 0; }
    T* operator[](std::size_t i) const { return items_[start_ + i]; }
    T* at(std::size_t i) const { return i < size() ? items_[start_ + i] : nullptr; }
    T* front() const { return items_[start_]; }
    T* back() const { return items_.back(); }
    auto begin() const { return items_.cbegin() + std::ptrdiff_t(start_); }
    auto end() const { return items_.cend(); }

    void push_back(T* item) { items_.push_back(item); }
    void insert(std::size_t index, T* item)
    {
        index = std::min(index, size());
        if (index == 0 && start_ > 0)
            items_[--start_] = item;
        else
            items_.insert(items_.begin() + std::ptrdiff_t(start_ + index), item);
    }
    // Position of item, or -1.
    int indexOf(const T* item) const
    {
        auto it = std::find(begin(), end(), item);
        return it == end() ? -1 : int(it - begin());
    }
    bool contains(const T* item) const { return indexOf(item) >= 0; }
    // Takes the element out without deleting it.
    T* release(std::size_t index)
    {
        T* item = items_[start_ + index];
        erase(index);
        return item;
    }
    // Takes the first occurrence out without deleting it; answers whether it was there.
    bool remove(const T* item)
    {
        int i = indexOf(item);
        if (i < 0)
            return false;
        erase(std::size_t(i));
        return true;
    }
    // remove() for a list that holds item at most once: looks from both ends, so an
    // element near either end is found at once.
    bool removeUnique(const T* item)
    {
        const std::size_t n = size();
        for (std::size_t front = 0, back = n; front < back; ++front) {
            if ((*this)[front] == item) {
                erase(front);
                return true;
            }
            if (--back > front && (*this)[back] == item) {
                erase(back);
                return true;
            }
        }
        return false;
    }
    // Empties the list, deleting the elements when it owns them (back to front).
    void clear()
    {
        std::vector<T*> items;
        items.swap(items_);
        const std::size_t start = start_;
        start_ = 0;
        if (owns_)
            for (auto it = items.rbegin(); it != items.rend() - std::ptrdiff_t(start); ++it)
                delete *it;
    }
    std::vector<T*>& raw()
    {
        closeGap();
        return items_;
    }
    const std::vector<T*>& raw() const
    {
        closeGap();
        return items_;
    }

private:
    void erase(std::size_t index)
    {
        const auto first = items_.begin() + std::ptrdiff_t(start_);
        if (index < size() / 2) {
            std::move_backward(first, first + std::ptrdiff_t(index), first + std::ptrdiff_t(index) + 1);
            ++start_;
            if (start_ > size())
                closeGap();
        } else {
            items_.erase(first + std::ptrdiff_t(index));
        }
    }
    void closeGap() const
    {
        if (start_ == 0)
            return;
        items_.erase(items_.begin(), items_.begin() + std::ptrdiff_t(start_));
        start_ = 0;
    }

    mutable std::vector<T*> items_;
    mutable std::size_t start_ = 0;
    bool owns_;
};
