#pragma once
// What the solver's result and status tables share. The solver writes their
// rows; the client only archives a case (Edit moves every row of the case
// bound by SetCaseId to a negative case id, minus the server time of the
// moment Edit ran), empties a whole table (Delete) and runs its own bulk
// statements through them. Append prepares nothing, so an Append and Post
// run the last statement again. Every column is declared as a variable at
// construction, so a setter has something to assign before the first
// statement.

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

#include "velcor/network/network_table.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/db_base_table.h"

namespace platform::sql {
class OracleQuery;
}

namespace velcor::network {

// The clock the archiving reads; tests set their own. An empty clock is the
// system's.
using ArchiveClock = std::function<QDateTime()>;
void SetArchiveClock(ArchiveClock clock);
QDateTime ArchiveNow();

// The five columns every result row begins with.
std::vector<tables::ColumnSpec> ResultKeyColumns();
// A result table's catalogue: the key columns, then `more`.
tables::TableCatalogue ResultCatalogue(const char* table, std::initializer_list<tables::ColumnSpec> more);

// "update T set CASEID = -n where CASEID = :CASEID", n the server time now,
// with CASEID the only variable (NULL until SetCaseId).
void PrepareArchiving(tables::TDBBaseTable& table);
// "DELETE FROM T": every row.
void PrepareFullDelete(tables::TDBBaseTable& table);
// Executes the statement held, commits the session whatever the outcome and
// answers the execution's result.
bool ExecuteAndCommit(tables::TDBBaseTable& table);

// Which rows a ranking groups, and by what: `condition` is the WHERE
// clause's own text with its bound values; `primaryOnly` keeps only rows
// whose SECONDARY is 0.
struct RankingGroups {
  QString table;
  QStringList groupColumns;
  QString condition;
  BoundValues values;
  bool primaryOnly = false;
};

// The groupings the ranking reports ask for, ids trimmed. They group by
// CASEID without selecting a case: callers skip foreign and archived groups.
// The contingencies (CONTINGID, CASEID) of one section.
RankingGroups ContingencyGroups(const QString& table, int loadTypeId, const QString& idStudy, int execuNo,
                                bool primaryOnly);
// The sections (IDSTUDY, EXECUNO, CASEID) under one contingency.
RankingGroups SectionGroups(const QString& table, int loadTypeId, const QString& contingId, bool primaryOnly);
// Every section (CONTINGID, CASEID, IDSTUDY, EXECUNO) under every contingency.
RankingGroups AllGroups(const QString& table, int loadTypeId, bool primaryOnly);

// The worst groups of a result table first: per group the smallest margin
// (RANKING) and the largest percentage over the limit (PMAX), by RANKING
// ascending, then PMAX descending.
struct RankingQuery : RankingGroups {
  QString margin = QStringLiteral("MAXDTEMP-CONDTEMP");
  QString percent = QStringLiteral("PCTOVER_MAXDTEMP");
};
bool SelectRanking(tables::TDBBaseTable& table, const RankingQuery& query);

// The longest exposures first: per group and emergency temperature (a
// group of its own each) the longest time above it as RANKING, by RANKING
// descending.
struct ExposureRankingQuery : RankingGroups {
  QString level = QStringLiteral("EMERGENCY_TEMP");
  QString time = QStringLiteral("EXPOSURE_TIME");
};
bool SelectExposureRanking(tables::TDBBaseTable& table, const ExposureRankingQuery& query);

// A value of the current result row by its name, for values that are no
// column of the table (a ranking's RANKING and PMAX); 0.0 without one.
double ResultFloat(const tables::TDBBaseTable& table, const QString& name);

// The key columns' accessors.
class TDBBaseTableResultKey : public tables::TDBBaseTable {
 public:
  using TDBBaseTable::TDBBaseTable;

  int GetCaseId() const { return GetColumnInteger(QStringLiteral("CASEID")); }
  void SetCaseId(int v) { SetColumnInteger(QStringLiteral("CASEID"), v); }
  int GetLoadTypeId() const { return GetColumnInteger(QStringLiteral("LOADTYPEID")); }
  void SetLoadTypeId(int v) { SetColumnInteger(QStringLiteral("LOADTYPEID"), v); }
  QString GetContingId() const { return GetColumnString(QStringLiteral("CONTINGID")); }
  void SetContingId(const QString& v) { SetColumnString(QStringLiteral("CONTINGID"), v); }
  QString GetIdStudy() const { return GetColumnString(QStringLiteral("IDSTUDY")); }
  void SetIdStudy(const QString& v) { SetColumnString(QStringLiteral("IDSTUDY"), v); }
  int GetExecuNo() const { return GetColumnInteger(QStringLiteral("EXECUNO")); }
  void SetExecuNo(int v) { SetColumnInteger(QStringLiteral("EXECUNO"), v); }
};

// Rows per cable add the cable and its phase.
class TDBBaseTableCableResultKey : public TDBBaseTableResultKey {
 public:
  using TDBBaseTableResultKey::TDBBaseTableResultKey;
  int GetCabIndex() const { return GetColumnInteger(QStringLiteral("CABINDEX")); }
  void SetCabIndex(int v) { SetColumnInteger(QStringLiteral("CABINDEX"), v); }
  QString GetPhaseId() const { return GetColumnString(QStringLiteral("PHASEID")); }
  void SetPhaseId(const QString& v) { SetColumnString(QStringLiteral("PHASEID"), v); }
};

// A design-run table: rows per percentage of the maximum design temperature.
template <class Base>
class TDBDesignRunOf : public Base {
 public:
  using Base::Base;
  int GetPctTemp() const { return this->GetColumnInteger(QStringLiteral("PCTTEMP")); }
  void SetPctTemp(int v) { this->SetColumnInteger(QStringLiteral("PCTTEMP"), v); }
};

// A ranked result table's queries. The rankings hold the groups of every
// case, archived ones too: callers skip those whose GetCaseId is not theirs.
template <class Base>
class TDBRankedResultOf : public Base {
 public:
  using Base::Base;
  // The contingencies (CONTINGID, CASEID) of one section.
  virtual bool RankContingencies(int /*caseId*/, int /*loadTypeId*/, const QString& /*idStudy*/, int /*execuNo*/,
                                 int /*mode*/) {
    return false;
  }
  // The sections (IDSTUDY, EXECUNO, CASEID) under one contingency.
  virtual bool RankSections(int /*caseId*/, int /*loadTypeId*/, const QString& /*contingId*/, int /*mode*/) {
    return false;
  }
  // Every section under every contingency.
  virtual bool RankAll(int /*caseId*/, int /*loadTypeId*/, int /*mode*/) { return false; }
  // The current ranking row's RANKING.
  virtual double GetRanking() const { return 0.0; }
};

// The server class of a result table: connects the components, declares the
// columns, and archives, empties and posts as above.
template <class Abstract>
class TDBOracleResultTableOf : public Abstract {
 public:
  TDBOracleResultTableOf(platform::sql::OracleQuery* dataSet, platform::sql::OracleQuery* query)
      : Abstract(tables::OracleKind) {
    this->SetOracleDataSetConnect(dataSet);
    this->SetOracleQueryConnect(query);
    this->DeclareParameters();
  }

  void Append() override {}
  void Delete() override { PrepareFullDelete(*this); }
  void Edit() override { PrepareArchiving(*this); }
  bool Post() override { return ExecuteAndCommit(*this); }
};

}  // namespace velcor::network
