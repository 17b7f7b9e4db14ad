#pragma once
// An ordered list of object pointers with an owns flag: clearing (and destruction)
// deletes the elements only when the list owns them.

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

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T* operator[](std::size_t i) const { return items_[i]; }
    T* at(std::size_t i) const { return i < items_.size() ? items_[i] : nullptr; }
    T* front() const { return items_.front(); }
    T* back() const { return items_.back(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    void push_back(T* item) { items_.push_back(item); }
    void insert(std::size_t index, T* item) { items_.insert(items_.begin() + std::ptrdiff_t(std::min(index, items_.size())), item); }
    // Position of item, or -1.
    int indexOf(const T* item) const
    {
        auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : int(it - items_.begin());
    }
    bool contains(const T* item) const { return indexOf(item) >= 0; }
    // Takes the element out without deleting it.
    T* release(std::size_t index)
    {
        T* item = items_[index];
        items_.erase(items_.begin() + std::ptrdiff_t(index));
        return item;
    }
    // Takes the first occurrence out without deleting it; answers whether it was there.
    bool remove(const T* item)
    {
        int i = indexOf(item);
        if (i < 0)
            return false;
        items_.erase(items_.begin() + i);
        return true;
    }
    // Empties the list, deleting the elements when it owns them (back to front).
    void clear()
    {
        std::vector<T*> items;
        items.swap(items_);
        if (owns_)
            for (auto it = items.rbegin(); it != items.rend(); ++it)
                delete *it;
    }
    std::vector<T*>& raw() { return items_; }
    const std::vector<T*>& raw() const { return items_; }

private:
    std::vector<T*> items_;
    bool owns_;
};
