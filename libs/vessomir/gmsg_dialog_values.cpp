// GMSG's dialog texts: the controls of its parent window.
#include "libs/vessomir/dialog_values.h"
#include "libs/vessomir/gmsg.h"

namespace vessomir {

// Built afresh for each call, so a change of parent window, instance or language applies from the
// next control access on.
DialogValueSource GMSG::valueSource() { return {hwndParent, hInst, language}; }

void GMSG::setCtrlString(unsigned short ctrlId, char* text, int maxLen) {
  SetStringValue(valueSource(), ctrlId, text, maxLen);
}
void GMSG::setCtrlString(unsigned short ctrlId, const char* text, int maxLen) {
  SetStringValue(valueSource(), ctrlId, text, maxLen);
}
// Handed over as c_str(), without its length, so characters after an embedded NUL are not seen.
void GMSG::setCtrlString(unsigned short ctrlId, std::string& text, int maxLen) {
  SetStringValue(valueSource(), ctrlId, text.c_str(), maxLen);
}
int GMSG::getCtrlString(unsigned short ctrlId, char* buf, int len, unsigned short) {
  return GetStringValue(valueSource(), ctrlId, buf, len);
}
int GMSG::getCtrlString(unsigned short ctrlId, std::string& out, int len, unsigned short) {
  return GetStringValue(valueSource(), ctrlId, out, len);
}

}  // namespace vessomir
