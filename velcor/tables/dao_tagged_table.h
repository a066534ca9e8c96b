#pragma once
// The Access class of a table with a tag mark: a new row starts untagged.

#include "velcor/tables/dao_table.h"

namespace velcor::tables {

template <class Abstract>
class TDBDAOTaggedTableOf : public TDBDAOTableOf<Abstract> {
 public:
  using TDBDAOTableOf<Abstract>::TDBDAOTableOf;

  void Append() override {
    TDBDAOTableOf<Abstract>::Append();
    this->SetTag(false);
  }
};

}  // namespace velcor::tables
