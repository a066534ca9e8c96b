// The update script read for a folder: fields, versions, expansion over the
// folder's files and merging of repeated lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "libs/ploniket/modif_db.h"
#include "libs/ploniket/script_file.h"
#include "libs/ploniket/tests/update_fixture.h"
#include "platform/os/files.h"

namespace ploniket::testing {
namespace {

// name|field|new name|type|length|decimals|operation|position|default
std::string Summary(const ModifDb& entry) {
  return entry.name + '|' + entry.fieldName + '|' + entry.newName + '|' + entry.type + '|' +
         std::to_string(entry.length) + '|' + std::to_string(entry.decimals) + '|' + entry.operation + '|' +
         std::to_string(entry.position) + '|' + entry.defaultValue;
}

class UpdateScriptTest : public UpdateTest {
 protected:
  // Each call writes update.dat anew and fills a fresh list, so entries of one case cannot merge
  // with those of the next; the files of the data folder stay. `currentVersion` decides which
  // lines are new enough.
  std::vector<std::string> Read(const std::string& script, float currentVersion, int* result = nullptr) {
    WriteScript(script);
    ScriptFile file;
    EXPECT_EQ(file.open(ScriptPath()), 1);
    ModifDbList list;
    const int read = list.readUpdateFile(file, DataFolder(), currentVersion);
    if (result) *result = read;
    std::vector<std::string> summaries;
    for (const auto& entry : list.entries()) summaries.push_back(Summary(*entry));
    return summaries;
  }
};

TEST_F(UpdateScriptTest, LinesAsTheReaderTakesThem) {
  // Empty files will do, since the script is matched against file names here; notes.txt is there
  // to stay unmatched.
  data_.Write("CABLES.DBF", "");
  data_.Write("studyhed.dbf", "");
  data_.Write("notes.txt", "");
  data_.Write("VelcorData.mdb", "");
  struct Case {
    const char* name;
    const char* script;
    std::vector<std::string> entries;
  };
  // In the first case TITLE,,C,40,0 reads as TITLE, C, 40, 0: C becomes the new name, the type is
  // the 4 of "40" and the length is 0. A line needs six fields, so the one ending at C is skipped.
  // When a line repeats a field, a minus changes the operation alone, whereas a line without
  // operation replaces new name, type and sizes but keeps the plus and the default.
  const Case cases[] = {
      {"two commas collapse: the type is read as the new name", "CABLES.DBF,5,TITLE,,C,40,0\n",
       {"CABLES.DBF|TITLE|C|4|0|0| |0|"}},
      {"every field of an added field, quotes removed",
       "\"CABLES.DBF\",\"5.1\",\"KIND\",\"\",\"A\",3,1,\"+\",2,\"@TYPE\"\n",
       {"CABLES.DBF|KIND||C|3|1|+|2|@TYPE"}},
      {"a line of blanks ends the reading", "CABLES.DBF,5,A,\"\",C,1\n   \nCABLES.DBF,5,B,\"\",C,1\n",
       {"CABLES.DBF|A||C|1|0| |0|"}},
      {"a bare line end does not", "CABLES.DBF,5,A,\"\",C,1\n\r\nCABLES.DBF,5,B,\"\",C,1\n",
       {"CABLES.DBF|A||C|1|0| |0|", "CABLES.DBF|B||C|1|0| |0|"}},
      {"a section line ends the reading", "[UPDATE]\nCABLES.DBF,5,A,\"\",C,1\n", {}},
      {"comments and short lines are skipped", ";CABLES.DBF,5,A,\"\",C,1\nCABLES.DBF,5,A,\"\",C\n", {}},
      {"a file name matches whatever its case, under its own name", "*.DBF,5,A,\"\",C,1\n",
       {"CABLES.DBF|A||C|1|0| |0|", "studyhed.dbf|A||C|1|0| |0|"}},
      {"a missing file adds nothing", "MISSING.DBF,5,A,\"\",C,1\n", {}},
      {"a later delete keeps the first line's values",
       "CABLES.DBF,5,F,\"\",C,10,0,+,0,x\nCABLES.DBF,6,F,\"\",N,12,2,-\n", {"CABLES.DBF|F||C|10|0|-|0|x"}},
      {"a later line without operation takes the structure",
       "CABLES.DBF,5,F,\"\",C,10,0,+,0,x\nCABLES.DBF,6,F,G,N,12,2\n", {"CABLES.DBF|F|G|N|12|2|+|0|x"}},
      {"an Access memo has no size", "VelcorData.mdb;Study,5,NOTES,\"\",memo,250,2,+\n",
       {"VelcorData.mdb;Study|NOTES||M|0|0|+|0|"}},
      {"an Access text keeps its size", "velcordata.MDB;Study,5,TITLE,\"\",Text,50,0\n",
       {"VelcorData.mdb;Study|TITLE||C|50|0| |0|"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    int result = -1;
    EXPECT_EQ(Read(test.script, 4.2f, &result), test.entries);
    // The reader returns 1 when the script gave entries and 0 when it gave none, so a script
    // without a match is no error.
    EXPECT_EQ(result, test.entries.empty() ? 0 : 1);
  }
  EXPECT_EQ(answerer_.Count(), 0u);
}

TEST_F(UpdateScriptTest, VersionsCompareAsTexts) {
  data_.Write("CABLES.DBF", "");
  struct Case {
    float current;
    const char* version;
    bool taken;
  };
  // The texts compare character by character: "10.0" starts with 1, which sorts below the 4 of
  // 4.2, so it counts as older. Equal numbers can differ too: "4.2" is not taken at 4.2, yet "3.0"
  // is taken at 3.0.
  for (const Case& test : {Case{4.2f, "10.0", false}, Case{4.2f, "4.2", false}, Case{4.2f, "4.21", true},
                           Case{3.0f, "3.0", true}, Case{0.0f, "0", false}, Case{0.0f, "0.5", true},
                           Case{0.0f, "1", true}}) {
    SCOPED_TRACE(std::to_string(test.current) + " " + test.version);
    const auto entries = Read(std::string("CABLES.DBF,") + test.version + ",A,\"\",C,1\n", test.current);
    EXPECT_EQ(entries.size(), test.taken ? 1u : 0u);
  }
}

TEST_F(UpdateScriptTest, AddLineWithNCreatesAMissingTableOfItsOneField) {
  // Version 5 is newer than the current 4.2 and version 4 is not. The entry keeps `code` as
  // written, but the created table names its field CODE.
  const auto entries =
      Read("NEWTAB.DBF,5,code,\"\",C,8,0,+N\nOLDTAB.DBF,4,CODE,\"\",C,8,0,+N\n*.NEW,5,CODE,\"\",C,8,0,+n\n", 4.2f);
  EXPECT_EQ(entries, std::vector<std::string>{"NEWTAB.DBF|code||C|8|0|+|0|"});
  EXPECT_EQ(FieldsOf("NEWTAB.DBF"), (std::vector<platform::xbase::FieldDef>{{"CODE", 'C', 8, 0}}));
  EXPECT_FALSE(platform::os::PathExists((data_ / "OLDTAB.DBF").string())) << "an older line creates nothing";
  EXPECT_FALSE(std::filesystem::exists(data_ / "*.NEW")) << "a pattern names no file to create";
}

TEST_F(UpdateScriptTest, ALongLineIsCutAndItsRestReadAsTheNextLine) {
  data_.Write("CABLES.DBF", "");
  // Padding to kLineRoom puts the cut exactly between the two entries. Together they make 1200
  // characters, so kLineRoom must stay at 1179 or below to leave the 21 characters of the second
  // entry whole.
  std::string first = "CABLES.DBF,5,A,\"\",C,1";
  first.resize(ScriptFile::kLineRoom, ' ');
  std::string second = "CABLES.DBF,5,B,\"\",C,2";
  second.resize(1200 - first.size(), ' ');
  const auto entries = Read(first + second + "\nCABLES.DBF,5,C,\"\",C,3\n", 4.2f);
  EXPECT_EQ(entries, (std::vector<std::string>{"CABLES.DBF|A||C|1|0| |0|", "CABLES.DBF|B||C|2|0| |0|",
                                               "CABLES.DBF|C||C|3|0| |0|"}));
  // The cut is reported once, and the line after it is still read.
  ASSERT_EQ(answerer_.Count(), 1u);
  EXPECT_EQ(answerer_.Last().number, 1504);
  EXPECT_EQ(answerer_.Last().caption, "Database update");
  EXPECT_TRUE(answerer_.Last().text.contains("update.dat"));
}

TEST_F(UpdateScriptTest, AMissingScriptEndsTheRunSilentlyExceptInModeZero) {
  data_.Write("CABLES.DBF", "");
  // No script is written, so the program folder is empty. changeResult begins at -1, so a 0 comes
  // from the engine; the messages are cleared so that each mode is judged on its own.
  for (const int mode : {2, 0}) {
    SCOPED_TRACE(mode);
    answerer_.Clear();
    RecordingEngine engine(owner_, mode);
    EXPECT_EQ(Run(engine), 0);
    EXPECT_EQ(owner_.changeResult, 0);
    EXPECT_EQ(answerer_.Numbers(), mode == 0 ? std::vector<int>{1571} : std::vector<int>{});
  }
}

}  // namespace
}  // namespace ploniket::testing
