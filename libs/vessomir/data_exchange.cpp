#include "libs/vessomir/data_exchange.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/qz_number.h"
#include "libs/vessomir/qz_out_val.h"

namespace vessomir {
namespace {

constexpr const char* kFloatLoadFormat = "%.6g";
constexpr const char* kDoubleLoadFormat = "%.15g";

CString ExchangeMessage(ExchangeText id) {
  CString text;
  if (text.LoadString(id)) return text;
  switch (id) {
    case kExchangeInteger: return "Please enter an integer.";
    case kExchangeReal: return "Please enter a number.";
    case kExchangeIntegerRange: return "Please enter an integer between %1 and %2.";
    case kExchangeRealRange: return "Please enter a number between %1 and %2.";
    case kExchangeStringSize: return "Please enter no more than %1 characters.";
    case kExchangeRadio: return "Please select a button.";
    case kExchangeByte: return "Please enter an integer between 0 and 255.";
    case kExchangeUnsigned: return "Please enter a positive integer.";
  }
  return {};
}

[[noreturn]] void Refuse(CDataExchange* pDX, const CString& text) {
  ShowExchangeMessage(pDX, text);
  pDX->Fail();
}

template <class T>
void ExchangeNumber(CDataExchange* pDX, int nIDC, T& value, const char* loadFormat, ExchangeText refusal) {
  QWidget* control = pDX->PrepareEditCtrl(nIDC);
  if (!pDX->m_bSaveAndValidate) {
    SetWindowText(control, QzOutVal(value, loadFormat).getStr());
    return;
  }
  T read{};
  if (!QzScanfSingle(GetWindowText(control, INT_MAX), &read)) Refuse(pDX, ExchangeMessage(refusal));
  value = read;
}

template <class T>
void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal, ExchangeText textId, const char* format) {
  if (!pDX->m_bSaveAndValidate || (minVal <= value && value <= maxVal)) return;
  CString text;
  QzFormatMessage(text, ExchangeMessage(textId), {QzOutVal(minVal, format), QzOutVal(maxVal, format)});
  Refuse(pDX, text);
}

template <class Control>
Control* PrepareControlOf(CDataExchange* pDX, int nIDC) {
  Control* control = qobject_cast<Control*>(pDX->PrepareCtrl(nIDC));
  if (!control) throw std::invalid_argument("control " + std::to_string(nIDC) + " has another kind");
  return control;
}

// The first item whose text begins with (or equals) `text`, letter case ignored; -1 for none.
template <class ItemText>
int FindItem(int count, ItemText itemText, const CString& text, bool exact) {
  const QString wanted = QString::fromStdString(text);
  for (int item = 0; item < count; ++item) {
    const QString candidate = itemText(item);
    if (exact ? candidate.compare(wanted, Qt::CaseInsensitive) == 0 : candidate.startsWith(wanted, Qt::CaseInsensitive))
      return item;
  }
  return -1;
}

void ExchangeListString(CDataExchange* pDX, int nIDC, CString& value, bool exact) {
  auto* list = PrepareControlOf<QListWidget>(pDX, nIDC);
  if (pDX->m_bSaveAndValidate) {
    const QListWidgetItem* current = list->currentItem();
    value = current && current->isSelected() ? current->text().toStdString() : std::string();
    return;
  }
  const int found = FindItem(list->count(), [list](int item) { return list->item(item)->text(); }, value, exact);
  list->setCurrentRow(found);
}

void ExchangeComboString(CDataExchange* pDX, int nIDC, CString& value, bool exact) {
  auto* combo = PrepareControlOf<QComboBox>(pDX, nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = combo->currentText().toStdString();
    return;
  }
  const int found = FindItem(combo->count(), [combo](int item) { return combo->itemText(item); }, value, exact);
  if (found >= 0) {
    combo->setCurrentIndex(found);
  } else if (combo->isEditable()) {
    combo->setEditText(QString::fromStdString(value));
  } else {
    combo->setCurrentIndex(-1);
  }
}

void ExchangePosition(CDataExchange* pDX, int nIDC, int& value) {
  auto* slider = PrepareControlOf<QAbstractSlider>(pDX, nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = slider->value();
  } else {
    slider->setValue(value);
  }
}

}  // namespace

void AfxThrowUserException() { throw CUserException(); }

QWidget* CDataExchange::PrepareCtrl(int nIDC) {
  QWidget* control = FindControl(m_pDlgWnd, static_cast<unsigned>(nIDC));
  if (!control) throw std::invalid_argument("the dialog has no control " + std::to_string(nIDC));
  m_hWndLastControl = control;
  m_bEditLastControl = false;
  return control;
}

QWidget* CDataExchange::PrepareEditCtrl(int nIDC) {
  QWidget* control = PrepareCtrl(nIDC);
  m_bEditLastControl = true;
  return control;
}

void CDataExchange::Fail() {
  if (m_bSaveAndValidate && IsWindow(m_hWndLastControl)) {
    m_hWndLastControl->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(m_hWndLastControl); edit && m_bEditLastControl) edit->selectAll();
  }
  AfxThrowUserException();
}

void ShowExchangeMessage(CDataExchange* pDX, const CString& text) {
  WindowHandle owner = pDX->m_pDlgWnd;
  ShowOwnedMessageBox(owner, text, "", MB_OK);
}

void DDX_Text(CDataExchange* pDX, int nIDC, unsigned char& value) {
  ExchangeNumber(pDX, nIDC, value, "%u", kExchangeByte);
}
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) {
  ExchangeNumber(pDX, nIDC, value, "%hd", kExchangeInteger);
}
void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { ExchangeNumber(pDX, nIDC, value, "%d", kExchangeInteger); }
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned int& value) {
  ExchangeNumber(pDX, nIDC, value, "%u", kExchangeUnsigned);
}
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
  ExchangeNumber(pDX, nIDC, value, "%ld", kExchangeInteger);
}
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned long& value) {
  ExchangeNumber(pDX, nIDC, value, "%lu", kExchangeUnsigned);
}
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
  ExchangeNumber(pDX, nIDC, value, kFloatLoadFormat, kExchangeReal);
}
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
  ExchangeNumber(pDX, nIDC, value, kDoubleLoadFormat, kExchangeReal);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  QWidget* control = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = GetWindowText(control, INT_MAX);
  } else {
    SetWindowText(control, value);
  }
}

void DDX_Text(CDataExchange* pDX, int nIDC, char* buffer, int maxLength) {
  QWidget* control = pDX->PrepareEditCtrl(nIDC);
  if (!pDX->m_bSaveAndValidate) {
    SetWindowText(control, buffer);
    return;
  }
  if (maxLength < 1) return;
  const std::string text = GetWindowText(control, maxLength);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  auto* button = PrepareControlOf<QAbstractButton>(pDX, nIDC);
  auto* box = qobject_cast<QCheckBox*>(button);
  if (pDX->m_bSaveAndValidate) {
    const Qt::CheckState state = box ? box->checkState() : (button->isChecked() ? Qt::Checked : Qt::Unchecked);
    value = state == Qt::Checked ? 1 : (state == Qt::PartiallyChecked ? 2 : 0);
    return;
  }
  if (box && value == 2) {
    box->setCheckState(Qt::PartiallyChecked);
  } else {
    button->setChecked(value == 1);
  }
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  std::vector<QRadioButton*> group{PrepareControlOf<QRadioButton>(pDX, nIDC)};
  while (auto* next = qobject_cast<QRadioButton*>(
             FindControl(pDX->m_pDlgWnd, static_cast<unsigned>(nIDC) + static_cast<unsigned>(group.size())))) {
    group.push_back(next);
  }
  if (pDX->m_bSaveAndValidate) {
    value = -1;
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (group[i]->isChecked()) value = static_cast<int>(i);
    }
    return;
  }
  for (std::size_t i = 0; i < group.size(); ++i) {
    // A checked exclusive button cannot be cleared: -1 clears them all.
    const bool exclusive = group[i]->autoExclusive();
    group[i]->setAutoExclusive(false);
    group[i]->setChecked(static_cast<int>(i) == value);
    group[i]->setAutoExclusive(exclusive);
  }
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) { ExchangeListString(pDX, nIDC, value, false); }
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value) { ExchangeListString(pDX, nIDC, value, true); }
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) { ExchangeComboString(pDX, nIDC, value, false); }
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) { ExchangeComboString(pDX, nIDC, value, true); }

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  auto* list = PrepareControlOf<QListWidget>(pDX, nIDC);
  if (pDX->m_bSaveAndValidate) {
    index = list->currentItem() && list->currentItem()->isSelected() ? list->currentRow() : -1;
  } else {
    list->setCurrentRow(index);
  }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  auto* combo = PrepareControlOf<QComboBox>(pDX, nIDC);
  if (pDX->m_bSaveAndValidate) {
    index = combo->currentIndex();
  } else {
    combo->setCurrentIndex(index);
  }
}

void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value) { ExchangePosition(pDX, nIDC, value); }
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value) { ExchangePosition(pDX, nIDC, value); }

void DDV_MinMaxByte(CDataExchange* pDX, unsigned char value, unsigned char minVal, unsigned char maxVal) {
  CheckRange(pDX, value, minVal, maxVal, kExchangeIntegerRange, "%u");
}
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) {
  CheckRange(pDX, value, minVal, maxVal, kExchangeIntegerRange, "%hd");
}
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  CheckRange(pDX, value, minVal, maxVal, kExchangeIntegerRange, "%d");
}
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
  CheckRange(pDX, value, minVal, maxVal, kExchangeIntegerRange, "%ld");
}
void DDV_MinMaxUInt(CDataExchange* pDX, unsigned int value, unsigned int minVal, unsigned int maxVal) {
  CheckRange(pDX, value, minVal, maxVal, kExchangeIntegerRange, "%u");
}
void DDV_MinMaxDWord(CDataExchange* pDX, unsigned long value, unsigned long minVal, unsigned long maxVal) {
  CheckRange(pDX, value, minVal, maxVal, kExchangeIntegerRange, "%lu");
}
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal) {
  CheckRange(pDX, value, minVal, maxVal, kExchangeRealRange, kFloatLoadFormat);
}
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal) {
  CheckRange(pDX, value, minVal, maxVal, kExchangeRealRange, kDoubleLoadFormat);
}

void DDV_MinMaxSlider(CDataExchange* pDX, unsigned long value, unsigned long minVal, unsigned long maxVal) {
  if (!pDX->m_bSaveAndValidate) {
    if (auto* slider = qobject_cast<QAbstractSlider*>(pDX->m_hWndLastControl)) {
      slider->setRange(static_cast<int>(minVal), static_cast<int>(maxVal));
    }
    return;
  }
  CheckRange(pDX, value, minVal, maxVal, kExchangeIntegerRange, "%lu");
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int count) {
  if (!pDX->m_bSaveAndValidate) {
    QLineEdit* edit = qobject_cast<QLineEdit*>(pDX->m_hWndLastControl);
    if (auto* combo = qobject_cast<QComboBox*>(pDX->m_hWndLastControl)) edit = combo->lineEdit();
    if (edit) edit->setMaxLength(count);
    return;
  }
  if (value.GetLength() <= count) return;
  CString text;
  QzFormatMessage(text, ExchangeMessage(kExchangeStringSize), {QzOutVal(count, "")});
  Refuse(pDX, text);
}

}  // namespace vessomir
