#pragma once
// One field of a DBF table, as its header describes it.

#include <string>

namespace platform::xbase {

// dBase III field kinds: C character, N number, L logical, D date (YYYYMMDD),
// M memo (block number of the text in the .DBT file).
struct FieldDef {
  std::string name;  // upper case, at most 10 characters
  char type = 'C';
  int length = 1;
  int decimals = 0;

  bool operator==(const FieldDef&) const = default;
};

}  // namespace platform::xbase
