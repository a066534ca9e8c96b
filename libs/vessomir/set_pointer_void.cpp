/*
 * Puts a null check in front of the base set's adding and replacing methods, and builds the set
 * operators on top. The binary operators leave both operands alone: each starts from emptyResult,
 * takes in the left operand with += and then applies the right one. The compound operators forward
 * to the base and return this type, so calls can be chained.
 */
#include "libs/vessomir/set_pointer_void.h"

namespace vessomir {

SetPointerVoid& SetPointerVoid::operator=(const SetPointerVoid& other) {
  // init() would otherwise empty the very set that is about to be copied.
  if (this == &other) return *this;
  init();
  // Goes through this class's addNoCheck, so nulls from a source that accepts them are dropped
  // when this set refuses them.
  for (int i = 0; i < other.nItem(); ++i) addNoCheck(other.pItem[i]);
  return *this;
}

int SetPointerVoid::add(void* const& item) { return refuses(item) ? 0 : ContigSet::add(item); }

int SetPointerVoid::addNoCheck(void* const& item) { return refuses(item) ? 0 : ContigSet::addNoCheck(item); }

int SetPointerVoid::insert(void* const& item) { return refuses(item) ? 0 : ContigSet::insert(item); }

int SetPointerVoid::insertNoCheck(void* const& item) { return refuses(item) ? 0 : ContigSet::insertNoCheck(item); }

int SetPointerVoid::replaceItem(int i, void* const& item) {
  return refuses(item) ? 0 : ContigSet::replaceItem(i, item);
}

SetPointerVoid SetPointerVoid::emptyResult(const SetPointerVoid& other) const {
  // Operands with null rules 0 and 1 and growth steps 10 and 25 give a set with rule 1 and step
  // 25.
  return SetPointerVoid(acceptNull || other.acceptNull ? 1 : 0, delta > other.delta ? delta : other.delta);
}

SetPointerVoid SetPointerVoid::operator+(const SetPointerVoid& other) const {
  SetPointerVoid sum = emptyResult(other);
  sum += *this;
  sum += other;
  return sum;
}

SetPointerVoid SetPointerVoid::operator-(const SetPointerVoid& other) const {
  SetPointerVoid difference = emptyResult(other);
  difference += *this;
  for (int i = 0; i < other.nItem(); ++i) difference.remove(other.pItem[i]);
  return difference;
}

SetPointerVoid SetPointerVoid::operator&(const SetPointerVoid& other) const {
  SetPointerVoid common = emptyResult(other);
  common += *this;
  common &= other;
  return common;
}

SetPointerVoid& SetPointerVoid::operator+=(const SetPointerVoid& other) {
  ContigSet::operator+=(other);
  return *this;
}

SetPointerVoid& SetPointerVoid::operator-=(const SetPointerVoid& other) {
  ContigSet::operator-=(other);
  return *this;
}

SetPointerVoid& SetPointerVoid::operator&=(const SetPointerVoid& other) {
  ContigSet::operator&=(other);
  return *this;
}

}  // namespace vessomir
