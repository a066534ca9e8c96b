// Splitting combined result files into their section files.
#include <gtest/gtest.h>

#include <filesystem>

#include "testing/temp_folder.h"
#include "velcor/core/text_files.h"
#include "velcor/execwindow/qa_result_files.h"

namespace velcor::execwindow {
namespace {

namespace fs = std::filesystem;

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

TEST(QaResultFiles, EachSectionBecomesAFileOfItsLines) {
  testing::TempFolder data, work;
  data.Write("s1_e1_423.out", "*[d1pc.txt]\r\n1,2,3   \r\n4,5\r\n*[d2pc.txt]\r\n7,8\r\n");
  ExtractQaResultFile(Q(data / "s1_e1_423.out"), QString(), Q(work.Path()));
  EXPECT_EQ(work.Read("d1pc.txt"), "1,2,3\r\n4,5\r\n");
  EXPECT_EQ(work.Read("d2pc.txt"), "7,8\r\n");
}

TEST(QaResultFiles, ReferenceNamesTakeTheSuffix) {
  const struct {
    const char* section;
    const char* file;
  } cases[] = {{"trans.tab", "transtab.CMP"}, {"TRANS.DAT", "transdat.CMP"}, {"topt6.txt", "topt6.CMP"},
               {"sstatepr.dat", "sstatepr.CMP"}, {"d1pc.txt", "d1pc.CMP"}};
  for (const auto& c : cases) EXPECT_EQ(QaSectionFileName(c.section, ".CMP"), c.file) << c.section;
  EXPECT_EQ(QaSectionFileName("sstatepr.dat", QString()), "sstatepr.dat");

  testing::TempFolder data, work;
  data.Write("r.out", "*[trans.tab]\r\nx\r\n*[topt6.txt]\r\ny\r\n");
  ExtractQaResultFile(Q(data / "r.out"), ".CMP", Q(work.Path()));
  EXPECT_EQ(work.Read("transtab.CMP"), "x\r\n");
  EXPECT_EQ(work.Read("topt6.CMP"), "y\r\n");
}

TEST(QaResultFiles, RefusedFilesWriteNothing) {
  const char* const files[] = {
      "stray line\r\n*[d1pc.txt]\r\n1\r\n",     // a line before the first header
      "*[d1pc.txt]\r\n1\r\n*[../x]\r\nbad\r\n",  // a section outside the work folder
      "*[sub/x]\r\nbad\r\n",
      "*[..\\x]\r\nbad\r\n",
      "*[/tmp/x]\r\nbad\r\n",
      "",  // a failed extract
  };
  for (const char* bytes : files) {
    testing::TempFolder data;
    testing::TempFolder parent;
    const fs::path work = parent / "work";
    fs::create_directory(work);
    data.Write("s.out", bytes);
    try {
      ExtractQaResultFile(Q(data / "s.out"), QString(), Q(work));
      ADD_FAILURE() << "accepted " << bytes;
    } catch (const core::FileIoError& error) {
      EXPECT_NE(std::string(error.what()).find("s.out"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(fs::is_empty(work)) << bytes;
    EXPECT_FALSE(fs::exists(parent / "x")) << bytes;
  }
}

TEST(QaResultFiles, MissingOrEmptyFileIsAnError) {
  testing::TempFolder work;
  EXPECT_THROW(ExtractQaResultFile(Q(work / "none.out"), QString(), Q(work.Path())), core::FileIoError);
}

}  // namespace
}  // namespace velcor::execwindow
