/*
 * Moves values between dialog controls and variables, applying the rules of a host descriptor
 * where the variable's address is in the map. The numeric overloads meet in ExchangeMappedNumber,
 * which runs QzDDX_Number on a QzNumber tied to the variable; the string class overloads try
 * ExchangeMappedText first and fall back to the plain exchange when it returns false. The
 * direction comes from m_bSaveAndValidate: set, the control is read and checked; clear, it is
 * filled. A refused input shows its message first and then calls Fail. The remaining functions
 * forward to their plain namesakes and leave the map unused.
 */
#include "libs/vessomir/qz_ddx.h"

#include <QWidget>
#include <climits>
#include <cstring>

#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/qz_number.h"
#include "libs/vessomir/qz_string.h"

namespace vessomir {
namespace {

// Room of a control's text read as a number: at most 511 characters.
constexpr int kNumberTextRoom = 512;

// The descriptor id of `variable`; 0 when it is not in the map.
UINT DescriptorOf(const QzDescriptorMap& descriptors, const void* variable) {
  // The map's key type is a plain void*, hence the const_cast; the address is only looked up,
  // never written through. Since 0 stands for "not found", an entry with id 0 counts as unmapped.
  const auto found = descriptors.find(const_cast<void*>(variable));
  return found == descriptors.end() ? 0 : found->second;
}

// Sets the text only when it differs, so an unchanged control sends no change.
void QzSetWindowText(QWidget* window, const char* text) {
  const std::size_t length = std::strlen(text);
  // A text longer than the room is set without a comparison, because the shortened reading could
  // not equal it.
  if (length <= kNumberTextRoom && GetWindowText(window, kNumberTextRoom) == text) return;
  SetWindowText(window, text);
}

// Fills the control from the number, or reads, rounds and checks the number from the control. Both
// directions round first, so what is shown and what is checked is the rounded value.
void QzDDX_Number(CDataExchange* pDX, int nIDC, QzNumberBase& number) {
  QWidget* control = pDX->PrepareEditCtrl(nIDC);
  CString message;
  if (!pDX->m_bSaveAndValidate) {
    number.round(nullptr);
    QzSetWindowText(control, number.getString(nullptr).c_str());
    return;
  }
  // Text that cannot be read as a number is refused here, before any rounding or rule check; the
  // message comes from the number itself.
  if (!number.setFromString(GetWindowText(control, kNumberTextRoom), &message, nullptr, kQzBlankSet)) {
    ShowExchangeMessage(pDX, message);
    pDX->Fail();
  }
  number.round(nullptr);
  // The rounded text goes back to the control before the validity check, so the user sees the
  // value that a following message is about.
  if (pDX->m_hWndLastControl) QzSetWindowText(pDX->m_hWndLastControl, number.getString(nullptr).c_str());
  if (!number.isValid(&message, nullptr, nullptr)) {
    ShowExchangeMessage(pDX, message);
    pDX->Fail();
  }
}

// Exchanges one numeric variable, by the plain exchange when it has no descriptor. A mapped
// variable gets its old value back if anything is thrown on the way.
template <class T>
void ExchangeMappedNumber(CDataExchange* pDX, int nIDC, T& value, const QzDescriptorMap& descriptors) {
  const UINT id = DescriptorOf(descriptors, &value);
  if (id == 0) {
    DDX_Text(pDX, nIDC, value);
    return;
  }
  // Taken before the QzNumber exists, since that works on the variable's own address and may
  // already have changed it when a later check fails.
  const T remembered = value;
  try {
    QzNumber<T> number(id, &value);
    QzDDX_Number(pDX, nIDC, number);
  } catch (...) {
    // This also undoes the rounding done while filling a control. Whatever was thrown, the caller
    // then meets the user exception, the one kind a dialog exchange ends with.
    value = remembered;
    AfxThrowUserException();
  }
}

// The exchange of a mapped text; false when `value` is not in the map.
template <class Text>
bool ExchangeMappedText(CDataExchange* pDX, int nIDC, Text& value, const QzDescriptorMap& descriptors) {
  const UINT id = DescriptorOf(descriptors, &value);
  // Nothing has been touched at this point, so the caller can still run the plain exchange for the
  // same control.
  if (id == 0) return false;
  QzString rules(id);
  QWidget* control = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    // The whole text is read, without the limit used for numbers, so the descriptor's rules judge
    // all that was typed.
    rules = GetWindowText(control, INT_MAX).c_str();
    CString message;
    if (!rules.isValid(&message, static_cast<const CString*>(nullptr), nullptr)) {
      ShowExchangeMessage(pDX, message);
      pDX->Fail();
    }
    // The variable is assigned last. This relies on Fail leaving by an exception, so that a
    // refused text never reaches it.
    value = Text(static_cast<const CString&>(rules));
  } else {
    rules = value.c_str();
    // Characters the rules forbid are dropped from the working copy only: the control shows the
    // cleaned text while the variable keeps its own. When saving, they are not dropped but left to
    // isValid.
    rules.removeInvalidChars();
    QzSetWindowText(control, rules.c_str());
  }
  return true;
}

// An RWCString or RWCollectableString not in the map goes through a CString copy, both ways.
template <class Text>
void ExchangeToolsText(CDataExchange* pDX, int nIDC, Text& value, const QzDescriptorMap& descriptors) {
  if (ExchangeMappedText(pDX, nIDC, value, descriptors)) return;
  // DDX_Text works on the copy, and the variable is assigned after it returns; an exception from
  // it therefore leaves the variable as it was. When a control is filled, the assignment merely
  // writes the text back.
  CString copy(value);
  DDX_Text(pDX, nIDC, copy);
  value = Text(copy);
}

}  // namespace

// Each numeric overload only fixes the type T of the shared template, which stays private to this
// source. An unsigned char is treated as a number here, not as a character.
void QzDDX_Text(CDataExchange* pDX, int nIDC, unsigned char& value, const QzDescriptorMap& descriptors) {
  ExchangeMappedNumber(pDX, nIDC, value, descriptors);
}
void QzDDX_Text(CDataExchange* pDX, int nIDC, short& value, const QzDescriptorMap& descriptors) {
  ExchangeMappedNumber(pDX, nIDC, value, descriptors);
}
void QzDDX_Text(CDataExchange* pDX, int nIDC, int& value, const QzDescriptorMap& descriptors) {
  ExchangeMappedNumber(pDX, nIDC, value, descriptors);
}
void QzDDX_Text(CDataExchange* pDX, int nIDC, unsigned int& value, const QzDescriptorMap& descriptors) {
  ExchangeMappedNumber(pDX, nIDC, value, descriptors);
}
void QzDDX_Text(CDataExchange* pDX, int nIDC, long& value, const QzDescriptorMap& descriptors) {
  ExchangeMappedNumber(pDX, nIDC, value, descriptors);
}
void QzDDX_Text(CDataExchange* pDX, int nIDC, unsigned long& value, const QzDescriptorMap& descriptors) {
  ExchangeMappedNumber(pDX, nIDC, value, descriptors);
}
void QzDDX_Text(CDataExchange* pDX, int nIDC, float& value, const QzDescriptorMap& descriptors) {
  ExchangeMappedNumber(pDX, nIDC, value, descriptors);
}
void QzDDX_Text(CDataExchange* pDX, int nIDC, double& value, const QzDescriptorMap& descriptors) {
  ExchangeMappedNumber(pDX, nIDC, value, descriptors);
}

// A CString needs no copy for the fallback, since the plain exchange takes it directly.
void QzDDX_Text(CDataExchange* pDX, int nIDC, CString& value, const QzDescriptorMap& descriptors) {
  if (!ExchangeMappedText(pDX, nIDC, value, descriptors)) DDX_Text(pDX, nIDC, value);
}
// The result of the mapped exchange is handled inside ExchangeToolsText, so there is no fallback
// to write here.
void QzDDX_Text(CDataExchange* pDX, int nIDC, RWCString& value, const QzDescriptorMap& descriptors) {
  ExchangeToolsText(pDX, nIDC, value, descriptors);
}
void QzDDX_Text(CDataExchange* pDX, int nIDC, RWCollectableString& value, const QzDescriptorMap& descriptors) {
  ExchangeToolsText(pDX, nIDC, value, descriptors);
}
// The map is ignored: an entry for the buffer's address has no effect, and only maxLength limits
// the text.
void QzDDX_Text(CDataExchange* pDX, int nIDC, char* buffer, int maxLength, const QzDescriptorMap&) {
  DDX_Text(pDX, nIDC, buffer, maxLength);
}

// From here on the map parameter is unnamed and unused; it only gives these functions the same
// form of call as the validating ones.
void QzDDX_Check(CDataExchange* pDX, int nIDC, int& value, const QzDescriptorMap&) { DDX_Check(pDX, nIDC, value); }
void QzDDX_Radio(CDataExchange* pDX, int nIDC, int& value, const QzDescriptorMap&) { DDX_Radio(pDX, nIDC, value); }
void QzDDX_LBString(CDataExchange* pDX, int nIDC, CString& value, const QzDescriptorMap&) {
  DDX_LBString(pDX, nIDC, value);
}
void QzDDX_CBString(CDataExchange* pDX, int nIDC, CString& value, const QzDescriptorMap&) {
  DDX_CBString(pDX, nIDC, value);
}
void QzDDX_LBIndex(CDataExchange* pDX, int nIDC, int& index, const QzDescriptorMap&) {
  DDX_LBIndex(pDX, nIDC, index);
}
void QzDDX_CBIndex(CDataExchange* pDX, int nIDC, int& index, const QzDescriptorMap&) {
  DDX_CBIndex(pDX, nIDC, index);
}
void QzDDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value, const QzDescriptorMap&) {
  DDX_LBStringExact(pDX, nIDC, value);
}
void QzDDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value, const QzDescriptorMap&) {
  DDX_CBStringExact(pDX, nIDC, value);
}
void QzDDX_Scroll(CDataExchange* pDX, int nIDC, int& value, const QzDescriptorMap&) {
  DDX_Scroll(pDX, nIDC, value);
}
void QzDDX_Slider(CDataExchange* pDX, int nIDC, int& value, const QzDescriptorMap&) {
  DDX_Slider(pDX, nIDC, value);
}

// The limits of the range checks come from the call, not from a descriptor. For a mapped number
// they act in addition to the descriptor's rules, which the exchange has applied by then if it ran
// first.
void QzDDV_MinMaxByte(CDataExchange* pDX, unsigned char& value, unsigned char minVal, unsigned char maxVal,
                      const QzDescriptorMap&) {
  DDV_MinMaxByte(pDX, value, minVal, maxVal);
}
void QzDDV_MinMaxShort(CDataExchange* pDX, short& value, short minVal, short maxVal, const QzDescriptorMap&) {
  DDV_MinMaxShort(pDX, value, minVal, maxVal);
}
void QzDDV_MinMaxInt(CDataExchange* pDX, int& value, int minVal, int maxVal, const QzDescriptorMap&) {
  DDV_MinMaxInt(pDX, value, minVal, maxVal);
}
void QzDDV_MinMaxLong(CDataExchange* pDX, long& value, long minVal, long maxVal, const QzDescriptorMap&) {
  DDV_MinMaxLong(pDX, value, minVal, maxVal);
}
void QzDDV_MinMaxUInt(CDataExchange* pDX, unsigned int& value, unsigned int minVal, unsigned int maxVal,
                      const QzDescriptorMap&) {
  DDV_MinMaxUInt(pDX, value, minVal, maxVal);
}
void QzDDV_MinMaxDWord(CDataExchange* pDX, unsigned long& value, unsigned long minVal, unsigned long maxVal,
                       const QzDescriptorMap&) {
  DDV_MinMaxDWord(pDX, value, minVal, maxVal);
}
void QzDDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal, const QzDescriptorMap&) {
  DDV_MinMaxFloat(pDX, value, minVal, maxVal);
}
void QzDDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal,
                        const QzDescriptorMap&) {
  DDV_MinMaxDouble(pDX, value, minVal, maxVal);
}
void QzDDV_MinMaxSlider(CDataExchange* pDX, unsigned long& value, unsigned long minVal, unsigned long maxVal,
                        const QzDescriptorMap&) {
  DDV_MinMaxSlider(pDX, value, minVal, maxVal);
}
// The limit is again the caller's count; a descriptor's own rules for the text are applied in
// ExchangeMappedText.
void QzDDV_MaxChars(CDataExchange* pDX, const CString& value, int count, const QzDescriptorMap&) {
  DDV_MaxChars(pDX, value, count);
}

}  // namespace vessomir
