/*
 * Copies a public tool record into the control's own record, which holds its own copy of the text.
 */
#include "libs/vessomir/tool_tip_info.h"

namespace vessomir {

COXToolTipInfo& COXToolTipInfo::operator=(const OXTOOLINFO& info) {
  uFlags = info.uFlags;
  hWnd = info.hwnd;
  nIDTool = info.uId;
  rectBounds = info.rect;
  lParam = info.lParam;
  nWidth = info.nWidth;
  clrTextColor = info.clrTextColor;
  clrBackColor = info.clrBackColor;
  // The marker is no readable address, so it must be ruled out before the pointer is used as a
  // string.
  if (info.lpszText == LPSTR_TEXTCALLBACK) {
    nTextKind = -1;
    szText.clear();
  } else {
    nTextKind = 0;
    szText = info.lpszText ? info.lpszText : "";
  }
  wholeWindow = false;
  return *this;
}

}  // namespace vessomir
