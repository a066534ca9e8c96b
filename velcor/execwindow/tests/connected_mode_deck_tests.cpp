// The deck of an execution connected to the historical-load system, adapted and copied into its run folder.
#include <gtest/gtest.h>

#include "testing/temp_folder.h"
#include "velcor/core/text_files.h"
#include "velcor/execution/historical_run_folder.h"
#include "velcor/execwindow/connected_mode_deck.h"

namespace velcor::execwindow {
namespace {

using velcor::testing::TempFolder;

class ConnectedModeDeck : public ::testing::Test {
 protected:
  // Fills the program folder with small deck files. A test calls it again to restore D1PC.TXT,
  // which a run overwrites with the chosen variant.
  void SetUp() override {
    program.Write("D1PC.TXT", "ABCDEFGHIJKLMNOPQRST\r\nline two 1234567\r\nthird\r\n");
    program.Write("D2PC.TXT", "d2\r\n");
    program.Write("D3PC.TXT", "d3\r\n");
    program.Write("D5PC.TXT", "d5\r\n");
    program.Write("D4PC.TXT", "a\r\nb\r\nc\r\n");
    program.Write("D8P.TXT", "title\r\nexecution\r\ntags\r\n");
    program.Write("D9P.TXT", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n");
    program.Write("D10P.TXT", "x\r\ny\r\nz\r\nid1\r\n");
  }

  QString Folder() const { return QString::fromStdString(program.Path().string()) + "/"; }
  QString RunFolder() const { return execution::HistoricalRunFolder(Folder(), "ST/../1", 4); }
  std::string Run(const std::string& name) const {
    // Reads raw bytes, so the CRLF line ends are compared too. The slashes of the study id appear
    // as %2F, which keeps the id a single folder name.
    return velcor::testing::ReadFileBytes(program / "PexalSystem" / "ST%2F..%2F1" / "Exec 4" / name);
  }

  TempFolder program;
};

TEST_F(ConnectedModeDeck, BothResistanceVariantsAndTheTrimmedFiles) {
  // The last argument picks the variant left in D1PC.TXT: 1 for IEC228, 0 for CALCULATED. The two
  // differ in column 8 of the first line, H in the input, which becomes 2 or 1.
  WriteConnectedModeDeck(Folder(), RunFolder(), 1);
  EXPECT_EQ(Run("d1pcIEC228.txt"), "ABCDEFG2IJKLMNO1,20,0\r\nline two 1,0,1,0\r\nthird\r\n");
  EXPECT_EQ(Run("d1pcCALCULATED.txt"), "ABCDEFG1IJKLMNO1,20,0\r\nline two 1,0,1,0\r\nthird\r\n");
  EXPECT_EQ(program.Read("D1PC.TXT"), Run("d1pcIEC228.txt"));  // the chosen one is left
  EXPECT_EQ(Run("D2PC.TXT"), "d2\r\n");
  // The copy of D4 lacks the first line, D8 loses its title and has its third line replaced by a
  // fixed one, D9 keeps the last two of eight lines, and the id line of D10 also goes into
  // HistLoadId.txt.
  EXPECT_EQ(Run("D4PC.TXT"), "b\r\nc\r\n");
  EXPECT_EQ(Run("D8P.TXT"), "execution\r\nLUMERA              01M       01/01/1996\r\n");
  EXPECT_EQ(Run("D9P.TXT"), "7\r\n8\r\n");
  EXPECT_EQ(Run("D10P.TXT"), "x\r\ny\r\nz\r\nid1\r\n");
  EXPECT_EQ(Run("HistLoadId.txt"), "id1\r\n\r\n");

  SetUp();
  WriteConnectedModeDeck(Folder(), RunFolder(), 0);
  EXPECT_EQ(program.Read("D1PC.TXT"), Run("d1pcCALCULATED.txt"));
}

TEST_F(ConnectedModeDeck, AFolderThatCannotBeMadeEndsTheCopies) {
  // A plain file takes the name the run folder needs, so the folder cannot be made, writing
  // throws, and D4PC.TXT in the program folder still has all three lines.
  program.Write("PexalSystem", "a file in the way");
  EXPECT_THROW(WriteConnectedModeDeck(Folder(), RunFolder(), 1), core::FileIoError);
  EXPECT_EQ(program.Read("D4PC.TXT"), "a\r\nb\r\nc\r\n");
}

// Separators and non-ASCII bytes turn into % codes, outer blanks go, and a dot is coded where it
// is the first or last character: in "../.." the two inner dots stay.
TEST(RunFolderName, StudyIdsBecomeOnePlainFolderName) {
  const struct {
    const char* id;
    const char* part;
  } cases[] = {{"Study 1", "Study 1"},
               {"../..", "%2E.%2F.%2E"},
               {"a/b\\c", "a%2Fb%5Cc"},
               {"a_b", "a_b"},  // not the folder of "a.b" or "a/b"
               {"a.b", "a.b"},
               {".a.", "%2Ea%2E"},
               {"é", "%C3%A9"},
               {"", "%"},
               {" X-Y_Z ", "X-Y_Z"}};
  for (const auto& c : cases) EXPECT_EQ(execution::RunFolderNamePart(c.id).toStdString(), c.part) << c.id;
  EXPECT_EQ(execution::HistoricalRunFolder("/p/", "S1", 7).toStdString(), "/p/PexalSystem/S1/Exec 7/");
}

}  // namespace
}  // namespace velcor::execwindow
