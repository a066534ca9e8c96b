#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "platform/xbase/ntx_file.h"
#include "platform/xbase/ntx_pages.h"
#include "platform/xbase/xbase_error.h"
#include "testing/temp_folder.h"

using namespace platform::xbase;

namespace {

void Put(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct Item {
  std::uint32_t child;
  std::uint32_t record;
  std::string key;  // empty for the last (rightmost child) item
};

// An index file laid out by hand the way other xBase programs lay it out:
// another page capacity than ours, and items reached only through the offset
// table (stored here in reverse order).
class HandMadeNtx {
 public:
  static constexpr std::size_t kKey = 10, kItem = kKey + 8, kMax = 42;

  HandMadeNtx() : bytes(1024, '\0') {
    Put(bytes, 0, 6, 2);
    Put(bytes, 2, 1, 2);
    Put(bytes, 12, kItem, 2);
    Put(bytes, 14, kKey, 2);
    Put(bytes, 18, kMax, 2);
    Put(bytes, 20, kMax / 2, 2);
    bytes.replace(22, 5, "IDCAB");
  }

  std::uint32_t AddPage(const std::vector<Item>& items) {
    std::string page(1024, '\0');
    Put(page, 0, static_cast<std::uint32_t>(items.size() - 1), 2);
    std::size_t itemsStart = 2 + 2 * (kMax + 1);
    for (std::size_t i = 0; i < items.size(); ++i) {
      std::size_t slot = kMax - i;  // physical slots used backwards
      std::size_t at = itemsStart + slot * kItem;
      Put(page, 2 + 2 * i, static_cast<std::uint32_t>(at), 2);
      Put(page, at, items[i].child, 4);
      Put(page, at + 4, items[i].record, 4);
      std::string key = items[i].key;
      key.resize(kKey, ' ');
      if (!items[i].key.empty()) page.replace(at + 8, kKey, key);
    }
    auto offset = static_cast<std::uint32_t>(bytes.size());
    bytes += page;
    return offset;
  }

  void SetRoot(std::uint32_t root) { Put(bytes, 4, root, 4); }

  std::string bytes;
};

std::vector<std::pair<std::string, std::uint32_t>> Listed(const NtxContent& content) {
  std::vector<std::pair<std::string, std::uint32_t>> listed;
  for (const auto& e : content.entries) listed.emplace_back(e.key.substr(0, e.key.find(' ')), e.record);
  return listed;
}

TEST(NtxFile, ReadsATreeLaidOutByAnotherXBaseProgram) {
  HandMadeNtx ntx;
  auto left = ntx.AddPage({{0, 4, "A"}, {0, 2, "B"}, {0, 0, ""}});
  auto right = ntx.AddPage({{0, 1, "D"}, {0, 0, ""}});
  ntx.SetRoot(ntx.AddPage({{left, 3, "C"}, {right, 0, ""}}));

  auto content = DecodeNtx(ntx.bytes);
  EXPECT_EQ(content.definition.keyExpression, "IDCAB");
  EXPECT_EQ(content.definition.keySize, 10);
  EXPECT_FALSE(content.definition.unique);
  using L = std::vector<std::pair<std::string, std::uint32_t>>;
  EXPECT_EQ(Listed(content), (L{{"A", 4}, {"B", 2}, {"C", 3}, {"D", 1}}));
}

TEST(NtxFile, WritesBalancedTreesThatReadBackInOrder) {
  for (std::size_t count : {0u, 1u, 50u, 51u, 2600u, 40000u}) {
    SCOPED_TRACE(count);
    NtxDefinition definition{"IDSTUDY+STR(EXECUNO)", "TAG", true, true, 13, 0};
    std::vector<NtxEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
      char key[24];
      std::snprintf(key, sizeof key, "K%012zu", i);
      entries.push_back({key, static_cast<std::uint32_t>(i + 1)});
    }
    auto bytes = EncodeNtx(definition, entries, 7);
    auto content = DecodeNtx(bytes);
    EXPECT_EQ(content.definition.keyExpression, definition.keyExpression);
    EXPECT_EQ(content.definition.condition, "TAG");
    EXPECT_TRUE(content.definition.unique);
    EXPECT_TRUE(content.definition.descending);
    EXPECT_EQ(content.version, 7);
    ASSERT_EQ(content.entries.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
      ASSERT_EQ(content.entries[i].key, entries[i].key);
      ASSERT_EQ(content.entries[i].record, entries[i].record);
    }
  }
}

TEST(NtxFile, DamagedFilesAreReportedAsIndexErrors) {
  HandMadeNtx good;
  auto leaf = good.AddPage({{0, 1, "A"}, {0, 0, ""}});
  good.SetRoot(leaf);
  ASSERT_NO_THROW(DecodeNtx(good.bytes));

  auto truncated = good.bytes.substr(0, 1500);
  auto badRoot = good.bytes;
  Put(badRoot, 4, 99 * 1024, 4);
  auto badSignature = good.bytes;
  Put(badSignature, 0, 0x4242, 2);
  auto tooManyKeys = good.bytes;
  Put(tooManyKeys, leaf, 500, 2);
  auto badItemOffset = good.bytes;
  Put(badItemOffset, leaf + 2, 1020, 2);
  HandMadeNtx loop;  // a page whose child is itself
  loop.SetRoot(1024);
  loop.AddPage({{1024, 1, "A"}, {0, 0, ""}});

  for (const auto* bytes : {&truncated, &badRoot, &badSignature, &tooManyKeys, &badItemOffset, &loop.bytes})
    EXPECT_THROW(DecodeNtx(*bytes), IndexError);
  EXPECT_THROW(DecodeNtx(std::string()), IndexError);
}

}  // namespace

namespace {

// Keys written in place, as shared opens do, across page splits on several
// levels and deletions from inner pages, read back as the whole file.
TEST(NtxPagesInPlace, InsertsAndErasesKeepTheTreeInOrder) {
  velcor::testing::TempFolder folder("xbase-ntx");
  for (bool descending : {false, true}) {
    SCOPED_TRACE(descending);
    std::string path = (folder / "PAGES.NTX").string();
    NtxDefinition definition{"KEY", "", false, descending, 6, 0};
    velcor::testing::WriteFileBytes(path, EncodeNtx(definition, {}, 1));
    int fd = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    std::mt19937 random(7);
    std::vector<std::pair<std::string, std::uint32_t>> model;
    {
      NtxPages pages(fd, 6, descending);
      ASSERT_TRUE(pages.Usable());
      for (std::uint32_t record = 1; record <= 6000; ++record) {
        char key[8];
        std::snprintf(key, sizeof key, "%06u", static_cast<unsigned>(random() % 3000));  // duplicates too
        ASSERT_TRUE(pages.Insert(key, record));
        model.emplace_back(key, record);
      }
      std::shuffle(model.begin(), model.end(), random);
      for (int i = 0; i < 3500; ++i) {
        ASSERT_TRUE(pages.Erase(model.back().first, model.back().second));
        model.pop_back();
      }
      EXPECT_FALSE(pages.Erase("999999", 1));  // not there
      ASSERT_TRUE(pages.Finish(41));
    }
    ::close(fd);
    std::sort(model.begin(), model.end(), [&](const auto& a, const auto& b) {
      if (a.first != b.first) return descending ? a.first > b.first : a.first < b.first;
      return a.second < b.second;
    });
    auto content = DecodeNtx(velcor::testing::ReadFileBytes(path));
    EXPECT_EQ(content.version, 2);
    EXPECT_EQ(content.tableChange, 41u);  // the table change the file now holds
    ASSERT_EQ(content.entries.size(), model.size());
    for (std::size_t i = 0; i < model.size(); ++i) {
      ASSERT_EQ(content.entries[i].key, model[i].first) << i;
      ASSERT_EQ(content.entries[i].record, model[i].second) << i;
    }
  }
}

}  // namespace
