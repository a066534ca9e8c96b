#pragma once
// The server classes of the cable library and of the study cables. The study
// cables are library rows keyed by study and execution, with the per-study
// columns served; several of those may be NULL, which reads as a default of
// the study defaults record that depends on the cable's place in the section.

#include <QtCore/QVariant>

#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/oracle_defaulted_columns.h"
#include "velcor/tables/oracle_table.h"

namespace velcor::tables {

class TDBOracleTableCables : public TDBOracleTableOf<TDBBaseTableCables> {
 public:
  TDBOracleTableCables(platform::sql::OracleQuery* dataSet, platform::sql::OracleQuery* query)
      : TDBOracleTableOf(dataSet, query, &CablesCatalogue()) {}

  // The jacket columns of one cable, which the oversheath conversion rewrites.
  void EditPartial() override;
  // Inserts the cable when the library lacks its id, otherwise updates every
  // column but the tag.
  void CopyCable(TDBBaseTableCables* source, const QString& idCab) override;
  // The library cable of the id, blanks around it ignored.
  bool Locate(const QString& idCab) override;
  bool SelectAllById() override;

 protected:
  TDBOracleTableCables(platform::sql::OracleQuery* dataSet, platform::sql::OracleQuery* query,
                       const TableCatalogue* catalogue)
      : TDBOracleTableOf(dataSet, query, catalogue) {}
  // A blank title reads "untitled cable".
  QVariant ReadColumn(const Column& column) const override;
};

class TDBOracleTableStudCab : public TDBOracleTableCables {
 public:
  TDBOracleTableStudCab(platform::sql::OracleQuery* dataSet, platform::sql::OracleQuery* query);

  // The jacket columns of one study cable, on its whole key.
  void EditPartial() override;
  // The rows of one execution replaced by those of the source's execution,
  // as one transaction: a failure leaves the target rows as they were.
  void CopyExecution(TDBBaseTableCables* source, const QString& sourceStudy, const QString& targetStudy,
                     int sourceExecuNo, int targetExecuNo) override;
  // The study id as given; a padded one finds nothing.
  bool SelectExecution(const QString& idStudy, int execuNo) override;
  // The ids trimmed of blanks.
  bool SelectStudyCable(const QString& idStudy, int execuNo, const QString& idCab) override;
  // While on (for every study-cable object), setters store what they get.
  void BeginWriteAll() override { writeAll_ = true; }
  void EndWriteAll() override { writeAll_ = false; }
  void SetDefaultsChoice(bool primary) override { primary_ = primary; }
  void SetDefaultBondingFlag(bool flag) override { bondingFlag_ = flag; }
  // The defaults record and a copy of the read marks (lists in the variants).
  void SetDefaultValues(const QVariant& general, const QVariant& specific) override;
  // Reads from here on mark the marks of the execution's study object.
  void ShareReadMarks(const ReadMarks& marks) { defaults_.ShareMarks(marks); }
  const ReadMarks& SharedReadMarks() const { return defaults_.Marks(); }

  void SetNumConNull() override { BindServerNull(*this, QStringLiteral("NUMCON")); }
  void SetBondingNull() override { BindServerNull(*this, QStringLiteral("BONDING")); }
  void SetLosFactNull() override { BindServerNull(*this, QStringLiteral("LOSFACT")); }
  void SetTranspoNull() override { BindServerNull(*this, QStringLiteral("TRANSPO")); }
  void SetPipeMatNull() override { BindServerNull(*this, QStringLiteral("PIPEMAT")); }
  void SetDuctbankNull() override { BindServerNull(*this, QStringLiteral("DUCTBANK")); }
  void SetMinSecLeNull() override { BindServerNull(*this, QStringLiteral("MINSECLE")); }
  void SetSecSpacNull() override { BindServerNull(*this, QStringLiteral("SECSPAC")); }
  void SetAlosNull() override { BindServerNull(*this, QStringLiteral("ALOS")); }
  void SetPipFacNull() override { BindServerNull(*this, QStringLiteral("PIPFAC")); }
  void SetAmNull() override { BindServerNull(*this, QStringLiteral("AM")); }
  void SetAnNull() override { BindServerNull(*this, QStringLiteral("AN")); }
  void SetNSectNull() override { BindServerNull(*this, QStringLiteral("NSECT")); }
  void SetRhdNull() override { BindServerNull(*this, QStringLiteral("RHD")); }
  void SetDupiindiNull() override { BindServerNull(*this, QStringLiteral("DUPIINDI")); }
  void SetDupiotdiNull() override { BindServerNull(*this, QStringLiteral("DUPIOTDI")); }

  QString DescribeInstSpec() const override;
  QString DescribeNumCon() const override;
  QString DescribeBonding() const override;
  QString DescribeLosFact() const override;
  QString DescribeTranspo() const override;
  QString DescribePipeMat() const override;
  QString DescribeDuctbank() const override;
  QString DescribeMinSecLe() const override;
  QString DescribeSecSpac() const override;
  QString DescribeAlos() const override;
  QString DescribePipFac() const override;
  QString DescribeAm() const override;
  QString DescribeAn() const override;
  QString DescribeNSect() const override;
  QString DescribeRhd() const override;
  QString DescribeDupiindi() const override;
  QString DescribeDupiotdi() const override;

 protected:
  bool ServesStudyColumns() const override { return true; }
  QVariant ReadColumn(const Column& column) const override;
  void WriteColumn(const Column& column, const QVariant& value) override;

 private:
  // The default of a column that may be NULL and its read-mark item; false
  // for the other columns.
  bool DefaultOf(const Column& column, QVariant& value, int& markItem) const;
  // The default loss factor of the cable.
  double DefaultLossFactor() const;

  StudyDefaultsState defaults_;
  bool primary_ = false;
  bool bondingFlag_ = false;
  static inline bool writeAll_ = false;
};

}  // namespace velcor::tables
