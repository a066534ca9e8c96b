#pragma once
// What the data-folder preparation needs of the structure-update library:
// one call that brings the tables of a data folder to the current structure.

#include <QtCore/QString>

namespace velcor::core {

class StructureUpdateLibrary {
 public:
  virtual ~StructureUpdateLibrary() = default;
  // UpdateDbf_Init over the argument line; non-zero when the update succeeded.
  virtual int UpdateDbf_Init(const QString& argumentLine) = 0;
};

// For tests that prepare a folder without the library: creates the
// data-folder tables that are missing, empty, from the column catalogues,
// and records the structure version in "DBF.VER"; tables that exist are
// left as they are. The program links the library itself.
class CatalogueTablesUpdate : public StructureUpdateLibrary {
 public:
  int UpdateDbf_Init(const QString& argumentLine) override;
};

}  // namespace velcor::core
