/*
 * Describes the columns of the cable default and import tables and answers three lookups on them:
 * a dimension from chained rules, the nearest conductor size and a drawing label. Each catalogue
 * function hands out one shared description, which the table classes take by address in their
 * constructors. The lookups work on a table the caller has already opened, and they move its
 * current row.
 */
#include "velcor/tables/program_folder_tables.h"

#include <QtCore/QStringList>

#include "velcor/core/fixed_width.h"
#include "velcor/tables/xbase_literal.h"

namespace velcor::tables {
namespace {

// The DBF reals of these tables are millimetre sizes and bounds.
constexpr ColumnSpec SizeColumn(const char* name) { return RealColumn(name).Dbf(12, 4); }

// Returns a fresh vector on each call, so the three size catalogues own equal but separate lists.
// The CDIAM family of 3 is what GetCdiam(n) reads with n from 1 to 3.
std::vector<ColumnSpec> SizeDefColumns() {
  return {TextColumn("DESC", 30),   SizeColumn("VALUE"),      SizeColumn("CDIAM").Family(3),
          SizeColumn("SKWIRDI"),    IntegerColumn("SKWIRNU").Dbf(4), TextColumn("FILNAM", 12)};
}

}  // namespace

// Built on the first call and kept until the program ends, so the address the table constructors
// take stays valid.
const TableCatalogue& DefaultCableDimCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("DEFTAB"), {
      TextColumn("CODTAB", 10),
      TextColumn("NEXT", 10),
      SizeColumn("BINF"),
      SizeColumn("BSUP"),
      SizeColumn("IFVAL"),
      SizeColumn("ELSEVAL"),
  });
  return catalogue;
}

const TableCatalogue& ExtrudedDefCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("CNXLDEF"), SizeDefColumns());
  return catalogue;
}

const TableCatalogue& PipeDefCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("PIPEDEF"), SizeDefColumns());
  return catalogue;
}

const TableCatalogue& LpofDefCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("LPOFDEF"), SizeDefColumns());
  return catalogue;
}

// KEYCOD's width of 20 must agree with the padding in CableDetailLabel.
const TableCatalogue& CableDetailsCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("DETAILS"), {
      TextColumn("KEYCOD", 20),
      TextColumn("MESSAG", 40),
      TextColumn("MESSAG2", 40),
  });
  return catalogue;
}

// Readings are kept as text, numbers included, so whoever reads them has to convert.
const TableCatalogue& ImportLoadCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("Inpload"), {
      TextColumn("TIME", 10),
      TextColumn("LADATE", 10),
      TextColumn("CURRENT", 15),
      TextColumn("TEMP", 15),
      TextColumn("TEMP2", 15),
      TextColumn("VAL1", 15),
      TextColumn("VAL2", 15),
  });
  return catalogue;
}

const TableCatalogue& ImportReportCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("INPRAP"), {TextColumn("LINE", 254)});
  return catalogue;
}

double EvaluateDimensionRule(TDBBaseTableDefaultCableDim& rules, const QString& code, double firstArgument,
                             double secondArgument, const std::function<void(const QString&)>& message) {
  const auto goToFirstRowOf = [&rules](const QString& rule) {
    rules.First();
    return rules.LocateExpression(QStringLiteral("CODTAB=") + XBaseTextLiteral(rule), true, false) != 0;
  };
  QString current = code.trimmed();
  if (!goToFirstRowOf(current)) {
    if (message) message(QStringLiteral("Code \"") + code + QStringLiteral("\" not found in database DEFTAB.DBF."));
    return 0.0;
  }
  double argument = firstArgument;
  double value = 0.0;
  // A NEXT chain that comes back to a code it visited would never end: it
  // stops there with the value found so far.
  QStringList visited{current};
  // The rows of one code must stand together: the first row with another code ends the walk.
  while (!rules.Eof() && rules.GetCodtab().trimmed() == current) {
    const double binf = rules.GetBinf();
    const double bsup = rules.GetBsup();
    // The lower bound is exclusive, the upper one inclusive with 0.01 of slack: with bounds 0 and
    // 10, an argument of 10.005 matches and 0 does not.
    if ((binf < argument && argument <= bsup + 0.01) || binf + bsup == 0.0) {
      value = rules.GetIfval();
      const QString next = rules.GetNext().trimmed();
      // IFVAL is already taken, so it stands when NEXT is empty, visited or without rows.
      if (next.isEmpty() || visited.contains(next) || !goToFirstRowOf(next)) break;
      visited << next;
      current = next;
      argument = secondArgument;
    } else {
      // Provisional: a later row of the code overwrites it, so without a match the last row's
      // ELSEVAL remains.
      value = rules.GetElseval();
      rules.MoveBy(1);
    }
  }
  // Millimetres to metres: 2.5 becomes 0.0025.
  return value / 1000.0;
}

bool GoToNearestSizeRow(TDBBaseTableSizeDef& sizes, double crossSection) {
  sizes.First();
  if (sizes.Eof()) return false;
  const int firstRow = sizes.RecNo();
  if (sizes.LocateExpression(QStringLiteral("VALUE >= ") + QString::number(crossSection, 'f', 4), true, false) == 0) {
    sizes.Last();
    return true;
  }
  const int foundRow = sizes.RecNo();
  if (foundRow == firstRow) return true;
  const double above = sizes.GetValue();
  sizes.MoveBy(-1);
  const double below = sizes.GetValue();
  // The cursor is on the smaller size here. With rows 240 and 300 the midpoint is 270, so 270
  // stays on 240 and 271 returns to 300.
  if (crossSection > (below + above) / 2.0) sizes.SetRecNo(foundRow);
  return true;
}

QString CableDetailLabel(TDBBaseTableCableDetails& details, const QString& code, bool pipeType) {
  // The key padded to the field's width: a seek matches key prefixes.
  if (!details.Seek(core::LeftJustify(code.toUpper(), 20))) return QString();
  const QString alternative = details.GetMessag2();
  if (!alternative.trimmed().isEmpty() && !pipeType) return alternative;
  return details.GetMessag().trimmed();
}

}  // namespace velcor::tables
