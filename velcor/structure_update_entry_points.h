#pragma once
// The structure-update library's entry point behind the data-folder preparation.

#include "velcor/core/data/structure_update_library.h"

namespace velcor {

class StructureUpdateEntryPoints : public core::StructureUpdateLibrary {
 public:
  int UpdateDbf_Init(const QString& argumentLine) override;
};

}  // namespace velcor
