/*
 * Checks the bloc file format by building the expected bytes by hand and comparing them with what
 * QuomFileWrite produces, and by feeding handmade or damaged bytes to QuomFileRead. The small
 * builders at the top spell out each record, so the layout stands here independently of the code
 * under test. WriteFile is the usual way to a finished file: open, write the blocs, perhaps thin
 * out the index, commit, close. The commit matters, as a file closed without it cannot be opened
 * for reading.
 */
#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "libs/vessomir/quom_file.h"
#include "libs/vessomir/tests/toolbox_fixture.h"
#include "testing/temp_folder.h"

namespace vessomir {
namespace {

using velcor::testing::ReadFileBytes;
using velcor::testing::TempFolder;
using velcor::testing::WriteFileBytes;

// The id under which the index itself is stored as a bloc; writeBloc refuses it from a caller.
constexpr std::uint32_t kIndex = 0xFFFFFFEFu;
// The word that ends the header and each bloc in both formats.
constexpr std::uint32_t kMarker = 0xFFFFFFFFu;
const char kIndexText[] = "Index of blocs";

// Lowest byte first, whatever the host's byte order: 210 becomes D2 00 00 00.
std::string Word(std::uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

// A field of fixed width: longer text is cut and shorter text filled with NULs, so a text of full
// width has no terminator.
std::string Text(const std::string& text, std::size_t width) {
  std::string bytes = text.substr(0, width);
  bytes.resize(width, '\0');
  return bytes;
}

// 160 bytes in all, 4 + 4 + 128 + 12 + 4 + 4 + 4, which is why the first bloc of a format 210 file
// starts at offset 160.
std::string Header210(std::uint32_t mask, std::uint32_t today, std::uint32_t indexOffset) {
  return Word(1) + Word(mask) + Text("", 128) + Word(today) + Word(today) + Word(today) +
         Word(indexOffset) + Word(210) + Word(kMarker);
}

// 148 bytes around the data: 136 before it for id, description and length, and 12 after it for two
// version words and the marker.
std::string Bloc210(std::uint32_t id, const std::string& description, const std::string& data) {
  return Word(id) + Text(description, 128) + Word(static_cast<std::uint32_t>(data.size())) + data +
         Word(210) + Word(200) + Word(kMarker);
}

std::string Pairs(std::initializer_list<std::uint32_t> words) {
  std::string bytes;
  for (std::uint32_t word : words) bytes += Word(word);
  return bytes;
}

QuomBlocFile Bloc(std::uint32_t id, const std::string& description, const std::string& data) {
  QuomBlocFile bloc;
  bloc.setID(id);
  bloc.setDescription(description);
  bloc.writeString(data.data(), static_cast<std::uint32_t>(data.size()));
  return bloc;
}

class BlockFileTest : public testing::ToolboxTest {
 protected:
  // The index bloc takes its description from text 1019. The members are already built when this
  // body runs, so the address is that of a finished module.
  BlockFileTest() { GMSG::setInstance(&texts_); }

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  // Writes the blocs and commits; the index keeps only the ids in `indexed` when given.
  void WriteFile(const std::string& name, std::initializer_list<QuomBlocFile> blocs,
                 std::initializer_list<std::uint32_t> indexed = {}) {
    QuomFileWrite file;
    ASSERT_EQ(file.open(Path(name)), 1);
    for (QuomBlocFile bloc : blocs) ASSERT_EQ(file.writeBloc(bloc), 1);
    if (indexed.size() != 0) {
      // A copy, because flushIndex empties the index and the offsets of the ids to keep are still
      // needed after it.
      QuomFileIndex kept = *file.getIndex();
      file.getIndex()->flushIndex();
      for (std::uint32_t id : indexed) file.getIndex()->addBloc(id, kept.getOffset(id));
    }
    ASSERT_EQ(file.commit(), 1);
    EXPECT_EQ(file.close(), 1);
  }

  ResourceModule texts_{{1019, kIndexText}};
  TempFolder folder_{"vessomir-blocks"};
};

TEST_F(BlockFileTest, WritesHeaderBlocsAndIndexByteForByte) {
  WriteFile("two.qf", {Bloc(5, "first", "0123456789"), Bloc(6, "second", "")});
  auto today = static_cast<std::uint32_t>(static_cast<long>(QuomDate()));
  // The offsets follow from the sizes: bloc 5 at 160, bloc 6 at 160 + 158 = 318, the index at 318
  // + 148 = 466. The mask is 0 because a length of 10 is no multiple of 4.
  std::string expected = Header210(0, today, 466) + Bloc210(5, "first", "0123456789") +
                         Bloc210(6, "second", "") + Bloc210(kIndex, kIndexText, Pairs({5, 160, 6, 318}));
  ASSERT_EQ(expected.size(), 466u + 148u + 16u);
  EXPECT_EQ(ReadFileBytes(Path("two.qf")), expected);

  QuomFileRead file;
  ASSERT_EQ(file.open(Path("two.qf")), 1);
  EXPECT_EQ(file.getHeader()->getVersionFile(), 210u);
  EXPECT_EQ(file.getHeader()->getOffsetMasterNdx(), 466u);
  QuomBlocFile bloc;
  ASSERT_EQ(file.getBloc(5, bloc), 1);
  EXPECT_EQ(std::string(bloc.getPData(), bloc.getLen()), "0123456789");
  EXPECT_EQ(bloc.getDescription(), "first");
  EXPECT_EQ(bloc.getVersion(), 210u);
  EXPECT_EQ(bloc.getVersionVarrec(), 200u);
  ASSERT_EQ(file.getBloc(6, bloc), 1);
  EXPECT_EQ(bloc.getLen(), 0u);
  EXPECT_EQ(bloc.getID(), 6u);

  std::uint32_t id = 0;
  QuomFileIndex& index = *file.getIndex();
  EXPECT_TRUE(index.getFirstID(id) && id == 5);
  EXPECT_TRUE(index.getNextID(id) && id == 6);
  EXPECT_FALSE(index.getNextID(id));
  // The failed step past the end left the walk on the last id, so one step back gives 5 and not 6.
  EXPECT_TRUE(index.getPrevID(id) && id == 5);
  EXPECT_FALSE(index.getPrevID(id));
  EXPECT_TRUE(index.getLastID(id) && id == 6);
}

TEST_F(BlockFileTest, AnIdWrittenTwiceIsRefused) {
  QuomFileWrite file;
  ASSERT_EQ(file.open(Path("twice.qf")), 1);
  QuomBlocFile bloc = Bloc(3, "", "abcd");
  EXPECT_EQ(file.writeBloc(bloc), 1);
  // Taken after the first write, to show that a refused bloc adds no bytes to the file.
  std::uint32_t end = file.getFile()->CurOffset();
  EXPECT_EQ(file.writeBloc(bloc), 0);
  EXPECT_EQ(file.getFile()->CurOffset(), end);
  QuomBlocFile reserved = Bloc(kIndex, "", "");
  EXPECT_EQ(file.writeBloc(reserved), 0);
  EXPECT_EQ(file.getIndex()->getNbrItem(), 1u);
}

TEST_F(BlockFileTest, BlocsMissingFromTheIndexAreScannedForOnlyWhileEveryLengthIsAMultipleOf4) {
  WriteFile("aligned.qf", {Bloc(1, "", "abcd"), Bloc(2, "two", "12345678")}, {2});
  WriteFile("unaligned.qf", {Bloc(1, "", "abcd"), Bloc(2, "two", "12345678"), Bloc(3, "", "xyz")}, {3});
  {
    QuomFileRead file;
    ASSERT_EQ(file.open(Path("aligned.qf")), 1);
    // Bit 0 of the mask tells the reader that a scan is possible. The lengths 4 and 8 keep it set;
    // the 3 bytes of "xyz" clear it in the other file.
    EXPECT_EQ(file.getHeader()->getMask() & 1, 1u);
    QuomBlocFile bloc;
    // The header's first word is the version 1: an id missing from the index is no header.
    ASSERT_EQ(file.getBloc(1, bloc), 1);
    EXPECT_EQ(std::string(bloc.getPData(), bloc.getLen()), "abcd");
    EXPECT_EQ(bloc.getID(), 1u);
  }
  QuomFileRead file;
  ASSERT_EQ(file.open(Path("unaligned.qf")), 1);
  EXPECT_EQ(file.getHeader()->getMask() & 1, 0u);
  QuomBlocFile bloc;
  // Blocs 1 and 2 are in the file, but without the mask bit only the index is asked, and it names
  // 3 alone.
  EXPECT_EQ(file.getBloc(2, bloc), 0);
  EXPECT_EQ(file.getBloc(1, bloc), 0);
  EXPECT_EQ(file.getBloc(3, bloc), 1);
}

TEST_F(BlockFileTest, DamagedBlocsFailToRead) {
  WriteFile("good.qf", {Bloc(7, "", "abcd")});
  std::string good = ReadFileBytes(Path("good.qf"));
  struct Case {
    const char* name;
    std::size_t at;  // offset of the word to damage
    std::uint32_t word;
  };
  // The bloc starts at 160. Its length word follows the id and description, at 160 + 132; its end
  // marker follows 136 bytes, 4 of data and two version words, at 160 + 148.
  const Case cases[] = {
      {"end marker", 160 + 144 + 4, 0xFFFFFFFEu},
      {"data length beyond the file", 160 + 132, 0x7FFFFFF0u},
  };
  for (const Case& c : cases) {
    std::string damaged = good;
    damaged.replace(c.at, 4, Word(c.word));
    WriteFileBytes(folder_ / "damaged.qf", damaged);
    QuomFileRead file;
    // Opening still succeeds, since header and index are intact; the damage shows when the bloc is
    // read.
    ASSERT_EQ(file.open(Path("damaged.qf")), 1) << c.name;
    QuomBlocFile bloc;
    EXPECT_EQ(file.getBloc(7, bloc), 0) << c.name;
  }
}

TEST_F(BlockFileTest, AnUncommittedFileDoesNotOpenForReading) {
  {
    QuomFileWrite file;
    ASSERT_EQ(file.open(Path("open.qf")), 1);
    QuomBlocFile bloc = Bloc(1, "", "abcd");
    ASSERT_EQ(file.writeBloc(bloc), 1);
    EXPECT_EQ(file.close(), 1);
  }
  QuomFileRead file;
  EXPECT_EQ(file.open(Path("open.qf")), 0);
  EXPECT_EQ(file.isOpen(), 0);
  EXPECT_EQ(file.getFile(), nullptr);
}

TEST_F(BlockFileTest, ReadsFormat100Files) {
  std::uint32_t day = 2451545;
  // Format 100 has no version word in the header, so it is 156 bytes long. The bloc after it takes
  // 4 + 64 + 4 + 4 + 4 = 80, which puts the index at 236.
  std::string header = Word(4) + Word(0) + Text("old study", 128) + Word(day) + Word(day + 1) +
                       Word(day + 2) + Word(156 + 80) + Word(kMarker);
  std::string bloc = Word(9) + Text("payload", 64) + Word(4) + "wxyz" + Word(kMarker);
  std::string index = Word(kIndex) + Text("index", 64) + Word(8) + Pairs({9, 156}) + Word(kMarker);
  ASSERT_EQ(header.size(), 156u);
  WriteFileBytes(folder_ / "old.qf", header + bloc + index);

  QuomFileRead file;
  ASSERT_EQ(file.open(Path("old.qf")), 1);
  EXPECT_EQ(file.getHeader()->getVersionFile(), 100u);
  EXPECT_EQ(file.getHeader()->getDescription(), "old study");
  // Day 2451545 is 1 January 2000, so 2 January shows that the time stamp is the second of the
  // three dates.
  EXPECT_TRUE(file.getHeader()->getTimeStamp() == QuomDate(2000, 1, 2));
  QuomBlocFile read;
  ASSERT_EQ(file.getBloc(9, read), 1);
  EXPECT_EQ(std::string(read.getPData(), read.getLen()), "wxyz");
  EXPECT_EQ(read.getDescription(), "payload");
  // Blocs of this format carry no version words, and both versions read as 0.
  EXPECT_EQ(read.getVersion(), 0u);
  EXPECT_EQ(read.getVersionVarrec(), 0u);
}

TEST_F(BlockFileTest, AnExistingFileIsBackedUpOrLeftAlone) {
  folder_.Write("kept.qf", "old bytes");
  WriteFile("kept.qf", {Bloc(1, "", "abcd")});
  EXPECT_EQ(folder_.Read("kept.bak"), "old bytes");

  folder_.Write("study.qf", "precious");
  // A folder that already has the backup's name blocks the backup. The open must then fail before
  // it touches the user's file.
  std::filesystem::create_directory(folder_ / "study.bak");  // no backup can be made
  QuomFileWrite file;
  EXPECT_EQ(file.open(Path("study.qf")), 0);
  EXPECT_EQ(file.getFile(), nullptr);
  EXPECT_EQ(folder_.Read("study.qf"), "precious");
}

}  // namespace
}  // namespace vessomir
