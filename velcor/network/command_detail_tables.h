#pragma once
// What a command works on and what it reports: the detail rows the client
// writes before its command row (sections or networks to analyse, the
// network to import, sections or networks to copy), the solver's log rows
// read in ERRORINDEX order once the command is done, and the sections an
// import rejected. Every row but a rejected section carries its command's id.

#include <QtCore/QString>
#include <vector>

#include "velcor/network/command_statements.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/db_base_table.h"

namespace velcor::network {

const tables::TableCatalogue& AnalysisSectionCatalogue();
const tables::TableCatalogue& AnalysisNetworkCatalogue();
const tables::TableCatalogue& ImportNetworkCatalogue();
const tables::TableCatalogue& CopySectionCatalogue();
const tables::TableCatalogue& CopyNetworkCatalogue();
const tables::TableCatalogue& AnalysisErrorLogCatalogue();
const tables::TableCatalogue& ImportErrorLogCatalogue();
const tables::TableCatalogue& CopyDBErrorLogCatalogue();
const tables::TableCatalogue& RejectSectionCatalogue();

// The columns of every log table: COMMANDID, ERRORINDEX, TEXT.
std::vector<tables::ColumnSpec> CommandLogColumns();

// A table whose rows belong to one command through its command-id column.
class TDBBaseTableParvoCommandRows : public tables::TDBBaseTable {
 public:
  TDBBaseTableParvoCommandRows(int kind, const tables::TableCatalogue* catalogue, const char* commandColumn)
      : TDBBaseTable(kind, catalogue), commandColumn_(QString::fromLatin1(commandColumn)) {}

  const QString& CommandColumn() const { return commandColumn_; }
  qint64 GetCommandId() const { return GetColumnInteger64(commandColumn_); }
  virtual void SetCommandId(qint64 v) { SetColumnInteger64(commandColumn_, v); }

 private:
  QString commandColumn_;
};

class TDBBaseTableParvoAnalysisSection : public TDBBaseTableParvoCommandRows {
 public:
  explicit TDBBaseTableParvoAnalysisSection(int kind)
      : TDBBaseTableParvoCommandRows(kind, &AnalysisSectionCatalogue(), "COMMANDID") {}
  int GetSectionId() const { return GetColumnInteger(QStringLiteral("SECTIONID")); }
  void SetSectionId(int v) { SetColumnInteger(QStringLiteral("SECTIONID"), v); }
  int GetContingencyId() const { return GetColumnInteger(QStringLiteral("CONTINGENCYID")); }
  void SetContingencyId(int v) { SetColumnInteger(QStringLiteral("CONTINGENCYID"), v); }
  int GetPctTemp() const { return GetColumnInteger(QStringLiteral("PCTTEMP")); }
  void SetPctTemp(int v) { SetColumnInteger(QStringLiteral("PCTTEMP"), v); }
};

class TDBBaseTableParvoAnalysisNetwork : public TDBBaseTableParvoCommandRows {
 public:
  explicit TDBBaseTableParvoAnalysisNetwork(int kind)
      : TDBBaseTableParvoCommandRows(kind, &AnalysisNetworkCatalogue(), "COMMANDID") {}
  QString GetNetworkId() const { return GetColumnString(QStringLiteral("NETWORKID")); }
  void SetNetworkId(const QString& v) { SetColumnString(QStringLiteral("NETWORKID"), v); }
  int GetContingencyId() const { return GetColumnInteger(QStringLiteral("CONTINGENCYID")); }
  void SetContingencyId(int v) { SetColumnInteger(QStringLiteral("CONTINGENCYID"), v); }
  int GetPctTemp() const { return GetColumnInteger(QStringLiteral("PCTTEMP")); }
  void SetPctTemp(int v) { SetColumnInteger(QStringLiteral("PCTTEMP"), v); }
};

// IMPORT_NETWORK: the import's network with its own status and progress
// text (MESSAGE, written by the solver only).
class TDBBaseTableParvoImportNetwork : public TDBBaseTableParvoCommandRows {
 public:
  explicit TDBBaseTableParvoImportNetwork(int kind)
      : TDBBaseTableParvoCommandRows(kind, &ImportNetworkCatalogue(), "COMMAND_ID") {}
  virtual bool FindCommandNetworks(qint64 /*commandId*/) { return false; }
  // True while the solver works on the command's network ("IN-PROGRESS").
  virtual bool FindNetworkInProgress(qint64 /*commandId*/) { return false; }
  QString GetNetworkId() const { return GetColumnString(QStringLiteral("NETWORKID")); }
  void SetNetworkId(const QString& v) { SetColumnString(QStringLiteral("NETWORKID"), v); }
  QString GetStatus() const { return GetColumnString(QStringLiteral("STATUS")); }
  void SetStatus(const QString& v) { SetColumnString(QStringLiteral("STATUS"), v); }
  QString GetMessage() const { return GetColumnString(QStringLiteral("MESSAGE")); }
  void SetMessage(const QString& v) { SetColumnString(QStringLiteral("MESSAGE"), v); }
};

class TDBBaseTableParvoCopySection : public TDBBaseTableParvoCommandRows {
 public:
  explicit TDBBaseTableParvoCopySection(int kind)
      : TDBBaseTableParvoCommandRows(kind, &CopySectionCatalogue(), "COMMANDID") {}
  int GetSectionId() const { return GetColumnInteger(QStringLiteral("SECTIONID")); }
  void SetSectionId(int v) { SetColumnInteger(QStringLiteral("SECTIONID"), v); }
};

class TDBBaseTableParvoCopyNetwork : public TDBBaseTableParvoCommandRows {
 public:
  explicit TDBBaseTableParvoCopyNetwork(int kind)
      : TDBBaseTableParvoCommandRows(kind, &CopyNetworkCatalogue(), "COMMANDID") {}
  QString GetNetworkId() const { return GetColumnString(QStringLiteral("NETWORKID")); }
  void SetNetworkId(const QString& v) { SetColumnString(QStringLiteral("NETWORKID"), v); }
};

// The solver's messages of one command, the three log tables alike.
class TDBBaseTableParvoErrorLog : public TDBBaseTableParvoCommandRows {
 public:
  TDBBaseTableParvoErrorLog(int kind, const tables::TableCatalogue* catalogue)
      : TDBBaseTableParvoCommandRows(kind, catalogue, "COMMANDID") {}
  // The TEXT of the command's rows in ERRORINDEX order; false without rows.
  virtual bool OpenCommandLog(qint64 /*commandId*/) { return false; }
  int GetErrorIndex() const { return GetColumnInteger(QStringLiteral("ERRORINDEX")); }
  void SetErrorIndex(int v) { SetColumnInteger(QStringLiteral("ERRORINDEX"), v); }
  QString GetText() const { return GetColumnString(QStringLiteral("TEXT")); }
  void SetText(const QString& v) { SetColumnString(QStringLiteral("TEXT"), v); }
};

class TDBBaseTableParvoAnalysisErrorLog : public TDBBaseTableParvoErrorLog {
 public:
  explicit TDBBaseTableParvoAnalysisErrorLog(int kind) : TDBBaseTableParvoErrorLog(kind, &AnalysisErrorLogCatalogue()) {}
};
class TDBBaseTableParvoImportErrorLog : public TDBBaseTableParvoErrorLog {
 public:
  explicit TDBBaseTableParvoImportErrorLog(int kind) : TDBBaseTableParvoErrorLog(kind, &ImportErrorLogCatalogue()) {}
};
class TDBBaseTableParvoCopyDBErrorLog : public TDBBaseTableParvoErrorLog {
 public:
  explicit TDBBaseTableParvoCopyDBErrorLog(int kind) : TDBBaseTableParvoErrorLog(kind, &CopyDBErrorLogCatalogue()) {}
};

// REJECTED_SECTION: the sections the last import of a network rejected.
class TDBBaseTableParvoRejectSection : public tables::TDBBaseTable {
 public:
  explicit TDBBaseTableParvoRejectSection(int kind) : TDBBaseTable(kind, &RejectSectionCatalogue()) {}
  // FROMID and TOID of the network's rejected sections.
  virtual bool SelectNetworkRejects(const QString& /*networkId*/) { return false; }
  QString GetNetworkId() const { return GetColumnString(QStringLiteral("NETWORKID")); }
  void SetNetworkId(const QString& v) { SetColumnString(QStringLiteral("NETWORKID"), v); }
  QString GetFromId() const { return GetColumnString(QStringLiteral("FROMID")); }
  void SetFromId(const QString& v) { SetColumnString(QStringLiteral("FROMID"), v); }
  QString GetToId() const { return GetColumnString(QStringLiteral("TOID")); }
  void SetToId(const QString& v) { SetColumnString(QStringLiteral("TOID"), v); }
};

// The server class of a detail table: Append prepares the INSERT of the
// columns, Delete removes every row of a command. The client never edits
// these rows, so Edit prepares nothing. A row whose command id is 0 or less
// (a failed id draw) is not written.
template <class Abstract>
class TDBOracleDetailTableOf : public Abstract {
 public:
  TDBOracleDetailTableOf(platform::sql::OracleQuery* dataSet, platform::sql::OracleQuery* query)
      : Abstract(tables::OracleKind) {
    this->SetOracleDataSetConnect(dataSet);
    this->SetOracleQueryConnect(query);
  }

  void Append() override {
    const QStringList lines = CommandInsertLines(*this->Catalogue());
    this->SetSQL(lines.first());
    this->DeclareParameters();
    for (qsizetype i = 1; i < lines.size(); ++i) this->AddSQL(lines.at(i));
    write_ = PreparedWrite::Statement;
    inserting_ = true;
    commandId_ = 0;
  }
  void Delete() override {
    PrepareKeyDelete(*this, this->CommandColumn());
    write_ = PreparedWrite::Statement;
    inserting_ = false;
  }
  void Edit() override {
    write_ = PreparedWrite::None;
    inserting_ = false;
  }
  bool Post() override {
    if (inserting_ && commandId_ <= 0) return false;
    if (write_ == PreparedWrite::ChangedColumns) return this->PostStatement();
    return PostPrepared(*this, write_);
  }
  void SetCommandId(qint64 v) override {
    commandId_ = v;
    Abstract::SetCommandId(v);
  }

 protected:
  PreparedWrite write_ = PreparedWrite::None;
  bool inserting_ = false;

 private:
  qint64 commandId_ = 0;
};

// The server class of a log table: the solver alone writes its rows, so
// Append prepares nothing and its Post writes nothing.
template <class Abstract>
class TDBOracleErrorLogOf : public Abstract {
 public:
  TDBOracleErrorLogOf(platform::sql::OracleQuery* dataSet, platform::sql::OracleQuery* query)
      : Abstract(tables::OracleKind) {
    this->SetOracleDataSetConnect(dataSet);
    this->SetOracleQueryConnect(query);
  }
  void Append() override { write_ = PreparedWrite::None; }
  void Edit() override { write_ = PreparedWrite::None; }
  void Delete() override {
    PrepareKeyDelete(*this, this->CommandColumn());
    write_ = PreparedWrite::Statement;
  }
  bool Post() override { return PostPrepared(*this, write_); }
  bool OpenCommandLog(qint64 commandId) override;

 protected:
  PreparedWrite write_ = PreparedWrite::None;
};

// The log's TEXT in ERRORINDEX order.
bool OpenCommandLogOf(tables::TDBBaseTable& table, qint64 commandId);

template <class Abstract>
bool TDBOracleErrorLogOf<Abstract>::OpenCommandLog(qint64 commandId) {
  return OpenCommandLogOf(*this, commandId);
}

using TDBOracleTableParvoAnalysisSection = TDBOracleDetailTableOf<TDBBaseTableParvoAnalysisSection>;
using TDBOracleTableParvoAnalysisNetwork = TDBOracleDetailTableOf<TDBBaseTableParvoAnalysisNetwork>;
using TDBOracleTableParvoCopySection = TDBOracleDetailTableOf<TDBBaseTableParvoCopySection>;
using TDBOracleTableParvoCopyNetwork = TDBOracleDetailTableOf<TDBBaseTableParvoCopyNetwork>;
using TDBOracleTableParvoAnalysisErrorLog = TDBOracleErrorLogOf<TDBBaseTableParvoAnalysisErrorLog>;
using TDBOracleTableParvoImportErrorLog = TDBOracleErrorLogOf<TDBBaseTableParvoImportErrorLog>;
using TDBOracleTableParvoCopyDBErrorLog = TDBOracleErrorLogOf<TDBBaseTableParvoCopyDBErrorLog>;

// The import's network row: the client writes it "WAIT" and may edit it.
class TDBOracleTableParvoImportNetwork : public TDBOracleDetailTableOf<TDBBaseTableParvoImportNetwork> {
 public:
  using TDBOracleDetailTableOf::TDBOracleDetailTableOf;
  // Writes, on the command's rows, the columns set since Edit.
  void Edit() override;
  bool FindCommandNetworks(qint64 commandId) override;
  bool FindNetworkInProgress(qint64 commandId) override;
};

// Written by the solver only: nothing is prepared, Post writes nothing.
class TDBOracleTableParvoRejectSection : public TDBBaseTableParvoRejectSection {
 public:
  TDBOracleTableParvoRejectSection(platform::sql::OracleQuery* dataSet, platform::sql::OracleQuery* query)
      : TDBBaseTableParvoRejectSection(tables::OracleKind) {
    SetOracleDataSetConnect(dataSet);
    SetOracleQueryConnect(query);
  }
  void Append() override {}
  void Delete() override {}
  void Edit() override {}
  bool Post() override { return true; }
  bool SelectNetworkRejects(const QString& networkId) override;
};

}  // namespace velcor::network
