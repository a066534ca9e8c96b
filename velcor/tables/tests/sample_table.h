#pragma once
// A small table class written the way every table class is: a catalogue,
// thin named accessors and the backend classes from the shared templates.

#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/dao_table.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/xbase_literal.h"

namespace velcor::tables::testing {

inline const TableCatalogue& SampleCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("SAMPLE"), {
      TextColumn("IDSTUDY", 10).Key(),
      IntegerColumn("EXECUNO").Key(),
      TextColumn("STUDYTITLE", 30).Only(InXBase | InAccess),
      RealColumn("AMBIENT").Dbf(8, 2),
      FlagColumn("TAG"),
      IntegerColumn("NEWER").Only(InAccess).Added(),
      RealColumn("ALS").Family(2),
  });
  return catalogue;
}

class TDBBaseTableSample : public TDBBaseTable {
 public:
  explicit TDBBaseTableSample(int kind) : TDBBaseTable(kind, &SampleCatalogue()) {}

  QString GetIdStudy() const { return GetColumnString(QStringLiteral("IDSTUDY")); }
  void SetIdStudy(const QString& v) { SetColumnString(QStringLiteral("IDSTUDY"), v); }
  int GetExecuNo() const { return GetColumnInteger(QStringLiteral("EXECUNO")); }
  void SetExecuNo(int v) { SetColumnInteger(QStringLiteral("EXECUNO"), v); }
  QString GetStudyTitle() const { return GetColumnString(QStringLiteral("STUDYTITLE")); }
  void SetStudyTitle(const QString& v) { SetColumnString(QStringLiteral("STUDYTITLE"), v); }
  double GetAmbient() const { return GetColumnFloat(QStringLiteral("AMBIENT")); }
  void SetAmbient(double v) { SetColumnFloat(QStringLiteral("AMBIENT"), v); }
  bool GetTag() const { return GetColumnBoolean(QStringLiteral("TAG")); }
  void SetTag(bool v) { SetColumnBoolean(QStringLiteral("TAG"), v); }
  int GetNewer() const { return GetColumnInteger(QStringLiteral("NEWER")); }
  void SetNewer(int v) { SetColumnInteger(QStringLiteral("NEWER"), v); }
  double GetAls(int i) const { return GetColumnFloat("ALS", i); }
  void SetAls(int i, double v) { SetColumnFloat("ALS", i, v); }

  // The xBase locate of an execution, as the xBase classes write them.
  bool LocateExecutionByFilter(const QString& id, int execuNo) {
    return LocateWithQuery(QStringLiteral("IDSTUDY=") + XBaseTextLiteral(id) +
                           QStringLiteral(" and EXECUNO=") + QString::number(execuNo));
  }

  // A locate on the key, as the Access classes write them: the key values
  // travel as bound parameters.
  bool LocateExecution(const QString& id, int execuNo) {
    SetSQL(QStringLiteral("Select * from SAMPLE WHERE IDSTUDY = :IDSTUDY AND EXECUNO = :EXECUNO"));
    BindSQLParameter(QStringLiteral("IDSTUDY"), id);
    BindSQLParameter(QStringLiteral("EXECUNO"), execuNo);
    if (!ExecSQL()) return false;
    return !Eof();
  }
};

using TDBXBaseTableSample = TDBXBaseTableOf<TDBBaseTableSample>;
// The Access class with a partial update of the tag and a bulk delete of a study.
class TDBDAOTableSample : public TDBDAOTableOf<TDBBaseTableSample> {
 public:
  using TDBDAOTableOf::TDBDAOTableOf;
  void EditPartial() override { PreparePartialUpdate({QStringLiteral("TAG")}); }
  void DeleteWhere() override { PrepareDeleteWhere({QStringLiteral("IDSTUDY")}); }
};

}  // namespace velcor::tables::testing
