#pragma once
// The dialog data exchange the toolbox's validating exchange builds on: the
// exchange context (direction, the dialog whose controls are found by id, the
// last control prepared) and the plain exchange and validation of values with
// the matching Qt controls. A refused value is shown in an OK box of a host
// text (ExchangeText) and ends the exchange with CUserException, the focus on
// the control.

#include <exception>

#include "libs/vessomir/toolbox_strings.h"

class QDialog;
class QWidget;

namespace vessomir {

// The exchange was ended after the user was told why.
class CUserException : public std::exception {
 public:
  const char* what() const noexcept override { return "the dialog data exchange was ended"; }
};
[[noreturn]] void AfxThrowUserException();

// Host texts of the plain exchange's refusals; "%1" and "%2" are the bounds
// or the longest length. A host that lacks one gets the English text.
enum ExchangeText : UINT {
  kExchangeInteger = 0xF110,       // "Please enter an integer."
  kExchangeReal = 0xF111,          // "Please enter a number."
  kExchangeIntegerRange = 0xF112,  // "Please enter an integer between %1 and %2."
  kExchangeRealRange = 0xF113,     // "Please enter a number between %1 and %2."
  kExchangeStringSize = 0xF114,    // "Please enter no more than %1 characters."
  kExchangeRadio = 0xF115,         // "Please select a button."
  kExchangeByte = 0xF116,          // "Please enter an integer between 0 and 255."
  kExchangeUnsigned = 0xF117,      // "Please enter a positive integer."
};

class CDataExchange {
 public:
  // Values go from the controls into the variables when `saveAndValidate`.
  CDataExchange(QDialog* dialog, bool saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

  // The control `nIDC` of the dialog, now the last control; a dialog without
  // it is a fault of the caller (std::invalid_argument).
  QWidget* PrepareCtrl(int nIDC);
  QWidget* PrepareEditCtrl(int nIDC);
  // Focuses the last control (its text selected when an edit) and throws CUserException.
  [[noreturn]] void Fail();

  bool m_bSaveAndValidate;
  QDialog* m_pDlgWnd;
  QWidget* m_hWndLastControl = nullptr;
  bool m_bEditLastControl = false;
};

// An OK box with `text`, owned by the exchange's dialog.
void ShowExchangeMessage(CDataExchange* pDX, const CString& text);

void DDX_Text(CDataExchange* pDX, int nIDC, unsigned char& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// At most `maxLength` - 1 characters are read into `buffer`.
void DDX_Text(CDataExchange* pDX, int nIDC, char* buffer, int maxLength);
// A check box: 0 clear, 1 checked, 2 undetermined.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The radio buttons of consecutive ids from `nIDC`: the index of the checked one, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// A list box or combo box: the selected item's text, or its index (-1 for none).
// Loading a text selects the first item that begins with it (Exact: equals it),
// letter case ignored.
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
// A scroll bar's or slider's position.
void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value);
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value);

// On saving, a value outside [minVal, maxVal] is refused on the last control.
void DDV_MinMaxByte(CDataExchange* pDX, unsigned char value, unsigned char minVal, unsigned char maxVal);
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, unsigned int value, unsigned int minVal, unsigned int maxVal);
void DDV_MinMaxDWord(CDataExchange* pDX, unsigned long value, unsigned long minVal, unsigned long maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
// On loading, the last control (a slider) takes the range; on saving the value is checked.
void DDV_MinMaxSlider(CDataExchange* pDX, unsigned long value, unsigned long minVal, unsigned long maxVal);
// On loading, the last control accepts at most `count` characters; on saving a longer value is refused.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int count);

}  // namespace vessomir
