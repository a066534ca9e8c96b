#pragma once
// STUDYHED on the server. Several columns may be NULL, which reads as an
// item of the study defaults record; writing the default back keeps NULL
// unless the column was read with a stored value. Rows are copied between
// the main and the synchronise database with CopyExecution.

#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/oracle_defaulted_columns.h"
#include "velcor/tables/oracle_table.h"

namespace velcor::tables {

class TDBOracleTableStudy : public TDBOracleTableOf<TDBBaseTableStudy> {
 public:
  TDBOracleTableStudy(platform::sql::OracleQuery* dataSet, platform::sql::OracleQuery* query)
      : TDBOracleTableOf(dataSet, query) {}

  // Only the change marks (USERID, ALTERED_ON) of one row.
  void EditPartial() override;
  void SetDefaultValues(const QVariantList& defaults, const QVariantList& states) override;
  // The marks this object's reads leave, for the study cables of the same execution.
  const ReadMarks& SharedReadMarks() const { return defaults_.Marks(); }
  bool Locate(const QString& id, int execuNo) override;
  bool SelectStudiesOfUser(const QString& userId) override;
  // The source's current row into the row of the key here (an update: no
  // row, no change), then the change marks cleared on both rows: here under
  // the given key, on the source under its current row's own key.
  void CopyExecution(TDBBaseTableStudy* source, const QString& id, int execuNo) override;

  // The stored title without its marker and the blank after the number.
  QString GetExecuTitle() const override;

  void SetAmbientNull() override { BindServerNull(*this, QStringLiteral("AMBIENT")); }
  void SetRhosNull() override { BindServerNull(*this, QStringLiteral("RHOS")); }
  void SetAxbNull() override { BindServerNull(*this, QStringLiteral("AXB")); }
  void SetAlbNull() override;
  void SetRhobNull() override { BindServerNull(*this, QStringLiteral("RHOB")); }
  void SetDuctbankNull() override { BindServerNull(*this, QStringLiteral("DUCTBANK")); }
  void SetRhdNull() override { BindServerNull(*this, QStringLiteral("RHD")); }
  void SetOptiCalcNull() override { BindServerNull(*this, QStringLiteral("OPTICALC")); }
  void SetUpDuctFlagNull() override { BindServerNull(*this, QStringLiteral("UPDUCTFLAG")); }
  void SetUsePrimLosFactNull() override { BindServerNull(*this, QStringLiteral("USE_PRIM_LOSFACT")); }
  void SetUsePrimLoadNull() override { BindServerNull(*this, QStringLiteral("USE_PRIMLOAD")); }

 protected:
  QVariant ReadColumn(const Column& column) const override;
  void WriteColumn(const Column& column, const QVariant& value) override;
  QString DescribeColumn(const QString& column) const override;

 private:
  StudyDefaultsState defaults_;
  // Whether ALB was bound (a value or NULL): DUCTYPOS goes with it.
  bool albWritten_ = false;
};

}  // namespace velcor::tables
