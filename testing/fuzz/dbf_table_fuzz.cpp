// Opens an input as a DBF table with its .DBT memo file, reads every field of
// every record and writes to it. An append writes over none of the records a
// table that opens counts (what lies past them, left out at open, it may). Input:
// the DBF's bytes, then optionally "\x1A\x1ADBT" and the memo file's bytes.
// Any error but the layer's own is a crash.

#include <cstdint>
#include <string>

#include "platform/xbase/table.h"
#include "platform/xbase/xbase_error.h"
#include "testing/fuzz/fuzz_files.h"

using namespace platform::xbase;

namespace {

constexpr std::string_view kMemoSeparator("\x1A\x1A" "DBT", 5);

void ReadRecord(Table& table) {
  for (int i = 0; i < table.FieldCount(); ++i) {
    const auto& name = table.Fields()[static_cast<std::size_t>(i)].name;
    try {
      (void)table.GetFieldAsString(name);
      (void)table.GetFieldAsInteger(name);
      (void)table.GetFieldAsBoolean(name);
      (void)table.GetFieldAsDate(name);
    } catch (const XBaseError&) {
      // a damaged memo or value is reported; the walk goes on
    }
  }
}

void WriteRecord(Table& table, int round) {
  for (int i = 0; i < table.FieldCount(); ++i) {
    const auto& field = table.Fields()[static_cast<std::size_t>(i)];
    try {
      switch (field.type) {
        case 'N':
        case 'F': table.SetFieldAsFloat(field.name, round * 12.5 - 3); break;
        case 'L': table.SetFieldAsBoolean(field.name, round % 2 == 0); break;
        case 'D': table.SetFieldAsDate(field.name, "02/29/2024"); break;
        default: table.SetFieldAsString(field.name, round % 2 ? "memo text" : std::string(600, 'x')); break;
      }
    } catch (const FieldError&) {
      // a value the field cannot hold
    }
  }
  table.Post();
}

std::uint64_t HeaderLength(std::string_view dbf) {
  return static_cast<unsigned char>(dbf[8]) + 256u * static_cast<unsigned char>(dbf[9]);
}

std::uint64_t RecordLength(const Table& table) {
  std::uint64_t length = 1;
  for (const auto& field : table.Fields()) length += static_cast<std::uint64_t>(field.length);
  return length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view dbf = input, dbt;
  if (auto at = input.rfind(kMemoSeparator); at != std::string_view::npos) {
    dbf = input.substr(0, at);
    dbt = input.substr(at + kMemoSeparator.size());
  }
  const std::string folder = velcor::fuzz::WorkFolder();
  velcor::fuzz::WriteFile(folder + "/T.DBF", dbf);
  velcor::fuzz::WriteFile(folder + "/T.DBT", dbt);
  try {
    Table table;
    table.Open(folder + "/T.DBF", OpenMode::Exclusive);
    std::uint32_t count = table.RecCount();
    const std::uint64_t recordLength = RecordLength(table);
    // The counted records after the first, which the writes below leave alone.
    const auto others = [&](const std::string& bytes) {
      const std::uint64_t from = HeaderLength(dbf) + recordLength;
      const std::uint64_t to = HeaderLength(dbf) + std::uint64_t{count} * recordLength;
      return count > 1 && to <= bytes.size() ? bytes.substr(from, to - from) : std::string();
    };
    const std::string othersBefore = others(std::string(dbf));
    std::uint32_t seen = 0;
    for (table.First(); !table.Eof(); table.Skip(1)) {
      ReadRecord(table);
      if (++seen > count) velcor::fuzz::Fault("a walk over the records does not end");
    }
    if (count > 0) {
      table.GoTo(1);
      WriteRecord(table, 1);
    }
    table.AppendBlank();
    WriteRecord(table, 2);
    if (others(velcor::fuzz::ReadFile(folder + "/T.DBF")) != othersBefore)
      velcor::fuzz::Fault("an append wrote over a counted record");
    table.GoTo(table.RecCount());
    ReadRecord(table);
    table.Delete();
    std::uint32_t kept = 0;
    for (std::uint32_t recno = 1; recno <= table.RecCount(); ++recno) {
      table.GoTo(recno);
      kept += table.IsDeleted() ? 0 : 1;
    }
    table.Pack();
    table.Close();
    table.Open(folder + "/T.DBF", OpenMode::Shared, true);
    if (table.RecCount() != kept) velcor::fuzz::Fault("a posted record was lost");
    for (table.First(); !table.Eof(); table.Skip(1)) ReadRecord(table);
  } catch (const XBaseError&) {
    // damage reported as the layer's own error
  }
  return 0;
}
