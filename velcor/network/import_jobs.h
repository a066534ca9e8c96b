#pragma once
// The import table's jobs as the client posts them (network delete and the
// import passes): the network's detail row before its command row, the
// job's log rows as log-file lines, and the delete log. No windows.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace velcor::network {

class TDBBaseTableParvoCommandImport;
class TDBBaseTableParvoImportNetwork;
class TDBBaseTableParvoImportErrorLog;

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
int PostImportJob(const TImportJobTables& tables, const QString& userId, const QString& networkId,
                  const TImportJobFlags& flags);

// The job's log rows (each followed by an empty line) and "Total of
// error(s) detected: " with its NBERRORS; "NONE" without rows.
QStringList ImportJobLogLines(const TImportJobTables& tables, int commandId);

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

}  // namespace velcor::network
