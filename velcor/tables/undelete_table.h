#pragma once
// UNDELETE.DBF: the recycle-bin log of an xBase data folder, one row per
// deleted study, execution, cable, load, shape, duct bank or heat source;
// and LOADS.DBF: the load table of older versions, read once to convert its
// loads. Neither table exists in the Access database or on the server.

#include <QtCore/QList>

#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/dao_table.h"
#include "velcor/tables/db_base_table.h"

namespace velcor::tables {

const TableCatalogue& UndeleteCatalogue();
const TableCatalogue& OldLoadsCatalogue();

inline constexpr int kOldLoadSteps = 168;  // seven shapes of 24 steps
inline constexpr int kMaxLoadPortions = 7;

class TDBBaseTableUndelete : public TDBBaseTable {
 public:
  explicit TDBBaseTableUndelete(int kind) : TDBBaseTable(kind, &UndeleteCatalogue()) {}

  // Kind of item: "0" study, "1" execution, "2" cable, "3" load, "4" shape,
  // "5" duct bank, "6" heat source.
  QString GetId() const { return GetColumnString(QStringLiteral("ID")); }
  void SetId(const QString& v) { SetColumnString(QStringLiteral("ID"), v); }
  QString GetKey() const { return GetColumnString(QStringLiteral("KEY")); }
  void SetKey(const QString& v) { SetColumnString(QStringLiteral("KEY"), v); }
  QString GetDate() const { return GetColumnString(QStringLiteral("DATE")); }
  void SetDate(const QString& v) { SetColumnString(QStringLiteral("DATE"), v); }
  QString GetTitle() const { return GetColumnString(QStringLiteral("TITLE")); }
  void SetTitle(const QString& v) { SetColumnString(QStringLiteral("TITLE"), v); }
  // The execution number of kinds "0" and "1".
  QString GetKey2() const { return GetColumnString(QStringLiteral("KEY2")); }
  void SetKey2(const QString& v) { SetColumnString(QStringLiteral("KEY2"), v); }
};

class TDBXBaseTableUndelete : public TDBXBaseTableOf<TDBBaseTableUndelete> {};

class TDBBaseTableOldLoads : public TDBBaseTable {
 public:
  explicit TDBBaseTableOldLoads(int kind) : TDBBaseTable(kind, &OldLoadsCatalogue()) {}

  QString GetIdLoad() const { return GetColumnString(QStringLiteral("IDLOAD")); }
  void SetIdLoad(const QString& v) { SetColumnString(QStringLiteral("IDLOAD"), v); }
  QString GetTitle() const { return GetColumnString(QStringLiteral("TITLE")); }
  void SetTitle(const QString& v) { SetColumnString(QStringLiteral("TITLE"), v); }
  bool GetTag() const { return GetColumnBoolean(QStringLiteral("TAG")); }
  void SetTag(bool v) { SetColumnBoolean(QStringLiteral("TAG"), v); }
  int GetNsh() const { return GetColumnInteger(QStringLiteral("NSH")); }
  void SetNsh(int v) { SetColumnInteger(QStringLiteral("NSH"), v); }
  // NINTn, n 1 to 7.
  int GetNint(int n) const { return GetColumnInteger("NINT", n); }
  void SetNint(int n, int v) { SetColumnInteger("NINT", n, v); }
  int GetNpor() const { return GetColumnInteger(QStringLiteral("NPOR")); }
  void SetNpor(int v) { SetColumnInteger(QStringLiteral("NPOR"), v); }
  // One character per day portion, "1" to "7" naming a shape of the load.
  QString GetIordsh() const { return GetColumnString(QStringLiteral("IORDSH")); }
  void SetIordsh(const QString& v) { SetColumnString(QStringLiteral("IORDSH"), v); }
  QString GetFname() const { return GetColumnString(QStringLiteral("FNAME")); }
  void SetFname(const QString& v) { SetColumnString(QStringLiteral("FNAME"), v); }
  int GetTotDays() const { return GetColumnInteger(QStringLiteral("TOTDAYS")); }
  void SetTotDays(int v) { SetColumnInteger(QStringLiteral("TOTDAYS"), v); }
  QString GetStartDate() const { return GetColumnString(QStringLiteral("STARTDATE")); }
  void SetStartDate(const QString& v) { SetColumnString(QStringLiteral("STARTDATE"), v); }
  double GetBaseAmps() const { return GetColumnFloat(QStringLiteral("BASEAMPS")); }
  void SetBaseAmps(double v) { SetColumnFloat(QStringLiteral("BASEAMPS"), v); }
  // Step n, 1 to 168: shape k owns steps (k-1)*24+1 to k*24.
  double GetAmp(int n) const { return GetColumnFloat("AMP", n); }
  void SetAmp(int n, double v) { SetColumnFloat("AMP", n, v); }
  double GetTime(int n) const { return GetColumnFloat("TIME", n); }
  void SetTime(int n, double v) { SetColumnFloat("TIME", n, v); }
};

class TDBXBaseTableOldLoads : public TDBXBaseTableOf<TDBBaseTableOldLoads> {};

// The day portions of an old load: the shape number (1 to 7) of each
// portion that IORDSH names, in order; other characters take no portion.
// At most seven portions; `dropped` tells that IORDSH named more.
struct OldLoadPortions {
  QList<int> shapes;
  bool dropped = false;
};
OldLoadPortions ReadOldLoadPortions(const QString& iordsh);

}  // namespace velcor::tables
