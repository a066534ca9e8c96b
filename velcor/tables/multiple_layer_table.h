/*
 * Gives typed access to one layer row and declares the selects that fetch such rows. The abstract
 * class ties every accessor to a column by its name and answers false to the selects; the DAO
 * class supplies the statements and narrows what Edit and Delete do. A caller selects first and
 * then reads the row through the getters, which keep no copies of their own.
 */
#pragma once
// MULTIPLELAYER: the layers (duct banks, backfills, soil layers) of an
// execution with several of them, one row per layer keyed by study,
// execution and LAYERNO. Only the Access database has it.

#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/dao_table.h"
#include "velcor/tables/execution_keyed_table.h"

namespace velcor::tables {

// Returns one shared object, so a column added there is known to every table object built on it.
// An accessor's column name has to match an entry in it.
const TableCatalogue& MultipleLayerCatalogue();

// The selects have bodies instead of being pure, so a kind of table without this data can leave
// them alone and simply find nothing.
class TDBBaseTableMultipleLayerInstallation : public TDBExecutionKeyedTable {
 public:
  // Passes on the catalogue's address, which stays valid because the catalogue is a static object.
  explicit TDBBaseTableMultipleLayerInstallation(int kind) : TDBExecutionKeyedTable(kind, &MultipleLayerCatalogue()) {}

  // The execution's layers in LAYERNO order; true when some came back.
  virtual bool SelectExecution(const QString& idStudy, int execuNo);
  // The execution's layers that use a duct bank.
  virtual bool SelectExecutionDuctbank(const QString& idStudy, int execuNo, const QString& ductbankId);
  // The layers of every execution that use a duct bank.
  virtual bool SelectDuctbank(const QString& ductbankId);

  bool GetTag() const { return GetColumnBoolean(QStringLiteral("TAG")); }
  void SetTag(bool v) { SetColumnBoolean(QStringLiteral("TAG"), v); }
  // LAYERNO completes the key after study and execution, so two layers of one execution need
  // different numbers.
  int GetLayerNo() const { return GetColumnInteger(QStringLiteral("LAYERNO")); }
  void SetLayerNo(int v) { SetColumnInteger(QStringLiteral("LAYERNO"), v); }
  int GetLayerType() const { return GetColumnInteger(QStringLiteral("LAYERTYPE")); }
  void SetLayerType(int v) { SetColumnInteger(QStringLiteral("LAYERTYPE"), v); }
  // The catalogue declares 10 characters for the name and 25 for the caption; the setters pass
  // longer text on without shortening it.
  QString GetLayerName() const { return GetColumnString(QStringLiteral("LAYERNAME")); }
  void SetLayerName(const QString& v) { SetColumnString(QStringLiteral("LAYERNAME"), v); }
  QString GetLayerCaption() const { return GetColumnString(QStringLiteral("LAYERCAPTION")); }
  void SetLayerCaption(const QString& v) { SetColumnString(QStringLiteral("LAYERCAPTION"), v); }
  double GetXLeft() const { return GetColumnFloat(QStringLiteral("XLEFT")); }
  void SetXLeft(double v) { SetColumnFloat(QStringLiteral("XLEFT"), v); }
  double GetYTop() const { return GetColumnFloat(QStringLiteral("YTOP")); }
  void SetYTop(double v) { SetColumnFloat(QStringLiteral("YTOP"), v); }
  double GetXb() const { return GetColumnFloat(QStringLiteral("XB")); }
  void SetXb(double v) { SetColumnFloat(QStringLiteral("XB"), v); }
  double GetYb() const { return GetColumnFloat(QStringLiteral("YB")); }
  void SetYb(double v) { SetColumnFloat(QStringLiteral("YB"), v); }
  double GetAxb() const { return GetColumnFloat(QStringLiteral("AXB")); }
  void SetAxb(double v) { SetColumnFloat(QStringLiteral("AXB"), v); }
  double GetAyb() const { return GetColumnFloat(QStringLiteral("AYB")); }
  void SetAyb(double v) { SetColumnFloat(QStringLiteral("AYB"), v); }
  // An integer column, unlike the real-valued XLEFT and YTOP, so a fraction is lost before it
  // reaches the setter.
  int GetDuctYPos() const { return GetColumnInteger(QStringLiteral("DUCTYPOS")); }
  void SetDuctYPos(int v) { SetColumnInteger(QStringLiteral("DUCTYPOS"), v); }
  // DUCTBANKID is the text that the duct bank selects compare; DUCTBANK below is a separate
  // integer column, and setting one does not change the other.
  QString GetDuctbankId() const { return GetColumnString(QStringLiteral("DUCTBANKID")); }
  void SetDuctbankId(const QString& v) { SetColumnString(QStringLiteral("DUCTBANKID"), v); }
  int GetDuctbank() const { return GetColumnInteger(QStringLiteral("DUCTBANK")); }
  void SetDuctbank(int v) { SetColumnInteger(QStringLiteral("DUCTBANK"), v); }
  double GetRhd() const { return GetColumnFloat(QStringLiteral("RHD")); }
  void SetRhd(double v) { SetColumnFloat(QStringLiteral("RHD"), v); }
  int GetAlignHor() const { return GetColumnInteger(QStringLiteral("ALIGN_HOR")); }
  void SetAlignHor(int v) { SetColumnInteger(QStringLiteral("ALIGN_HOR"), v); }
  int GetAlignVer() const { return GetColumnInteger(QStringLiteral("ALIGN_VER")); }
  void SetAlignVer(int v) { SetColumnInteger(QStringLiteral("ALIGN_VER"), v); }
  int GetLayerColor() const { return GetColumnInteger(QStringLiteral("LAYERCOLOR")); }
  void SetLayerColor(int v) { SetColumnInteger(QStringLiteral("LAYERCOLOR"), v); }
  double GetLayerResis() const { return GetColumnFloat(QStringLiteral("LAYERRESIS")); }
  void SetLayerResis(double v) { SetColumnFloat(QStringLiteral("LAYERRESIS"), v); }
};

// Edit is empty, so calling it and then setting columns prepares no update. Delete leaves LAYERNO
// out of its condition: with layers 1, 2 and 3 stored, one call covers all three, whichever layer
// number is set.
class TDBDAOTableMultipleLayerInstallation : public TDBDAOTableOf<TDBBaseTableMultipleLayerInstallation> {
 public:
  using TDBDAOTableOf::TDBDAOTableOf;
  bool SelectExecution(const QString& idStudy, int execuNo) override;
  bool SelectExecutionDuctbank(const QString& idStudy, int execuNo, const QString& ductbankId) override;
  // Takes no study or execution, so true means that at least one layer somewhere uses the duct
  // bank.
  bool SelectDuctbank(const QString& ductbankId) override;
  // Layers are never updated in place.
  void Edit() override {}
  // Removes every layer of the execution whose key is set.
  void Delete() override { PrepareDeleteWhere({QStringLiteral("IDSTUDY"), QStringLiteral("EXECUNO")}); }
};

}  // namespace velcor::tables
