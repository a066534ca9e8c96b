#include "velcor/core/text_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include <QtCore/QByteArrayList>

#include "platform/os/error.h"
#include "platform/os/files.h"
#include "platform/os/held_files.h"
#include "platform/os/paths.h"
#include "platform/os/windows1252.h"
#include "platform/ui/message_service.h"
#include "velcor/core/folders.h"

namespace velcor::core {
namespace {

constexpr int OpenFileError = 1247;
const QByteArray lineEnd = QByteArrayLiteral("\r\n");

// One attempt: 0 when `file` is open, else the Windows error code.
int TryOpenForReading(QFile& file, const QString& name) {
  const std::string native = platform::os::NativePath(name.toStdString());
  if (platform::os::IsFileHeld(native)) return platform::os::kSharingViolation;
  const int descriptor = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return platform::os::ErrorFromErrno(errno);
  file.setFileName(QString::fromStdString(native));
  if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(descriptor);
    return platform::os::kAccessDenied;
  }
  return platform::os::kNoError;
}

QByteArray ReadAll(const QString& name) {
  QFile file(QString::fromStdString(platform::os::NativePath(name.toStdString())));
  if (!file.open(QIODevice::ReadOnly)) throw FileIoError("cannot read " + name.toStdString());
  return file.readAll();
}

}  // namespace

bool WaitOpenTextFile(QFile& file, const QString& name, bool showError, const FileOpenWait& wait) {
  if (file.isOpen()) file.close();
  const auto heldUntil = std::chrono::steady_clock::now() + wait.heldLimit;
  int otherFailures = 0;
  for (;;) {
    const int error = TryOpenForReading(file, name);
    if (error == platform::os::kNoError) return true;
    const bool keepWaiting = error == platform::os::kSharingViolation
                                 ? std::chrono::steady_clock::now() < heldUntil
                                 : ++otherFailures < wait.otherAttempts;
    if (!keepWaiting) {
      if (showError)
        platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                          OpenFileError, error, name);
      return false;
    }
    std::this_thread::sleep_for(wait.pause);
  }
}

void WriteReportLine(QIODevice& file, const QString& line, QString& result) {
  result = line;
  const std::string bytes = platform::os::ToWindows1252(line.toStdString());
  if (file.write(QByteArray::fromStdString(bytes) + lineEnd) < 0) throw FileIoError("cannot write a report line");
}

QStringList ReadReportLines(QIODevice& file) {
  QStringList lines;
  while (!file.atEnd()) {
    QByteArray line = file.readLine();
    if (line.endsWith('\n')) line.chop(1);
    if (line.endsWith('\r')) line.chop(1);
    lines << QString::fromStdString(platform::os::FromWindows1252(line.toStdString()));
  }
  return lines;
}

bool AppendTextFile(const QString& source, const QString& target) {
  if (!FileExists(source) || !FileExists(target)) return false;
  QByteArray lines = ReadAll(source);
  lines.replace(lineEnd, "\n");
  QByteArrayList split = lines.split('\n');
  if (!split.isEmpty() && split.last().isEmpty()) split.removeLast();

  QFile output(QString::fromStdString(platform::os::NativePath(target.toStdString())));
  if (!output.open(QIODevice::WriteOnly | QIODevice::Append)) throw FileIoError("cannot append to " + target.toStdString());
  for (const QByteArray& line : split)
    if (output.write(line + lineEnd) < 0) throw FileIoError("cannot append to " + target.toStdString());
  if (!output.flush()) throw FileIoError("cannot append to " + target.toStdString());
  return true;
}

qint64 FileSizeOf(const QString& name) {
  const auto size = platform::os::FileSize(name.toStdString());
  if (!size) throw FileIoError("cannot read the size of " + name.toStdString());
  return static_cast<qint64>(*size);
}

}  // namespace velcor::core
