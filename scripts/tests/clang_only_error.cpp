// g++ takes a dependent type name without `typename` where C++20 allows it; clang 14 refuses it.
#include <vector>

template <class Container>
Container::value_type First(const Container& items) {
  return *items.begin();
}

int FirstOf(const std::vector<int>& items) { return First(items); }
