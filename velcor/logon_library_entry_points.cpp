/*
 * Wraps the logon library's C functions so that callers deal in QString. Texts go out as
 * zero-terminated UTF-8; where the library returns text, it gets the address of a pointer to a
 * fixed-size buffer, and the result is read through that pointer after the call. The leading :: is
 * needed because the members have the same names as the library's functions.
 */
#include "velcor/logon_library_entry_points.h"

#include <array>
#include <cstring>

#include "libs/dormikal/dormikal.h"

namespace velcor {
namespace {

// A zero-terminated buffer of the size the library writes into.
template <std::size_t Size>
struct TextBuffer {
  explicit TextBuffer(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // Copies at most Size - 1 bytes into zeroed data, so the last byte stays the terminator: a
    // 30-byte text keeps 23 bytes in TextBuffer<24>.
    std::memcpy(data.data(), bytes.constData(), std::min<std::size_t>(bytes.size(), Size - 1));
    pointer = data.data();
  }
  QString Text() const { return QString::fromUtf8(pointer); }
  std::array<char, Size> data{};
  char* pointer;
};

}  // namespace

bool LogonLibraryEntryPoints::ShowLogonDialog(const QString& dataFolder, core::LogonDialogTexts& texts) {
  TextBuffer<204> serverLocation(texts.ServerLocation);
  TextBuffer<24> userId(texts.UserId);
  TextBuffer<204> accessRights(texts.AccessRights);
  TextBuffer<24> administratorId(texts.AdministratorId);
  TextBuffer<601> copyInstruction(texts.CopyInstruction);
  bool copyFlag = texts.CopyFlag;
  const QByteArray folder = dataFolder.toUtf8();
  const bool loggedOn = ::ShowLogonDialog(0, folder.constData(), &serverLocation.pointer, &userId.pointer,
                                          &accessRights.pointer, &administratorId.pointer,
                                          &copyInstruction.pointer, &copyFlag) != 0;
  // On failure texts keeps its old values, whatever the buffers now hold.
  if (!loggedOn) return false;
  texts.ServerLocation = serverLocation.Text();
  texts.UserId = userId.Text();
  texts.AccessRights = accessRights.Text();
  texts.AdministratorId = administratorId.Text();
  texts.CopyInstruction = copyInstruction.Text();
  texts.CopyFlag = copyFlag;
  return true;
}

int LogonLibraryEntryPoints::GetAccessRightOfDatabase(const QString& databaseName, const QString& accessRights) {
  return ::GetAccessRightOfDatabase(databaseName.toUtf8().constData(), accessRights.toUtf8().constData());
}

void LogonLibraryEntryPoints::ReleaseLogonFiles() { ::ReleaseLogonFiles(); }

QString LogonLibraryEntryPoints::GetAllUsersInfo() {
  // 1,024 blanks and the terminating zero, as the library expects.
  std::array<char, 1025> buffer;
  buffer.fill(' ');
  buffer.back() = '\0';
  char* pointer = buffer.data();
  ::GetAllUsersInfo(&pointer);
  // The search for the zero stops after 1,025 bytes; a buffer left untouched comes back as 1,024
  // blanks.
  return QString::fromUtf8(pointer, static_cast<int>(strnlen(pointer, buffer.size())));
}

}  // namespace velcor
