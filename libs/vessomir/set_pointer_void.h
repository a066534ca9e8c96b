/*
 * Stores untyped pointers under a null rule fixed at construction, then wraps that set in a
 * template that casts at its border. The wrapper holds no data of its own: each method forwards to
 * the untyped set, so the null rule applies to typed sets as well.
 */
#pragma once
// A pointer set that can refuse null pointers, and its typed front for the
// pointers to one class. Every set the library builds refuses null.

#include "libs/vessomir/contig_set.h"

namespace vessomir {

class SetPointerVoid : public ContigSet<void*> {
 public:
  explicit SetPointerVoid(int acceptNull = 0, int delta = 10) : ContigSet<void*>(delta), acceptNull(acceptNull) {}
  // Unlike assignment, copying takes over the other set's null rule too.
  SetPointerVoid(const SetPointerVoid& other) = default;
  // Takes the items only; this set keeps its own null rule and growth step.
  SetPointerVoid& operator=(const SetPointerVoid& other);
  ~SetPointerVoid() override = default;

  // These five are overrides, so the null rule also holds for calls made through a ContigSet
  // reference. A refused null returns 0 and leaves the set unchanged.
  int add(void* const& item) override;
  int addNoCheck(void* const& item) override;
  int insert(void* const& item) override;
  int insertNoCheck(void* const& item) override;
  int replaceItem(int i, void* const& item) override;

  using ContigSet::operator+;
  using ContigSet::operator-;
  using ContigSet::operator&;
  using ContigSet::operator+=;
  using ContigSet::operator-=;
  using ContigSet::operator&=;
  // The new set accepts null when either operand does.
  SetPointerVoid operator+(const SetPointerVoid& other) const;
  SetPointerVoid operator-(const SetPointerVoid& other) const;
  SetPointerVoid operator&(const SetPointerVoid& other) const;
  SetPointerVoid& operator+=(const SetPointerVoid& other);
  SetPointerVoid& operator-=(const SetPointerVoid& other);
  SetPointerVoid& operator&=(const SetPointerVoid& other);

  int acceptsNull() const { return acceptNull; }

 private:
  SetPointerVoid emptyResult(const SetPointerVoid& other) const;
  int refuses(const void* item) const { return item == nullptr && acceptNull == 0; }

  int acceptNull;
};

// Private inheritance hides the void* interface, so outside code can put in nothing but T
// pointers; the cast in operator[] relies on that. A typed method that is not forwarded here
// cannot be reached by users of the template.
template <class T>
class SetPointer : private SetPointerVoid {
 public:
  explicit SetPointer(int acceptNull = 0, int delta = 10) : SetPointerVoid(acceptNull, delta) {}
  SetPointer(const SetPointer& other) = default;
  SetPointer& operator=(const SetPointer& other) {
    SetPointerVoid::operator=(other);
    return *this;
  }

  T* operator[](int i) const { return static_cast<T*>(SetPointerVoid::operator[](i)); }
  // The T* converts to a temporary void* that binds to the base's const reference, so T cannot be
  // a const type.
  int add(T* item) { return SetPointerVoid::add(item); }
  int addNoCheck(T* item) { return SetPointerVoid::addNoCheck(item); }
  int remove(T* item) { return SetPointerVoid::remove(item); }
  int isInSet(T* item) const { return SetPointerVoid::isInSet(item); }
  int findItem(T* item) const { return SetPointerVoid::findItem(item); }
  int nItem() const { return SetPointerVoid::nItem(); }
  void init() { SetPointerVoid::init(); }
  int removeByIndex(int i) { return SetPointerVoid::removeByIndex(i); }
  int exchangeItem(int i, int j) { return SetPointerVoid::exchangeItem(i, j); }
  SetPointer operator+(const SetPointer& other) const { return SetPointer(SetPointerVoid::operator+(other)); }

 private:
  // Turns the untyped result of operator+ back into a typed set. It stays private because a set
  // from elsewhere could hold pointers to another class.
  explicit SetPointer(const SetPointerVoid& items) : SetPointerVoid(items) {}
};

}  // namespace vessomir
