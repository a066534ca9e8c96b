// Prints the extended geometric-factor table as it was filled (the method is
// told in engines/kestw/extended_gb_table.cpp). Not a test: run it by hand after
// a change of the known rows and paste its rows into the table.
#include <cstdio>

#include "engines/kestw/extended_gb_table.h"
#include "engines/kestw/tests/rectangle_half_space.h"

int main() {
  using namespace engines::kestw;
  for (int i = 0; i < kGbRows; ++i) {
    std::printf("    /* %4.2f */ {{", GB_TABLE_P[static_cast<std::size_t>(i)]);
    for (int j = 0; j < kGbColumns; ++j)
      std::printf("%s%.2f", j ? ", " : "",
                  testing::FilledGbValue(GB_TABLE_P[static_cast<std::size_t>(i)], GB_TABLE_Q[static_cast<std::size_t>(j)]));
    std::printf("}},\n");
  }
  return 0;
}
