// Val's class-wide state, texts, message boxes and conversions.
#include "libs/vessomir/val.h"

#include <cstdio>
#include <cstring>

#include "libs/vessomir/dialog_values.h"
#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/message_texts.h"

namespace vessomir {

WindowHandle Val::hDlg = nullptr;
ResourceModule* Val::hInst = nullptr;
int Val::bDisableMessage = 0;
Val::Language Val::language = Val::French;
std::string* Val::rwAppTitle = nullptr;
std::string* Val::rwBuffer = nullptr;

namespace {

constexpr int kTextRoom = 256;
constexpr int kComposedRoom = 260;
constexpr std::size_t kLongestTitle = 256;

}  // namespace

// Destroying first lets a repeated call replace the strings instead of leaking them. Until this
// has run both pointers are null: setAppTitle drops the title, getAppTitle returns an empty string
// and stripWtBuf returns null.
void Val::initStaticVars() {
  destroyStaticVars();
  rwBuffer = new std::string;
  rwAppTitle = new std::string;
}

void Val::destroyStaticVars() {
  delete rwBuffer;
  delete rwAppTitle;
  // The null pointers make a second destroyStaticVars harmless, since deleting null does nothing.
  rwBuffer = nullptr;
  rwAppTitle = nullptr;
}

void Val::setValHandle(WindowHandle dialog) { hDlg = dialog; }
WindowHandle Val::getValHandle() { return hDlg; }
void Val::setValInstance(ResourceModule* module) { hInst = module; }
ResourceModule* Val::getValInstance() { return hInst; }

void Val::setAppTitle(char* title) {
  if (!title) return;
  if (std::strlen(title) > kLongestTitle) title[kLongestTitle] = '\0';
  if (rwAppTitle) *rwAppTitle = title;
}

std::string Val::getAppTitle() { return rwAppTitle ? *rwAppTitle : std::string(); }
void Val::setLanguage(Language newLanguage) { language = newLanguage; }
Val::Language Val::getLanguage() { return language; }
void Val::enableMessage() { bDisableMessage = 0; }
void Val::disableMessage() { bDisableMessage = 1; }
int Val::isMessageEnabled() { return bDisableMessage == 0 ? 1 : 0; }

int Val::getStringVa(unsigned short id, char* buf, int len, ...) {
  // Cleared up front, so a text that cannot be loaded leaves an empty string in buf and not its
  // old contents.
  if (buf && len >= 1) buf[0] = '\0';
  va_list args;
  va_start(args, len);
  const int length = getStringVaList(id, buf, len, args);
  va_end(args);
  return length;
}

// Loads the text as a format, fills in the arguments and copies the result into buf, cut to len.
// The value returned is what loadString gave for the format, not the length of the composed text.
int Val::getStringVaList(unsigned short id, char* buf, int len, va_list args) {
  char loaded[kTextRoom];
  const int length = loadString(id, loaded, kTextRoom);
  if (length == 0) return 0;
  char composed[kComposedRoom];
  ComposeInto(composed, kComposedRoom, loaded, args);
  CopyCut(composed, buf, len);
  return length;
}

int Val::errorMsgVa(unsigned short textId, unsigned short style, ...) {
  // With messages disabled, 0 comes back before any text is loaded.
  if (bDisableMessage == 1) return 0;
  va_list args;
  va_start(args, style);
  const int result = errorMsgVaList(textId, style, args);
  va_end(args);
  return result;
}

int Val::errorMsgVa(const char* format, unsigned short style, ...) {
  va_list args;
  va_start(args, style);
  const int result = errorMsgVaList(format, style, args);
  va_end(args);
  return result;
}

// A text that cannot be loaded shows no box and returns 0; otherwise the loaded text serves as the
// format.
int Val::errorMsgVaList(unsigned short textId, unsigned short style, va_list args) {
  char loaded[kTextRoom];
  if (loadString(textId, loaded, kTextRoom) == 0) return 0;
  return errorMsgVaList(static_cast<const char*>(loaded), style, args);
}

int Val::errorMsgVaList(const char* format, unsigned short style, va_list args) {
  char composed[kComposedRoom];
  ComposeInto(composed, kComposedRoom, format, args);
  return showComposedText(composed, style);
}

int Val::display_mb(unsigned short textId, unsigned short style) {
  if (bDisableMessage == 1) return 0;
  char resource[257] = "";
  loadString(textId, resource, sizeof resource);
  // The text shown is the resource's first comma field.
  const std::vector<std::string> fields = ResourceFields(resource);
  // The pointer passed on points into fields, so the vector has to live until the box is closed.
  // Without any field an empty text is shown.
  return showComposedText(fields.empty() ? "" : fields.front().c_str(), style);
}

int Val::showComposedText(const char* text, unsigned short style) {
  // Style 0 selects the error icon and any other style is kept. MB_TASKMODAL is added in both
  // cases, so the box also blocks the thread's top-level windows when hDlg is null.
  const unsigned shownStyle = (style == 0 ? MB_ICONHAND : style) | MB_TASKMODAL;
  return ShowOwnedMessageBox(hDlg, text, getAppTitle(), shownStyle);
}

char* Val::stripWtBuf(char* text) {
  if (!rwBuffer) return nullptr;
  *rwBuffer = text ? text : "";
  // Only the space character is stripped, so tabs stay. For "  ab c " first is 2 and the last
  // non-space is at 5, which keeps 4 characters, "ab c". Null or all-space input gives an empty
  // string.
  const std::size_t first = rwBuffer->find_first_not_of(' ');
  if (first == std::string::npos) rwBuffer->clear();
  else *rwBuffer = rwBuffer->substr(first, rwBuffer->find_last_not_of(' ') - first + 1);
  return rwBuffer->data();
}

}  // namespace vessomir
