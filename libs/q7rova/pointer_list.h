#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <memory>
#include <utility>

namespace q7rova {

// A list of heap objects that it owns, in the order they were put at its head or
// tail; removing one keeps the others in place. The order decides the mesh, so
// callers rely on it.
template <class T>
class CPointerList {
    using Items = std::list<std::unique_ptr<T>>;

public:
    using Position = typename Items::iterator;
    using ConstPosition = typename Items::const_iterator;

    T& AddHead(std::unique_ptr<T> item) { items_.push_front(std::move(item)); return *items_.front(); }
    T& AddTail(std::unique_ptr<T> item) { items_.push_back(std::move(item)); return *items_.back(); }
    template <class... Args>
    T& AddHead(Args&&... args) { return AddHead(std::make_unique<T>(std::forward<Args>(args)...)); }
    template <class... Args>
    T& AddTail(Args&&... args) { return AddTail(std::make_unique<T>(std::forward<Args>(args)...)); }

    template <class... Args>
    T& InsertBefore(Position position, Args&&... args)
    {
        return **items_.insert(position, std::make_unique<T>(std::forward<Args>(args)...));
    }

    // Takes the item out of the list without deleting it; the position after it is set.
    std::unique_ptr<T> Detach(Position& position)
    {
        std::unique_ptr<T> item = std::move(*position);
        position = items_.erase(position);
        return item;
    }

    // Deletes the item; the position after it is returned.
    Position RemoveAt(Position position) { return items_.erase(position); }
    void RemoveAll() { items_.clear(); }

    std::size_t GetCount() const { return items_.size(); }
    bool IsEmpty() const { return items_.empty(); }
    T& GetHead() { return *items_.front(); }
    T& GetTail() { return *items_.back(); }
    const T& GetHead() const { return *items_.front(); }
    const T& GetTail() const { return *items_.back(); }

    Position begin() { return items_.begin(); }
    Position end() { return items_.end(); }
    ConstPosition begin() const { return items_.begin(); }
    ConstPosition end() const { return items_.end(); }

private:
    Items items_;
};

}  // namespace q7rova
