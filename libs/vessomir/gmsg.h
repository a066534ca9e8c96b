#pragma once
// The message service of the toolbox library: numbered texts of the host's
// string table, printf-formatted, and error reports by message box or into an
// error list and log file. Its state is class-wide, with one current
// message-service object per process that carries the reporting state.
//
// Texts are composed in class-wide buffers of 512 bytes: a longer text is cut
// at 511 bytes, and a composed text is valid until the next call. Nothing here
// is reentrant; everything runs on the host's GUI thread.

#include <cstdarg>
#include <memory>
#include <string>
#include <vector>

#include "libs/vessomir/dialog_value_family.h"
#include "libs/vessomir/profile_values.h"
#include "libs/vessomir/registry_root.h"
#include "libs/vessomir/resource_module.h"
#include "libs/vessomir/window_handle.h"

namespace vessomir {

class LogFile;

// Its profile values (writeProfile, getProfile) are those of ProfileValueFamily.
class GMSG : public DialogValueFamily<GMSG>, public ProfileValueFamily {
 public:
  enum Language { English = 0, French = 1 };
  enum ErrorReporting { NoReporting = 0, ReportInMessageBox = 1, ReportInErrorList = 2 };

  // Class-wide set-up, called by the library entry only.
  static void initStaticVars();
  static void destroyStaticVars();

  static void setInstance(ResourceModule* module);
  static ResourceModule* getInstance();
  static void setParent(WindowHandle parent);
  static WindowHandle getParent();
  static int isValidParent();
  static void setAppTitle(const std::string& title);
  static std::string getAppTitle();
  static void setDestName(const std::string& name);
  static std::string getDestName();
  static void setKey(HKEY key);
  static HKEY getKey();
  static void setUseRegistry(int use);
  static int useRegistry();
  static Language getLanguage();
  // The current message-service object; null only outside a loaded library.
  static GMSG* current();

  // Construction makes the new object the current one; copies are values and
  // do not. Destroying the current object makes the library's own object
  // current again, so no report ever goes through a destroyed object.
  GMSG();
  GMSG(const GMSG& other);
  GMSG& operator=(const GMSG& other);
  ~GMSG();

  // Texts: the length of the loaded (unformatted) text, 0 when neither the
  // set module nor the main module has `id`.
  static int getString(unsigned short id, char* buf, int len, ...);
  static int getStringVaList(unsigned short id, char* buf, int len, va_list args);
  // The printf arguments go through a C argument list (a reference cannot start one).
  template <class... Arguments>
  static int getString(unsigned short id, std::string& out, Arguments... arguments) {
    return getStringInto(id, &out, arguments...);
  }
  static int getStringVaList(unsigned short id, std::string& out, va_list args);
  static int getStringReplicate(unsigned short id, std::string& out, int count, ...);
  static int getStringPadLeft(unsigned short id, std::string& out, char pad, int width, ...);
  static int getStringPadRight(unsigned short id, std::string& out, char pad, int width, ...);
  static int getStringPadMid(unsigned short id, std::string& out, char pad, int width, ...);
  // The system text of Win32 error `code` cut to `len` - 1 bytes; the number
  // of bytes written, 0 (buffer untouched) when the system knows no text.
  static int getLastErrorMsg(unsigned long code, char* buf, int len);

  // Error reporting through the current object.
  static void setErrorReportingOption(ErrorReporting option);
  static ErrorReporting getErrorReportingOption();
  static int errorMsg(unsigned short textId, unsigned short style, ...);
  static int errorMsgVaList(unsigned short textId, unsigned short style, va_list args);
  static int errorMsg(const char* format, unsigned short style, ...) __attribute__((format(printf, 1, 3)));
  static int errorMsgVaList(const char* format, unsigned short style, va_list args)
      __attribute__((format(printf, 1, 0)));
  // An empty name creates a new "ERR" file in the private temporary folder.
  static int OpenLogFile(std::string name);
  static void CloseLogFile();
  static std::vector<std::string> getLstErrors();
  static std::string getLstErrorsInString();
  static std::string getLastErrorMsg();

  // Dialog values (and DialogValueFamily) over the controls of the parent
  // window, ranges searched first in the set module (checked only while one
  // is set), captions in French.
  static void setCtrlString(unsigned short ctrlId, char* text, int maxLen);
  static void setCtrlString(unsigned short ctrlId, const char* text, int maxLen);
  static void setCtrlString(unsigned short ctrlId, std::string& text, int maxLen);
  static int getCtrlString(unsigned short ctrlId, char* buf, int len, unsigned short checkId);
  static int getCtrlString(unsigned short ctrlId, std::string& out, int len, unsigned short checkId);

 private:
  static DialogValueSource valueSource();
  friend class DialogValueFamily<GMSG>;
  static int reportComposedText(unsigned short style);
  static int getStringInto(unsigned short id, std::string* out, ...);

  static GMSG* theMSG;
  static ResourceModule* hInst;
  static WindowHandle hwndParent;
  static std::string* rwAppTitle;
  static std::string* rwDest;
  static HKEY hKey;
  static int bUseRegistry;
  static Language language;

  ErrorReporting errorOption = ReportInMessageBox;
  std::vector<std::string> lstErrors;
  std::shared_ptr<LogFile> logFile;  // shared by copies
};

// The library's own message-service object, made at load and dropped at unload.
void CreateLibraryMessageObject();
void DestroyLibraryMessageObject();

}  // namespace vessomir
