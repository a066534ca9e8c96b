// The QA version file of a program version in a private folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "testing/temp_folder.h"
#include "velcor/core/editions.h"
#include "velcor/network/qa_version_files.h"

namespace velcor::network {
namespace {

class QAVersionFiles : public ::testing::Test {
 protected:
  QString Folder() const { return QString::fromStdString(folder.Path().string()); }
  velcor::testing::TempFolder folder;
};

TEST_F(QAVersionFiles, LoadKeepsOneRecordPerOutputThatStillExists) {
  for (const char* output : {"a.out", "A.OUT", "b.out"}) folder.Write(output, "x");
  folder.Write("list",
               "a.out|S1|[BASE-CASE]|1|225\r\n"
               "A.OUT|S2|[BASE-CASE]|1|225\r\n"
               "no separator here\r\n"
               "gone.out|S3|[BASE-CASE]|1|225\r\n"
               "b.out|S4\n");
  TParvoQASectionVersionFileList list;
  list.LoadFromFile(Folder(), QStringLiteral("list"));
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetItem(0)->GetSectionTitle(), "S1");
  EXPECT_EQ(list.GetItem(1)->AsLine(), "b.out|S4|||");
  EXPECT_EQ(list.FindByFileName(QStringLiteral("A.Out")), list.GetItem(0));

  // Title and tag ignore case; kind and version are compared as texts.
  EXPECT_EQ(list.Find(QStringLiteral("s1"), QStringLiteral("[base-case]"), QStringLiteral("1"), QStringLiteral("225")),
            list.GetItem(0));
  EXPECT_EQ(list.Find(QStringLiteral("S1"), QStringLiteral("[BASE-CASE]"), QStringLiteral("01"), QStringLiteral("225")),
            nullptr);

  // A missing file gives an empty list.
  list.LoadFromFile(Folder(), QStringLiteral("missing"));
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(QAVersionFiles, SaveWritesOneLinePerRecordAndAnEmptyLine) {
  core::SetNetworkEdition(true);
  const QString name = QAVersionFileName();
  core::SetNetworkEdition(false);
  EXPECT_EQ(name, "QAVersionFiles.225");

  TParvoQASectionVersionFileList list;
  EXPECT_TRUE(list.Add(std::make_unique<TParvoQASectionVersionFile>(QStringLiteral("/qa/run/s1.out"), "S1",
                                                                     "[BASE-CASE]", "1", "225")));
  EXPECT_TRUE(list.Add(std::make_unique<TParvoQASectionVersionFile>(QStringLiteral("C:\\qa\\s2.out"), "S2", "#N01-F2",
                                                                     "3", "225")));
  EXPECT_FALSE(list.Add(std::make_unique<TParvoQASectionVersionFile>(QStringLiteral("S1.OUT"), "S9", "", "1", "1")));
  // A folder given with "\" separators, as stored settings may hold it.
  list.SaveToFile(Folder() + QStringLiteral("\\"), name);
  EXPECT_EQ(folder.Read(name.toStdString()), "s1.out|S1|[BASE-CASE]|1|225\r\ns2.out|S2|#N01-F2|3|225\r\n\r\n");

  // An empty list leaves the file as it was.
  TParvoQASectionVersionFileList().SaveToFile(Folder(), name);
  EXPECT_EQ(folder.Read(name.toStdString()), "s1.out|S1|[BASE-CASE]|1|225\r\ns2.out|S2|#N01-F2|3|225\r\n\r\n");
}

}  // namespace
}  // namespace velcor::network
