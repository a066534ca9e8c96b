// A table's field descriptions edited by the script's entries: deletions keep
// places, additions at a place, modifications, and lines for missing fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/ploniket/tests/update_fixture.h"

namespace ploniket::testing {
namespace {

using Descriptions = std::vector<std::string>;

// Checks the field lists as they reach the rebuild. The recorded rebuild leaves the tables as they
// were, so several scripts can be tried on ONE.DBF in turn.
class StructureComparisonTest : public UpdateTest {
 protected:
  void SetUp() override {
    WriteTable("THREE.DBF", {{"F1", 'C', 10, 0}, {"F2", 'N', 8, 2}, {"F3", 'D', 8, 0}});
    WriteTable("ONE.DBF", {{"F1", 'C', 10, 0}});
  }
  // The descriptions that reached the rebuild, one list per table rebuilt (mode 3).
  std::vector<Descriptions> Rebuilt(const std::string& script) {
    WriteScript(script);
    RecordingEngine engine(owner_, 3, 0, 0);  // no version file, so every run reads the whole script
    EXPECT_EQ(Run(engine), 1);
    std::vector<Descriptions> rebuilt;
    for (const auto& rebuild : engine.rebuilds) rebuilt.push_back(rebuild.descriptions);
    return rebuilt;
  }
  std::string Log() const { return data_.Read("UpdateDBF.log"); }
};

TEST_F(StructureComparisonTest, ADeletedFieldKeepsItsPlaceForALaterAddition) {
  // The deleted F2 still holds place 2, so place 3 is the one before F3. Had the list closed up to
  // F1, F3, place 3 would have been the end. LAST names no place and goes to the end.
  const auto rebuilt = Rebuilt(
      "THREE.DBF,5,F2,\"\",N,8,2,-\n"
      "THREE.DBF,5,NEW,\"\",C,4,0,+,3\n"
      "THREE.DBF,5,LAST,\"\",L,1,0,+\n");
  ASSERT_EQ(rebuilt.size(), 1u);
  EXPECT_EQ(rebuilt[0], (Descriptions{"F1,C,10,0", "Field_deleted", "NEW,C,4,0,", "F3,D,8,0", "LAST,L,1,0,"}));
  const std::string log = Log();
  EXPECT_NE(log.find("- THREE.DBF   Field_deleted F2\n"), std::string::npos) << log;
  EXPECT_NE(log.find("+ THREE.DBF  NEW,C,4,0, ---- \n"), std::string::npos) << log;
  EXPECT_NE(log.find("\nSTATUS OK THREE.DBF\n\n"), std::string::npos) << log;
}

TEST_F(StructureComparisonTest, AnAdditionAtAPlaceBeyondTheEndAddsNothing) {
  // ONE.DBF has one field, so an addition can go to place 1 or 2. 3 leaves a gap and -1 is no
  // place; both are logged and the table is left alone.
  for (const char* position : {"3", "-1"}) {
    SCOPED_TRACE(position);
    EXPECT_TRUE(Rebuilt(std::string("ONE.DBF,5,NEW,\"\",C,4,0,+,") + position + "\n").empty());
    EXPECT_NE(Log().find(std::string("+ position invalide  ONE.DBF NEW,C,4,0, --> ") + position + "\n"),
              std::string::npos)
        << Log();
  }
  // Right after the last field is still a place.
  EXPECT_EQ(Rebuilt("ONE.DBF,5,NEW,\"\",C,4,0,+,2\n"), (std::vector<Descriptions>{{"F1,C,10,0", "NEW,C,4,0,"}}));
}

TEST_F(StructureComparisonTest, AnAdditionOrModificationOfAnExistingField) {
  struct Case {
    const char* line;
    std::vector<Descriptions> rebuilt;
  };
  // Names match whatever their case. A + for a field that exists is treated as a modification, and
  // a line whose result is already there asks for no rebuild, including a rename whose old name is
  // gone but whose new name exists.
  const Case cases[] = {
      {"ONE.DBF,5,f1,\"\",C,10,0,+\n", {}},
      {"ONE.DBF,5,F1,\"\",C,10,0\n", {}},
      {"ONE.DBF,5,F1,\"\",C,20,0,+\n", {{"F1,C,20,0"}}},
      {"ONE.DBF,5,F1,NAME,C,10,0\n", {{"NAME,C,10,0"}}},
      {"ONE.DBF,5,OLD,F1,C,10,0,+\n", {}},  // already renamed
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.line);
    EXPECT_EQ(Rebuilt(test.line), test.rebuilt);
  }
  // The log gives the new description first and the old one after the dashes.
  EXPECT_NE(Log().find("+m ONE.DBF  NAME,C,10,0 ---- F1,C,10,0\n"), std::string::npos) << Log();
}

TEST_F(StructureComparisonTest, ALineForAMissingFieldIsReportedOnlyInModeZero) {
  WriteScript("ONE.DBF,5,GONE,\"\",C,4,0,-\nONE.DBF,5,ABSENT,\"\",C,4,0\n");
  // The script is the same for both modes: mode 0 shows one message for each line, mode 3 writes
  // them to the log. In neither case does the run fail or the table change.
  for (const int mode : {0, 3}) {
    SCOPED_TRACE(mode);
    answerer_.Clear();
    RecordingEngine engine(owner_, mode, 0, 0);
    EXPECT_EQ(Run(engine), 1);
    EXPECT_TRUE(engine.rebuilds.empty());
    if (mode == 0) {
      ASSERT_EQ(answerer_.Numbers(), (std::vector<int>{1552, 1552}));
      EXPECT_EQ(answerer_.Messages()[1].text, "ERROR!\n\nField 'ABSENT' doesn't exist in database 'ONE.DBF'");
      EXPECT_EQ(answerer_.Messages()[1].caption, "Database update");
    } else {
      EXPECT_EQ(answerer_.Count(), 0u);
      // The empty new name appears as the gap between the two commas.
      EXPECT_NE(Log().find("Suppression d'un champs non existant --- ONE.DBF, GONE, , C, 4, 0\n"), std::string::npos);
      EXPECT_NE(Log().find("Modification d'un champs non existant --- ONE.DBF, ABSENT, , C, 4, 0\n"),
                std::string::npos);
    }
  }
}

}  // namespace
}  // namespace ploniket::testing
