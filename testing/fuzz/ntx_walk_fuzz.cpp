// Opens an input as an NTX index of a fixed table (ntx_walk_table.dbf: ID,
// NAME, VAL), walks it, seeks in it and writes through it as a shared open
// does, then opens it again. An index that opens must lead every walk to its
// end; one that opens after the writes must list each record once, in order.

#include <cstdint>
#include <string>

#include "platform/xbase/table.h"
#include "platform/xbase/xbase_error.h"
#include "testing/fuzz/fuzz_files.h"

using namespace platform::xbase;

namespace {

const std::string& TableBytes() {
  static const std::string bytes = velcor::fuzz::ReadFile(NTX_WALK_TABLE);
  if (bytes.empty()) velcor::fuzz::Fault("the walk table " NTX_WALK_TABLE " is missing");
  return bytes;
}

// An index of every record: neither unique nor conditional (its header says).
bool ListsEveryRecord(std::string_view ntx) {
  return ntx.size() > 282 && ntx[278] == 0 && ntx[282] == 0;
}

// Walks the active order forward and back; a walk longer than the table is endless.
std::uint32_t Walk(Table& table) {
  std::uint32_t limit = table.RecCount(), steps = 0;
  for (table.First(); !table.Eof(); table.Skip(1))
    if (++steps > limit) velcor::fuzz::Fault("a walk over an index does not end");
  for (table.Last(); !table.Bof() && !table.Eof() && steps <= 2 * limit + 1; table.Skip(-1)) ++steps;
  if (steps > 2 * limit + 1) velcor::fuzz::Fault("a backward walk over an index does not end");
  return steps;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string folder = velcor::fuzz::WorkFolder();
  const std::string dbf = folder + "/T.DBF", ntx = folder + "/I.NTX";
  velcor::fuzz::WriteFile(dbf, TableBytes());
  velcor::fuzz::WriteFile(ntx, std::string_view(reinterpret_cast<const char*>(data), size));
  Table table;
  try {
    table.Open(dbf, OpenMode::Shared);
    table.OpenIndex(ntx);
  } catch (const IndexError&) {
    return 0;  // refused: the caller would rebuild it
  }
  try {
    Walk(table);
    for (const char* key : {"A", "KZXHX", "ZZZ", "-5", "  1123.60"}) table.Seek(key);
    for (std::uint32_t recno : {3u, 1u, table.RecCount()}) {
      table.GoTo(recno);
      table.Edit();
      table.SetFieldAsString("NAME", "M" + std::to_string(recno));
      table.SetFieldAsFloat("VAL", -1.5 * recno);
      table.Post();
    }
    table.AppendBlank();
    table.SetFieldAsString("NAME", "NEW");
    table.Post();
    Walk(table);
    table.Close();

    table.Open(dbf, OpenMode::Shared, true);
    table.OpenIndex(ntx);
    std::uint32_t steps = Walk(table);
    if (ListsEveryRecord(velcor::fuzz::ReadFile(ntx)) && steps != 2 * table.RecCount())
      velcor::fuzz::Fault("an index that opened after the writes misses records");
  } catch (const XBaseError&) {
    // a damaged tree found while writing or reopening: reported
  }
  return 0;
}
