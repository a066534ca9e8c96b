#pragma once
// The records of the multi-line tooltip control: the public tool record, the
// control's own copy of a tool, and the need-text notification by which the
// control asks its owner for a tool's text.

#include <QRect>
#include <cstdint>
#include <string>

#include "libs/vessomir/resource_module.h"

class QWidget;

namespace vessomir {

using COLORREF = unsigned;
// A colour that stands for the system's tooltip colour.
constexpr COLORREF kSystemToolTipColor = 0xFF000000u;

// A text pointer that means "ask the owner when the text is needed".
inline char* const LPSTR_TEXTCALLBACK = reinterpret_cast<char*>(static_cast<std::intptr_t>(-1));

constexpr int TTN_NEEDTEXT = -520;

struct OXTOOLINFO {
  unsigned cbSize = sizeof(OXTOOLINFO);
  unsigned uFlags = 0;
  QWidget* hwnd = nullptr;
  unsigned uId = 0;
  QRect rect;  // in the parent's client coordinates
  const ResourceModule* hinst = nullptr;
  char* lpszText = nullptr;
  long lParam = 0;
  int nWidth = 0;
  COLORREF clrTextColor = kSystemToolTipColor;
  COLORREF clrBackColor = kSystemToolTipColor;
};

struct NMHDR {
  QWidget* hwndFrom = nullptr;
  unsigned idFrom = 0;
  int code = 0;
};

// The need-text record: the owner answers with a string id of `hinst`, a
// text pointer, or the record's own buffer.
struct TOOLTIPTEXT {
  NMHDR hdr;
  char* lpszText = nullptr;
  char szText[80] = {};
  const ResourceModule* hinst = nullptr;
  unsigned uFlags = 0;
  long lParam = 0;  // the cursor's screen position: x in the low word, y in the high word
};

// The owner of a tooltip control, asked for callback texts.
class ToolTipNotifyTarget {
 public:
  virtual ~ToolTipNotifyTarget() = default;
  // `id` is the sender's control id (0 for the tip window); 1 when handled.
  virtual int OnToolTipNotify(unsigned id, TOOLTIPTEXT* record, long* result) = 0;
};

class COXToolTipInfo {
 public:
  COXToolTipInfo() = default;
  COXToolTipInfo(const COXToolTipInfo&) = default;
  COXToolTipInfo& operator=(const COXToolTipInfo&) = default;
  COXToolTipInfo& operator=(const OXTOOLINFO& info);
  virtual ~COXToolTipInfo() = default;

  unsigned uFlags = 0;
  QWidget* hWnd = nullptr;
  unsigned nIDTool = 0;
  QRect rectBounds;
  int nTextKind = 0;  // 0: stored text; -1: asked for by callback
  std::string szText;
  int nWidth = 0;
  COLORREF clrTextColor = kSystemToolTipColor;
  COLORREF clrBackColor = kSystemToolTipColor;
  long lParam = 0;
  // Added without a rectangle: the tool covers its window wherever the layout puts it.
  bool wholeWindow = false;
};

}  // namespace vessomir
