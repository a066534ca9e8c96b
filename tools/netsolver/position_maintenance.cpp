/*
 * Queries SECTION_INT for the flagged sections or those of one network, commits, copies the rows
 * into a list and hands it to one shared loop. That loop passes the sections one by one to the
 * SectionPositions object, which does the placing, then deletes the outdated results of a reworked
 * section and clears its flag when asked. A failure in placing is counted and the loop goes on,
 * while a busy-resource error or a failing statement of the loop's own ends the job by exception.
 */
#include "position_maintenance.h"

#include <QtCore/QList>
#include <exception>

#include "platform/sql/oracle_error_codes.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/row_set.h"
#include "served_tables.h"

namespace netsolver {
namespace {

using platform::sql::ParameterList;
using platform::sql::ParameterType;

QString SectionName(const QString& studyId, int executionNumber) {
  return QStringLiteral("%1 section %2").arg(studyId).arg(executionNumber);
}

// A reworked section: results solved with its old cable positions would
// read as up to date, so they go and it is solved again from its new ones;
// an optimised one is marked "O", the program's optimisation flag.
void MarkReworked(platform::sql::OracleSession& session, const QString& studyId, int executionNumber, PositionRework how) {
  ParameterList bound;
  bound.Add(QStringLiteral("IDSTUDY"), ParameterType::Text, 0, studyId);
  bound.Add(QStringLiteral("EXECUNO"), ParameterType::Integer, 0, executionNumber);
  // A table name cannot be a bind variable, so it is put into the statement's text; the two key
  // values are bound once and serve all the statements here.
  for (const QString& table : NetworkResultTables())
    session.Execute(QStringLiteral("DELETE FROM %1 WHERE IDSTUDY = :IDSTUDY AND EXECUNO = :EXECUNO").arg(table), bound);
  if (how == PositionRework::Optimise)
    session.Execute(QStringLiteral("UPDATE CALCTYPE SET STATUSFLAG = 'O' WHERE IDSTUDY = :IDSTUDY AND EXECUNO = :EXECUNO"),
                    bound);
  // One commit for the deletes and the mark, so other sessions do not see a section marked "O"
  // with its old results still there.
  session.Commit();
}

}  // namespace

void PositionMaintenance::ReworkFlaggedSections(PositionRework how) {
  platform::sql::RowSet rows = session_.Execute(
      QStringLiteral("SELECT SECTIONID, IDSTUDY, EXECUNO FROM SECTION_INT WHERE MAINTENANCE = 1 ORDER BY IDSTUDY, EXECUNO"), {});
  // Ends the reading transaction before the loop, which may run long and commits section by
  // section.
  session_.Commit();
  QList<Section> sections;
  for (rows.First(); !rows.Eof(); rows.MoveBy(1))
    sections << Section{rows.AsInteger(0), rows.AsString(1).trimmed(), rows.AsInteger(2)};
  Rework(sections, how, true);
}

void PositionMaintenance::ReworkNetwork(const QString& networkId, PositionRework how) {
  ParameterList bound;
  bound.Add(QStringLiteral("NETWORKID"), ParameterType::Text, 0, networkId);
  platform::sql::RowSet rows = session_.Execute(
      QStringLiteral("SELECT SECTIONID, IDSTUDY, EXECUNO FROM SECTION_INT WHERE IDSTUDY = :NETWORKID ORDER BY EXECUNO"), bound);
  session_.Commit();
  QList<Section> sections;
  for (rows.First(); !rows.Eof(); rows.MoveBy(1))
    sections << Section{rows.AsInteger(0), rows.AsString(1).trimmed(), rows.AsInteger(2)};
  // With an empty list the loop does nothing and the job's last message reads "0 of 0 section(s)
  // reworked, 0 failed", so only this error tells why.
  if (sections.isEmpty()) progress_.error(QStringLiteral("Network %1 has no sections on the server.").arg(networkId));
  Rework(sections, how, false);
}

void PositionMaintenance::Rework(const QList<Section>& sections, PositionRework how, bool clearFlags) {
  const QString verb = how == PositionRework::Optimise ? QStringLiteral("Optimising") : QStringLiteral("Reorganising");
  int reworked = 0;
  int failed = 0;
  int number = 0;
  QString lastFailure;
  for (const Section& section : sections) {
    if (progress_.stopRequested()) {
      // Here number counts the sections already begun: stopped before the fourth of 5, it is 3 and
      // the note says 2. The closing summary is not sent then.
      progress_.note(QStringLiteral("Stopped at the user's request: %1 section(s) not reworked.").arg(sections.size() - number));
      return;
    }
    ++number;
    const QString name = SectionName(section.studyId, section.executionNumber);
    progress_.message(QStringLiteral("%1 the cable positions of %2 of %3: %4").arg(verb).arg(number).arg(sections.size()).arg(name));
    PositionOutcome outcome;
    try {
      outcome = positions_.Rework(section.studyId, section.executionNumber, how);
    } catch (const std::exception& error) {
      // Another login's lock is waited out by letting the job go (taken up again later).
      const auto* refused = dynamic_cast<const platform::sql::SqlError*>(&error);
      // Leaves before the flag is touched, so a flagged section is still found when the job is
      // taken up again.
      if (refused && refused->Code() == platform::sql::kOracleResourceBusy) throw;
      outcome = {PositionOutcome::Result::Failed, QString::fromUtf8(error.what())};
    }
    if (outcome.result == PositionOutcome::Result::Failed) {
      ++failed;
      // Both texts go in with one arg call, so a percent marker inside the error text is not taken
      // for a placeholder.
      lastFailure = QStringLiteral("%1: its cable positions were not reworked: %2").arg(name, outcome.text);
      progress_.error(lastFailure);
      continue;
    }
    if (outcome.result == PositionOutcome::Result::Reworked) {
      ++reworked;
      // Commits before the flag is cleared below: if the job breaks off between the two, the
      // section is still flagged and is reworked again.
      MarkReworked(session_, section.studyId, section.executionNumber, how);
    } else progress_.note(QStringLiteral("%1: %2; its cable positions are kept.").arg(name, outcome.text));
    // Reached by reworked sections and by those kept as they are; a kept one would otherwise come
    // up in each later maintenance.
    if (clearFlags) {
      ParameterList bound;
      bound.Add(QStringLiteral("SECTIONID"), ParameterType::Integer, 0, section.sectionId);
      session_.Execute(QStringLiteral("UPDATE SECTION_INT SET MAINTENANCE = 0 WHERE SECTIONID = :SECTIONID"), bound);
      session_.Commit();
    }
  }
  // A maintenance job has no log: its message keeps the last failure.
  QString summary =
      QStringLiteral("Cable positions of %1 of %2 section(s) reworked, %3 failed").arg(reworked).arg(sections.size()).arg(failed);
  // Kept sections are in neither count: of 5 with 3 reworked, 1 failed and 1 kept, the message
  // says "3 of 5" and "1 failed".
  if (!lastFailure.isEmpty()) summary += QStringLiteral(" (the last: %1)").arg(lastFailure);
  progress_.message(summary);
}

}  // namespace netsolver
