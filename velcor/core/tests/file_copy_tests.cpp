/*
 * Exercises the single-file copy with its options and the copy of a server's databases into a
 * working folder, on real files in a temporary folder. Each test sets up files with a chosen
 * content, age or attribute, runs the copy, then checks three things where they matter: the
 * answer, the bytes left in the target and the message boxes raised. A true answer means that
 * nothing went wrong, not that a file was copied.
 */
#include <gtest/gtest.h>

#include "platform/os/files.h"
#include "platform/os/held_files.h"
#include "platform/ui/message_answerer.h"
#include "testing/temp_folder.h"
#include "velcor/core/file_copy.h"

namespace velcor::core {
namespace {

using platform::ui::MessageAnswerer;
using velcor::testing::TempFolder;

class CopyFileWithOptionsTest : public ::testing::Test {
 protected:
  QString Path(const std::string& name) const { return QString::fromStdString((folder_ / name).string()); }
  // The write time is set explicitly, since files written one after the other would be too close
  // in age for a comparison. A larger age means an older file.
  void Write(const std::string& name, const std::string& bytes, int ageSeconds = 0) {
    folder_.Write(name, bytes);
    platform::os::SetFileWriteTime((folder_ / name).string(),
                                   std::chrono::system_clock::now() - std::chrono::seconds(ageSeconds));
  }
  std::string Read(const std::string& name) const { return folder_.Read(name); }
  bool Exists(const std::string& name) const { return platform::os::FileExists((folder_ / name).string()); }

  TempFolder folder_;
  // Collects the message boxes, so a test can check that none came up or which one did.
  MessageAnswerer boxes_;
};

// An existing target is kept unless an option says otherwise. Only-if-newer needs a source that is
// really newer, so equal ages do not copy; always-overwrite ignores the ages.
TEST_F(CopyFileWithOptionsTest, CopiesWhenTheTargetIsMissingOrOnlyIfNewerSaysSo) {
  struct Case {
    const char* what;
    bool targetExists;
    int sourceAge, targetAge;
    bool onlyIfNewer, alwaysOverwrite;
    bool copied;
  };
  const Case cases[] = {
      {"missing target", false, 0, 0, false, false, true},
      {"existing target, no option", true, 0, 100, false, false, false},
      {"newer source", true, 10, 100, true, false, true},
      {"older source", true, 100, 10, true, false, false},
      {"equally old source", true, 50, 50, true, false, false},
      {"always overwrite an older source", true, 100, 10, false, true, true},
  };
  for (const Case& c : cases) {
    Write("source.dat", "new", c.sourceAge);
    if (c.targetExists) Write("target.dat", "old", c.targetAge);
    // True is expected in every row, including those where the copy is skipped.
    EXPECT_TRUE(CopyFileWithOptions(Path("source.dat"), Path("target.dat"), c.onlyIfNewer, c.alwaysOverwrite,
                                    false, false))
        << c.what;
    EXPECT_EQ(Read("target.dat"), c.copied ? "new" : "old") << c.what;
    // Each row starts without the target of the row before.
    platform::os::DeleteFile(Path("target.dat").toStdString());
  }
  EXPECT_EQ(boxes_.Count(), 0u);
}

// The source is read-only as well, which shows that its attribute is not carried over to the
// target.
TEST_F(CopyFileWithOptionsTest, ReadOnlyTargetIsOverwrittenAndLeftWritable) {
  Write("source.dat", "new");
  platform::os::SetReadOnly(Path("source.dat").toStdString(), true);
  Write("target.dat", "old");
  platform::os::SetReadOnly(Path("target.dat").toStdString(), true);
  EXPECT_TRUE(CopyFileWithOptions(Path("source.dat"), Path("target.dat"), false, true, false, false));
  EXPECT_EQ(Read("target.dat"), "new");
  EXPECT_FALSE(platform::os::IsReadOnly(Path("target.dat").toStdString()));
  EXPECT_TRUE(platform::os::IsReadOnly(Path("source.dat").toStdString()));
}

// The last two arguments decide what a missing source means. With both false the target stays and
// the answer is true; with just the last one true the target is deleted, still with true. With
// both true an error box appears, the answer is false and the target is kept.
TEST_F(CopyFileWithOptionsTest, MissingSource) {
  Write("target.dat", "old");
  EXPECT_TRUE(CopyFileWithOptions(Path("none.dat"), Path("target.dat"), false, true, false, false));
  EXPECT_EQ(Read("target.dat"), "old");
  EXPECT_TRUE(CopyFileWithOptions(Path("none.dat"), Path("target.dat"), false, true, false, true));
  EXPECT_FALSE(Exists("target.dat"));
  EXPECT_EQ(boxes_.Count(), 0u);

  // The call before deleted the target, so it is written again to show that the error case leaves
  // it alone.
  Write("target.dat", "old");
  EXPECT_FALSE(CopyFileWithOptions(Path("none.dat"), Path("target.dat"), false, true, true, true));
  EXPECT_EQ(Read("target.dat"), "old");
  // Stops the test here if no box came up, as the checks below look at the last one.
  ASSERT_EQ(boxes_.Count(), 1u);
  EXPECT_EQ(boxes_.Last().number, 1335);
  EXPECT_EQ(boxes_.Last().kind, platform::ui::MessageKind::Error);
  EXPECT_EQ(boxes_.Last().text, "Error! File '" + Path("none.dat") + "' doesn't exist. Cannot copy it to file '" +
                                    Path("target.dat") + "'.\n\nCall QUOM INTERNATIONAL please...");
}

TEST_F(CopyFileWithOptionsTest, FailedCopyAnswersFalse) {
  Write("source.dat", "new");
  Write("target.dat", "old");
  auto holder = platform::os::HeldFile::Hold(Path("target.dat").toStdString(), platform::os::HoldMode::OpenExisting);
  // If the hold failed, the copy could succeed and the test would say nothing about a blocked
  // target.
  ASSERT_TRUE(holder.IsHeld());
  EXPECT_FALSE(CopyFileWithOptions(Path("source.dat"), Path("target.dat"), false, true, false, false));
  // The hold must end before the target is read back.
  holder.Release();
  EXPECT_EQ(Read("target.dat"), "old");
  // A missing target folder is not created by the copy; it makes the copy fail.
  EXPECT_FALSE(CopyFileWithOptions(Path("source.dat"), Path("missing/target.dat"), false, false, false, false));
}

// The Access database replaces the working one even though its name is cased differently, and an
// empty working folder is not required. The marker file ConversionMDB.Done is created along the
// way.
TEST_F(CopyFileWithOptionsTest, ServerDatabasesMakeAnAccessWorkingFolder) {
  Write("server/VELCORDATA.MDB", "mdb");
  Write("server/STUDCAB.DBF", "dbf");
  Write("work/VelcorData.MDB", "old mdb");
  const QString server = Path("server/");
  const QString work = Path("work/");
  EXPECT_TRUE(CopyServerDatabases(server, work));
  EXPECT_EQ(Read("work/VelcorData.MDB"), "mdb");
  EXPECT_TRUE(Exists("work/ConversionMDB.Done"));
  EXPECT_EQ(Read("work/STUDCAB.DBF"), "dbf");

  // The second run finds a working STUDCAB.DBF and must leave it, although the server's text has
  // changed.
  Write("server/STUDCAB.DBF", "newer dbf");
  EXPECT_TRUE(CopyServerDatabases(server, work));
  EXPECT_EQ(Read("work/STUDCAB.DBF"), "dbf");  // a working copy of the study cables is kept
}

}  // namespace
}  // namespace velcor::core
