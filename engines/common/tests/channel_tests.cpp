#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engines/common/channel.h"
#include "engines/common/run_time_error.h"
#include "testing/temp_folder.h"

using namespace engines::common;
using velcor::testing::TempFolder;

class ChannelTest : public ::testing::Test {
 protected:
  void TearDown() override { CloseAllChannels(); }
  std::string PathOf(const std::string& name) { return (folder_ / name).string(); }
  TempFolder folder_;
};

namespace {

std::vector<std::string> ReadAll(int unit) {
  std::vector<std::string> records;
  std::string record;
  while (ChannelOf(unit).ReadRecord(record)) records.push_back(record);
  return records;
}

}  // namespace

TEST_F(ChannelTest, OpeningStatusesKeepRemoveOrEmptyAnExistingFile) {
  folder_.Write("D1PC.TXT", "deck\r\n");
  folder_.Write("sstate.wrn", "old\r\n");
  folder_.Write("RESTNCE.DAT", "old\r\n");

  OpenChannel(1, PathOf("D1PC.TXT"), OpenStatus::Created);
  EXPECT_EQ(ReadAll(1), std::vector<std::string>{"deck"});
  OpenChannel(2, PathOf("NEW.TXT"), OpenStatus::Created);
  EXPECT_TRUE(ReadAll(2).empty());
  OpenChannel(21, PathOf("SSTATE.WRN"), OpenStatus::Recreated);
  OpenChannel(20, PathOf("RESTNCE.DAT"), OpenStatus::Replaced);
  CloseAllChannels();

  EXPECT_EQ(folder_.Read("D1PC.TXT"), "deck\r\n");
  EXPECT_TRUE(std::filesystem::exists(folder_ / "NEW.TXT"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "sstate.wrn")) << "the old file, whatever its case, is gone";
  EXPECT_EQ(folder_.Read("SSTATE.WRN"), "");
  EXPECT_EQ(folder_.Read("RESTNCE.DAT"), "");
}

// A run in its folder meets the files of the run before: a results file made
// anew is written over where it lies, and holds only what this run writes;
// a link under its name is not followed.
TEST_F(ChannelTest, AResultsFileOfAnEarlierRunHoldsOnlyTheNewRecords) {
  folder_.Write("REPORT1.DAT", "an earlier run's long first record\r\nand a second\r\n");
  folder_.Write("SR_AMP.DAT", "old\r\n");
  folder_.Write("RESTNCE.DAT", "old\r\n");
  folder_.Write("TARGET", "kept\r\n");
  std::filesystem::create_symlink(folder_ / "TARGET", folder_ / "XMLREPORT_KEST.TXT");
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder_.Path());

  OpenChannel(1, "REPORT1.DAT", OpenStatus::Recreated);
  OpenChannel(2, "SR_AMP.DAT", OpenStatus::Recreated);
  OpenChannel(3, "RESTNCE.DAT", OpenStatus::Replaced);
  OpenChannel(4, "XMLREPORT_KEST.TXT", OpenStatus::Recreated);
  WriteRecord(1, "new");
  WriteRecord(4, "report");
  CloseAllChannels();
  std::filesystem::current_path(previous);

  EXPECT_EQ(folder_.Read("REPORT1.DAT"), "new\r\n");
  EXPECT_EQ(folder_.Read("SR_AMP.DAT"), "");
  EXPECT_EQ(folder_.Read("RESTNCE.DAT"), "");
  EXPECT_FALSE(std::filesystem::is_symlink(folder_ / "XMLREPORT_KEST.TXT"));
  EXPECT_EQ(folder_.Read("XMLREPORT_KEST.TXT"), "report\r\n");
  EXPECT_EQ(folder_.Read("TARGET"), "kept\r\n");
}

// Records that cannot reach the disk end the run as an unwritable file does,
// not at some later point with the file silently short.
TEST_F(ChannelTest, RecordsThatCannotBeWrittenEndTheRun) {
  auto writeToFullDevice = [] {
    OpenChannel(5, "/dev/full", OpenStatus::Created);
    WriteRecord(5, "a record");
    CloseChannel(5);
    std::exit(0);
  };
  EXPECT_EXIT(writeToFullDevice(), ::testing::ExitedWithCode(kFileErrorExitStatus), "cannot write file, unit 5");
}

// A deferred record of an in-memory channel is made when the channel is read,
// in its place among the others; written over before any read, it is never made.
TEST_F(ChannelTest, DeferredRecordsAreMadeOnlyWhenRead) {
  int made = 0;
  auto deferred = [&made](std::string text) {
    return [&made, text](std::string& out) {
      ++made;
      out += text;
    };
  };
  OpenChannel(14, "SCRATCH", OpenStatus::InMemory);
  WriteRecord(14, "first");
  WriteDeferredRecord(14, deferred("second"));
  WriteDeferredRecord(14, deferred("third\r\nfourth"));
  RewindChannel(14);
  WriteDeferredRecord(14, deferred("again"));
  EXPECT_EQ(made, 0) << "the records a rewind and a write gave up";
  WriteRecord(14, "after");
  RewindChannel(14);
  EXPECT_EQ(ReadAll(14), (std::vector<std::string>{"again", "after"}));
  EXPECT_EQ(made, 1);

  WriteDeferredRecord(14, deferred("last"));
  BackspaceChannel(14);
  std::string record;
  ASSERT_TRUE(ChannelOf(14).ReadRecord(record));
  EXPECT_EQ(record, "last");

  // On a file the record is written at once.
  OpenChannel(15, PathOf("COPY"), OpenStatus::Created);
  WriteDeferredRecord(15, deferred("on disk"));
  CloseChannel(15);
  EXPECT_EQ(folder_.Read("COPY"), "on disk\r\n");
}

TEST_F(ChannelTest, AnExistingFileIsFoundWhateverItsLetterCase) {
  folder_.Write("d4pc.txt", "1,0\r\n");
  OpenChannel(4, PathOf("D4PC.TXT"), OpenStatus::Created);
  EXPECT_EQ(ReadAll(4), std::vector<std::string>{"1,0"});
  EXPECT_TRUE(EngineFileExists(PathOf("D4pc.Txt")));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "D4PC.TXT")) << "no second file was made";
}

TEST_F(ChannelTest, AWrittenRecordBecomesTheLastOne) {
  OpenChannel(21, PathOf("SSTATE.WRN"), OpenStatus::Recreated);
  WriteRecord(21, "    0");
  RewindChannel(21);
  WriteRecord(21, "26013");
  WriteRecord(21, "26005");
  CloseChannel(21);
  EXPECT_EQ(folder_.Read("SSTATE.WRN"), "26013\r\n26005\r\n");

  folder_.Write("MSG", "one\r\ntwo\r\nthree\r\n");
  OpenChannel(26, PathOf("MSG"), OpenStatus::Created);
  std::string record;
  ASSERT_TRUE(ChannelOf(26).ReadRecord(record));
  WriteRecord(26, "new");
  RewindChannel(26);
  EXPECT_EQ(ReadAll(26), (std::vector<std::string>{"one", "new"}));

  // A record handed over with its end already written behaves the same, on disk and in memory.
  for (OpenStatus status : {OpenStatus::Created, OpenStatus::InMemory}) {
    OpenChannel(27, PathOf("ENDED"), status);
    WriteRecord(27, "one");
    WriteRecord(27, "two");
    RewindChannel(27);
    ASSERT_TRUE(ChannelOf(27).ReadRecord(record));
    ChannelOf(27).WriteEndedRecord("new\r\n");
    RewindChannel(27);
    EXPECT_EQ(ReadAll(27), (std::vector<std::string>{"one", "new"})) << static_cast<int>(status);
    CloseChannel(27);
  }
  EXPECT_EQ(folder_.Read("ENDED"), "one\r\nnew\r\n");
}

// A results file of an earlier run is written over from its start: whatever
// the lengths, only the new records are left, and none of the old can be read back.
TEST_F(ChannelTest, ContentsReplacedInPlaceAreWhatAReaderSeesAtOnce) {
  // Longer, as long, shorter, longer again: each is the whole file while the
  // channel stays open, and a record written after them follows the last.
  folder_.Write("KESTX.MSG", "Ending calculation at: an earlier run\r\n");
  OpenChannel(26, PathOf("KESTX.MSG"), OpenStatus::Created);
  for (const std::string text : {"Begin calculation at: a much longer record than the last run's",
                                 "STUDY   CASE 1          | EXEC:00004 IDX:00001",
                                 "STUDY   CASE 2          | EXEC:00004 IDX:00002", "short",
                                 "Ending calculation at: the end of this run"}) {
    ChannelOf(26).ReplaceContents(text);
    EXPECT_EQ(folder_.Read("KESTX.MSG"), text + "\r\n");
  }
  WriteRecord(26, "after");
  CloseChannel(26);
  EXPECT_EQ(folder_.Read("KESTX.MSG"), "Ending calculation at: the end of this run\r\nafter\r\n");

  // The file's time is that of its last contents, written after the time was set back.
  const auto path = folder_ / "KESTX.MSG";
  OpenChannel(26, PathOf("KESTX.MSG"), OpenStatus::Created);
  ChannelOf(26).ReplaceContents("STUDY   CASE 1          | EXEC:00004 IDX:00001");
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
  std::filesystem::last_write_time(path, old);
  ChannelOf(26).ReplaceContents("STUDY   CASE 2          | EXEC:00004 IDX:00002");
  CloseChannel(26);
  EXPECT_GT(std::filesystem::last_write_time(path), old + std::chrono::hours(23));

  // Cut shorter by another process while open: the next record is still written whole.
  OpenChannel(26, PathOf("KESTX.MSG"), OpenStatus::Created);
  ChannelOf(26).ReplaceContents("STUDY   CASE 3          | EXEC:00004 IDX:00003");
  std::filesystem::resize_file(path, 0);
  ChannelOf(26).ReplaceContents("STUDY   CASE 4          | EXEC:00004 IDX:00004");
  CloseChannel(26);
  EXPECT_EQ(folder_.Read("KESTX.MSG"), "STUDY   CASE 4          | EXEC:00004 IDX:00004\r\n");
}

TEST_F(ChannelTest, AFileWrittenAgainFromItsStartHoldsOnlyTheNewRecords) {
  const std::string old = "first old record\r\nsecond old record\r\n";
  for (const std::vector<std::string>& records :
       {std::vector<std::string>{"short"}, std::vector<std::string>{std::string(300, 'x'), "y"},
        std::vector<std::string>{}}) {
    folder_.Write("SSTATE.TAB", old);
    OpenChannel(2, PathOf("SSTATE.TAB"), OpenStatus::Created);
    std::string expected;
    for (const std::string& record : records) {
      WriteRecord(2, record);
      expected += record + "\r\n";
    }
    if (records.empty()) {
      CloseChannel(2);
      EXPECT_EQ(folder_.Read("SSTATE.TAB"), old) << "nothing written, nothing cut";
      continue;
    }
    std::string record;
    EXPECT_FALSE(ChannelOf(2).ReadRecord(record)) << "no old record after the new ones";
    WriteRecord(2, "last");
    CloseChannel(2);
    EXPECT_EQ(folder_.Read("SSTATE.TAB"), expected + "last\r\n");
  }
}

TEST_F(ChannelTest, RecordsEndWithCrLfOrLfAndTheLastMayLackItsEnd) {
  const std::string longRecord(5000, 'x');
  folder_.Write("D8P.TXT", "TITLE\r\nunix\n\r\n" + longRecord + "\r\nlast\r");
  OpenChannel(6, PathOf("D8P.TXT"), OpenStatus::Created);
  EXPECT_EQ(ReadAll(6), (std::vector<std::string>{"TITLE", "unix", "", longRecord, "last"}));
  RewindChannel(6);
  EXPECT_EQ(ReadAll(6).size(), 5u);
}

// A deck larger than a read block: records cross the block ends, and one is
// longer than a block.
TEST_F(ChannelTest, ALargeFileIsReadRecordByRecord) {
  std::vector<std::string> records;
  std::string text;
  for (int i = 0; i < 6000; ++i) {
    records.push_back(i == 3000 ? std::string(70000, 'L') : std::string(static_cast<size_t>(i % 37), 'a' + i % 26));
    text += records.back() + (i % 2 ? "\r\n" : "\n");
  }
  folder_.Write("D4PC.TXT", text);
  OpenChannel(4, PathOf("D4PC.TXT"), OpenStatus::Created);
  EXPECT_EQ(ReadAll(4), records);
  BackspaceChannel(4);
  std::string record;
  ASSERT_TRUE(ChannelOf(4).ReadRecord(record));
  EXPECT_EQ(record, records.back());
}

// The read-ahead grows by doubling from a block of 8 KiB: a file of 8 KiB
// times a power of two whose last record has no line end used to be read
// through the buffer the last refill had just freed.
TEST_F(ChannelTest, EveryRecordIsReadWhateverTheFileSizeAndLineEnds) {
  for (size_t size : {size_t{8192}, size_t{16384}, size_t{32768}, size_t{65536}}) {
    for (size_t length : {size - 1, size, size + 1}) {
      const std::string single(length, 'x');
      const std::string twoRecords = std::string(length / 2, 'a') + "\r\n" + std::string(length - length / 2 - 2, 'b');
      // A deck's short records, the last cut off where the file ends.
      std::string deck;
      std::vector<std::string> deckRecords;
      for (int n = 0;; ++n) {
        const std::string record = std::to_string(n) + ",0.045,0.0,0.0";
        if (deck.size() + 2 * record.size() + 2 > length) break;
        deck += record + "\r\n";
        deckRecords.push_back(record);
      }
      deckRecords.emplace_back(length - deck.size(), '9');
      deck += deckRecords.back();
      const std::vector<std::pair<std::string, std::vector<std::string>>> files = {
          {single, {single}},
          {single + "\n", {single}},
          {twoRecords, {std::string(length / 2, 'a'), std::string(length - length / 2 - 2, 'b')}},
          {deck, deckRecords},
      };
      for (const auto& [text, records] : files) {
        folder_.Write("D3PC.TXT", text);
        OpenChannel(3, PathOf("D3PC.TXT"), OpenStatus::Created);
        EXPECT_EQ(ReadAll(3), records) << text.size() << " bytes";
        RewindChannel(3);
        EXPECT_EQ(ReadAll(3), records) << text.size() << " bytes, read again";
        CloseChannel(3);
      }
    }
  }
}

// A file without line ends far longer than any deck record ends the run
// before the record fills memory.
TEST_F(ChannelTest, ARecordFarLongerThanAnyDeckEndsTheRun) {
  folder_.Write("D9P.TXT", std::string(2 * Channel::kLongestRecordBytes + 10, '7'));
  auto read = [&] {
    OpenChannel(1, PathOf("D9P.TXT"), OpenStatus::Created);
    ReadAll(1);
  };
  EXPECT_EXIT(read(), ::testing::ExitedWithCode(kBadValueExitStatus),
              "record longer than 1048576 bytes, unit 1, file .*D9P.TXT");
}

TEST_F(ChannelTest, ALargeFileIsWrittenWholeAcrossItsBlocks) {
  // Records of every length, one longer than a block, some edited where they
  // lie in the block: read back before the close and found in the file after it.
  std::vector<std::string> records;
  std::string expected;
  OpenChannel(30, PathOf("XMLREPORT_KEST.TXT"), OpenStatus::Recreated);
  for (int i = 0; i < 9000; ++i) {
    std::string record = i == 4500 ? std::string(70000, 'L') : std::string(static_cast<size_t>(i % 53), 'a' + i % 26);
    if (i % 3 == 0) {
      char* at = ChannelOf(30).WriteEndedRecordInPlace(record + "\r\n");
      if (!record.empty()) at[0] = record[0] = '#';
    } else {
      WriteRecord(30, record);
    }
    records.push_back(record);
    expected += record + "\r\n";
  }
  RewindChannel(30);
  EXPECT_EQ(ReadAll(30), records);
  CloseChannel(30);
  EXPECT_EQ(folder_.Read("XMLREPORT_KEST.TXT"), expected);
}

TEST_F(ChannelTest, AnyUnitNumberNamesItsOwnChannel) {
  for (int unit : {0, 127, 128, 5000, -3}) {
    OpenChannel(unit, PathOf("UNIT" + std::to_string(unit)), OpenStatus::Recreated);
    WriteRecord(unit, std::to_string(unit));
  }
  CloseChannel(128);
  EXPECT_FALSE(IsChannelOpen(128));
  EXPECT_TRUE(IsChannelOpen(127));
  EXPECT_TRUE(IsChannelOpen(5000));
  CloseAllChannels();
  EXPECT_FALSE(IsChannelOpen(-3));
  EXPECT_EQ(folder_.Read("UNIT5000"), "5000\r\n");
  EXPECT_EQ(folder_.Read("UNIT-3"), "-3\r\n");
}

TEST_F(ChannelTest, CloseWithDeleteRemovesTheFileAndAFolderCannotBeOpened) {
  OpenChannel(14, PathOf("D2TEMP"), OpenStatus::Recreated);
  WriteRecord(14, "x");
  CloseChannel(14, CloseStatus::Delete);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "D2TEMP"));
  EXPECT_FALSE(IsChannelOpen(14));

  std::filesystem::create_directory(folder_ / "SETTINGS.ASC");
  EXPECT_FALSE(TryOpenChannel(12, PathOf("SETTINGS.ASC"), OpenStatus::Created));
}

TEST_F(ChannelTest, BackspaceStepsBackOverTheLastRecordRead) {
  // An empty record, CR LF and LF ends and a last record without its end.
  folder_.Write("D10P.TXT", "one\r\n\r\nthree\nfour");
  OpenChannel(3, PathOf("D10P.TXT"), OpenStatus::Created);
  BackspaceChannel(3);  // at the start: nothing to step over
  std::string record;
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(ChannelOf(3).ReadRecord(record));
  EXPECT_FALSE(ChannelOf(3).ReadRecord(record));
  BackspaceChannel(3);
  ASSERT_TRUE(ChannelOf(3).ReadRecord(record));
  EXPECT_EQ(record, "four");
  for (int i = 0; i < 3; ++i) BackspaceChannel(3);
  EXPECT_EQ(ReadAll(3), (std::vector<std::string>{"", "three", "four"}));

  // After a write the record written is the one stepped back over.
  OpenChannel(4, "SCRATCH", OpenStatus::InMemory);
  WriteRecord(4, "a");
  WriteRecord(4, "b");
  BackspaceChannel(4);
  EXPECT_EQ(ReadAll(4), std::vector<std::string>{"b"});
}
