// Val's dialog texts: the controls of its current dialog.
#include "libs/vessomir/dialog_values.h"
#include "libs/vessomir/val.h"

namespace vessomir {

// Built afresh for each read or write, so a dialog, module or language set in between applies from
// the next call. The dialog therefore has to be set before its controls are used.
DialogValueSource Val::valueSource() { return {hDlg, hInst, language}; }

void Val::setString(unsigned short ctrlId, char* text, int maxLen) {
  SetStringValue(valueSource(), ctrlId, text, maxLen);
}
void Val::setString(unsigned short ctrlId, const char* text, int maxLen) {
  SetStringValue(valueSource(), ctrlId, text, maxLen);
}
void Val::setString(unsigned short ctrlId, std::string& text, int maxLen) {
  // Just the characters are handed on, so text stays unchanged despite the non-const reference.
  SetStringValue(valueSource(), ctrlId, text.c_str(), maxLen);
}
int Val::getString(unsigned short ctrlId, char* buf, int len, unsigned short) {
  return GetStringValue(valueSource(), ctrlId, buf, len);
}
int Val::getString(unsigned short ctrlId, std::string& out, int len, unsigned short) {
  return GetStringValue(valueSource(), ctrlId, out, len);
}

}  // namespace vessomir
