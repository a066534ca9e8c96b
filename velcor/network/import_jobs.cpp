#include "velcor/network/import_jobs.h"

#include <stdexcept>

#include "velcor/core/file_name_part.h"
#include "velcor/network/command_detail_tables.h"
#include "velcor/network/command_log_file.h"
#include "velcor/network/command_protocol.h"
#include "velcor/network/command_tables.h"

namespace velcor::network {

int PostImportJob(const TImportJobTables& tables, const QString& userId, const QString& networkId,
                  const TImportJobFlags& flags) {
  bool detailPosted = false;
  const int id = PostCommand(tables.Commands, [&](TDBBaseTableParvoCommand& table, int commandId) {
    // The solver must find the network once it sees the command.
    TDBBaseTableParvoImportNetwork& network = tables.Networks;
    network.Append();
    network.SetCommandId(commandId);
    network.SetNetworkId(networkId);
    network.SetStatus(QStringLiteral("WAIT"));
    detailPosted = network.Post();
    auto& command = static_cast<TDBBaseTableParvoCommandImport&>(table);
    command.SetUserId(userId);
    command.SetImportNew(flags.ImportNew);
    command.SetImportNetwork(flags.ImportNetwork);
    command.SetImportResults(flags.ImportResults);
    command.SetGenerateStudyCases(flags.GenerateStudyCases);
    command.SetOptimize(flags.Optimize);
  });
  return detailPosted ? id : 0;
}

QStringList ImportJobLogLines(const TImportJobTables& tables, int commandId) {
  QStringList texts;
  if (!ReadCommandLogTexts(tables.Log, commandId, texts)) return {QStringLiteral("NONE")};
  QStringList lines;
  AppendCommandLogTexts(lines, texts);
  lines << QStringLiteral("Total of error(s) detected: %1").arg(tables.Commands.GetCommandErrorCount(commandId));
  return lines;
}

QString LogSeparatorLine() { return QString(90, QLatin1Char('-')); }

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

void WriteLogFile(const QString& fileName, const QStringList& lines, bool append) {
  if (!WriteCommandLogLines(fileName, lines, append ? QIODevice::Append : QIODevice::Truncate))
    throw std::runtime_error(("cannot write the log file " + fileName).toStdString());
}

}  // namespace velcor::network
