#pragma once
// The import table's jobs as the client posts them (network delete and the
// import passes): the network's detail row before its command row, the
// job's log rows as log-file lines, and the delete log. No windows.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

namespace velcor::network {

class TDBBaseTableParvoCommandImport;
class TDBBaseTableParvoNetworkCase;
class TDBBaseTableParvoImportNetwork;
class TDBBaseTableParvoImportErrorLog;
class TDBBaseTableParvoRejectSection;
class TDBBaseTableSection;
class TDBBaseTableSectionInt;

struct TImportJobTables {
  TDBBaseTableParvoCommandImport& Commands;
  TDBBaseTableParvoImportNetwork& Networks;
  TDBBaseTableParvoImportErrorLog& Log;
};

// The command's flags; a delete sets ImportNew alone.
struct TImportJobFlags {
  int ImportNew = 0;
  int ImportNetwork = 0;
  int ImportResults = 0;
  int GenerateStudyCases = 0;
  int Optimize = 0;
};

// Posts the network's IMPORT_NETWORK row, then the command row "WAIT": the
// job's id, 0 when the server refused either.
qint64 PostImportJob(const TImportJobTables& tables, const QString& userId, const QString& networkId,
                  const TImportJobFlags& flags);

// When the network's input data were last imported (NETWORKCASE's
// LASTIMPORT_NETWORK, server seconds; 0 for never or unreadable). An input
// pass that counted errors but stamped a new time was written, its errors
// being rejected sections: its load flows are still to come. One that left
// the time as it was was refused as a whole and left the network as it was.
int LastInputDataImport(TDBBaseTableParvoNetworkCase& cases, const QString& networkId);

// The job's log rows (each followed by an empty line) and "Total of
// error(s) detected: " with its NBERRORS; "NONE" without rows.
QStringList ImportJobLogLines(const TImportJobTables& tables, qint64 commandId);

// The line closing each block of the import and delete logs.
QString LogSeparatorLine();

// "Delete " + the network + ".log" in `programFolder` (with its trailing
// separator); the name is a server text, made file-name safe.
QString DeleteLogFileName(const QString& programFolder, const QString& networkName);

struct TDeleteLogHeader {
  QString FileName;
  QString PostedDate;
  QString PostedTime;
  QString Borough;
  QString Network;
  QString Elapsed;
};

// The delete log's lines: the header, the job's lines, the separator.
QStringList DeleteLogLines(const TDeleteLogHeader& header, const QStringList& jobLines);

// Writes the lines over the file (or after its end with `append`); an
// unwritable file raises std::runtime_error.
void WriteLogFile(const QString& fileName, const QStringList& lines, bool append);

// --- The import passes' log: one file per network, begun by the first
// pass and grown by one block per later pass.

// The program folder (with its trailing separator) + the network + ".log";
// the name is a server text, made file-name safe.
QString ImportLogFileName(const QString& programFolder, const QString& networkName);

// The message after an import whose jobs counted errors: the count, and no
// word of success (a network whose files hold errors is left as it was).
QString ImportErrorsText(int errorTotal);

// 0 input data, 1 load-flow results, 2 duct-bank optimiser.
enum ImportPass { kInputDataPass = 0, kResultsPass = 1, kOptimizerPass = 2 };

struct TImportLogHeader {
  QString FileName;
  QString Borough;
  QString Network;
  QString PostedDate;
  QString PostedTime;
  QString Elapsed;
};

// One pass's block: the file's heading in the first pass, the pass's
// heading, the job's lines and the separator.
QStringList ImportPassLogLines(ImportPass pass, const TImportLogHeader& header, const QStringList& jobLines);

// What the rejected sections are traced through: their ends, the section
// by its ends, its execution, and that execution's title (false when the
// study table has no such execution).
struct TRejectedSectionTables {
  TDBBaseTableParvoRejectSection& Rejects;
  TDBBaseTableSection& Sections;
  TDBBaseTableSectionInt& SectionInts;
  std::function<bool(const QString& idStudy, int execuNo, QString& title)> ExecutionTitle;
};

// The block of the network's rejected sections, five titles to a line;
// empty when the server rejected none. A section that cannot be traced is
// left out of the list and the total.
QStringList RejectedSectionLogLines(const TRejectedSectionTables& tables, const QString& networkId);

}  // namespace velcor::network
