// Times the bulk work of the table engine: building an index over 100,000
// records, and appending 100,000 records with two open indexes, exclusive
// (indexes written on close) and shared (every key written through). Run by hand; its figures go into docs/platform-xbase.md.
//   xbase_benchmark [folder] [records]

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/xbase/table.h"

using namespace platform::xbase;
using Clock = std::chrono::steady_clock;

namespace {

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs the same append path for every measurement; the seed only shifts which number comes first.
void Fill(Table& table, int count, int seed) {
  for (int i = 0; i < count; ++i) {
    // Scatters the keys so that they do not arrive in order. 7919 is prime, so unless count is a
    // multiple of it each number from 0 to count - 1 comes exactly once: with count 100000 and
    // seed 1, i = 0, 1, 13 give 1, 7920, 2948.
    int n = (i * 7919 + seed) % count;
    char id[16], title[32];
    // Zero padding makes text order equal number order; 8 characters fit the 10 of IDSTUDY and
    // IDCAB.
    std::snprintf(id, sizeof id, "S%07d", n);
    std::snprintf(title, sizeof title, "Execution %d of %d", n % 97, n);
    table.AppendBlank();
    table.SetFieldAsString("IDSTUDY", id);
    table.SetFieldAsInteger("EXECUNO", n % 50);
    table.SetFieldAsString("IDCAB", id);
    table.SetFieldAsString("TITLE", title);
    table.SetFieldAsFloat("VALUE", n * 0.125);
    table.Post();
  }
}

// One record takes 96 bytes: the deletion flag and 10 + 3 + 10 + 60 + 12.
const std::vector<FieldDef> kFields = {{"IDSTUDY", 'C', 10, 0}, {"EXECUNO", 'N', 3, 0}, {"IDCAB", 'C', 10, 0},
                                       {"TITLE", 'C', 60, 0}, {"VALUE", 'N', 12, 4}};

double AppendWithTwoIndexes(const std::filesystem::path& folder, const char* name, OpenMode mode, int count) {
  std::string table = (folder / (std::string(name) + ".DBF")).string();
  Table::Create(table, kFields);
  Table t;
  t.Open(table, mode);
  // Both indexes are created on the empty table, before the clock starts, so the time covers key
  // insertion during appends and not a bulk build.
  t.CreateIndex((folder / (std::string(name) + "1.NTX")).string(), "IDSTUDY+STR(EXECUNO)");
  t.CreateIndex((folder / (std::string(name) + "2.NTX")).string(), "UPPER(TITLE)");
  auto start = Clock::now();
  Fill(t, count, 3);
  // Close belongs to the measured time, because exclusive mode writes its indexes only there.
  t.Close();
  return SecondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path folder = argc > 1 ? argv[1] : std::filesystem::temp_directory_path() / "xbase-benchmark";
  // The count must be at least 1, since the seek loop takes a remainder by it.
  int count = argc > 2 ? std::stoi(argv[2]) : 100000;
  // The folder is wiped here and removed again at the end, so an argument must name one with
  // nothing to keep.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);

  std::string table = (folder / "BUILD.DBF").string();
  Table::Create(table, kFields);
  {
    Table t;
    t.Open(table, OpenMode::Exclusive);
    auto start = Clock::now();
    Fill(t, count, 1);
    t.Close();
    std::printf("append %d records, no index:            %.2f s\n", count, SecondsSince(start));
  }
  {
    Table t;
    t.Open(table, OpenMode::Exclusive);
    auto start = Clock::now();
    t.CreateIndex((folder / "BUILD.NTX").string(), "IDSTUDY+STR(EXECUNO)+IDCAB");
    t.Close();
    std::printf("build an index over %d records:        %.2f s\n", count, SecondsSince(start));
    t.Open(table, OpenMode::Shared, true);
    start = Clock::now();
    t.OpenIndex((folder / "BUILD.NTX").string());
    std::printf("open that index:                          %.2f s\n", SecondsSince(start));
    start = Clock::now();
    int found = 0;
    for (int i = 0; i < 10000; ++i) {
      char key[16];
      // The key covers only the IDSTUDY start of the index expression. The step of 31 spreads the
      // seeks: with count 100000, i = 3226 wraps to 6.
      std::snprintf(key, sizeof key, "S%07d", (i * 31) % count);
      found += t.Seek(key) ? 1 : 0;
    }
    std::printf("10000 seeks:                              %.3f s (%d found)\n", SecondsSince(start), found);
  }
  std::printf("append %d records, two indexes, exclusive: %.2f s\n", count,
              AppendWithTwoIndexes(folder, "EXCL", OpenMode::Exclusive, count));
  int sharedCount = count;
  std::printf("append %d records, two indexes, shared:     %.2f s\n", sharedCount,
              AppendWithTwoIndexes(folder, "SHRD", OpenMode::Shared, sharedCount));
  std::filesystem::remove_all(folder);
  return 0;
}
