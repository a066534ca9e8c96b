// A long random run of writes against a plain in-memory model of the table:
// after every step each open index must list exactly what sorting the
// model by the index's key gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "platform/xbase/table.h"
#include "testing/temp_folder.h"

using namespace platform::xbase;
using velcor::testing::TempFolder;

namespace {

struct Row {
  std::string key;
  int num = 0;
  bool tag = false;
  std::string title;
  bool deleted = false;
};

struct IndexSpec {
  const char* file;
  const char* expression;
  const char* condition;
  bool descending;
  bool unique;
};

const IndexSpec kIndexes[] = {
    {"BYKEY.NTX", "KEY+STR(NUM)", "", false, false},
    {"BYTITLE.NTX", "UPPER(TITLE)", "", false, true},
    {"TAGGED.NTX", "STR(NUM)", "TAG", true, false},
};

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string Str(int number) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%5d", number);
  return buffer;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// What an index must list, worked out from the model alone.
std::vector<std::uint32_t> Expected(const std::vector<Row>& rows, const IndexSpec& def) {
  std::vector<std::pair<std::string, std::uint32_t>> entries;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    std::string key;
    if (def.file == std::string("BYKEY.NTX")) key = Padded(row.key, 6) + Str(row.num);
    if (def.file == std::string("BYTITLE.NTX")) key = Upper(Padded(row.title, 8));
    if (def.file == std::string("TAGGED.NTX")) {
      if (!row.tag) continue;
      key = Str(row.num);  // a text key: STR's blanks and signs sort as bytes
    }
    entries.emplace_back(key, static_cast<std::uint32_t>(i + 1));
  }
  std::stable_sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
    return def.descending ? a.first > b.first : a.first < b.first;
  });
  std::vector<std::uint32_t> order;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (!def.unique || i == 0 || entries[i].first != entries[i - 1].first) order.push_back(entries[i].second);
  return order;
}

// Exclusive opens write indexes back on close; shared opens write every change
// through, page by page, which a second open must find in the files at once.
class TableModel : public ::testing::TestWithParam<OpenMode> {};

TEST_P(TableModel, RandomWritesPacksAndReopeningsKeepEveryIndexEqualToASortOfTheTable) {
  const OpenMode mode = GetParam();
  TempFolder folder("xbase-model");
  auto path = [&](const std::string& name) { return (folder / name).string(); };
  Table::Create(path("MODEL.DBF"), {{"KEY", 'C', 6, 0}, {"NUM", 'N', 5, 0}, {"TAG", 'L', 1, 0}, {"TITLE", 'C', 8, 0}});
  Table table, reader;
  table.Open(path("MODEL.DBF"), mode);
  for (const auto& def : kIndexes)
    table.CreateIndex(path(def.file), def.expression, def.condition, def.descending, def.unique);

  std::mt19937 random(20261213);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const char* keys[] = {"A", "AB", "B", "C", "Z"};
  const char* titles[] = {"alpha", "Alpha", "beta", "", "gamma g"};
  std::vector<Row> rows;
  auto randomize = [&](Row& row) {
    row.key = keys[pick(5)];
    row.num = pick(40) - 15;
    row.tag = pick(2) == 0;
    row.title = titles[pick(5)];
  };
  auto walk = [&](int order) {
    table.SetOrder(order);
    std::vector<std::uint32_t> listed;
    for (table.First(); !table.Eof(); table.Skip(1)) listed.push_back(table.RecNo());
    return listed;
  };
  auto write = [&](const Row& row) {
    table.SetFieldAsString("KEY", row.key);
    table.SetFieldAsInteger("NUM", row.num);
    table.SetFieldAsBoolean("TAG", row.tag);
    table.SetFieldAsString("TITLE", row.title);
    table.Post();
  };

  // Shared moves each catch up with the files, so fewer steps keep the test short.
  const int steps = mode == OpenMode::Shared ? 300 : 600;
  for (int step = 0; step < steps; ++step) {
    int op = pick(100);
    if (op < 40 || rows.empty()) {
      Row row;
      randomize(row);
      table.AppendBlank();
      if (pick(5) > 0) write(row); else row = Row{"", 0, false, "", false};  // some stay blank
      rows.push_back(row);
    } else if (op < 70) {
      auto recno = static_cast<std::uint32_t>(pick(static_cast<int>(rows.size())) + 1);
      table.GoTo(recno);
      table.Edit();
      randomize(rows[recno - 1]);
      write(rows[recno - 1]);
    } else if (op < 85) {
      auto recno = static_cast<std::uint32_t>(pick(static_cast<int>(rows.size())) + 1);
      table.GoTo(recno);
      bool mark = pick(3) > 0;
      if (mark) table.Delete(); else table.Recall();
      rows[recno - 1].deleted = mark;
    } else if (op < 92) {
      if (mode == OpenMode::Shared) {  // packing needs the table to itself
        reader.Close();
        table.Close();
        table.Open(path("MODEL.DBF"), OpenMode::Exclusive);
        for (const auto& def : kIndexes) table.OpenIndex(path(def.file));
      }
      table.Pack();
      if (mode == OpenMode::Shared) {
        table.Close();
        table.Open(path("MODEL.DBF"), mode);
        for (const auto& def : kIndexes) table.OpenIndex(path(def.file));
      }
      rows.erase(std::remove_if(rows.begin(), rows.end(), [](const Row& r) { return r.deleted; }), rows.end());
    } else {
      table.Close();
      table.Open(path("model.dbf"), mode);
      std::vector<int> opening = {0, 1, 2};
      std::shuffle(opening.begin(), opening.end(), random);
      for (int i : opening) table.OpenIndex(path(kIndexes[i].file));
      // Orders follow the opening; find each index's number again.
      std::vector<IndexSpec> reordered;
      for (int i : opening) reordered.push_back(kIndexes[i]);
      for (int order = 1; order <= 3; ++order)
        ASSERT_EQ(walk(order), Expected(rows, reordered[static_cast<std::size_t>(order - 1)])) << "step " << step;
      table.Close();
      table.Open(path("MODEL.DBF"), mode);
      for (const auto& def : kIndexes) table.OpenIndex(path(def.file));
    }
    if (mode == OpenMode::Shared) {
      // Another open, kept open, catches up with the index files as they are now.
      if (!reader.Active()) {
        reader.Open(path("MODEL.DBF"), OpenMode::Shared, true);
        for (const auto& def : kIndexes) reader.OpenIndex(path(def.file));
      }
      for (int order = 1; order <= 3; ++order) {
        reader.SetOrder(order);
        std::vector<std::uint32_t> listed;
        for (reader.First(); !reader.Eof(); reader.Skip(1)) listed.push_back(reader.RecNo());
        ASSERT_EQ(listed, Expected(rows, kIndexes[order - 1])) << "file " << kIndexes[order - 1].file << ", step " << step;
      }
    }
    ASSERT_EQ(table.RecCount(), rows.size()) << "step " << step;
    for (int order = 1; order <= 3; ++order)
      ASSERT_EQ(walk(order), Expected(rows, kIndexes[order - 1])) << "index " << kIndexes[order - 1].file << ", step " << step;
    // A seek lands on the first record of its key in the key order.
    table.SetOrder(1);
    auto expected = Expected(rows, kIndexes[0]);
    const Row& probe = rows[static_cast<std::size_t>(pick(static_cast<int>(rows.size())))];
    std::string seekKey = Padded(probe.key, 6) + Str(probe.num);
    ASSERT_TRUE(table.Seek(seekKey)) << "step " << step;
    auto first = std::find_if(expected.begin(), expected.end(), [&](std::uint32_t recno) {
      const Row& row = rows[recno - 1];
      return Padded(row.key, 6) + Str(row.num) == seekKey;
    });
    ASSERT_EQ(table.RecNo(), *first) << "step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(Opens, TableModel, ::testing::Values(OpenMode::Exclusive, OpenMode::Shared),
                         [](const auto& info) { return info.param == OpenMode::Shared ? "Shared" : "Exclusive"; });

}  // namespace
