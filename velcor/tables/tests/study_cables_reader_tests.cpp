// STUDCAB.DBF as the finite-element library reads it: through a dBase
// driver, by column name, texts as texts, TAG as a logical, the rest as
// numbers. Read here with an independent reader (Debian's python3-dbfread).

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "testing/program_run.h"
#include "testing/study_cable_reader_columns.h"
#include "velcor/core/records/cable_record.h"
#include "velcor/core/tests/fake_record_neighbours.h"
#include "velcor/tables/tests/cable_tables_fixture.h"

namespace velcor::tables {
namespace {


char ExpectedKind(const std::string& name) {
  // TAG is the one logical column. Names longer than four letters that end in CNAM are texts, so
  // JACKETCNAM gives C, as do the four listed names; whatever is left counts as a number.
  if (name == "TAG") return 'L';
  const bool text = name == "IDSTUDY" || name == "CABTITLE" || name == "IDCAB" || name == "COMMENTS" ||
                    (name.size() > 4 && name.substr(name.size() - 4) == "CNAM");
  return text ? 'C' : 'N';
}

TEST(StudyCablesFile, ReadByAnIndependentDBaseReaderWithTheKindsItBinds) {
  // Fixes the length of the column list, so that the loop over it further down cannot pass on a
  // shortened one.
  ASSERT_EQ(std::size(velcor::testing::kStudyCableReaderColumns), 131u);
  velcor::testing::TempFolder folder("studcab-dbfread");
  platform::xbase::Table::Create((folder / "STUDCAB.DBF").string(), DbfFields(StudCabCatalogue()));
  ApolloTable file;
  file.DatabaseName = testing::FolderText(folder);
  file.TableName = QStringLiteral("STUDCAB.DBF");
  TDBXBaseTableStudCab studCab;
  studCab.SetXBaseApolloTableConnect(&file);
  studCab.SetExclusive(true);
  studCab.Open();
  core::testing::FakeRecordNeighbours neighbours;
  QVariantList record = core::NewCableRecord();
  record[design::IdCab] = QStringLiteral("MV240AL");
  record[design::CabTitle] = QStringLiteral("1x240 Al 8.7/15 kV");
  record[design::Install] = 4;
  record[design::ConDiam] = 18.4;
  record[design::JacketCNam] = QStringLiteral("HDPE");
  studCab.Append();
  studCab.SetIdStudy(QStringLiteral("ST1"));
  studCab.SetExecuNo(2);
  core::CopyVariantToCable(studCab, record);
  studCab.SetBonding(1);
  studCab.SetTag(false);
  studCab.Post();
  // Closing ends the exclusive use of the file before another process opens it.
  studCab.Close();

  velcor::testing::ProgramRequest request;
  request.program = "/usr/bin/python3";
  request.arguments = {READ_DBF_FIELDS_SCRIPT, (folder / "STUDCAB.DBF").string(),
                       "IDSTUDY,EXECUNO,IDCAB,CABTITLE,TAG,BONDING,CONDIAM,CONSHDI,JACKETCNAM"};
  request.timeout = std::chrono::seconds(30);
  const velcor::testing::ProgramResult run = velcor::testing::RunProgram(request);
  ASSERT_EQ(run.exitStatus, 0) << run.standardError;

  std::map<std::string, char> kinds;
  std::istringstream lines(run.standardOutput);
  std::string line;
  std::string lastLine;
  while (std::getline(lines, line)) {
    const auto blank = line.find(' ');
    // A column line is a name, one blank and a single letter: in "TAG L" the blank is at 3 and the
    // size is 5. Other lines do not enter the map, and the final line, which holds the record, is
    // kept separately.
    if (blank != std::string::npos && blank + 2 == line.size()) kinds[line.substr(0, blank)] = line.back();
    lastLine = line;
  }
  for (const std::string name : velcor::testing::kStudyCableReaderColumns) {
    // Must come before the indexing below, which would add an absent name to the map and distort
    // its size.
    ASSERT_TRUE(kinds.count(name)) << name;
    EXPECT_EQ(kinds[name], ExpectedKind(name)) << name;
  }
  // Beside them only the few columns the reader does not bind.
  EXPECT_EQ(kinds.size(), 134u);
  // The record set only ConDiam, yet CONSHDI is expected to read 18.4 as well.
  EXPECT_EQ(lastLine,
            "IDSTUDY='ST1'|EXECUNO=2|IDCAB='MV240AL'|CABTITLE='1x240 Al 8.7/15 kV'|TAG=False|BONDING=1|"
            "CONDIAM=18.4|CONSHDI=18.4|JACKETCNAM='HDPE'");
}

}  // namespace
}  // namespace velcor::tables
