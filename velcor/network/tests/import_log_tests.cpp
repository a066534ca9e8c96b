// The import log of a network on the private cluster: the blocks of two
// passes with the job's log rows, "NONE" for a job without rows, and the
// rejected sections traced to their executions.
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QMap>

#include "testing/temp_folder.h"
#include "velcor/network/command_detail_tables.h"
#include "velcor/network/command_tables.h"
#include "velcor/network/import_jobs.h"
#include "velcor/network/section_tables.h"
#include "velcor/network/tests/network_fixture.h"

namespace velcor::network {
namespace {

class ImportLog : public NetworkServer {
 protected:
  TImportJobTables JobTables() {
    return {*engine->ParvoCommandImport, *engine->ParvoImportNetwork, *engine->ParvoImportErrorLog};
  }
  TRejectedSectionTables RejectTables() {
    return {*engine->ParvoRejectSection, *engine->Section, *engine->SectionInt,
            [this](const QString& idStudy, int execuNo, QString& title) {
              const auto found = titles.constFind(idStudy + QString::number(execuNo));
              if (found == titles.constEnd()) return false;
              title = *found;
              return true;
            }};
  }
  static QString Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  // The study table's executions by id and number; N02/2 has none.
  QMap<QString, QString> titles{{"N011", "Sec A"}, {"N012", "Sec B"}, {"N021", "Sec C"},
                                {"N041", "Sec F"}, {"N042", "Sec G"},
                                {"N043", "Sec H"}};
  velcor::testing::TempFolder folder{"import-log"};
};

TEST_F(ImportLog, TwoPassesWithRejectedSectionsMatchTheGoldenFile) {
  RunAsOwner({
      "INSERT INTO COMMAND_IMPORT (ID, STATUS, NBERRORS) VALUES (9001, 'DONE', 2), (9002, 'DONE', 0)",
      "INSERT INTO IMPORT_LOG VALUES (9001, 2, 'Line one' || CHR(13) || CHR(10) || 'line two' || CHR(13) || CHR(10) ||"
      " 'line three'), (9001, 1, 'First message')",
      "INSERT INTO SECTION VALUES (106, 'F', 'G'), (107, 'G', 'H'), (108, 'H', 'I')",
      "INSERT INTO SECTION_INT VALUES (106, 'N04', 1, 0), (107, 'N04', 2, 0), (108, 'N04', 3, 0)",
      // Seven rejected: one by ends no section has, one whose execution is
      // not in the study table.
      "INSERT INTO REJECTED_SECTION VALUES ('N01', 'A', 'B'), ('N01', 'B', 'C'), ('N01', 'Z', 'Q'), ('N01', 'C', 'D'),"
      " ('N01', 'D', 'E'), ('N01', 'F', 'G'), ('N01', 'G', 'H'), ('N01', 'H', 'I')",
  });
  const QString file = QString::fromStdString(folder.Path().string()) + "/North.log";
  TImportLogHeader header{file, "Manhattan", "North", "12/15/2026", "10:11:12", "00:00:03"};
  QStringList first = ImportPassLogLines(kInputDataPass, header, ImportJobLogLines(JobTables(), 9001));
  first << RejectedSectionLogLines(RejectTables(), "N01");
  WriteLogFile(file, first, false);
  header.Elapsed = "00:01:00";
  WriteLogFile(file, ImportPassLogLines(kResultsPass, header, ImportJobLogLines(JobTables(), 9002)), true);
  QString text = Read(file);
  text.replace(file, "FILE");
  EXPECT_EQ(text, Read(QStringLiteral(VELCOR_NETWORK_GOLDEN "/North.log")));
  // No rejected row: no block at all.
  EXPECT_TRUE(RejectedSectionLogLines(RejectTables(), "N02").isEmpty());
}

TEST_F(ImportLog, TheFileNameOfAServerNetworkNameStaysInTheProgramFolder) {
  EXPECT_EQ(ImportLogFileName("/p/", "North"), "/p/North.log");
  const QString odd = ImportLogFileName("/p/", "../../x");
  EXPECT_TRUE(odd.startsWith("/p/") && !odd.mid(3).contains(u'/')) << odd.toStdString();
}

}  // namespace
}  // namespace velcor::network
