#pragma once
// The two ends of a one-to-many link kept consistent on both sides: an S
// object holds a Many (its C objects), each C object a One (its one S). Each
// end finds the opposite end inside its partner through a pointer to member;
// linking a C elsewhere unlinks it first, and destroying either end unlinks.

#include "libs/vessomir/set_pointer_void.h"

namespace vessomir {

template <class S, class C>
class Many;

template <class S, class C>
class One {
 public:
  using Notify = void (C::*)(One* end, S* server, int linked);

  One(C* owner, Many<S, C> S::*backLink, Notify notify = nullptr, S* server = nullptr)
      : owner(owner), notify(notify), backLink(backLink) {
    if (server) connectTo(server);
  }
  One& operator=(const One& other) {
    if (this != &other) {
      disconnect();
      connectTo(other.linked);
    }
    return *this;
  }
  ~One() { disconnect(); }

  int connectTo(S* s) {
    if (linked == s) return 1;
    disconnect();
    linked = s;
    if (notify) (owner->*notify)(this, s, 1);
    if (s && !(s->*backLink).isInSet(owner)) (s->*backLink).connectTo(owner);
    return 1;
  }
  int disconnect() {
    if (!linked) return 0;
    S* old = linked;
    linked = nullptr;
    if (notify) (owner->*notify)(this, old, 0);
    (old->*backLink).disconnect(owner);
    return 1;
  }

  operator S*() const { return linked; }
  S* operator->() const { return linked; }

 private:
  friend class Many<S, C>;
  One(const One&) = delete;

  S* linked = nullptr;
  C* owner;
  Notify notify;
  Many<S, C> S::*backLink;
};

template <class S, class C>
class Many {
 public:
  using Notify = void (S::*)(Many* end, C* client, int linked);

  Many(S* owner, One<S, C> C::*backLink, Notify notify = nullptr, int delta = 10)
      : items(0, delta), owner(owner), notify(notify), backLink(backLink) {}
  // The clients of `other` move here: a C has one S.
  Many& operator=(const Many& other) {
    if (this != &other) {
      disconnectAll();
      const SetPointer<C> moving = other.items;
      for (int i = 0; i < moving.nItem(); ++i) connectTo(moving[i]);
    }
    return *this;
  }
  ~Many() { disconnectAll(); }

  int connectTo(C* c) {
    if (!c) return 0;
    if (items.isInSet(c)) return 1;
    One<S, C>& end = c->*backLink;
    if (end.linked && end.linked != owner) end.disconnect();
    if (!items.add(c)) return 0;
    if (notify) (owner->*notify)(this, c, 1);
    if (end.linked != owner) end.connectTo(owner);
    return 1;
  }
  int disconnect(C* c) {
    if (!items.remove(c)) return 0;
    if (notify) (owner->*notify)(this, c, 0);
    One<S, C>& end = c->*backLink;
    if (end.linked == owner) end.disconnect();
    return 1;
  }
  int disconnect(int i) {
    if (i >= 0 && i < items.nItem()) disconnect(items[i]);
    return 1;
  }
  int disconnectAll() {
    while (items.nItem() > 0) disconnect(items[0]);
    return 1;
  }

  unsigned getCount() const { return static_cast<unsigned>(items.nItem()); }
  C* operator[](int i) const { return items[i]; }
  int getIndex(C* c) const { return items.findItem(c); }
  int isInSet(C* c) const { return items.isInSet(c); }
  void swap(int i, int j) { items.exchangeItem(i, j); }
  operator SetPointer<C>() const { return items; }

 private:
  friend class One<S, C>;
  Many(const Many&) = delete;

  SetPointer<C> items;
  S* owner;
  Notify notify;
  One<S, C> C::*backLink;
};

}  // namespace vessomir
