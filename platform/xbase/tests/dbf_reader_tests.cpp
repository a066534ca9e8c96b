// Files written here read correctly with an independent dBase reader
// (Debian's python3-dbfread), as the finite-element library's dBase driver
// reads STUDCAB.DBF.

#include <gtest/gtest.h>

#include "platform/xbase/table.h"
#include "testing/program_run.h"
#include "testing/study_cable_reader_columns.h"

using namespace platform::xbase;
using namespace velcor::testing;

namespace {

std::string ReadWithDbfread(const std::string& table, const std::string& fields) {
  ProgramRequest request;
  request.program = "/usr/bin/python3";
  request.arguments = {READ_DBF_SCRIPT, table, fields};
  request.timeout = std::chrono::seconds(30);
  auto run = RunProgram(request);
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  return run.standardOutput;
}

// The columns that the finite-element library binds by name, then further ones.
std::vector<std::string> StudyCableColumns() {
  std::vector<std::string> names(std::begin(velcor::testing::kStudyCableReaderColumns),
                                 std::end(velcor::testing::kStudyCableReaderColumns));
  for (const char* more : {"MSTR_IDCAB", "NSEGMENTS", "BRATIO"}) names.push_back(more);
  return names;
}

TEST(DbfReader, StudyCablesWrittenHereReadAsADBaseTable) {
  TempFolder folder("xbase-dbfread");
  std::vector<FieldDef> fields;
  for (const std::string& name : StudyCableColumns()) {
    bool text = name == "IDSTUDY" || name == "CABTITLE" || name == "IDCAB" || name == "COMMENTS" ||
                name == "MSTR_IDCAB" || (name.size() > 4 && name.substr(name.size() - 4) == "CNAM");
    if (text)
      fields.push_back({name, 'C', name == "CABTITLE" || name == "COMMENTS" ? 60 : 10, 0});
    else if (name == "TAG")
      fields.push_back({name, 'L', 1, 0});
    else if (name == "EXECUNO" || name == "INSTALL" || name == "BONDING" || name == "NSEGMENTS")
      fields.push_back({name, 'N', 4, 0});
    else
      fields.push_back({name, 'N', 16, 6});
  }
  std::string path = (folder / "STUDCAB.DBF").string();
  Table::Create(path, fields);
  Table table;
  table.Open(path, OpenMode::Exclusive);
  for (int execution : {1, 2, 3}) {
    table.AppendBlank();
    table.SetFieldAsString("IDSTUDY", "ST1");
    table.SetFieldAsInteger("EXECUNO", execution);
    table.SetFieldAsString("IDCAB", "C" + std::to_string(execution));
    table.SetFieldAsString("CABTITLE", "Câble 230 kV – €");
    table.SetFieldAsBoolean("TAG", execution == 2);
    table.SetFieldAsInteger("BONDING", 6);
    table.SetFieldAsFloat("CONAREA", 0.0012345);
    table.SetFieldAsFloat("VOLTAGE", -230000.5);
    table.SetFieldAsString("JACKETCNAM", "PVC");
    table.Post();
  }
  table.GoTo(3);
  table.Delete();
  table.Close();

  // RHC was never set: a blank number, which a dBase reader gives as no value.
  std::string out = ReadWithDbfread(path, "IDSTUDY,EXECUNO,IDCAB,CABTITLE,TAG,BONDING,CONAREA,VOLTAGE,JACKETCNAM,RHC");
  std::string types;
  for (const auto& f : fields) types += f.type;
  EXPECT_EQ(out, std::to_string(fields.size()) + " " + types + " cp1252\n" +
                     "IDSTUDY='ST1'|EXECUNO=1|IDCAB='C1'|CABTITLE='Câble 230 kV – €'|TAG=False|BONDING=6|"
                     "CONAREA=0.001235|VOLTAGE=-230000.5|JACKETCNAM='PVC'|RHC=None\n"
                     "IDSTUDY='ST1'|EXECUNO=2|IDCAB='C2'|CABTITLE='Câble 230 kV – €'|TAG=True|BONDING=6|"
                     "CONAREA=0.001235|VOLTAGE=-230000.5|JACKETCNAM='PVC'|RHC=None\n"
                     "deleted 1\n");
}

TEST(DbfReader, DatesMemosAndPackedTablesReadTheSame) {
  TempFolder folder("xbase-dbfread");
  std::string path = (folder / "undelete.dbf").string();
  Table::Create(path, {{"ID", 'C', 2, 0}, {"DATE", 'D', 8, 0}, {"TEXT", 'M', 10, 0}});
  Table table;
  table.Open(path, OpenMode::Exclusive);
  for (int i = 0; i < 3; ++i) {
    table.AppendBlank();
    table.SetFieldAsString("ID", std::to_string(i));
    if (i != 1) table.SetFieldAsDate("DATE", "0" + std::to_string(i + 1) + "/15/2024");
    table.SetFieldAsString("TEXT", i == 2 ? std::string(700, 'x') : "line one\r\nline two");
    table.Post();
  }
  table.GoTo(1);
  table.Delete();
  table.Pack();
  table.Close();
  EXPECT_EQ(ReadWithDbfread(path, "ID,DATE,TEXT"),
            "3 CDM cp1252\n"
            "ID='1'|DATE=None|TEXT='line one\\r\\nline two'\n"
            "ID='2'|DATE=datetime.date(2024, 3, 15)|TEXT='" + std::string(700, 'x') + "'\n"
            "deleted 0\n");
}

}  // namespace
