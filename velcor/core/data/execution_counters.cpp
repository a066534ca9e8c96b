/*
 * Hands out execution numbers from one small counter file per study in the data folder. The file
 * stays held from the read to the write, so two users saving the same study cannot draw the same
 * number. A result of 0 means that the counter could not be held, read or written.
 */
#include "velcor/core/data/execution_counters.h"

#include <chrono>
#include <thread>

#include "platform/os/error.h"
#include "platform/os/files.h"
#include "platform/os/held_files.h"
#include "velcor/core/data/multi_user_files.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/folders.h"

namespace velcor::core {
namespace {

const QString kCounterPrefix = QStringLiteral("STUDY_LASTEXECNO.");
// Another user's save holds the counter for a moment only.
constexpr auto kWaitForOtherSave = std::chrono::seconds(5);

platform::os::HeldFile HoldCounter(const std::string& path) {
  const auto giveUp = std::chrono::steady_clock::now() + kWaitForOtherSave;
  // Only error 32 is waited out; with another error, or once the time is up, the caller gets the
  // empty handle.
  for (;;) {
    platform::os::HeldFile counter = platform::os::HeldFile::Hold(path, platform::os::HoldMode::OpenOrCreate);
    if (counter || platform::os::LastError() != 32 || std::chrono::steady_clock::now() >= giveUp) return counter;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// The decimal text before the first zero byte of at most 11 bytes.
int StoredNumber(const std::string& bytes) {
  // The text ends at the zero byte that NextExecutionNumber appends; text that is no number counts
  // as 0.
  const std::string text = bytes.substr(0, std::min<std::size_t>(bytes.size(), 11));
  return QString::fromLatin1(text.c_str()).trimmed().toInt();
}

}  // namespace

int NextExecutionNumber(const QString& studyId, int proposed) {
  if (!VelcorData) throw std::logic_error("Execution counters used before the application data object exists");
  return NextExecutionNumber(VelcorData->DataFolder, studyId, proposed);
}

int NextExecutionNumber(const QString& dataFolder, const QString& studyId, int proposed) {
  const std::string path =
      (AddTrailingBackslash(dataFolder) + kCounterPrefix + CaseSafeKeyFileNamePart(studyId)).toStdString();
  platform::os::HeldFile counter = HoldCounter(path);
  if (!counter) return 0;
  std::string stored;
  if (!counter.Read(stored)) return 0;
  int number = proposed;
  // The proposal stands unless it is already used up: with 7 stored, a proposed 5 or 7 gives 8,
  // and 9 stays 9.
  if (!stored.empty()) {
    const int last = StoredNumber(stored);
    if (last >= proposed) number = last + 1;
  }
  std::string text = std::to_string(number);
  text.push_back('\0');
  return counter.Write(text) ? number : 0;
}

void DeleteExecutionCounters(const QString& dataFolder) {
  const QString folder = AddTrailingBackslash(dataFolder);
  for (const NamedFile& counter : FilesStartingWith(folder, kCounterPrefix))
    platform::os::DeleteFile((folder + counter.name).toStdString());
}

}  // namespace velcor::core
