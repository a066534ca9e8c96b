#include "engines/kestw/settings_input.h"

#include <string>
#include <vector>

#include "engines/common/channel.h"
#include "engines/common/list_read.h"
#include "engines/common/split_words.h"
#include "engines/common/warning_code.h"
#include "engines/common/work_path.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/run_control.h"
#include "engines/kestw/steady_state_run.h"
#include "platform/os/files.h"

namespace engines::kestw {

namespace {

constexpr int kSettingsLineLength = 60;
constexpr int kMaxSettingsWords = 17;

// The units letter from word 1 and the frequency from word 4; false when either read fails.
bool TakeUnitsAndFrequency(SteadyStateRun& run, const std::string& line) {
  std::vector<std::string> words;
  int count = 0;
  common::SPLIT_INTO_WORDS(line, words, count, kMaxSettingsWords);
  char units = ' ';
  if (common::ReadListFromText(words[0], units) != common::ReadStatus::Ok) return false;
  run.METRIC_FLAG = (units == 'M' || units == 'm') ? 1 : 0;
  double frequency = 0.0;
  if (common::ReadListFromText(words[3], frequency) != common::ReadStatus::Ok) return false;
  run.SYSTEM_FREQUENCY = frequency;
  return true;
}

}  // namespace

void READ_UNITS_AND_FREQUENCY(SteadyStateRun& run) {
  run.SYSTEM_FREQUENCY = 60.0;
  run.METRIC_FLAG = 1;
  std::string path = common::BUILD_WORK_PATH(kSettingsFile);
  if (!platform::os::PathExists(path)) return;  // a folder of that name cannot be opened: 26028
  if (!common::TryOpenChannel(unit::kSettings, path, common::OpenStatus::Created)) {
    common::WRITE_WARNING_CODE(kCannotOpenSettings);
    return;
  }
  common::Channel& settings = common::ChannelOf(unit::kSettings);
  settings.Rewind();
  std::string line;
  if (!settings.ReadRecord(line)) {
    common::WRITE_WARNING_CODE(kCannotReadSettings);
  } else if (!TakeUnitsAndFrequency(run, line.substr(0, kSettingsLineLength))) {
    common::WRITE_WARNING_CODE(kCannotReadFrequency);
  }
  common::CloseChannel(unit::kSettings, common::CloseStatus::Keep);
}

}  // namespace engines::kestw
