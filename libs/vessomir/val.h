#pragma once
// Dialog values of the toolbox's plain dialogs: class-wide operations on the
// controls of the current dialog (set with setValHandle), range checks and
// texts from the host's string table, and message boxes captioned with the
// application title. Composed texts are cut at 259 bytes.

#include <cstdarg>
#include <string>

#include "libs/vessomir/dialog_value_family.h"
#include "libs/vessomir/resource_module.h"
#include "libs/vessomir/window_handle.h"

namespace vessomir {

class Val : public DialogValueFamily<Val> {
 public:
  enum Language { English = 0, French = 1 };

  // Class-wide set-up, called by the library entry only.
  static void initStaticVars();
  static void destroyStaticVars();

  static void setValHandle(WindowHandle dialog);
  static WindowHandle getValHandle();
  static void setValInstance(ResourceModule* module);
  static ResourceModule* getValInstance();
  // A title longer than 256 characters is cut to 256, in the caller's text too.
  static void setAppTitle(char* title);
  static std::string getAppTitle();
  static void setLanguage(Language language);
  static Language getLanguage();
  static void enableMessage();
  static void disableMessage();
  static int isMessageEnabled();

  // Writing controls (numbers: DialogValueFamily): an edit is limited to
  // `maxLen` - 1 characters; a combo box first selects its first item that
  // begins with the text, then the control gets the text.
  static void setString(unsigned short ctrlId, char* text, int maxLen);
  static void setString(unsigned short ctrlId, const char* text, int maxLen);
  static void setString(unsigned short ctrlId, std::string& text, int maxLen);

  // Reading controls (numbers: DialogValueFamily).
  // The control's text; its length. `checkId` is not used.
  static int getString(unsigned short ctrlId, char* buf, int len, unsigned short checkId);
  static int getString(unsigned short ctrlId, std::string& out, int len, unsigned short checkId);

  // Texts and message boxes.
  static int getStringVa(unsigned short id, char* buf, int len, ...);
  static int getStringVaList(unsigned short id, char* buf, int len, va_list args);
  static int errorMsgVa(unsigned short textId, unsigned short style, ...);
  static int errorMsgVa(const char* format, unsigned short style, ...) __attribute__((format(printf, 1, 3)));
  static int errorMsgVaList(unsigned short textId, unsigned short style, va_list args);
  static int errorMsgVaList(const char* format, unsigned short style, va_list args)
      __attribute__((format(printf, 1, 0)));
  static int display_mb(unsigned short textId, unsigned short style);

  // `text` without its leading and trailing spaces, in a class-wide buffer
  // valid until the next call; `text` is not changed.
  static char* stripWtBuf(char* text);

 private:
  static int showComposedText(const char* text, unsigned short style);
  static DialogValueSource valueSource();
  friend class DialogValueFamily<Val>;

  static WindowHandle hDlg;
  static ResourceModule* hInst;
  static int bDisableMessage;
  static Language language;
  static std::string* rwAppTitle;
  static std::string* rwBuffer;
};

}  // namespace vessomir
