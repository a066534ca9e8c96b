// A small program that the process tests start: it holds, opens, builds or
// seeks a table as another program of the system would.
//   xbase_probe hold <table> shared|exclusive      prints "held", then waits to be killed
//   xbase_probe open <table> shared|exclusive      prints "ok" or "in use"
//   xbase_probe build <table> <index> <count>      writes a table of count keys and its index
//   xbase_probe seek <table> <index> <key>         prints the record number found, or "not found"
//   xbase_probe change <table> <index> <key>       changes record 1's key, appends a record with
//                                                  that key, prints "changed", waits to be killed
//   xbase_probe append <table> <i1> <i2> <tag> <n> appends n records NAME=<tag><i>, VAL=i as a
//                                                  shared open with both indexes, prints "appended"
//   xbase_probe writer <table> <i1> <i2> shared|exclusive <log> <seed>
//                                                  appends and renames records with both indexes
//                                                  open until killed, logging "B recno name val"
//                                                  before each post and "D" once it returned
//   xbase_probe pack|zap <table> <index>       packs or empties the table with its index open
//                                                  (built anew when refused), prints "done"
//   xbase_probe memo-writer <table> <i1> <i2> <log> <seed>
//                                                  the same as a shared open of a table with a
//                                                  memo NOTE, appending and renaming only its own
//                                                  records; when told an index lags behind, it
//                                                  posts once more and closes, as a user would,
//                                                  and prints "refused"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "platform/xbase/table.h"
#include "platform/xbase/xbase_error.h"
#include "platform/xbase/tests/memo_writer_text.h"

using namespace platform::xbase;

namespace {

OpenMode ModeOf(const std::string& word) { return word == "exclusive" ? OpenMode::Exclusive : OpenMode::Shared; }

// One post of the memo writer, logged before ("B recno name val") and after ("D").
void PostLogged(Table& table, std::ofstream& log, const std::string& name, double value) {
  table.Edit();
  table.SetFieldAsString("NAME", name);
  table.SetFieldAsFloat("VAL", value);
  log << "B " << table.RecNo() << " " << name << " " << value << std::endl;
  table.SetFieldAsString("NOTE", platform::xbase::testing::MemoWriterText(name, table.GetFieldAsString("VAL")));
  table.Post();
  log << "D" << std::endl;
}

int RunMemoWriter(Table& table, char** argv) {
  table.Open(argv[2], OpenMode::Shared);
  table.OpenIndex(argv[3]);
  table.OpenIndex(argv[4]);
  std::ofstream log(argv[5], std::ios::app);
  const std::string seed = argv[6];
  std::mt19937 random(static_cast<unsigned>(std::stoul(seed)));
  std::vector<std::uint32_t> mine;
  std::cout << "writing" << std::endl;
  unsigned n = 0;
  auto next = [&] {
    return std::pair{"M" + seed + "-" + std::to_string(n++), static_cast<double>(random() % 200000) / 100.0 - 1000.0};
  };
  try {
    while (true) {
      if (mine.empty() || random() % 3 != 0) {
        table.AppendBlank();
        mine.push_back(table.RecNo());
      } else {
        table.GoTo(mine[random() % mine.size()]);
      }
      auto [name, value] = next();
      PostLogged(table, log, name, value);
    }
  } catch (const IndexError&) {
    try {
      table.GoTo(mine.empty() ? 1 : mine.front());
      auto [name, value] = next();
      PostLogged(table, log, name, value);
    } catch (const XBaseError&) {
    }
    try {
      table.Close();
    } catch (const XBaseError&) {
    }
    std::cout << "refused" << std::endl;
    while (true) ::pause();  // ended by the test like the others
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  std::string command = argv[1];
  try {
    Table table;
    if (command == "hold") {
      table.Open(argv[2], ModeOf(argv[3]));
      std::cout << "held" << std::endl;
      while (true) ::pause();
    }
    if (command == "open") {
      try {
        table.Open(argv[2], ModeOf(argv[3]));
        std::cout << "ok" << std::endl;
      } catch (const TableInUseError&) {
        std::cout << "in use" << std::endl;
      }
      return 0;
    }
    if (command == "build" && argc == 5) {
      Table::Create(argv[2], {{"IDSTUDY", 'C', 10, 0}, {"EXECUNO", 'N', 3, 0}});
      table.Open(argv[2], OpenMode::Exclusive);
      table.CreateIndex(argv[3], "IDSTUDY+STR(EXECUNO)");
      int count = std::stoi(argv[4]);
      for (int i = count; i >= 1; --i) {  // keys arrive in reverse order
        char id[16];
        std::snprintf(id, sizeof id, "S%05d", i);
        table.AppendBlank();
        table.SetFieldAsString("IDSTUDY", id);
        table.SetFieldAsInteger("EXECUNO", i % 7);
        table.Post();
      }
      table.Close();
      std::cout << "built" << std::endl;
      return 0;
    }
    if (command == "change" && argc == 5) {
      table.Open(argv[2], OpenMode::Exclusive);
      table.OpenIndex(argv[3]);
      table.GoTo(1);
      table.SetFieldAsString("IDSTUDY", argv[4]);
      table.Post();
      table.AppendBlank();
      table.SetFieldAsString("IDSTUDY", argv[4]);
      table.Post();
      std::cout << "changed" << std::endl;
      while (true) ::pause();
    }
    if (command == "append" && argc == 7) {
      table.Open(argv[2], OpenMode::Shared);
      table.OpenIndex(argv[3]);
      table.OpenIndex(argv[4]);
      int count = std::stoi(argv[6]);
      for (int i = 1; i <= count; ++i) {
        table.AppendBlank();
        table.SetFieldAsString("NAME", argv[5] + std::to_string(i));
        table.SetFieldAsInteger("VAL", i);
        table.Post();
      }
      table.Close();
      std::cout << "appended" << std::endl;
      return 0;
    }
    if (command == "writer" && argc == 8) {
      table.Open(argv[2], ModeOf(argv[5]));
      table.OpenIndex(argv[3]);
      table.OpenIndex(argv[4]);
      std::ofstream log(argv[6], std::ios::app);
      std::mt19937 random(static_cast<unsigned>(std::stoul(argv[7])));
      std::cout << "writing" << std::endl;
      for (unsigned n = 0;; ++n) {
        std::string name = "W" + std::string(argv[7]) + "-" + std::to_string(n);
        double value = static_cast<double>(random() % 200000) / 100.0 - 1000.0;
        bool append = table.RecCount() == 0 || random() % 3 != 0;
        if (append)
          table.AppendBlank();
        else
          table.GoTo(1 + random() % table.RecCount());
        log << "B " << table.RecNo() << " " << name << " " << value << std::endl;
        table.Edit();
        table.SetFieldAsString("NAME", name);
        table.SetFieldAsFloat("VAL", value);
        table.Post();
        log << "D" << std::endl;
        if (random() % 16 == 0) table.Flush();
      }
    }
    if ((command == "pack" || command == "zap") && argc == 4) {
      table.Open(argv[2], OpenMode::Exclusive);
      try {
        table.OpenIndex(argv[3]);
      } catch (const IndexError&) {
        table.CreateIndex(argv[3], "NAME");
      }
      command == "pack" ? table.Pack() : table.Zap();
      table.Close();
      std::cout << "done" << std::endl;
      return 0;
    }
    if (command == "memo-writer" && argc == 7) return RunMemoWriter(table, argv);
    if (command == "seek" && argc == 5) {
      table.Open(argv[2], OpenMode::Shared, true);
      table.OpenIndex(argv[3]);
      if (table.Seek(argv[4]))
        std::cout << table.RecNo() << " " << table.GetFieldAsString("IDSTUDY") << " "
                  << table.GetFieldAsInteger("EXECUNO") << std::endl;
      else
        std::cout << "not found" << std::endl;
      return 0;
    }
  } catch (const std::exception& error) {
    std::cerr << error.what() << std::endl;
    return 1;
  }
  return 2;
}
