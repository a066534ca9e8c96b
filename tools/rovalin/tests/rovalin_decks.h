#pragma once
// Small optimiser decks and runs of the built program on them.

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "testing/program_run.h"
#include "testing/temp_folder.h"

namespace rovalin::testing {

using velcor::testing::ProgramRequest;
using velcor::testing::ProgramResult;

// Records end with CR LF, as the main program's deck writer ends them.
inline std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// A control record of 14 fields (15 with the optimised circuit) and a
// cable-type record of 23 fields, with the fields the optimiser reads.
inline std::string Control(int kind, int loadingMode, int circuit = -1) {
  std::string record = "99," + std::to_string(kind) + "," + std::to_string(loadingMode) + ",0,0,0,0,0,0,0,0,0,0,0";
  return circuit >= 0 ? record + "," + std::to_string(circuit) : record;
}
inline std::string Type(int iy4, int iy13, int iy23, int fields = 23) {
  std::string record;
  for (int i = 1; i <= fields; ++i) {
    const int value = i == 4 ? iy4 : i == 13 ? iy13 : i == 23 ? iy23 : 0;
    record += (i > 1 ? "," : "") + std::to_string(value);
  }
  return record;
}

// A type whose bonding flag no placement changes (IY(4) = 3).
inline const std::string kPlainType = Type(3, 0, 0);

// Two rows of three ducts, 0.2 m apart, at depths 1.0 and 1.3 m.
inline const std::vector<std::string> kBank = {"-0.2,1.0,0.0,1.0,0.2,1.0", "-0.2,1.3,0.0,1.3,0.2,1.3"};

struct Deck {
  std::vector<std::string> d1 = {Control(10, 2), kPlainType};
  std::vector<std::string> d2 = {"1,A,1,-0.2,1.0,500.0", "1,B,1,0.0,1.0,500.0", "1,C,1,0.2,1.0,500.0"};
  std::vector<std::string> opt = kBank;

  std::map<std::string, std::string> Files() const {
    std::vector<std::string> lines = opt;
    lines.push_back("");
    return {{"D1PC.TXT", Lines(d1)}, {"D2PC.TXT", Lines(d2)}, {"D2PCOPT.TXT", Lines(lines)}};
  }
};

inline ProgramRequest Request(const Deck& deck, std::vector<std::string> arguments) {
  ProgramRequest request;
  request.program = "rovalin";
  request.arguments = std::move(arguments);
  request.environment["QT_QPA_PLATFORM"] = "offscreen";
  request.inputFiles = deck.Files();
  return request;
}

inline ProgramResult RunRovalin(const Deck& deck, std::vector<std::string> arguments = {"-k"}) {
  return velcor::testing::RunProgram(Request(deck, std::move(arguments)));
}

// A program folder holding the built optimiser beside a stand-in engine:
// the engine copies the deck it was given to "D2PC.SEEN", copies
// "AMPRES.IN" to "AMPRES.TXT" when there is one, with "AMPSTAT.IN" as the
// outcome of each configuration (each rated without it), and exits with the number
// in "EXIT.IN" (0 without it); with "SLEEP.IN" it first writes its process
// id to "ENGINE.PID" and sleeps.
class StandInEngineFolder {
 public:
  StandInEngineFolder() {
    std::filesystem::copy_file(velcor::testing::ProgramPath("rovalin"), folder_ / "rovalin");
    folder_.Write("kestw",
                  "#!/bin/sh\n"
                  "cp D2PC.TXT D2PC.SEEN\n"
                  "if [ -f SLEEP.IN ]; then echo $$ > ENGINE.PID; sleep 30; fi\n"
                  "if [ -f AMPRES.IN ]; then cp AMPRES.IN AMPRES.TXT; fi\n"
                  // Every configuration rated, unless told otherwise.
                  "if [ -f AMPSTAT.IN ]; then cp AMPSTAT.IN AMPSTAT.TXT;\n"
                  "elif [ -f AMPRES.TXT ]; then sed 's/.*/    0/' AMPRES.TXT > AMPSTAT.TXT; fi\n"
                  "if [ -f EXIT.IN ]; then exit $(cat EXIT.IN); fi\n"
                  "exit 0\n");
    ::chmod((folder_ / "kestw").c_str(), 0755);
  }
  std::filesystem::path Rovalin() const { return folder_ / "rovalin"; }

  ProgramResult Run(const Deck& deck, std::vector<std::string> arguments,
                    std::map<std::string, std::string> files = {}) const {
    ProgramRequest request = Request(deck, std::move(arguments));
    request.program = Rovalin();
    for (auto& [name, bytes] : files) request.inputFiles[name] = bytes;
    return velcor::testing::RunProgram(request);
  }

 private:
  velcor::testing::TempFolder folder_{"rovalin-program"};
};

// ROVALIN.DAT without its line ends, one entry per line.
inline std::vector<std::string> ResultLines(const ProgramResult& result) {
  std::vector<std::string> lines;
  const std::string& text = result.File("ROVALIN.DAT");
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return lines;
}

}  // namespace rovalin::testing
