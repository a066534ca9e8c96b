#include <gtest/gtest.h>

#include <thread>

#include <QtCore/QBuffer>

#include "platform/os/held_files.h"
#include "platform/ui/message_answerer.h"
#include "testing/temp_folder.h"
#include "velcor/core/text_files.h"

namespace velcor::core {
namespace {

using namespace std::chrono_literals;
using platform::ui::MessageAnswerer;
using velcor::testing::TempFolder;

class TextFilesTest : public ::testing::Test {
 protected:
  QString Path(const std::string& name) const { return QString::fromStdString((folder_ / name).string()); }
  TempFolder folder_;
  MessageAnswerer boxes_;
  const FileOpenWait shortWait_{1ms, 5, 300ms};
};

TEST_F(TextFilesTest, WaitOpenFindsTheFileWhateverItsLetterCase) {
  folder_.Write("RESULT.TXT", "line 1\r\n");
  QFile file;
  ASSERT_TRUE(WaitOpenTextFile(file, Path("result.txt"), true, shortWait_));
  EXPECT_EQ(file.readAll(), QByteArray("line 1\r\n"));
  EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(TextFilesTest, WaitOpenOfAMissingFileEndsWithError2) {
  QFile file;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(WaitOpenTextFile(file, Path("missing.txt"), false, shortWait_));
  EXPECT_EQ(boxes_.Count(), 0u);
  EXPECT_FALSE(WaitOpenTextFile(file, Path("missing.txt"), true, shortWait_));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  ASSERT_EQ(boxes_.Count(), 1u);
  EXPECT_EQ(boxes_.Last().number, 1247);
  EXPECT_EQ(boxes_.Last().text, "Open file error 2 for " + Path("missing.txt"));
}

TEST_F(TextFilesTest, WaitOpenWaitsWhileTheFileIsHeldAndGivesUpAtTheLimit) {
  folder_.Write("D1PC.OUT", "results");
  auto holder = platform::os::HeldFile::Hold(Path("D1PC.OUT").toStdString(), platform::os::HoldMode::OpenExisting);
  ASSERT_TRUE(holder.IsHeld());
  QFile file;
  EXPECT_FALSE(WaitOpenTextFile(file, Path("D1PC.OUT"), true, {1ms, 5, 50ms}));
  ASSERT_EQ(boxes_.Count(), 1u);
  EXPECT_EQ(boxes_.Last().text, "Open file error 32 for " + Path("D1PC.OUT"));

  const auto start = std::chrono::steady_clock::now();
  std::thread releaser([&] {
    std::this_thread::sleep_for(60ms);
    holder.Release();
  });
  const bool opened = WaitOpenTextFile(file, Path("D1PC.OUT"), true, {1ms, 5, 5s});
  releaser.join();
  EXPECT_TRUE(opened);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
  EXPECT_EQ(file.readAll(), QByteArray("results"));
}

TEST_F(TextFilesTest, AppendTextFileWritesEverySourceLineWithCrLf) {
  folder_.Write("source.txt", "a\nb\r\nc");
  folder_.Write("Target.txt", "first\r\n");
  EXPECT_TRUE(AppendTextFile(Path("SOURCE.TXT"), Path("target.txt")));
  EXPECT_EQ(folder_.Read("Target.txt"), "first\r\na\r\nb\r\nc\r\n");
  EXPECT_FALSE(AppendTextFile(Path("none.txt"), Path("target.txt")));
  EXPECT_FALSE(AppendTextFile(Path("source.txt"), Path("none.txt")));
  EXPECT_EQ(folder_.Read("Target.txt"), "first\r\na\r\nb\r\nc\r\n");
}

TEST_F(TextFilesTest, ReportLinesAndFileSizes) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QString written;
  WriteReportLine(buffer, "Ampacity", written);
  EXPECT_EQ(written, QString("Ampacity"));
  WriteReportLine(buffer, "", written);
  EXPECT_EQ(buffer.data(), QByteArray("Ampacity\r\n\r\n"));

  // Characters of Windows-1252 beyond Latin-1 keep their byte, not "?".
  QBuffer encoded;
  encoded.open(QIODevice::WriteOnly);
  WriteReportLine(encoded, QString::fromUtf8("5 \u20ac \u2013 caf\u00e9"), written);
  EXPECT_EQ(encoded.data(), QByteArray("5 \x80 \x96 caf\xe9\r\n"));

  QBuffer closed;
  EXPECT_THROW(WriteReportLine(closed, "x", written), FileIoError);

  folder_.Write("five.dat", "12345");
  EXPECT_EQ(FileSizeOf(Path("FIVE.DAT")), 5);
  EXPECT_THROW(FileSizeOf(Path("none.dat")), FileIoError);
}

}  // namespace
}  // namespace velcor::core
