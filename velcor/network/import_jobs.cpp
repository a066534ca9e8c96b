/*
 * Posts import and delete jobs for the solver and turns what they leave behind into log-file
 * lines. A job is posted as a detail row and a command row sharing one id, and that id later
 * fetches its log texts and error count. The line builders only return lists; WriteLogFile puts
 * them on disk, so a caller can join blocks before writing. Rejected sections get a block of their
 * own, traced from their two ends to an execution title.
 */
#include "velcor/network/import_jobs.h"

#include <QtCore/QList>
#include <stdexcept>
#include <utility>

#include "velcor/core/file_name_part.h"
#include "velcor/network/command_detail_tables.h"
#include "velcor/network/command_log_file.h"
#include "velcor/network/command_protocol.h"
#include "velcor/network/command_tables.h"
#include "velcor/network/network_structure_tables.h"
#include "velcor/network/network_table.h"
#include "velcor/network/section_tables.h"

namespace velcor::network {

// A failed select and a network without a row both give 0, the same as a network never imported.
int LastInputDataImport(TDBBaseTableParvoNetworkCase& cases, const QString& networkId) {
  if (!SelectBound(cases, QStringLiteral("Select LASTIMPORT_NETWORK from NETWORKCASE where NETWORKID = :NETWORKID"),
                   {{QStringLiteral("NETWORKID"), networkId.trimmed()}}))
    return 0;
  return cases.GetLastImportNetwork();
}

qint64 PostImportJob(const TImportJobTables& tables, const QString& userId, const QString& networkId,
                  const TImportJobFlags& flags) {
  // The callback returns nothing, so this flag carries the detail row's outcome out of it.
  bool detailPosted = false;
  const qint64 id = PostCommand(tables.Commands, [&](TDBBaseTableParvoCommand& table, qint64 commandId) {
    // The solver must find the network once it sees the command.
    TDBBaseTableParvoImportNetwork& network = tables.Networks;
    network.Append();
    network.SetCommandId(commandId);
    network.SetNetworkId(networkId);
    network.SetStatus(QStringLiteral("WAIT"));
    detailPosted = network.Post();
    // The cast relies on PostCommand handing back the table it was given, which is declared as the
    // import command table.
    auto& command = static_cast<TDBBaseTableParvoCommandImport&>(table);
    command.SetUserId(userId);
    command.SetImportNew(flags.ImportNew);
    command.SetImportNetwork(flags.ImportNetwork);
    command.SetImportResults(flags.ImportResults);
    command.SetGenerateStudyCases(flags.GenerateStudyCases);
    command.SetOptimize(flags.Optimize);
  });
  // A refused detail row turns the result into 0, whatever id PostCommand returned.
  return detailPosted ? id : 0;
}

QStringList ImportJobLogLines(const TImportJobTables& tables, qint64 commandId) {
  QStringList texts;
  // Here "NONE" stands alone: the total line is left out as well.
  if (!ReadCommandLogTexts(tables.Log, commandId, texts)) return {QStringLiteral("NONE")};
  QStringList lines;
  AppendCommandLogTexts(lines, texts);
  // The count is read from the command, not taken from the lines above, so the two need not agree.
  lines << QStringLiteral("Total of error(s) detected: %1").arg(tables.Commands.GetCommandErrorCount(commandId));
  return lines;
}

QString LogSeparatorLine() { return QString(90, QLatin1Char('-')); }

// The prefix keeps this log apart from the import log of the same network: "Delete X.log" beside
// "X.log".
QString DeleteLogFileName(const QString& programFolder, const QString& networkName) {
  return programFolder + QStringLiteral("Delete ") + core::KeyFileNamePart(networkName) + QStringLiteral(".log");
}

QStringList DeleteLogLines(const TDeleteLogHeader& header, const QStringList& jobLines) {
  QStringList lines;
  lines << QStringLiteral("Error file name: ") + header.FileName << QString()
        << QStringLiteral("Date: ") + header.PostedDate << QStringLiteral("Time: ") + header.PostedTime << QString()
        << QStringLiteral("Borough: ") + header.Borough << QStringLiteral("Network deleted: ") + header.Network
        << QString() << QStringLiteral("Elapsed time: ") + header.Elapsed << QString() << QString();
  lines << jobLines;
  lines << LogSeparatorLine() << QString();
  return lines;
}

// Without `append` the earlier content is lost, so a later import pass must append to keep the
// blocks before it.
void WriteLogFile(const QString& fileName, const QStringList& lines, bool append) {
  if (!WriteCommandLogLines(fileName, lines, append ? QIODevice::Append : QIODevice::Truncate))
    throw std::runtime_error(("cannot write the log file " + fileName).toStdString());
}

QString ImportErrorsText(int errorTotal) {
  return QStringLiteral("%1 error(s) detected during import\n\nThe import did not succeed in full: see the list of errors.")
      .arg(errorTotal);
}

QString ImportLogFileName(const QString& programFolder, const QString& networkName) {
  return programFolder + core::KeyFileNamePart(networkName) + QStringLiteral(".log");
}

QStringList ImportPassLogLines(ImportPass pass, const TImportLogHeader& header, const QStringList& jobLines) {
  // Indexed by the ImportPass value, so the order must follow the enum, and a new pass needs its
  // heading here.
  static const char* const kPassHeadings[] = {
      "LIST OF MESSAGES OBTAINED AFTER IMPORTING INPUT DATA: ",
      "LIST OF MESSAGES OBTAINED AFTER IMPORTING LOAD FLOW RESULTS: ",
      "LIST OF MESSAGES OBTAINED AFTER RUNNING DUCTBANK OPTIMIZER ON DATA: "};
  QStringList lines;
  // Later passes are appended to the same file, so the file name, borough and network are written
  // once, at its top.
  if (pass == kInputDataPass)
    lines << QStringLiteral("Error file name: ") + header.FileName << QString()
          << QStringLiteral("Borough: ") + header.Borough << QStringLiteral("Network imported: ") + header.Network
          << QString();
  lines << QString::fromLatin1(kPassHeadings[pass]) << QString() << QStringLiteral("Date: ") + header.PostedDate
        << QStringLiteral("Time: ") + header.PostedTime << QString()
        << QStringLiteral("Elapsed time: ") + header.Elapsed << QString() << QString();
  lines << jobLines;
  lines << LogSeparatorLine() << QString();
  return lines;
}

// Collects the pairs of ends, then follows each from section to execution to title. No rejects
// gives no block at all, but rejects that cannot be traced still give the headings, with a total
// of 0.
QStringList RejectedSectionLogLines(const TRejectedSectionTables& tables, const QString& networkId) {
  // The ends first: each trace reads other tables of the same session.
  QList<std::pair<QString, QString>> ends;
  if (!tables.Rejects.SelectNetworkRejects(networkId)) return {};
  for (; !tables.Rejects.Eof(); tables.Rejects.MoveBy(1))
    ends.append({tables.Rejects.GetFromId(), tables.Rejects.GetToId()});
  if (ends.isEmpty()) return {};
  QStringList titles;
  for (const auto& [fromId, toId] : ends) {
    // A lookup may succeed and still stand on no row, so Eof is tested too before the section id
    // is read.
    if (!tables.Sections.GetSectionIdByEnds(fromId, toId) || tables.Sections.Eof()) continue;
    if (!tables.SectionInts.FindSection(tables.Sections.GetSectionId()) || tables.SectionInts.Eof()) continue;
    QString title;
    if (tables.ExecutionTitle(tables.SectionInts.GetIdStudy(), tables.SectionInts.GetExecuNo(), title)) titles << title;
  }
  constexpr int kTitlesPerLine = 5;
  const QString gap(7, QLatin1Char(' '));
  QStringList lines{QStringLiteral("LIST OF REJECTED SECTION: "), QString()};
  // Steps through the titles five at a time; mid() stops at the end of the list, so 12 titles give
  // lines of 5, 5 and 2. With no titles the loop adds nothing.
  for (qsizetype first = 0; first < titles.size(); first += kTitlesPerLine) {
    QString line;
    for (const QString& title : titles.mid(first, kTitlesPerLine)) line += title + gap;
    lines << line;
  }
  // Counts the titles, not the rejects: 12 rejects of which 2 could not be traced give a total of
  // 10.
  lines << QString() << QStringLiteral("Total of rejected section: %1").arg(titles.size()) << LogSeparatorLine()
        << QString();
  return lines;
}

}  // namespace velcor::network
