/*
 * Checks the tables read from the import files against each other and against what the server
 * holds, without writing anything. ReadServerNetworkState has to come first, as its result feeds
 * the other checks. CheckInputData then builds the network's sections and contingencies from the
 * files; without input data the stored ones take their place. The Check functions add problems,
 * which make the caller refuse the whole import, while the Rejections functions return reasons
 * keyed by section id, which concern single sections. Flags for incomplete sections and
 * contingencies travel with the sections, so that one refused row does not set off a chain of
 * errors in the files that refer to it.
 */
#include "network_import_checks.h"

#include <QtCore/QHash>

#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/row_set.h"
#include "velcor/network/contingency_table.h"

namespace netsolver {
namespace {

using platform::sql::ParameterList;
using platform::sql::ParameterType;
using platform::sql::RowSet;

const QString& kBaseCase = velcor::network::kBaseCaseTag;

// Binds the network id alone, so the statement has to use :NETWORKID. Queries that do not depend
// on a network go straight to Execute.
RowSet Select(platform::sql::OracleSession& session, const QString& statement, const QString& networkId) {
  ParameterList bound;
  bound.Add(QStringLiteral("NETWORKID"), ParameterType::Text, 0, networkId);
  return session.Execute(statement, bound);
}

// Null both for a table the request did not ask for and for a file that was absent, so callers
// skip the two cases alike.
const ImportTable* TableOf(const ImportTables& tables, const char* name) {
  const auto found = tables.find(QString::fromLatin1(name));
  return found == tables.end() || !found->second.present ? nullptr : &found->second;
}

// Every row of the file was read (an absent optional file holds none).
bool Complete(const ImportTables& tables, const char* name) {
  // Not the same question as TableOf: a table without an entry counts as complete here. A false
  // result means that rows are missing from memory, so a row that cannot be found is no proof that
  // the file lacks it.
  const auto found = tables.find(QString::fromLatin1(name));
  return found == tables.end() || found->second.complete;
}

// An empty cell reads as 0, so the tests for "above 0" in this file also catch a missing number.
int Number(const ImportTable& table, const ImportRow& row, const char* column) {
  return table.Value(row, QString::fromLatin1(column)).toInt();
}

QString Text(const ImportTable& table, const ImportRow& row, const char* column) {
  return table.Text(row, QString::fromLatin1(column));
}

// A row of another network's rows in the network's file.
void RequireNetwork(const ImportTable& table, const ImportRow& row, const char* column, const QString& networkId,
                    QList<ImportProblem>& problems) {
  // Only reports. The callers go on with the row, so its other columns are checked in the same
  // pass.
  const QString value = Text(table, row, column);
  if (value != networkId)
    problems << table.Problem(row, QString::fromLatin1(column),
                              QStringLiteral("\"%1\" is not the imported network %2").arg(value, networkId));
}

// A row that names one of the network's sections by its execution number.
bool RequireExecution(const ImportTable& table, const ImportRow& row, const QString& networkId,
                      const NetworkSections& sections, QList<ImportProblem>& problems) {
  // True only when the row can be tied to a section of this network; callers skip the row
  // otherwise. A false result does not always come with a problem, because an unknown execution
  // goes unreported while the list of sections is incomplete.
  const QString study = Text(table, row, "IDSTUDY");
  if (study != networkId) {
    problems << table.Problem(row, QStringLiteral("IDSTUDY"),
                              QStringLiteral("\"%1\" is not the imported network %2").arg(study, networkId));
    return false;
  }
  const int execution = Number(table, row, "EXECUNO");
  if (!sections.sectionByExecution.contains(execution)) {
    // If the SECTION_INT row for execution 7 was itself refused, each installation and cable of 7
    // would otherwise be reported as belonging to no section, burying the one real fault.
    if (sections.sectionsComplete)
      problems << table.Problem(row, QStringLiteral("EXECUNO"),
                                QStringLiteral("%1 is no section of network %2 (SECTION_INT)").arg(execution).arg(networkId));
    return false;
  }
  return true;
}

bool RequireSection(const ImportTable& table, const ImportRow& row, const NetworkSections& sections,
                    QList<ImportProblem>& problems) {
  // Works as RequireExecution does, but for files that name a section by its SECTIONID and not by
  // its execution number.
  const int section = Number(table, row, "SECTIONID");
  if (sections.bySectionId.contains(section)) return true;
  if (sections.sectionsComplete)
    problems << table.Problem(row, QStringLiteral("SECTIONID"),
                              QStringLiteral("%1 is no section of the imported network").arg(section));
  return false;
}

void RequireOneRow(const ImportTable& table, QList<ImportProblem>& problems) {
  if (table.rows.size() != 1)
    problems << ImportProblem{table.fileName, 0, {},
                              QStringLiteral("%1 row(s) where the network has exactly one").arg(table.rows.size())};
}

}  // namespace

// The separator keeps different pairs apart: without it the ends "AB" and "C" would give the same
// key as "A" and "BC". Both ends are trimmed so that padding in the database or in a file does not
// matter. The order counts, so A to B and B to A are different keys.
QString EndsKey(const QString& fromId, const QString& toId) {
  return fromId.trimmed() + QLatin1Char('\x1f') + toId.trimmed();
}

ServerNetworkState ReadServerNetworkState(platform::sql::OracleSession& session, const QString& networkId) {
  ServerNetworkState state;
  // A section belongs to this network only through its SECTION_INT row, so one that no network
  // claims counts as another's and its id and ends are taken. A section claimed by this network
  // and by another one too is left out here, but the next query adds its id.
  RowSet rows = Select(session,
                       QStringLiteral("SELECT S.SECTIONID, S.FROMID, S.TOID FROM SECTION S WHERE NOT EXISTS (SELECT 1 FROM "
                                      "SECTION_INT I WHERE I.SECTIONID = S.SECTIONID AND I.IDSTUDY = :NETWORKID)"),
                       networkId);
  for (rows.First(); !rows.Eof(); rows.MoveBy(1)) {
    state.otherSections.insert(rows.AsInteger(0));
    state.otherEnds.insert(EndsKey(rows.AsString(1), rows.AsString(2)));
  }
  // A SECTION_INT row without its SECTION row holds its id all the same.
  rows = Select(session, QStringLiteral("SELECT SECTIONID FROM SECTION_INT WHERE IDSTUDY <> :NETWORKID"), networkId);
  for (rows.First(); !rows.Eof(); rows.MoveBy(1)) state.otherSections.insert(rows.AsInteger(0));
  rows = Select(session, QStringLiteral("SELECT CONTINGENCYID FROM CONTINGENCY WHERE NETWORKID <> :NETWORKID"), networkId);
  for (rows.First(); !rows.Eof(); rows.MoveBy(1)) state.otherContingencies.insert(rows.AsInteger(0));
  rows = Select(session, QStringLiteral("SELECT FEEDERID FROM FEEDER_LOCATION WHERE NETWORKID <> :NETWORKID"), networkId);
  for (rows.First(); !rows.Eof(); rows.MoveBy(1)) state.otherFeeders.insert(rows.AsString(0).trimmed());
  // The cable library and the load estimates are read without a network filter, as they are shared
  // by all networks.
  rows = session.Execute(QStringLiteral("SELECT IDCAB FROM CABLES"), {});
  for (rows.First(); !rows.Eof(); rows.MoveBy(1)) state.libraryCables.insert(rows.AsString(0).trimmed());
  rows = session.Execute(QStringLiteral("SELECT CABLESPEC FROM LOAD_ESTIMATES"), {});
  for (rows.First(); !rows.Eof(); rows.MoveBy(1)) state.loadEstimates.insert(rows.AsString(0).trimmed());

  // The left join keeps a SECTION_INT row whose SECTION row is missing, so its execution number is
  // still known. The two maps filled below lead from section id to section and from execution
  // number to section id, and have to agree.
  rows = Select(session,
                QStringLiteral("SELECT I.SECTIONID, I.EXECUNO, S.FROMID, S.TOID FROM SECTION_INT I LEFT JOIN SECTION S ON "
                               "S.SECTIONID = I.SECTIONID WHERE I.IDSTUDY = :NETWORKID"),
                networkId);
  for (rows.First(); !rows.Eof(); rows.MoveBy(1)) {
    const NetworkSection section{rows.AsInteger(0), rows.AsInteger(1), rows.AsString(2), rows.AsString(3)};
    state.stored.bySectionId.insert(section.sectionId, section);
    state.stored.sectionByExecution.insert(section.executionNumber, section.sectionId);
  }
  rows = Select(session, QStringLiteral("SELECT CONTINGENCYID, CONTINGENCYTAG FROM CONTINGENCY WHERE NETWORKID = :NETWORKID"),
                networkId);
  for (rows.First(); !rows.Eof(); rows.MoveBy(1)) {
    state.stored.contingencies.insert(rows.AsInteger(0));
    // The base case is known by its tag; the load-flow checks need its id, because the flow files
    // name contingencies by number.
    if (rows.AsString(1) == kBaseCase) state.stored.baseCase = rows.AsInteger(0);
  }
  return state;
}

// Only rows that pass their checks enter the result, though the pass goes on to the end to gather
// all problems. The order matters: feeders and sections have to be known before SECTION_LOCATION,
// and sections before CABLESEG.
NetworkSections CheckInputData(const QString& networkId, const ImportTables& tables, const ServerNetworkState& server,
                               QList<ImportProblem>& problems) {
  NetworkSections sections;
  // These start from whether the files were read whole and turn false as soon as a row is refused.
  // While one is false, an id that is not found may belong to a refused row and is not reported.
  sections.sectionsComplete = Complete(tables, "SECTION") && Complete(tables, "SECTION_INT");
  sections.contingenciesComplete = Complete(tables, "CONTINGENCY");
  // The network's name and borough: one row each, of this network.
  if (const ImportTable* names = TableOf(tables, "NETWORK_NAME")) {
    RequireOneRow(*names, problems);
    for (const ImportRow& row : names->rows) RequireNetwork(*names, row, "NETWORKID", networkId, problems);
  }
  if (const ImportTable* boroughs = TableOf(tables, "NETWORK_BOROUGH")) {
    RequireOneRow(*boroughs, problems);
    const ImportTable* boroughNames = TableOf(tables, "BOROUGH_NAME");
    for (const ImportRow& row : boroughs->rows) {
      RequireNetwork(*boroughs, row, "NETWORKID", networkId, problems);
      const QString borough = Text(*boroughs, row, "BOROUGH");
      bool named = false;
      if (boroughNames)
        for (const ImportRow& name : boroughNames->rows) named = named || Text(*boroughNames, name, "BOROUGH") == borough;
      // An absent BOROUGH_NAME file counts as complete, so the borough is then reported. Only a
      // file with rows that could not be read holds the message back.
      if (!named && Complete(tables, "BOROUGH_NAME"))
        problems << boroughs->Problem(row, QStringLiteral("BOROUGH"),
                                      QStringLiteral("the borough \"%1\" has no row in BOROUGH_NAME.csv").arg(borough));
    }
  }

  // Feeders: the network's own, their ids beginning with its id.
  QSet<QString> feeders;
  if (const ImportTable* table = TableOf(tables, "FEEDER_LOCATION")) {
    for (const ImportRow& row : table->rows) {
      RequireNetwork(*table, row, "NETWORKID", networkId, problems);
      const QString feeder = Text(*table, row, "FEEDERID");
      if (!feeder.startsWith(networkId))
        problems << table->Problem(row, QStringLiteral("FEEDERID"),
                                   QStringLiteral("the feeder id \"%1\" does not begin with the network id %2")
                                       .arg(feeder, networkId));
      else if (server.otherFeeders.contains(feeder))
        problems << table->Problem(row, QStringLiteral("FEEDERID"),
                                   QStringLiteral("the feeder %1 belongs to another network on the server").arg(feeder));
      // A feeder is noted even if it was just reported, so that the SECTION_LOCATION rows naming
      // it are not reported a second time.
      feeders.insert(feeder);
    }
  }

  // Sections: their ids and end pairs held by no other network.
  QHash<int, int> sectionLines;
  // SECTION.csv read whole and none of its rows refused: a SECTION_INT row may be missing there.
  bool sectionRowsWhole = Complete(tables, "SECTION");
  if (const ImportTable* table = TableOf(tables, "SECTION")) {
    QHash<QString, int> ends;
    // A refused row leaves the sections incomplete: what other files say of them may follow from it.
    const auto refuse = [&](const ImportRow& row, const char* column, const QString& text) {
      problems << table->Problem(row, QString::fromLatin1(column), text);
      sections.sectionsComplete = sectionRowsWhole = false;
    };
    for (const ImportRow& row : table->rows) {
      const int id = Number(*table, row, "SECTIONID");
      const QString from = Text(*table, row, "FROMID");
      const QString to = Text(*table, row, "TOID");
      if (id <= 0) {
        refuse(row, "SECTIONID", QStringLiteral("a section id is above 0"));
        continue;
      }
      if (server.otherSections.contains(id)) {
        refuse(row, "SECTIONID", QStringLiteral("the section %1 belongs to another network on the server").arg(id));
        continue;
      }
      const QString key = EndsKey(from, to);
      if (ends.contains(key)) {
        refuse(row, "FROMID",
               QStringLiteral("the ends %1 to %2 are given twice (first at line %3)").arg(from, to).arg(ends.value(key)));
        continue;
      }
      if (server.otherEnds.contains(key)) {
        refuse(row, "FROMID",
               QStringLiteral("a section of another network on the server has the ends %1 to %2").arg(from, to));
        continue;
      }
      ends.insert(key, row.line);
      sectionLines.insert(id, row.line);
      // The execution number stays 0 until SECTION_INT supplies it. As numbers of 0 and below are
      // refused there, 0 cannot be mistaken for a real one.
      sections.bySectionId.insert(id, NetworkSection{id, 0, from, to});
    }
  }
  if (const ImportTable* table = TableOf(tables, "SECTION_INT")) {
    QHash<int, int> executions;
    QSet<int> numbered;
    // Sections whose row is here but refused: reported at their row, not again as missing.
    QSet<int> refused;
    for (const ImportRow& row : table->rows) {
      RequireNetwork(*table, row, "IDSTUDY", networkId, problems);
      const int id = Number(*table, row, "SECTIONID");
      const int execution = Number(*table, row, "EXECUNO");
      if (!sections.bySectionId.contains(id)) {
        // A refused SECTION row may be this section's, under another id.
        if (sectionRowsWhole)
          problems << table->Problem(row, QStringLiteral("SECTIONID"),
                                     QStringLiteral("the section %1 has no row in SECTION.csv").arg(id));
        sections.sectionsComplete = false;
        continue;
      }
      // Noted before the row has passed its checks, so the set holds each known section that has a
      // row at all. Only together with its absence from "numbered" does an entry mean that the row
      // was refused.
      refused.insert(id);
      if (execution <= 0) {
        problems << table->Problem(row, QStringLiteral("EXECUNO"), QStringLiteral("an execution number is above 0"));
        sections.sectionsComplete = false;
        continue;
      }
      if (executions.contains(execution)) {
        problems << table->Problem(row, QStringLiteral("EXECUNO"),
                                   QStringLiteral("the execution %1 is given twice (first at line %2)")
                                       .arg(execution)
                                       .arg(executions.value(execution)));
        sections.sectionsComplete = false;
        continue;
      }
      executions.insert(execution, row.line);
      numbered.insert(id);
      // Both directions are set together: the study-case files find a section by its execution
      // number, the load-flow files by its id.
      sections.bySectionId[id].executionNumber = execution;
      sections.sectionByExecution.insert(execution, id);
    }
    // Every section is one execution of the network's study.
    if (const ImportTable* sectionTable = TableOf(tables, "SECTION"))
      for (const ImportRow& row : sectionTable->rows) {
        const int id = Number(*sectionTable, row, "SECTIONID");
        // An accepted section without an accepted execution number is dropped, so that the result
        // keeps no section with the number 0. It is reported only if SECTION_INT.csv was read
        // whole and has no row for it; a refused row has been reported already.
        if (sectionLines.contains(id) && !numbered.contains(id)) {
          if (!refused.contains(id) && Complete(tables, "SECTION_INT"))
            problems << sectionTable->Problem(row, QStringLiteral("SECTIONID"),
                                              QStringLiteral("the section %1 has no row in SECTION_INT.csv").arg(id));
          sections.bySectionId.remove(id);
        }
      }
  }
  if (const ImportTable* table = TableOf(tables, "SECTION_LOCATION")) {
    for (const ImportRow& row : table->rows) {
      // A feeder is looked up only if its id begins with the network's. For network 12M, a feeder
      // 12M05 has to be listed in FEEDER_LOCATION.csv, while 30M02 belongs elsewhere and passes.
      if (!RequireExecution(*table, row, networkId, sections, problems)) continue;
      const QString feeder = Text(*table, row, "FEEDERID");
      // A feeder of another network may cross the section; one of this network is listed.
      if (feeder.startsWith(networkId) && !feeders.contains(feeder) && Complete(tables, "FEEDER_LOCATION"))
        problems << table->Problem(row, QStringLiteral("FEEDERID"),
                                   QStringLiteral("the feeder %1 has no row in FEEDER_LOCATION.csv").arg(feeder));
    }
  }

  // Contingencies: one base case; the others named after the network.
  if (const ImportTable* table = TableOf(tables, "CONTINGENCY")) {
    QHash<QString, int> tags;
    int baseCases = 0;
    for (const ImportRow& row : table->rows) {
      RequireNetwork(*table, row, "NETWORKID", networkId, problems);
      const int id = Number(*table, row, "CONTINGENCYID");
      const QString tag = Text(*table, row, "CONTINGENCYTAG");
      if (id <= 0) {
        problems << table->Problem(row, QStringLiteral("CONTINGENCYID"), QStringLiteral("a contingency id is above 0"));
        sections.contingenciesComplete = false;
        continue;
      }
      if (server.otherContingencies.contains(id)) {
        problems << table->Problem(row, QStringLiteral("CONTINGENCYID"),
                                   QStringLiteral("the contingency %1 belongs to another network on the server").arg(id));
        sections.contingenciesComplete = false;
        continue;
      }
      if (tags.contains(tag)) {
        problems << table->Problem(row, QStringLiteral("CONTINGENCYTAG"),
                                   QStringLiteral("the tag %1 is given twice (first at line %2)").arg(tag).arg(tags.value(tag)));
        sections.contingenciesComplete = false;
        continue;
      }
      tags.insert(tag, row.line);
      // The base case is exempt from the naming rule. For the others, characters 2 to 4 have to
      // match the first three of the network id: for network 12M the tag X12M01 passes, while
      // 12M01 yields "2M0" and is refused.
      if (tag == kBaseCase) {
        ++baseCases;
        sections.baseCase = id;
      } else if (tag.mid(1, 3) != networkId.left(3)) {
        problems << table->Problem(row, QStringLiteral("CONTINGENCYTAG"),
                                   QStringLiteral("the tag %1 does not name network %2 in its characters 2 to 4")
                                       .arg(tag, networkId));
        sections.contingenciesComplete = false;
        continue;
      }
      sections.contingencies.insert(id);
    }
    // A second row with the base-case tag has already been refused as a repeated tag, so the count
    // is 0 or 1 here. If any row was refused it might have been the base case, and the message is
    // held back.
    if (baseCases != 1 && sections.contingenciesComplete)
      problems << ImportProblem{table->fileName, 0, QStringLiteral("CONTINGENCYTAG"),
                                QStringLiteral("%1 row(s) with the tag %2 where the network has exactly one")
                                    .arg(baseCases)
                                    .arg(kBaseCase)};
  }

  if (const ImportTable* table = TableOf(tables, "CABLESEG"))
    for (const ImportRow& row : table->rows) {
      RequireNetwork(*table, row, "NETWORKID", networkId, problems);
      RequireSection(*table, row, sections, problems);
    }
  return sections;
}

// The sections may come from the files or from the server, and the checks are the same for both.
// What is found here refuses the whole import; a section that merely lacks an installation or a
// cable is left to StudyCaseRejections.
void CheckStudyCaseFiles(const QString& networkId, const ImportTables& tables, const NetworkSections& sections,
                         QList<ImportProblem>& problems) {
  if (const ImportTable* table = TableOf(tables, "STUDYHED"))
    for (const ImportRow& row : table->rows) RequireExecution(*table, row, networkId, sections, problems);
  if (const ImportTable* table = TableOf(tables, "CABLES_INST")) {
    // The feeders that cross each section, when the files give them.
    QHash<int, QSet<QString>> crossing;
    // If SECTION_LOCATION was not read, as when only study cases are generated, there is nothing
    // to compare with and the test of feeders against sections is skipped.
    const ImportTable* locations = TableOf(tables, "SECTION_LOCATION");
    if (locations)
      for (const ImportRow& row : locations->rows)
        crossing[Number(*locations, row, "EXECUNO")].insert(Text(*locations, row, "FEEDERID"));
    for (const ImportRow& row : table->rows) {
      if (!RequireExecution(*table, row, networkId, sections, problems)) continue;
      if (Number(*table, row, "CABINDEX") <= 0)
        problems << table->Problem(row, QStringLiteral("CABINDEX"), QStringLiteral("a cable index is above 0"));
      if (Number(*table, row, "CIRCUIT") <= 0)
        problems << table->Problem(row, QStringLiteral("CIRCUIT"), QStringLiteral("a circuit number is above 0"));
      // An empty feeder is allowed: LoadFlowRejections treats such a cable as a secondary one. A
      // named feeder has to appear among those crossing the same execution, but only if all rows
      // of SECTION_LOCATION.csv were read.
      const QString feeder = Text(*table, row, "FEEDERID");
      if (locations && Complete(tables, "SECTION_LOCATION") && !feeder.isEmpty() && !crossing.value(Number(*table, row, "EXECUNO")).contains(feeder))
        problems << table->Problem(row, QStringLiteral("FEEDERID"),
                                   QStringLiteral("the feeder %1 does not cross section %2 (SECTION_LOCATION.csv)")
                                       .arg(feeder)
                                       .arg(Number(*table, row, "EXECUNO")));
    }
  }
}

void CheckLoadFlowFiles(const ImportTables& tables, const NetworkSections& sections, const ServerNetworkState& server,
                        QList<ImportProblem>& problems) {
  for (const char* name : {"PRIMARYLF", "SECONDARYLF"}) {
    const ImportTable* table = TableOf(tables, name);
    if (!table) continue;
    for (const ImportRow& row : table->rows) {
      // The remaining columns are checked only once the section is known, so a row for an unknown
      // section yields one problem at most.
      if (!RequireSection(*table, row, sections, problems)) continue;
      // A neighbour's contingency may load the section too.
      const int contingency = Number(*table, row, "CONTINGENCYID");
      // The contingency may come from this network or from another one on the server. If it is in
      // neither, it is reported only when no contingency row was refused, as that row may be the
      // one meant.
      if (!sections.contingencies.contains(contingency) && !server.otherContingencies.contains(contingency) &&
          sections.contingenciesComplete)
        problems << table->Problem(row, QStringLiteral("CONTINGENCYID"),
                                   QStringLiteral("%1 is no contingency of the network or of another one").arg(contingency));
      if (table->Value(row, QStringLiteral("AMPS")).toDouble() < 0.0)
        problems << table->Problem(row, QStringLiteral("AMPS"), QStringLiteral("a current is not below 0"));
      // Tested only where the table has the NBCABLE column. A current of exactly 0 passes the test
      // above, but a cable count of 0 does not.
      if (table->Has(QStringLiteral("NBCABLE")) && Number(*table, row, "NBCABLE") <= 0)
        problems << table->Problem(row, QStringLiteral("NBCABLE"), QStringLiteral("a number of cables is above 0"));
    }
  }
}

// Kept apart from StudyCaseRejections because Run also calls it alone when an import is refused,
// to list unknown cables in the same log. A section gets one reason for each cable row that names
// an unknown cable.
Rejections LibraryCableRejections(const ImportTables& tables, const NetworkSections& sections,
                                  const ServerNetworkState& server) {
  Rejections rejections;
  if (const ImportTable* cables = TableOf(tables, "CABLES_INST"))
    for (const ImportRow& row : cables->rows) {
      const int execution = Number(*cables, row, "EXECUNO");
      // A row whose execution is unknown has no section to be filed under. RequireExecution deals
      // with such rows.
      if (!sections.sectionByExecution.contains(execution)) continue;
      const QString id = Text(*cables, row, "IDCAB");
      if (!server.libraryCables.contains(id))
        rejections[sections.sectionByExecution.value(execution)]
            << cables->Problem(row, QStringLiteral("IDCAB"),
                               QStringLiteral("section %1: the cable %2 is not in the cable library").arg(execution).arg(id));
    }
  return rejections;
}

// Adds to the library check the sections with no installation or no cable at all. All reasons of a
// section gather in one entry: with one unknown cable and no installation row it holds two reasons
// but counts as one rejected section.
Rejections StudyCaseRejections(const ImportTables& tables, const NetworkSections& sections,
                               const ServerNetworkState& server) {
  Rejections rejections = LibraryCableRejections(tables, sections, server);
  const ImportTable* installations = TableOf(tables, "STUDYHED");
  const ImportTable* cables = TableOf(tables, "CABLES_INST");
  QSet<int> installed;
  // Executions are gathered without asking whether they belong to the network. Strangers do no
  // harm, as the set is only searched for the numbers of known sections.
  if (installations)
    for (const ImportRow& row : installations->rows) installed.insert(Number(*installations, row, "EXECUNO"));
  QSet<int> cabled;
  if (cables)
    for (const ImportRow& row : cables->rows) {
      const int execution = Number(*cables, row, "EXECUNO");
      if (sections.sectionByExecution.contains(execution)) cabled.insert(execution);
    }
  // If the file is absent the message still needs a name to point at. In that case the set stays
  // empty and each section is rejected for the missing row.
  const QString installationFile = installations ? installations->fileName : QStringLiteral("STUDYHED.csv");
  const QString cableFile = cables ? cables->fileName : QStringLiteral("CABLES_INST.csv");
  for (const NetworkSection& section : sections.bySectionId) {
    if (!installed.contains(section.executionNumber))
      rejections[section.sectionId] << ImportProblem{installationFile, 0, QStringLiteral("EXECUNO"),
                                                     QStringLiteral("section %1 has no installation row")
                                                         .arg(section.executionNumber)};
    if (!cabled.contains(section.executionNumber))
      rejections[section.sectionId] << ImportProblem{cableFile, 0, QStringLiteral("EXECUNO"),
                                                     QStringLiteral("section %1 has no cable").arg(section.executionNumber)};
  }
  return rejections;
}

// Asks whether each installed cable has a load to work with in the base case; flows of other
// contingencies do not count. A cable with a feeder needs a primary flow of that feeder in its
// section. A cable without one is satisfied by any secondary flow of the section or by a load
// estimate for its cable type.
Rejections LoadFlowRejections(const ImportTables& tables, const NetworkSections& sections,
                              const ServerNetworkState& server) {
  Rejections rejections;
  const ImportTable* cables = TableOf(tables, "CABLES_INST");
  const ImportTable* primary = TableOf(tables, "PRIMARYLF");
  const ImportTable* secondary = TableOf(tables, "SECONDARYLF");
  // Without the cable file it is not known which flows the sections need, so none is rejected.
  if (!cables) return rejections;
  // The base case's flows: per section its primary feeders, and whether it has secondary rows.
  QSet<QString> primaryFlows;
  // The key joins section id and feeder, with a slash to keep them apart: section 12 with feeder
  // 3F gives "12/3F" and section 123 with feeder F gives "123/F".
  if (primary)
    for (const ImportRow& row : primary->rows)
      if (Number(*primary, row, "CONTINGENCYID") == sections.baseCase)
        primaryFlows.insert(QStringLiteral("%1/").arg(Number(*primary, row, "SECTIONID")) + Text(*primary, row, "FEEDERID"));
  // Secondary flows are matched by section alone, so one base-case row serves all the cables
  // without a feeder in that section.
  QSet<int> secondaryFlows;
  if (secondary)
    for (const ImportRow& row : secondary->rows)
      if (Number(*secondary, row, "CONTINGENCYID") == sections.baseCase)
        secondaryFlows.insert(Number(*secondary, row, "SECTIONID"));
  const QString primaryFile = primary ? primary->fileName : QStringLiteral("PRIMARYLF.csv");
  for (const ImportRow& row : cables->rows) {
    const int execution = Number(*cables, row, "EXECUNO");
    if (!sections.sectionByExecution.contains(execution)) continue;
    // Cables name the section by execution number and flows by section id, so the number is
    // translated before the two are compared. The messages give the execution number, as the cable
    // file does.
    const int section = sections.sectionByExecution.value(execution);
    const QString feeder = Text(*cables, row, "FEEDERID");
    const int index = Number(*cables, row, "CABINDEX");
    if (!feeder.isEmpty()) {
      // Checked row by row: if a section holds three cables of a feeder that has no base-case
      // flow, it gets three reasons, each pointing at its own line of the cable file.
      if (!primaryFlows.contains(QStringLiteral("%1/").arg(section) + feeder))
        rejections[section] << cables->Problem(
            row, QStringLiteral("FEEDERID"),
            QStringLiteral("section %1: cable %2 of feeder %3 has no load flow of the base case in %4")
                .arg(execution)
                .arg(index)
                .arg(feeder, primaryFile));
    } else if (!secondaryFlows.contains(section) && !server.loadEstimates.contains(Text(*cables, row, "IDCAB"))) {
      rejections[section] << cables->Problem(
          row, QStringLiteral("IDCAB"),
          QStringLiteral("section %1: the secondary cable %2 has no load flow of the base case in SECONDARYLF.csv and "
                         "no load estimate")
              .arg(execution)
              .arg(index));
    }
  }
  return rejections;
}

}  // namespace netsolver
