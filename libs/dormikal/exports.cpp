// The entry points: one logon from the arguments to the caller's buffers.
#include "libs/dormikal/dormikal.h"

#include "libs/dormikal/library_state.h"
#include "libs/dormikal/logon_dialog.h"
#include "libs/dormikal/logon_session.h"
#include "libs/dormikal/output_buffers.h"
#include "libs/dormikal/rights_string.h"
#include "platform/ui/message_service.h"

#include <exception>

namespace {

using namespace dormikal;

constexpr std::size_t kServerLocationSize = 204;
constexpr std::size_t kUserIdSize = 24;
constexpr std::size_t kAccessRightsSize = 201;
constexpr std::size_t kAdministratorIdSize = 24;
constexpr std::size_t kCopyInstructionSize = 601;
constexpr std::size_t kAllUserIdsSize = 1024;

const char kEmptyText[] = "";

QString TextIn(char** slot) { return slot && *slot ? QString::fromUtf8(*slot) : QString(); }

void TextOut(char** slot, std::size_t size, const QString& text) {
  if (slot) CopyToBuffer(*slot, size, text.toUtf8());
}

}  // namespace

extern "C" {

std::int32_t ShowLogonDialog(std::int32_t, const char* dataFolder, char** serverLocation, char** userId,
                             char** accessRights, char** administratorId, char** copyInstruction, bool* copyFlag) {
  LibraryState& library = Library();
  // Files of an earlier logon that the caller did not take over are free again.
  library.ReleaseLogonFiles();
  library.DataFolder = dataFolder ? QString::fromUtf8(dataFolder) : QString();
  library.ProgramFolderIn = TextIn(copyInstruction);
  library.ShowCopyOption = copyFlag && *copyFlag;
  library.CopyInstruction.clear();

  bool loggedOn = false;
  // No exception may cross into the caller: a failure is shown and ends the logon as a cancel.
  try {
    LogonSession session(library);
    session.SetPreselectedUserId(TextIn(userId));
    session.SetStartLocation(TextIn(serverLocation));
    loggedOn = RunLogonDialog(session);
    if (loggedOn) {
      TextOut(serverLocation, kServerLocationSize, session.ServerLocationText());
      TextOut(userId, kUserIdSize, session.SelectedUser()->GetUserId());
      TextOut(accessRights, kAccessRightsSize, session.RightsString());
      TextOut(administratorId, kAdministratorIdSize, session.Users().front().Text);
      if (copyFlag) *copyFlag = session.CopyServerDbChecked();
      TextOut(copyInstruction, kCopyInstructionSize, library.CopyInstruction);
    }
  } catch (const std::exception& error) {
    platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                  QString::fromUtf8(error.what()));
    library.ReleaseLogonFiles();
    loggedOn = false;
  }
  if (!loggedOn) {
    if (accessRights) *accessRights = const_cast<char*>(kEmptyText);
    return 0;
  }
  return -1;
}

std::int32_t GetAccessRightOfDatabase(const char* databaseName, const char* accessRights) {
  if (!databaseName || !accessRights) return -1;
  return LevelOfDatabase(QString::fromUtf8(databaseName), QString::fromUtf8(accessRights));
}

void GetAllUsersInfo(char** userIds) {
  if (userIds) CopyListToBuffer(*userIds, kAllUserIdsSize, Library().AllUserIds.toUtf8());
}

void ReleaseLogonFiles() { Library().ReleaseLogonFiles(); }
}
