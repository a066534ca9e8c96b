/*
 * Gives the rows of DUCTLIB one typed interface over three storage backends. The base class ties
 * each getter and setter to a column by name, and the xBase, DAO and Oracle classes add their own
 * ways of finding, listing or copying rows. Callers work through TDBBaseTableDuctbank: they first
 * bring the table to a row, by a lookup, a listing or a walk, and then read that row through the
 * getters. The base versions of the lookups answer false and its KeyExists does nothing, so a
 * backend overrides just what it offers.
 */
#pragma once
// DUCTLIB: the duct-bank library, one row per duct bank keyed by DUCTBANKID,
// with its size, position, clearances, duct rows and columns and duct
// diameters, all lengths in metres.

#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/dao_tagged_table.h"
#include "velcor/tables/oracle_table.h"
#include "velcor/tables/writer_stamped_table.h"

namespace velcor::tables {

// Returns the same object on each call, so its address can be kept for as long as the program
// runs.
const TableCatalogue& DuctbankCatalogue();

// Accessors name their column by a string, which the compiler cannot check against the catalogue.
// Renaming a column therefore means changing the catalogue, the accessor pair, the KeyExists list
// and the title-order SELECT together.
class TDBBaseTableDuctbank : public TDBWriterStampedTable {
 public:
  // The same catalogue is passed whatever the kind; the per-column backend flags make the
  // difference between xBase, Access and Oracle.
  explicit TDBBaseTableDuctbank(int kind) : TDBWriterStampedTable(kind, &DuctbankCatalogue()) {}

  // How the key is treated depends on the backend: xBase seeks it exactly as given, so padding
  // matters there, while DAO cuts the blanks around it before comparing.
  virtual bool Locate(const QString& key);
  // A caller cannot tell this default from a listing that ran and found no rows, since both answer
  // false.
  virtual bool SelectAll() { return false; }
  // The server's copy of one duct bank from the source's current row.
  virtual void KeyExists(TDBBaseTableDuctbank* /*source*/, const QString& /*key*/) {}

  QString GetDuctbankId() const { return GetColumnString(QStringLiteral("DUCTBANKID")); }
  void SetDuctbankId(const QString& v) { SetColumnString(QStringLiteral("DUCTBANKID"), v); }
  QString GetDuctbank() const { return GetColumnString(QStringLiteral("DUCTBANK")); }
  void SetDuctbank(const QString& v) { SetColumnString(QStringLiteral("DUCTBANK"), v); }
  // The one column that the DAO table's EditPartial prepares, so a tag can be changed without
  // touching the rest of the row. The server copy leaves it out.
  bool GetTag() const { return GetColumnBoolean(QStringLiteral("TAG")); }
  void SetTag(bool v) { SetColumnBoolean(QStringLiteral("TAG"), v); }
  double GetHeight() const { return GetColumnFloat(QStringLiteral("HEIGHT")); }
  void SetHeight(double v) { SetColumnFloat(QStringLiteral("HEIGHT"), v); }
  double GetWidth() const { return GetColumnFloat(QStringLiteral("WIDTH")); }
  void SetWidth(double v) { SetColumnFloat(QStringLiteral("WIDTH"), v); }
  double GetAxb() const { return GetColumnFloat(QStringLiteral("AXB")); }
  void SetAxb(double v) { SetColumnFloat(QStringLiteral("AXB"), v); }
  double GetAlb() const { return GetColumnFloat(QStringLiteral("ALB")); }
  void SetAlb(double v) { SetColumnFloat(QStringLiteral("ALB"), v); }
  double GetOffsetX() const { return GetColumnFloat(QStringLiteral("OFFSETX")); }
  void SetOffsetX(double v) { SetColumnFloat(QStringLiteral("OFFSETX"), v); }
  double GetOffsetY() const { return GetColumnFloat(QStringLiteral("OFFSETY")); }
  void SetOffsetY(double v) { SetColumnFloat(QStringLiteral("OFFSETY"), v); }
  double GetOffsetX2() const { return GetColumnFloat(QStringLiteral("OFFSETX2")); }
  void SetOffsetX2(double v) { SetColumnFloat(QStringLiteral("OFFSETX2"), v); }
  double GetOffsetY2() const { return GetColumnFloat(QStringLiteral("OFFSETY2")); }
  void SetOffsetY2(double v) { SetColumnFloat(QStringLiteral("OFFSETY2"), v); }
  double GetDistX() const { return GetColumnFloat(QStringLiteral("DISTX")); }
  void SetDistX(double v) { SetColumnFloat(QStringLiteral("DISTX"), v); }
  double GetDistY() const { return GetColumnFloat(QStringLiteral("DISTY")); }
  void SetDistY(double v) { SetColumnFloat(QStringLiteral("DISTY"), v); }
  // TOTROW and TOTCOL are whole numbers in the catalogue; the title-ordered listing carries them
  // as rows and columns.
  int GetTotRow() const { return GetColumnInteger(QStringLiteral("TOTROW")); }
  void SetTotRow(int v) { SetColumnInteger(QStringLiteral("TOTROW"), v); }
  int GetTotCol() const { return GetColumnInteger(QStringLiteral("TOTCOL")); }
  void SetTotCol(int v) { SetColumnInteger(QStringLiteral("TOTCOL"), v); }
  double GetDupiotdi() const { return GetColumnFloat(QStringLiteral("DUPIOTDI")); }
  void SetDupiotdi(double v) { SetColumnFloat(QStringLiteral("DUPIOTDI"), v); }
  double GetDupiindi() const { return GetColumnFloat(QStringLiteral("DUPIINDI")); }
  void SetDupiindi(double v) { SetColumnFloat(QStringLiteral("DUPIINDI"), v); }
};

class TDBXBaseTableDuctbank : public TDBXBaseTableOf<TDBBaseTableDuctbank> {
 public:
  // Seeks the key, as given, in the active order (DUBANKID.NTX).
  bool Locate(const QString& key) override { return Seek(key); }
};

class TDBDAOTableDuctbank : public TDBDAOTaggedTableOf<TDBBaseTableDuctbank> {
 public:
  using TDBDAOTaggedTableOf::TDBDAOTaggedTableOf;
  // Runs a SELECT on this same object, so the rows it held before are replaced by the one looked
  // up.
  bool Locate(const QString& key) override;
  // The tag of one duct bank.
  void EditPartial() override { PreparePartialUpdate({QStringLiteral("TAG")}); }
};

// Locate stays the stub on the server.
class TDBOracleTableDuctbank : public TDBOracleTableOf<TDBBaseTableDuctbank> {
 public:
  using TDBOracleTableOf::TDBOracleTableOf;
  // Lists the rows by DUCTBANK, the title, and not by the key DUCTBANKID.
  bool SelectAll() override;
  // This object is the one written to and `source` the one read from, already standing on the row
  // to copy. A null source leaves the server untouched.
  void KeyExists(TDBBaseTableDuctbank* source, const QString& key) override;
};

}  // namespace velcor::tables
