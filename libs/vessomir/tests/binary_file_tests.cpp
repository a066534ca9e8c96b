/*
 * Tests the binary file classes on two levels. CountingFile replaces the raw operations and shows
 * which byte counts the typed Read and Write calls pass down, without touching a disk. The
 * BinaryFileTest cases run APIFile on real files in a temporary folder of their own and check
 * bytes, error codes, sharing, backups and the read-only test. The error codes are those of the
 * Windows API, although the folder permissions are set with POSIX chmod.
 */
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "libs/vessomir/api_file.h"
#include "libs/vessomir/tests/toolbox_fixture.h"
#include "testing/temp_folder.h"

namespace vessomir {
namespace {

using velcor::testing::TempFolder;

// Records the byte counts that the typed operations hand to the raw ones.
class CountingFile : public QZFile {
 public:
  std::vector<std::uint32_t> reads, writes;
  std::uint32_t CurOffset() override { return 0; }
  int Eof() override { return 0; }
  int IsEmpty() override { return 1; }
  int SeekTo(std::int32_t) override { return 1; }
  int SeekToEnd() override { return 1; }

 private:
  // Claims success without filling the buffer, so the test may look at the counts but not at the
  // values read.
  int read(void*, std::uint32_t count) override {
    reads.push_back(count);
    return 1;
  }
  int write(const void*, std::uint32_t count) override {
    writes.push_back(count);
    return 1;
  }
  void closeHandle() override {}
};

TEST(TypedFileOperations, PassTheFileWidthsOfEachType) {
  CountingFile file;
  double doubles[3];
  long longs[2] = {1, 2};
  long oneLong = 0;
  long double wide = 0;
  file.Read(doubles, 3);
  file.Read(oneLong);
  file.Read(wide);
  file.Write(1.5f);
  file.Write(longs, 2);
  file.Write(static_cast<long double>(2.5));
  file.Write(static_cast<short>(3));
  // Three doubles make 24 bytes. A long counts as 4 and a long double as 8, whatever widths the
  // compiler gives them in memory.
  EXPECT_EQ(file.reads, (std::vector<std::uint32_t>{24, 4, 8}));
  EXPECT_EQ(file.writes, (std::vector<std::uint32_t>{4, 8, 8, 2}));
}

class BinaryFileTest : public testing::ToolboxTest {
 protected:
  TempFolder folder_{"vessomir-files"};
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
};

TEST_F(BinaryFileTest, ValuesCrossTheFileLittleEndianWithFixedWidths) {
  {
    // The inner block ends the writer's life before the bytes are read back; it was opened with
    // share mode 0, which would keep the second open out.
    APIFile file(Path("values.bin"), GENERIC_WRITE, 0, CREATE_ALWAYS);
    ASSERT_TRUE(file.isValid());
    EXPECT_EQ(file.GetName(), Path("values.bin"));
    EXPECT_TRUE(file.Write(static_cast<long>(0x01020304)));
    EXPECT_TRUE(file.Write(static_cast<short>(-2)));
    EXPECT_TRUE(file.Write(static_cast<long double>(1.0)));
    // 4 bytes of long, 2 of short and 8 of long double make 14.
    EXPECT_EQ(file.CurOffset(), 14u);
  }
  // The length 14 is given because the bytes contain NULs, at which a plain C string would end. FE
  // FF is -2, and the last eight bytes are 1.0 as an IEEE double, lowest byte first.
  EXPECT_EQ(velcor::testing::ReadFileBytes(Path("values.bin")),
            std::string("\x04\x03\x02\x01\xFE\xFF\0\0\0\0\0\0\xF0\x3F", 14));

  APIFile file(Path("values.bin"), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  long number = 0;
  short small = 0;
  long double wide = 0;
  EXPECT_TRUE(file.Read(number) && file.Read(small) && file.Read(wide));
  EXPECT_EQ(number, 0x01020304);
  EXPECT_EQ(small, -2);
  EXPECT_EQ(wide, 1.0L);
  EXPECT_TRUE(file.good());
}

TEST_F(BinaryFileTest, AMissingFileLeavesTheObjectInvalidWithCode2) {
  APIFile file(Path("missing.bin"), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  EXPECT_FALSE(file.isValid());
  // 2 is ERROR_FILE_NOT_FOUND. After a failed open the name and the access mode read as empty too.
  EXPECT_EQ(file.Error(), 2u);
  EXPECT_EQ(file.GetName(), "");
  EXPECT_EQ(file.Access(), 0u);
}

TEST_F(BinaryFileTest, AReadAtTheEndFailsQuietlyAndLeavesEofUntilCleared) {
  folder_.Write("short.bin", "abc");
  APIFile file(Path("short.bin"), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  int value = 0;
  EXPECT_EQ(file.Read(value), 0);  // 3 bytes where 4 are asked
  EXPECT_EQ(file.Eof(), 1);
  // 38 is ERROR_HANDLE_EOF. A short read counts as a failure, and the state stays bad over further
  // reads until ClearErr.
  EXPECT_EQ(file.Error(), 38u);
  EXPECT_EQ(file.good(), 0);
  EXPECT_EQ(file.Read(value), 0);  // nothing left at all
  EXPECT_EQ(file.Eof(), 1);
  // Reaching the end is not reported, unlike the failed write in the next test, which raises this
  // count to 1.
  EXPECT_EQ(answerer_.Count(), 0u);
  EXPECT_EQ(file.good(), 0);
  file.ClearErr();
  EXPECT_EQ(file.good(), 1);
}

TEST_F(BinaryFileTest, AFailedWriteIsReportedWithTheSystemText) {
  folder_.Write("read-only-open.bin", "abc");
  APIFile file(Path("read-only-open.bin"), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  EXPECT_EQ(file.Write('x'), 0);
  EXPECT_NE(file.Error(), 0u);
  EXPECT_EQ(answerer_.Count(), 1u);
}

TEST_F(BinaryFileTest, AnExclusiveWriteOpenHoldsTheFile) {
  APIFile writer(Path("held.bin"), GENERIC_WRITE, 0, CREATE_ALWAYS);
  ASSERT_TRUE(writer.isValid());
  APIFile reader(Path("held.bin"), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  EXPECT_FALSE(reader.isValid());
  // 32 is ERROR_SHARING_VIOLATION: the writer's share mode 0 refuses the reader, though the reader
  // itself would share.
  EXPECT_EQ(reader.Error(), 32u);

  APIFile moved(std::move(writer));
  // The move hands the open file over, so the source must no longer count as valid.
  EXPECT_FALSE(writer.isValid());
  EXPECT_TRUE(moved.isValid());
}

TEST_F(BinaryFileTest, SeeksAndSizes) {
  folder_.Write("ten.bin", "0123456789");
  folder_.Write("empty.bin", "");
  APIFile file(Path("ten.bin"), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  EXPECT_EQ(file.IsEmpty(), 0);
  EXPECT_TRUE(file.SeekToEnd());
  EXPECT_EQ(file.CurOffset(), 10u);
  EXPECT_TRUE(file.SeekTo(4));
  char c = 0;
  EXPECT_TRUE(file.Read(c));
  // Offsets start at 0, so the byte at offset 4 of "0123456789" is '4'.
  EXPECT_EQ(c, '4');
  EXPECT_EQ(file.SeekTo(-1), 0);
  APIFile empty(Path("empty.bin"), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  EXPECT_EQ(empty.IsEmpty(), 1);
}

TEST_F(BinaryFileTest, ExistsMatchesWildcardsIgnoringCase) {
  folder_.Write("Study.DAT", "x");
  EXPECT_EQ(APIFile::Exists(Path("study.dat")), 1);
  EXPECT_EQ(APIFile::Exists(Path("*.dat")), 1);
  EXPECT_EQ(APIFile::Exists(Path("*.txt")), 0);
}

TEST_F(BinaryFileTest, BackupNamesReplaceShortExtensions) {
  struct Case {
    const char* file;
    const char* backup;
  };
  // Extensions of two and three letters are replaced, but the four letters of "text" are kept and
  // ".bak" is added. Just the last extension counts, and a dot in a folder name is none.
  const Case cases[] = {
      {"data.db", "data.bak"},           {"study.dat", "study.bak"},
      {"notes.text", "notes.text.bak"},  {"readme", "readme.bak"},
      {"dir.old/file", "dir.old/file.bak"}, {"archive.tar.gz", "archive.tar.bak"},
  };
  for (const Case& c : cases) {
    // Each file holds its own name as content, so the backup shows which file it was made from.
    folder_.Write(c.file, c.file);
    EXPECT_EQ(APIFile::createBak(Path(c.file)), 0) << c.file;
    EXPECT_EQ(folder_.Read(c.backup), c.file) << c.file;
  }
  EXPECT_EQ(APIFile::backupName("dir.old\\file"), "dir.old\\file.bak");
  EXPECT_EQ(APIFile::createBak(Path("missing.dat")), 2);
}

TEST_F(BinaryFileTest, ReadOnlyTestLeavesNoTrialFileAndTouchesNoUserFile) {
  // A user's file with the look of a temporary one; the read-only test must neither overwrite nor
  // delete it.
  folder_.Write("tmp123yz.$$$", "mine");
  EXPECT_EQ(APIFile::isReadOnly(Path("new.dat")), 0);
  EXPECT_EQ(APIFile::isReadOnly(folder_.Path().string() + "/"), 0);
  {
    // A bare name stands in the current folder.
    auto previous = std::filesystem::current_path();
    // The current folder belongs to the whole process, so it is put back right after the check.
    std::filesystem::current_path(folder_.Path());
    EXPECT_EQ(APIFile::isReadOnly("plain.dat"), 0);
    std::filesystem::current_path(previous);
  }
  EXPECT_EQ(folder_.Read("tmp123yz.$$$"), "mine");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.Path())) ++entries;
  // The user's file is the single entry left: no trial file stayed behind, and neither new.dat nor
  // plain.dat was created.
  EXPECT_EQ(entries, 1u);
}

TEST_F(BinaryFileTest, ReadOnlyFilesAndFoldersAreReported) {
  folder_.Write("locked.dat", "x");
  ::chmod(Path("locked.dat").c_str(), 0444);
  EXPECT_EQ(APIFile::isReadOnly(Path("locked.dat")), 1);
  std::filesystem::create_directory(folder_ / "shut");
  ::chmod(Path("shut").c_str(), 0555);
  // The file does not exist, so the answer comes from the folder, whose mode 0555 lets an ordinary
  // user add nothing.
  EXPECT_EQ(APIFile::isReadOnly(Path("shut/new.dat")), 1);
  ::chmod(Path("shut").c_str(), 0755);
}

}  // namespace
}  // namespace vessomir
