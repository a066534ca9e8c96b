#pragma once
// The rows an import writes for one network, all in the caller's
// transaction: the network's earlier rows removed by conditions that name
// the network or its sections only, the files' rows inserted, the shared
// rows (borough names, load estimates) replaced key by key, and the
// network's NETWORKCASE row kept up to date. Rows of other networks are
// never touched.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <functional>
#include <optional>

#include "import_files.h"

#include "platform/sql/parameter_list.h"

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

class NetworkImportRows {
 public:
  NetworkImportRows(platform::sql::OracleSession& session, QString networkId)
      : session_(session), networkId_(std::move(networkId)) {}

  // The network's structure rows (its sections, their ends, locations and
  // segment cables, feeders, contingencies, name and borough).
  void DeleteStructure();
  // Its sections' load flows.
  void DeleteLoadFlows();
  // Its study cases with their results and its rejected sections.
  void DeleteStudyCases();

  // Completes a row of a file with columns the file does not give.
  using Completion = std::function<void(const ImportRow& row, QStringList& columns, QVariantList& values)>;
  void Insert(const ImportTable& table, const Completion& complete = {});
  // A shared table: each row replaces the row of its key, the others stay.
  void Replace(const ImportTable& table);

  // The network's NETWORKCASE row, made when missing. Each stamp given is
  // written; IMPORT_LOCK is cleared.
  struct Stamps {
    QString directory;
    std::optional<int> networkImported;  // server time
    std::optional<int> resultsImported;
    std::optional<int> sections;
  };
  void StampNetworkCase(const Stamps& stamps);
  // IMPORT_LOCK on or off, the row made when missing.
  void SetImportLock(bool locked);

  // The network's NETWORK_FACTORS row, made when missing with a constant
  // load (load factor 1, so loss factor 1); a stored row is kept, with the
  // factors the program wrote into it.
  void EnsureNetworkFactors();

  // The networks's FEEDER_LOCATION NBSECTIONS its SECTION_LOCATION rows give, where the file gave none.
  void CountFeederSections();

 private:
  platform::sql::ParameterList NetworkBound() const;
  void EnsureNetworkCase();
  void DeleteWhere(const QString& table, const QString& condition);

  platform::sql::OracleSession& session_;
  QString networkId_;
};

}  // namespace netsolver
