#include "engines/pelvora/run_log.h"

#include "engines/common/channel.h"
#include "engines/pelvora/fe_solver_run.h"

namespace engines::pelvora {

namespace {

std::string BoxLine(std::string_view inner) {
  return std::string(10, ' ') + "**" + std::string(inner) + "**";
}

std::string CentredInBox(int before, std::string_view text, int after) {
  return BoxLine(std::string(static_cast<size_t>(before), ' ') + std::string(text) +
                 std::string(static_cast<size_t>(after), ' '));
}

}  // namespace

void WriteRunLog(std::string_view text) { common::WriteRecord(kRunLogUnit, text); }

void WRITE_FE_BANNER(int kind) {
  const std::string stars = std::string(10, ' ') + std::string(70, '*');
  const std::string empty = BoxLine(std::string(66, ' '));
  const std::string title = kind == kIsothermBanner ? CentredInBox(23, "ISOTHERMAL CONTOURS", 24)
                                                    : CentredInBox(21, "FINITE ELEMENT ANALYSIS", 22);
  for (const std::string& line :
       {std::string("1"), std::string(), std::string(), stars, stars, empty, CentredInBox(25, "EXECUTION OF THE", 25),
        empty, title, empty, CentredInBox(29, "PACKAGE", 30), empty, stars, stars, std::string(), std::string()})
    WriteRunLog(line);
}

void WriteStepLine(std::string_view text) {
  WriteRunLog(std::string(5, ' ') + std::string(text));
  WriteRunLog("");
}

}  // namespace engines::pelvora
