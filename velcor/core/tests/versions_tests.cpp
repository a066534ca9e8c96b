#include <gtest/gtest.h>

#include "testing/temp_folder.h"
#include "velcor/core/editions.h"
#include "velcor/core/program_folder.h"

namespace velcor::core {
namespace {

TEST(Versions, VersionFromFileNameAndDecimalPoint) {
  EXPECT_EQ(VersionFromFileName("x_423.out").toStdString(), "4.23");
  EXPECT_EQ(VersionFromFileName("C:/results/old_run_309.OUT").toStdString(), "3.09");
  EXPECT_EQ(VersionFromFileName("report_225.txt").toStdString(), "2.25");
  EXPECT_EQ(RemoveDecimalPoint("4.23").toStdString(), "423");
  EXPECT_EQ(RemoveDecimalPoint("1.2.3").toStdString(), "12.3");
  EXPECT_EQ(RemoveDecimalPoint("7").toStdString(), "7");
}

class EditionsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetProgramFolder(QString::fromStdString(folder_.Path().string())); }
  void TearDown() override {
    SetNetworkEdition(false);
    SetProgramFolder({});
  }
  void Marker(const std::string& name) { folder_.Write(name, ""); }
  velcor::testing::TempFolder folder_;
};

TEST_F(EditionsTest, StandaloneVersionWhateverMarkersExist) {
  Marker("TAVORO.OK");
  Marker("TAVORO_PROTOTYPE.OK");
  EXPECT_EQ(GetVersionString().toStdString(), "4.2 rev. 3");
  EXPECT_EQ(GetVersionNumber(), 423);
  EXPECT_FALSE(IsTavoroEdition());
  EXPECT_FALSE(IsTavoroPrototypeEdition());
}

TEST_F(EditionsTest, NetworkEditionsByMarkerFiles) {
  SetNetworkEdition(true);
  EXPECT_EQ(GetVersionString().toStdString(), "2.25");
  EXPECT_EQ(GetVersionNumber(), 225);
  Marker("tavoro_prototype.ok");  // found whatever its letter case
  EXPECT_TRUE(IsTavoroPrototypeEdition());
  EXPECT_FALSE(IsTavoroEdition());
  Marker("TAVORO.OK");
  EXPECT_TRUE(IsTavoroEdition());
  EXPECT_EQ(GetVersionString().toStdString(), "2.0");
  EXPECT_EQ(GetVersionNumber(), 200);
}

}  // namespace
}  // namespace velcor::core
