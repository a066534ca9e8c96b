// Error reports of the message service: a message box, or the error list and log file.
#include "libs/vessomir/gmsg.h"
#include "libs/vessomir/log_file.h"
#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/message_texts.h"
#include "platform/os/temp_file.h"
#include "platform/os/windows_folder.h"

namespace vessomir {

// Choosing the error list empties it, even when it was the option already; the other options keep
// the entries collected so far.
void GMSG::setErrorReportingOption(ErrorReporting option) {
  if (!theMSG) return;
  theMSG->errorOption = option;
  if (option == ReportInErrorList) theMSG->lstErrors.clear();
}

GMSG::ErrorReporting GMSG::getErrorReportingOption() {
  return theMSG ? theMSG->errorOption : NoReporting;
}

int GMSG::errorMsg(unsigned short textId, unsigned short style, ...) {
  va_list args;
  va_start(args, style);
  const int result = errorMsgVaList(textId, style, args);
  va_end(args);
  return result;
}

// ComposeMessageText works on the text that LoadMessageText has just fetched, so no other text may
// be loaded between the two. An id without text yields length 0 and reports nothing.
int GMSG::errorMsgVaList(unsigned short textId, unsigned short style, va_list args) {
  const int length = LoadMessageText(hInst, textId);
  if (!theMSG || theMSG->errorOption == NoReporting || length == 0) return 0;
  ComposeMessageText(LoadedMessageText(), args);
  return reportComposedText(style);
}

int GMSG::errorMsg(const char* format, unsigned short style, ...) {
  va_list args;
  va_start(args, style);
  const int result = errorMsgVaList(format, style, args);
  va_end(args);
  return result;
}

int GMSG::errorMsgVaList(const char* format, unsigned short style, va_list args) {
  if (!theMSG || theMSG->errorOption == NoReporting || !format) return 0;
  ComposeMessageText(format, args);
  return reportComposedText(style);
}

// Both callers have checked theMSG, which is dereferenced here without a test. ForgetDeadWindow
// has to run before hwndParent serves as the box's owner.
int GMSG::reportComposedText(unsigned short style) {
  ForgetDeadWindow(hwndParent);
  switch (theMSG->errorOption) {
    case ReportInMessageBox:
      // The two flags are added to whatever style the caller gives, and the result of the box goes
      // back to the caller; the list branch returns 0.
      return ShowOwnedMessageBox(hwndParent, ComposedMessageText(), getAppTitle(),
                                 style | MB_TASKMODAL | MB_SETFOREGROUND);
    case ReportInErrorList:
      theMSG->lstErrors.emplace_back(ComposedMessageText());
      if (theMSG->logFile && theMSG->logFile->IsOpen()) theMSG->logFile->WriteLine(ComposedMessageText());
      return 0;
    default:
      return 0;
  }
}

int GMSG::OpenLogFile(std::string name) {
  if (!theMSG) return 0;
  if (name.empty()) {
    const std::string folder = platform::os::WindowsTempFolder();
    if (folder.empty()) return 0;
    name = platform::os::CreateUniqueFile(folder, "ERR", ".tmp");
    if (name.empty()) return 0;
  }
  auto log = std::make_shared<LogFile>(name);
  // A log that fails to open also drops the previous one, because logFile becomes null. The early
  // returns above leave the previous log in place.
  theMSG->logFile = log->IsOpen() ? log : nullptr;
  return theMSG->logFile ? 1 : 0;
}

void GMSG::CloseLogFile() {
  if (!theMSG || !theMSG->logFile) return;
  // Closed explicitly because logFile is a shared pointer: resetting it alone would leave the file
  // open while another holder remains.
  theMSG->logFile->Close();
  theMSG->logFile.reset();
}

std::vector<std::string> GMSG::getLstErrors() {
  return theMSG ? theMSG->lstErrors : std::vector<std::string>();
}

// Every entry ends with a newline, the last one included: "a" and "b" give "a\nb\n", and no
// entries give an empty string.
std::string GMSG::getLstErrorsInString() {
  std::string all;
  for (const std::string& entry : getLstErrors()) all += entry + "\n";
  return all;
}

std::string GMSG::getLastErrorMsg() {
  return theMSG && !theMSG->lstErrors.empty() ? theMSG->lstErrors.back() : std::string();
}

}  // namespace vessomir
