#pragma once
// A small set of pointer-sized items in one growable array, kept in insertion
// order. Membership is a linear scan and the array grows by a fixed step, so
// it suits the few relations a command, tool or frame keeps. The set owns its
// array, never the pointed objects. The operations are virtual and call one
// another through their slots, so a derived set's refusals take part in them.

#include <cstdlib>

#include "libs/vessomir/window_handle.h"

namespace vessomir {

template <class T>
class ContigSet {
 public:
  explicit ContigSet(int delta = 10) : delta(delta) {}
  ContigSet(const ContigSet& other) : delta(other.delta) {
    if (reallocMem(other.numItem)) copyItems(other);
  }
  ContigSet& operator=(const ContigSet& other) {
    if (this == &other) return *this;
    init();
    if (reallocMem(other.numItem)) copyItems(other);
    return *this;
  }
  virtual ~ContigSet() { ContigSet::init(); }

  // Identity, not content: 1 only for the same set.
  int operator==(const ContigSet& other) const { return this == &other ? 1 : 0; }

  virtual int nItem() const { return numItem; }
  T* baseAddress() const { return pItem; }

  virtual void init() {
    std::free(pItem);
    pItem = nullptr;
    numItem = 0;
    maxItem = 0;
  }
  virtual int add(const T& item) { return isInSet(item) ? 0 : append(item); }
  virtual int addNoCheck(const T& item) { return append(item); }
  virtual int insert(const T& item) { return isInSet(item) ? 0 : insertNoCheck(item); }
  virtual int insertNoCheck(const T& item) {
    if (!offsetMem(1)) return 0;
    pItem[0] = item;
    return 1;
  }
  virtual int remove(const T& item) {
    const int i = findItem(item);
    return i < 0 ? 0 : removeByIndex(i);
  }
  virtual int removeByIndex(int i) {
    if (i < 0 || i >= numItem) return 0;
    for (int k = i; k + 1 < numItem; ++k) pItem[k] = pItem[k + 1];
    --numItem;
    if (maxItem - numItem > delta) reallocMem(numItem);
    return 1;
  }
  virtual int isInSet(const T& item) const { return findItem(item) >= 0 ? 1 : 0; }
  virtual int findItem(const T& item) const {
    for (int i = 0; i < numItem; ++i) {
      if (pItem[i] == item) return i;
    }
    return -1;
  }
  virtual int replaceItem(int i, const T& item) {
    if (i < 0 || i >= numItem) return 0;
    if (pItem[i] == item) return 1;
    if (findItem(item) >= 0) return 0;
    pItem[i] = item;
    return 1;
  }
  virtual int exchangeItem(int i, int j) {
    if (i < 0 || i >= numItem || j < 0 || j >= numItem || i == j) return 0;
    const T held = pItem[i];
    pItem[i] = pItem[j];
    pItem[j] = held;
    return 1;
  }

  // An index out of range reads item 0; an empty set reads a null item.
  T operator[](int i) const {
    if (numItem == 0) return T{};
    return pItem[i >= 0 && i < numItem ? i : 0];
  }

  virtual ContigSet operator+(const ContigSet& other) const {
    ContigSet sum(*this, largerDelta(other));
    sum += other;
    return sum;
  }
  virtual ContigSet& operator+=(const ContigSet& other) {
    for (int i = 0; i < other.numItem; ++i) add(other.pItem[i]);
    return *this;
  }
  virtual ContigSet operator-(const ContigSet& other) const {
    ContigSet difference(*this, largerDelta(other));
    difference -= other;
    return difference;
  }
  virtual ContigSet& operator-=(const ContigSet& other) {
    keepWhere(other, false);
    return *this;
  }
  virtual ContigSet operator&(const ContigSet& other) const {
    ContigSet common(*this, largerDelta(other));
    common &= other;
    return common;
  }
  virtual ContigSet& operator&=(const ContigSet& other) {
    keepWhere(other, true);
    return *this;
  }

 protected:
  // Opens `n` null slots at position 0; grows first when they do not fit.
  int offsetMem(unsigned n) {
    if (n == 0) return 1;
    const int count = static_cast<int>(n);
    if (numItem + count > maxItem && !reallocMem(numItem + count + delta)) return 0;
    if (!pItem) return 0;
    for (int k = numItem - 1; k >= 0; --k) pItem[k + count] = pItem[k];
    for (int k = 0; k < count; ++k) pItem[k] = T{};
    numItem += count;
    return 1;
  }
  // Resizes the array to `n` slots (0 frees it); never below the items held.
  int reallocMem(int n) {
    if (n == maxItem) return 1;
    if (n < numItem) return 0;
    if (n == 0) {
      std::free(pItem);
      pItem = nullptr;
      maxItem = 0;
      return 1;
    }
    void* grown = std::realloc(static_cast<void*>(pItem), sizeof(T) * static_cast<std::size_t>(n));
    if (!grown) return 0;
    pItem = static_cast<T*>(grown);
    maxItem = n;
    return 1;
  }

  int maxItem = 0;
  int numItem = 0;
  int delta;
  T* pItem = nullptr;

 private:
  ContigSet(const ContigSet& items, int withDelta) : ContigSet(items) { delta = withDelta; }
  int largerDelta(const ContigSet& other) const { return delta > other.delta ? delta : other.delta; }

  int append(const T& item) {
    if (maxItem <= numItem && !reallocMem(maxItem + delta)) return 0;
    pItem[numItem++] = item;
    return 1;
  }
  void copyItems(const ContigSet& other) {
    for (int i = 0; i < other.numItem; ++i) pItem[i] = other.pItem[i];
    numItem = other.numItem;
  }
  // Keeps the items that `other` holds (`held`) or does not hold.
  void keepWhere(const ContigSet& other, bool held) {
    for (int i = 0; i < numItem;) {
      if ((other.isInSet(pItem[i]) != 0) == held) {
        ++i;
      } else {
        removeByIndex(i);
      }
    }
  }
};

extern template class ContigSet<void*>;
extern template class ContigSet<WindowHandle>;

}  // namespace vessomir
