/*
 * Builds and runs the SQL that clears and refills one network's rows through the caller's session,
 * without committing or rolling back here. Deletes choose their rows by network id, by study id
 * (which holds the same value), or by the sections that SECTION_INT still lists. That last choice
 * sets an order: load flows have to go before the structure, because their rows are found through
 * SECTION_INT. File rows are then inserted as they are, completed by a callback, or swapped in key
 * by key for shared tables. The NETWORKCASE updates first make sure that the row exists.
 */
#include "network_import_rows.h"

#include "catalogue_rows.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/row_set.h"
#include "served_tables.h"
#include "velcor/tables/column_catalogue.h"

namespace netsolver {
namespace {

using platform::sql::ParameterList;
using platform::sql::ParameterType;

// The network's sections as stored: read before SECTION_INT loses them.
const QString kNetworkSections =
    QStringLiteral("SECTIONID IN (SELECT SECTIONID FROM SECTION_INT WHERE IDSTUDY = :NETWORKID)");
// The column differs, but the marker is the same in all three conditions, so the one parameter
// list from NetworkBound fits each of them.
const QString kByNetwork = QStringLiteral("NETWORKID = :NETWORKID");
const QString kByStudy = QStringLiteral("IDSTUDY = :NETWORKID");

}  // namespace

ParameterList NetworkImportRows::NetworkBound() const {
  ParameterList bound;
  bound.Add(QStringLiteral("NETWORKID"), ParameterType::Text, 0, networkId_);
  return bound;
}

void NetworkImportRows::DeleteWhere(const QString& table, const QString& condition) {
  session_.Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, condition), NetworkBound());
}

// CABLESEG and SECTION go first because their condition reads SECTION_INT. Were SECTION_INT
// emptied earlier, the subquery would find no sections and their old rows would stay.
void NetworkImportRows::DeleteStructure() {
  for (const char* table : {"CABLESEG", "SECTION"}) DeleteWhere(QString::fromLatin1(table), kNetworkSections);
  for (const char* table : {"SECTION_INT", "SECTION_LOCATION"}) DeleteWhere(QString::fromLatin1(table), kByStudy);
  for (const char* table : {"FEEDER_LOCATION", "CONTINGENCY", "NETWORK_NAME", "NETWORK_BOROUGH"})
    DeleteWhere(QString::fromLatin1(table), kByNetwork);
}

// Call this while SECTION_INT still holds the former sections, so before DeleteStructure;
// afterwards the condition matches nothing and the load flows remain.
void NetworkImportRows::DeleteLoadFlows() {
  for (const char* table : {"PRIMARYLF", "SECONDARYLF"}) DeleteWhere(QString::fromLatin1(table), kNetworkSections);
}

void NetworkImportRows::DeleteStudyCases() {
  for (const char* table : {"STUDCAB", "CALCTYPE", "TRANSIEN", "ALSSS", "CABLES_INST", "STUDYHED", "STUDHED_TITLE"})
    DeleteWhere(QString::fromLatin1(table), kByStudy);
  // What was solved for the former sections is no result of the new ones.
  for (const QString& table : AnalysisResultTables()) {
    const velcor::tables::TableCatalogue* catalogue = FindServerCatalogue(table);
    // A result table is cleared only if its catalogue is found and has an IDSTUDY column, since
    // the condition names that column; other tables are passed over.
    if (catalogue && catalogue->Find(QStringLiteral("IDSTUDY"))) DeleteWhere(table, kByStudy);
  }
  DeleteWhere(QStringLiteral("REJECTED_SECTION"), kByNetwork);
}

void NetworkImportRows::Insert(const ImportTable& table, const Completion& complete) {
  for (const ImportRow& row : table.rows) {
    // Columns and values are copied for each row, so what the callback adds for one row does not
    // carry over to the next or change the table read from the file.
    QStringList columns = table.columns;
    QVariantList values = row.values;
    if (complete) complete(row, columns, values);
    InsertCatalogueRow(session_, table.kind->table, columns, values);
  }
}

// Each row is a delete by key followed by an insert, so when a file repeats a key the later row
// wins. The kind must have at least one key column, or the WHERE clause would be empty.
void NetworkImportRows::Replace(const ImportTable& table) {
  for (const ImportRow& row : table.rows) {
    ParameterList bound;
    QStringList conditions;
    for (qsizetype i = 0; i < table.kind->key.size(); ++i) {
      const QString marker = QStringLiteral("K%1").arg(i);
      bound.Add(marker, ParameterType::Text, 0, table.Text(row, table.kind->key.at(i)));
      // Stored keys are trimmed before comparison, so padded ones still match. Key columns A and B
      // give "TRIM(A) = :K0 AND TRIM(B) = :K1".
      conditions << QStringLiteral("TRIM(%1) = :%2").arg(table.kind->key.at(i), marker);
    }
    session_.Execute(
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(table.kind->table, conditions.join(QStringLiteral(" AND "))),
        bound);
    InsertCatalogueRow(session_, table.kind->table, table.columns, row.values);
  }
}

void NetworkImportRows::EnsureNetworkCase() {
  session_.Execute(QStringLiteral("INSERT INTO NETWORKCASE (NETWORKID, IMPORT_LOCK) SELECT :NETWORKID, 0 WHERE NOT EXISTS "
                                  "(SELECT 1 FROM NETWORKCASE WHERE NETWORKID = :NETWORKID)"),
                   NetworkBound());
}

void NetworkImportRows::SetImportLock(bool locked) {
  // Without this, the UPDATE below would match no row for a new network and the lock would be lost
  // silently.
  EnsureNetworkCase();
  ParameterList bound = NetworkBound();
  bound.Add(QStringLiteral("IMPORT_LOCK"), ParameterType::Integer, 0, locked ? 1 : 0);
  session_.Execute(QStringLiteral("UPDATE NETWORKCASE SET IMPORT_LOCK = :IMPORT_LOCK WHERE NETWORKID = :NETWORKID"), bound);
}

void NetworkImportRows::StampNetworkCase(const Stamps& stamps) {
  EnsureNetworkCase();
  ParameterList bound = NetworkBound();
  // Starting with the lock keeps the SET list valid even when no stamp is given. With only a
  // directory it becomes "IMPORT_LOCK = 0, DIRECTORY = :DIRECTORY".
  QStringList set = {QStringLiteral("IMPORT_LOCK = 0")};
  const auto stamp = [&](const char* column, ParameterType type, const QVariant& value) {
    bound.Add(QString::fromLatin1(column), type, 0, value);
    set << QStringLiteral("%1 = :%1").arg(QString::fromLatin1(column));
  };
  // An empty directory keeps the stored one. The other stamps are tested for presence, not value,
  // so a section count of 0 is still written.
  if (!stamps.directory.isEmpty()) stamp("DIRECTORY", ParameterType::Text, stamps.directory);
  if (stamps.networkImported) stamp("LASTIMPORT_NETWORK", ParameterType::Integer, *stamps.networkImported);
  if (stamps.resultsImported) stamp("LASTIMPORT_RESULTS", ParameterType::Integer, *stamps.resultsImported);
  if (stamps.sections) stamp("NBSECTIONS", ParameterType::Integer, *stamps.sections);
  session_.Execute(
      QStringLiteral("UPDATE NETWORKCASE SET %1 WHERE NETWORKID = :NETWORKID").arg(set.join(QStringLiteral(", "))),
      bound);
}

void NetworkImportRows::EnsureNetworkFactors() {
  ParameterList bound = NetworkBound();
  bound.Add(QStringLiteral("LOAD_FACTOR"), ParameterType::Float, 0, 1.0);
  bound.Add(QStringLiteral("LOSS_FACTOR"), ParameterType::Float, 0, 1.0);
  session_.Execute(QStringLiteral("INSERT INTO NETWORK_FACTORS (NETWORKID, LOAD_FACTOR, LOSS_FACTOR) SELECT :NETWORKID, "
                                  ":LOAD_FACTOR, :LOSS_FACTOR WHERE NOT EXISTS (SELECT 1 FROM NETWORK_FACTORS WHERE "
                                  "NETWORKID = :NETWORKID)"),
                   bound);
}

// Run this after the feeder and section locations are inserted, as it counts the rows present at
// that moment. A feeder without sections gets 0, and a count already stored is left alone.
void NetworkImportRows::CountFeederSections() {
  session_.Execute(QStringLiteral("UPDATE FEEDER_LOCATION F SET NBSECTIONS = (SELECT COUNT(*) FROM SECTION_LOCATION L "
                                  "WHERE L.FEEDERID = F.FEEDERID) WHERE F.NETWORKID = :NETWORKID AND F.NBSECTIONS IS NULL"),
                   NetworkBound());
}

}  // namespace netsolver
