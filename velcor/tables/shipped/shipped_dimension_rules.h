#pragma once
// The shipped rule files and conductor tables read back as the cable
// window's default-dimension button reads them, so that the shipped designs
// take their conductor diameters and layer thicknesses from the same rules.

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <memory>

#include "velcor/tables/apollo_table.h"
#include "velcor/tables/program_folder_tables.h"

namespace velcor::tables {

class ShippedDimensionRules {
 public:
  // `folder` holds the rule file and the conductor table, as
  // WriteShippedCableDefaults leaves them.
  ShippedDimensionRules(const QString& folder, const QString& ruleFile, const QString& sizeFile);
  ~ShippedDimensionRules();

  // A rule in millimetres; arguments in mm, mm² and kV as the rule file keys them.
  double Rule(const QString& code, double x, double y = 0.0);
  // Diameter (mm) of construction column 1 to 3 of the size nearest the area (mm²).
  double ConductorDiameter(double area, int column);

 private:
  QTemporaryDir scratch_;
  ApolloTable rulesFile_, sizesFile_;
  TDBXBaseTableDefaultCableDim rules_;
  TDBXBaseTableExtrudedDef sizes_;
};

}  // namespace velcor::tables
