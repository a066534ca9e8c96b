// The engines on any deck: kestw, lornw or pelvora run whole, in process, on
// the files an input becomes, as the program runs them in a work folder. An
// early end of a run (a refused deck, an unreadable record) is one of its
// ends; a memory fault, undefined behaviour or a hang is a crash.
// Input: the engine's name on the first line ("kestw", "lornw", "pelvora"),
// then each file as a line "@@NAME" followed by its bytes.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engines/common/channel.h"
#include "engines/common/run_end.h"
#include "engines/kestw/steady_state_driver.h"
#include "engines/lornw/transient_driver.h"
#include "engines/lornw/transient_run.h"
#include "engines/pelvora/fe_solver_run.h"
#include "engines/pelvora/solver_sequence.h"
#include "testing/fuzz/fuzz_files.h"

namespace {

namespace fs = std::filesystem;

// A file the engines read or write in their folder: a plain name, none that
// sends them elsewhere (MULTIUSER.OK moves the run into the user's TEMP
// folder) or makes lornw wait for a key (its trace flags).
bool IsDeckName(std::string_view name) {
  if (name.empty() || name.size() > 40 || name.front() == '.') return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_'))
      return false;
  for (std::string_view refused : {"MULTIUSER.OK", "LUMERATRACEFLAGS.CFG"}) {
    if (name.size() != refused.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size(); ++i) same = same && (name[i] & ~0x20) == (refused[i] & ~0x20);
    if (same) return false;
  }
  return true;
}

void WriteDeck(const fs::path& folder, std::string_view files) {
  constexpr std::string_view kMark = "@@";
  std::size_t at = files.find(kMark);
  while (at != std::string_view::npos) {
    const std::size_t nameEnd = files.find('\n', at);
    if (nameEnd == std::string_view::npos) return;
    std::string_view name = files.substr(at + kMark.size(), nameEnd - at - kMark.size());
    if (!name.empty() && name.back() == '\r') name.remove_suffix(1);
    const std::size_t next = files.find(std::string("\n") + std::string(kMark), nameEnd);
    const std::size_t end = next == std::string_view::npos ? files.size() : next + 1;
    if (IsDeckName(name)) velcor::fuzz::WriteFile((folder / std::string(name)).string(), files.substr(nameEnd + 1, end - nameEnd - 1));
    at = next == std::string_view::npos ? next : next + 1;
  }
}

void RunEngine(std::string_view engine, const fs::path& folder) {
  if (engine == "kestw") {
    engines::kestw::RunSteadyStateEngineIn(folder);
    return;
  }
  fs::current_path(folder);
  if (engine == "lornw") {
    auto run = std::make_unique<engines::lornw::TransientRun>();
    engines::lornw::RUN_TRANSIENT_ENGINE(*run, engines::lornw::kStartCode, engines::lornw::kStartText);
  } else if (engine == "pelvora") {
    auto run = std::make_unique<engines::pelvora::FeSolverRun>();
    (void)engines::pelvora::FE_SOLVER_MAIN(*run);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path home = fs::current_path();
  static const bool setUp = (engines::common::EndRunsByException(true), true);
  (void)setUp;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  if (newline == std::string_view::npos) return 0;
  std::string_view engine = input.substr(0, newline);
  if (!engine.empty() && engine.back() == '\r') engine.remove_suffix(1);

  const fs::path folder = fs::path(velcor::fuzz::WorkFolder()) / "deck";
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directory(folder);
  WriteDeck(folder, input.substr(newline + 1));
  engines::common::CloseAllChannels();
  try {
    RunEngine(engine, folder);
  } catch (const engines::common::RunEnded&) {
    // a refused or unreadable deck ends its run
  }
  engines::common::CloseAllChannels();
  fs::current_path(home);
  return 0;
}
