/*
 * Builds each row as a list of columns and a matching list of values, starts from the imported row
 * where there is one, corrects single columns and hands the pair to InsertCatalogueRow.
 * WriteStudyCases first indexes the installation and cable rows by execution number, then walks
 * the sections, so a file row whose execution belongs to no wanted section is passed over. Nothing
 * is kept between calls and no function here commits: the session's transaction stays the caller's
 * to end.
 */
#include "study_case_rows.h"

#include <QtCore/QHash>
#include <QtCore/QMap>

#include "catalogue_rows.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/row_set.h"

namespace netsolver {
namespace {

using platform::sql::ParameterList;
using platform::sql::ParameterType;

const QString kStudy = QStringLiteral("STUDYHED");
const QString kCables = QStringLiteral("CABLES_INST");

// The study-cable installation kind of a section's installation type: in
// air, directly buried, in thermal backfill, in a duct bank.
QVariant CableInstallationOf(const QVariant& installationType) {
  // Installation type 3 gives kind 2 and type 6 gives kind 1. A type outside the table, such as 4,
  // gives a null value rather than a default, as does a missing one.
  static const QHash<int, int> kinds = {{1, 4}, {2, 3}, {3, 2}, {6, 1}};
  if (!installationType.isValid()) return {};
  const auto kind = kinds.find(installationType.toInt());
  return kind == kinds.end() ? QVariant() : QVariant(*kind);
}

// Replaces the value where the column is already listed, else appends both, so that no column is
// named twice in an insert. The two lists must come in with equal lengths, since the position
// found in one indexes the other. Column names are compared with their case.
void Set(QStringList& columns, QVariantList& values, const QString& column, const QVariant& value) {
  const qsizetype at = columns.indexOf(column);
  if (at >= 0) {
    values[at] = value;
  } else {
    columns << column;
    values << value;
  }
}

}  // namespace

void WriteStudyCases(platform::sql::OracleSession& session, const QString& networkId, const ImportTables& tables,
                     const NetworkSections& sections, const QSet<int>& executions, const ServerNetworkState& server,
                     const QString& userId) {
  const ImportTable& installations = tables.at(kStudy);
  const ImportTable& cables = tables.at(kCables);
  QHash<int, const ImportRow*> installationOf;
  // Two installation rows of one execution leave the later one. The map holds pointers into the
  // table's rows, so the tables must stay unchanged until the sections are written.
  for (const ImportRow& row : installations.rows) installationOf.insert(installations.Value(row, QStringLiteral("EXECUNO")).toInt(), &row);
  QMap<int, QList<const ImportRow*>> cablesOf;
  // Here all rows of an execution are kept, in file order.
  for (const ImportRow& row : cables.rows) cablesOf[cables.Value(row, QStringLiteral("EXECUNO")).toInt()] << &row;

  for (const NetworkSection& section : sections.bySectionId) {
    const int execution = section.executionNumber;
    if (!executions.contains(execution)) continue;
    QStringList columns = {QStringLiteral("IDSTUDY"), QStringLiteral("EXECUNO")};
    QVariantList values = {networkId, execution};
    const ImportRow* installation = installationOf.value(execution);
    if (installation) {
      // Both lists are replaced together to stay in step, and they are copies, so the corrections
      // below leave the imported table as it was read.
      columns = installations.columns;
      values = installation->values;
    }
    // A section from K1 to K2 without a title of its own becomes "K1 to K2".
    if (!installation || installations.Text(*installation, QStringLiteral("EXECUTITLE")).isEmpty())
      Set(columns, values, QStringLiteral("EXECUTITLE"), section.fromId + QStringLiteral(" to ") + section.toId);
    // Set last, so the given user replaces one that the file's row may name.
    Set(columns, values, QStringLiteral("USERID"), userId);
    InsertCatalogueRow(session, kStudy, columns, values);

    const QVariant cableInstallation =
        installation ? CableInstallationOf(installations.Value(*installation, QStringLiteral("INSTTYPE"))) : QVariant();
    QStringList designs;
    for (const ImportRow* row : cablesOf.value(execution)) {
      QStringList cableColumns = cables.columns;
      QVariantList cableValues = row->values;
      if (cables.Text(*row, QStringLiteral("NETWORKID")).isEmpty())
        Set(cableColumns, cableValues, QStringLiteral("NETWORKID"), networkId);
      InsertCatalogueRow(session, kCables, cableColumns, cableValues);
      const QString id = cables.Text(*row, QStringLiteral("IDCAB"));
      // Three rows of one library cable give one design, in the order first met. A cable the
      // library lacks keeps its installed row above but gets no study-cable row.
      if (server.libraryCables.contains(id) && !designs.contains(id)) designs << id;
    }
    // The calculation row, which the window's later saves of the section's cables need.
    InsertCatalogueRow(session, QStringLiteral("CALCTYPE"), {QStringLiteral("IDSTUDY"), QStringLiteral("EXECUNO"), QStringLiteral("TAG")},
                       {networkId, execution, QStringLiteral("F")});
    for (const QString& id : designs)
      InsertCatalogueRow(session, QStringLiteral("STUDCAB"),
                         {QStringLiteral("IDSTUDY"), QStringLiteral("EXECUNO"), QStringLiteral("IDCAB"),
                          QStringLiteral("INSTSPEC"), QStringLiteral("USERID")},
                         {networkId, execution, id, cableInstallation, userId});
  }
}

void WriteStudyTitle(platform::sql::OracleSession& session, const QString& networkId, const QString& networkName,
                     const QString& boroughName) {
  // The old title row is deleted before the insert, so a network imported again does not gather
  // titles.
  ParameterList bound;
  bound.Add(QStringLiteral("NETWORKID"), ParameterType::Text, 0, networkId);
  session.Execute(QStringLiteral("DELETE FROM STUDHED_TITLE WHERE IDSTUDY = :NETWORKID"), bound);
  InsertCatalogueRow(session, QStringLiteral("STUDHED_TITLE"),
                     {QStringLiteral("IDSTUDY"), QStringLiteral("STUDYTITLE"), QStringLiteral("BOROUGH_NAME")},
                     {networkId, networkName, boroughName});
}

// An empty set means that the network has no stored study case.
QSet<int> StoredStudyCases(platform::sql::OracleSession& session, const QString& networkId) {
  ParameterList bound;
  bound.Add(QStringLiteral("NETWORKID"), ParameterType::Text, 0, networkId);
  platform::sql::RowSet rows = session.Execute(QStringLiteral("SELECT EXECUNO FROM STUDYHED WHERE IDSTUDY = :NETWORKID"), bound);
  QSet<int> executions;
  for (rows.First(); !rows.Eof(); rows.MoveBy(1)) executions.insert(rows.AsInteger(0));
  return executions;
}

}  // namespace netsolver
