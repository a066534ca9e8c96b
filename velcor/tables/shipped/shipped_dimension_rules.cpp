#include "velcor/tables/shipped/shipped_dimension_rules.h"

#include <cmath>
#include <stdexcept>

#include "platform/xbase/table.h"

namespace velcor::tables {

ShippedDimensionRules::ShippedDimensionRules(const QString& folder, const QString& ruleFile,
                                             const QString& sizeFile) {
  if (!scratch_.isValid()) throw std::runtime_error("No scratch folder for the dimension rules");
  // DEFTAB is loaded in a scratch copy: the shipped one stays empty.
  const QString scratch = scratch_.path() + u'/';
  platform::xbase::Table::Create((scratch + QStringLiteral("DEFTAB.DBF")).toStdString(),
                                 DbfFields(DefaultCableDimCatalogue()));
  rulesFile_.DatabaseName = scratch;
  rulesFile_.TableName = QStringLiteral("DEFTAB.DBF");
  rules_.SetXBaseApolloTableConnect(&rulesFile_);
  rules_.SetExclusive(true);
  rules_.Open();
  if (!rules_.ImportTextFile(folder + ruleFile, static_cast<int>(platform::xbase::TextFormat::Delimited), QString()))
    throw std::runtime_error("Cannot read the rule file " + (folder + ruleFile).toStdString());
  sizesFile_.DatabaseName = folder;
  sizesFile_.TableName = sizeFile;
  sizes_.SetXBaseApolloTableConnect(&sizesFile_);
  sizes_.SetExclusive(false);
  sizes_.Open();
}

ShippedDimensionRules::~ShippedDimensionRules() {
  sizes_.Close();
  rules_.Close();
}

double ShippedDimensionRules::Rule(const QString& code, double x, double y) {
  const double metres = EvaluateDimensionRule(rules_, code, x, y, [&code](const QString& text) {
    throw std::runtime_error("Rule " + code.toStdString() + ": " + text.toStdString());
  });
  return std::round(metres * 1.0e6) / 1000.0;  // the file's millimetres, without the float's noise
}

double ShippedDimensionRules::ConductorDiameter(double area, int column) {
  if (!GoToNearestSizeRow(sizes_, area)) throw std::runtime_error("Empty conductor table");
  const double diameter = sizes_.GetCdiam(column);
  if (diameter <= 0.0) throw std::runtime_error("No conductor diameter for " + std::to_string(area) + " mm2");
  return diameter;
}

}  // namespace velcor::tables
