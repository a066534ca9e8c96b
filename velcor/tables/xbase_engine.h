#pragma once
// The xBase engine: every table as a DBF file. The objects carry no table
// component until the application data object binds them.

#include "velcor/tables/db_base_engine.h"

namespace velcor::tables {

class TXBaseEngine : public TDBBaseEngine {
 public:
  TXBaseEngine();

  // An xBase object for a field.
  template <class Concrete, class Field>
  void CreateXBase(Field*& field) {
    field = Own(std::make_unique<Concrete>());
  }
  // The primary and second objects of a main table.
  template <class Concrete, class Field>
  void CreatePair(Field*& primary, Field*& second) {
    CreateXBase<Concrete>(primary);
    CreateXBase<Concrete>(second);
  }
};

}  // namespace velcor::tables
