#pragma once
// The cable default and import tables of the program folder: DBF files in
// every engine (the Access and server engines hold xBase objects for them).
// DEFTAB.DBF holds the dimension rules of one cable kind at a time;
// CNXLDEF.DBF, PIPEDEF.DBF and LPOFDEF.DBF the default conductor and
// skid-wire sizes; DETAILS.DBF the labels of the drawing's codes;
// Inpload.dbf and INPRAP.DBF are scratch tables of the importers.

#include <QtCore/QString>
#include <functional>

#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/dao_table.h"
#include "velcor/tables/db_base_table.h"

namespace velcor::tables {

const TableCatalogue& DefaultCableDimCatalogue();
// One layout, three tables: the catalogue of CNXLDEF, PIPEDEF or LPOFDEF.
const TableCatalogue& ExtrudedDefCatalogue();
const TableCatalogue& PipeDefCatalogue();
const TableCatalogue& LpofDefCatalogue();
const TableCatalogue& CableDetailsCatalogue();
const TableCatalogue& ImportLoadCatalogue();
const TableCatalogue& ImportReportCatalogue();

class TDBBaseTableDefaultCableDim : public TDBBaseTable {
 public:
  explicit TDBBaseTableDefaultCableDim(int kind) : TDBBaseTable(kind, &DefaultCableDimCatalogue()) {}
  QString GetCodtab() const { return GetColumnString(QStringLiteral("CODTAB")); }
  void SetCodtab(const QString& v) { SetColumnString(QStringLiteral("CODTAB"), v); }
  QString GetNext() const { return GetColumnString(QStringLiteral("NEXT")); }
  void SetNext(const QString& v) { SetColumnString(QStringLiteral("NEXT"), v); }
  double GetBinf() const { return GetColumnFloat(QStringLiteral("BINF")); }
  void SetBinf(double v) { SetColumnFloat(QStringLiteral("BINF"), v); }
  double GetBsup() const { return GetColumnFloat(QStringLiteral("BSUP")); }
  void SetBsup(double v) { SetColumnFloat(QStringLiteral("BSUP"), v); }
  double GetIfval() const { return GetColumnFloat(QStringLiteral("IFVAL")); }
  void SetIfval(double v) { SetColumnFloat(QStringLiteral("IFVAL"), v); }
  double GetElseval() const { return GetColumnFloat(QStringLiteral("ELSEVAL")); }
  void SetElseval(double v) { SetColumnFloat(QStringLiteral("ELSEVAL"), v); }
};

// The default-size tables share their columns.
class TDBBaseTableSizeDef : public TDBBaseTable {
 public:
  using TDBBaseTable::TDBBaseTable;
  QString GetDesc() const { return GetColumnString(QStringLiteral("DESC")); }
  void SetDesc(const QString& v) { SetColumnString(QStringLiteral("DESC"), v); }
  // Conductor cross-section, mm²; rows in increasing order.
  double GetValue() const { return GetColumnFloat(QStringLiteral("VALUE")); }
  void SetValue(double v) { SetColumnFloat(QStringLiteral("VALUE"), v); }
  // Conductor diameter, mm, of construction n (1 to 3).
  double GetCdiam(int n) const { return GetColumnFloat("CDIAM", n); }
  void SetCdiam(int n, double v) { SetColumnFloat("CDIAM", n, v); }
  double GetSkwirdi() const { return GetColumnFloat(QStringLiteral("SKWIRDI")); }
  void SetSkwirdi(double v) { SetColumnFloat(QStringLiteral("SKWIRDI"), v); }
  int GetSkwirnu() const { return GetColumnInteger(QStringLiteral("SKWIRNU")); }
  void SetSkwirnu(int v) { SetColumnInteger(QStringLiteral("SKWIRNU"), v); }
  QString GetFilnam() const { return GetColumnString(QStringLiteral("FILNAM")); }
  void SetFilnam(const QString& v) { SetColumnString(QStringLiteral("FILNAM"), v); }
};

class TDBBaseTableExtrudedDef : public TDBBaseTableSizeDef {
 public:
  explicit TDBBaseTableExtrudedDef(int kind) : TDBBaseTableSizeDef(kind, &ExtrudedDefCatalogue()) {}
};
class TDBBaseTablePipeDef : public TDBBaseTableSizeDef {
 public:
  explicit TDBBaseTablePipeDef(int kind) : TDBBaseTableSizeDef(kind, &PipeDefCatalogue()) {}
};
class TDBBaseTableLpofDef : public TDBBaseTableSizeDef {
 public:
  explicit TDBBaseTableLpofDef(int kind) : TDBBaseTableSizeDef(kind, &LpofDefCatalogue()) {}
};

class TDBBaseTableCableDetails : public TDBBaseTable {
 public:
  explicit TDBBaseTableCableDetails(int kind) : TDBBaseTable(kind, &CableDetailsCatalogue()) {}
  QString GetKeyCod() const { return GetColumnString(QStringLiteral("KEYCOD")); }
  void SetKeyCod(const QString& v) { SetColumnString(QStringLiteral("KEYCOD"), v); }
  QString GetMessag() const { return GetColumnString(QStringLiteral("MESSAG")); }
  void SetMessag(const QString& v) { SetColumnString(QStringLiteral("MESSAG"), v); }
  QString GetMessag2() const { return GetColumnString(QStringLiteral("MESSAG2")); }
  void SetMessag2(const QString& v) { SetColumnString(QStringLiteral("MESSAG2"), v); }
};

class TDBBaseTableImportLoad : public TDBBaseTable {
 public:
  explicit TDBBaseTableImportLoad(int kind) : TDBBaseTable(kind, &ImportLoadCatalogue()) {}
  QString GetTime() const { return GetColumnString(QStringLiteral("TIME")); }
  void SetTime(const QString& v) { SetColumnString(QStringLiteral("TIME"), v); }
  // "mm/dd" of the reading.
  QString GetLadate() const { return GetColumnString(QStringLiteral("LADATE")); }
  void SetLadate(const QString& v) { SetColumnString(QStringLiteral("LADATE"), v); }
  QString GetCurrent() const { return GetColumnString(QStringLiteral("CURRENT")); }
  void SetCurrent(const QString& v) { SetColumnString(QStringLiteral("CURRENT"), v); }
  QString GetTemp() const { return GetColumnString(QStringLiteral("TEMP")); }
  void SetTemp(const QString& v) { SetColumnString(QStringLiteral("TEMP"), v); }
  QString GetTemp2() const { return GetColumnString(QStringLiteral("TEMP2")); }
  void SetTemp2(const QString& v) { SetColumnString(QStringLiteral("TEMP2"), v); }
  QString GetVal1() const { return GetColumnString(QStringLiteral("VAL1")); }
  void SetVal1(const QString& v) { SetColumnString(QStringLiteral("VAL1"), v); }
  QString GetVal2() const { return GetColumnString(QStringLiteral("VAL2")); }
  void SetVal2(const QString& v) { SetColumnString(QStringLiteral("VAL2"), v); }
};

class TDBBaseTableImportReport : public TDBBaseTable {
 public:
  explicit TDBBaseTableImportReport(int kind) : TDBBaseTable(kind, &ImportReportCatalogue()) {}
  QString GetLine() const { return GetColumnString(QStringLiteral("LINE")); }
  void SetLine(const QString& v) { SetColumnString(QStringLiteral("LINE"), v); }
};

using TDBXBaseTableDefaultCableDim = TDBXBaseTableOf<TDBBaseTableDefaultCableDim>;
using TDBXBaseTableExtrudedDef = TDBXBaseTableOf<TDBBaseTableExtrudedDef>;
using TDBXBaseTablePipeDef = TDBXBaseTableOf<TDBBaseTablePipeDef>;
using TDBXBaseTableLpofDef = TDBXBaseTableOf<TDBBaseTableLpofDef>;
using TDBXBaseTableCableDetails = TDBXBaseTableOf<TDBBaseTableCableDetails>;
using TDBXBaseTableImportLoad = TDBXBaseTableOf<TDBBaseTableImportLoad>;
using TDBXBaseTableImportReport = TDBXBaseTableOf<TDBBaseTableImportReport>;

// The seven xBase objects, in every engine.
template <class Engine>
void CreateProgramFolderTables(Engine& engine) {
  engine.template CreateXBase<TDBXBaseTableImportReport>(engine.ImportReport);
  engine.template CreateXBase<TDBXBaseTableImportLoad>(engine.ImportLoad);
  engine.template CreateXBase<TDBXBaseTableExtrudedDef>(engine.ExtrudedDef);
  engine.template CreateXBase<TDBXBaseTablePipeDef>(engine.PipeDef);
  engine.template CreateXBase<TDBXBaseTableLpofDef>(engine.LpofDef);
  engine.template CreateXBase<TDBXBaseTableDefaultCableDim>(engine.DefaultCableDim);
  engine.template CreateXBase<TDBXBaseTableCableDetails>(engine.CableDetails);
}

// A dimension rule of the open DEFTAB table for a code and two arguments, in
// metres: the rows of the code walked in file order from its first, a row
// whose bounds hold the argument (or whose bounds add up to 0) yielding
// IFVAL and going on at the first row of its NEXT code with the second
// argument, any other row yielding ELSEVAL; a NEXT code the chain already
// visited ends it with the value found so far. A code without rows shows
// `message` ("Code "X" not found in database DEFTAB.DBF.") and gives 0.
double EvaluateDimensionRule(TDBBaseTableDefaultCableDim& rules, const QString& code, double firstArgument,
                             double secondArgument, const std::function<void(const QString&)>& message);

// The row of an open default-size table nearer to a cross-section (mm²): of
// the first row whose VALUE reaches it and the row before, the row before
// when the cross-section is at most midway between them; the last row when
// none reaches it. Leaves that row current; false for an empty table.
bool GoToNearestSizeRow(TDBBaseTableSizeDef& sizes, double crossSection);

// The drawing label of a code (any letter case) in the open DETAILS table
// with its DETAILS.NTX order active: MESSAG2 as stored for a cable that is
// not pipe-type when it holds text, else MESSAG trimmed; empty when the
// code has no row.
QString CableDetailLabel(TDBBaseTableCableDetails& details, const QString& code, bool pipeType);

}  // namespace velcor::tables
