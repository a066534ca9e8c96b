// The import's own readers and rules without a server: the CSV records,
// the folder of a network and the placement of cables in a duct bank.
#include <gtest/gtest.h>

#include <QtCore/QDir>

#include "testing/temp_folder.h"
#include "tools/netsolver/cable_placement_rules.h"
#include "tools/netsolver/csv_file.h"
#include "tools/netsolver/import_folder.h"

namespace netsolver {
namespace {

// Broken records stand between good ones, so the test also shows that reading goes on after each
// of them.
TEST(ImportCsv, QuotedFieldsLineEndsAndBlankLinesAreReadAndBrokenRecordsNamedByLine) {
  QList<CsvProblem> problems;
  const CsvFile file = ParseCsv(QStringLiteral("A, B ,C\r\n"
                                               "1,\"x, \"\"y\"\"\",\"two\r\nlines\"\r\n"
                                               "\r\n"
                                               "2,,3\n"
                                               "4,5\n"
                                               "6,7\"8,9\n"
                                               "10,\"a\"b,11\n"
                                               "12,13,14"),
                                problems);
  // The blanks around B in the header are trimmed.
  EXPECT_EQ(file.header, (QStringList{"A", "B", "C"}));
  ASSERT_EQ(file.records.size(), 3);
  // Within quotes a doubled quote becomes one and the CR LF becomes a single line feed, while the
  // comma stays text.
  EXPECT_EQ(file.records[0].fields, (QStringList{"1", "x, \"y\"", "two\nlines"}));
  EXPECT_EQ(file.records[1].line, 5);
  EXPECT_EQ(file.records[1].fields, (QStringList{"2", "", "3"}));
  // The last record is read although no line end follows it.
  EXPECT_EQ(file.records[2].line, 9);
  ASSERT_EQ(problems.size(), 3);
  EXPECT_EQ(problems[0].place.line, 6);
  EXPECT_EQ(problems[0].text, "2 field(s) where the header names 3");
  EXPECT_EQ(problems[1].place.line, 7);
  // Fields count from 1: the stray quote is in 7"8, the second field.
  EXPECT_EQ(problems[1].place.field, 2);
  EXPECT_EQ(problems[2].place.line, 8);
  EXPECT_EQ(problems[2].text, "text follows the closing quote of a quoted field");

  problems.clear();
  ParseCsv(QStringLiteral("A\n\"open\n"), problems);
  ASSERT_EQ(problems.size(), 1);
  // The record is named by the line where its quote opens, not by the end of the file.
  EXPECT_EQ(problems[0].place.line, 2);
  EXPECT_EQ(problems[0].text, "a quoted field is not closed before the end of the file");
}

TEST(ImportFolder, TheStoredDirectoryOrTheNetworksFolderBelowTheRoot) {
  velcor::testing::TempFolder root("import-folder");
  // Only these two folders are made; E02 stays missing for the last check.
  QDir(QString::fromStdString(root.Path().string())).mkpath("E01");
  QDir(QString::fromStdString(root.Path().string())).mkpath("nets/elsewhere");
  const QString rootText = QString::fromStdString(root.Path().string()) + "/";
  QString problem;
  EXPECT_EQ(NetworkImportFolder(rootText, "E01", {}, problem), rootText + "E01/");
  // A stored directory goes before the network's id, is taken below the root and may be written
  // with backslashes.
  EXPECT_EQ(NetworkImportFolder(rootText, "E01", "nets\\elsewhere", problem), rootText + "nets/elsewhere/");
  // A full path needs no root, and X need not have a folder.
  EXPECT_EQ(NetworkImportFolder({}, "X", rootText + "nets/elsewhere", problem), rootText + "nets/elsewhere/");
  // The id must not lead out of the root.
  EXPECT_TRUE(NetworkImportFolder(rootText, "../E01", {}, problem).isEmpty());
  EXPECT_TRUE(problem.contains("cannot name a folder")) << problem.toStdString();
  EXPECT_TRUE(NetworkImportFolder({}, "E01", {}, problem).isEmpty());
  EXPECT_TRUE(problem.contains("--import-root")) << problem.toStdString();
  EXPECT_TRUE(NetworkImportFolder(rootText, "E02", {}, problem).isEmpty());
  EXPECT_EQ(problem, "The import folder " + rootText + "E02 does not exist.");
}

// Ducts are written "row,column" from 1, row 1 at the top. In the 3 by 2 bank with upper ducts
// reserved, the primary cables 1, 3 and 4 take 3,1, 3,2 and 2,1, while the secondary cables 2 and
// 5 take 1,1 and 1,2.
TEST(CablePlacement, DuctsInRowOrderAndWithUpperDuctsReservedSecondaryAboveAndPrimaryFromTheLowestRow) {
  const struct {
    int rows, columns;
    QList<bool> secondary;
    bool upper;
    QStringList ducts;
  } cases[] = {
      {2, 2, {false, false, false}, false, {"1,1", "1,2", "2,1"}},
      {2, 2, {false, false}, true, {"2,1", "2,2"}},
      {3, 2, {false, true, false, false, true}, true, {"3,1", "1,1", "3,2", "2,1", "1,2"}},
      {2, 2, {true, true, true, true}, true, {"1,1", "1,2", "2,1", "2,2"}},
      {1, 2, {false, false, false}, true, {}},
  };
  // The answer keeps the order of the cables given, not of the ducts. Three cables for two ducts
  // give an empty list, not a partial placement.
  for (const auto& c : cases)
    EXPECT_EQ(PlaceCablesInDucts(c.rows, c.columns, c.secondary, c.upper), c.ducts) << c.rows << "x" << c.columns;
}

}  // namespace
}  // namespace netsolver
