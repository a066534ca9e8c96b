#pragma once
// The dialogs that edit one keyword's description and value format: width
// and justification for every kind, the decimals for real numbers. Each runs
// on its host template; OK keeps the dialog open while the format refuses a
// value, and the caller's keyword changes only when OK succeeds.

#include "libs/vessomir/dlg_modal.h"
#include "libs/vessomir/format_dialogs.h"
#include "libs/vessomir/ud_key_data.h"

namespace vessomir {

class FormatDlg : public DlgModal {
 public:
  enum Control : unsigned {
    kKey = 7601,
    kDescription = 7602,
    kWidth = 7603,
    kLeft = 7604,
    kRight = 7605,
    kPrecision = 7606,
  };

  FormatDlg(const char* templateName, int maxWidth, int maxLengthDesc);
  FormatDlg(const FormatDlg& other) = default;
  FormatDlg& operator=(const FormatDlg& other) = default;
  ~FormatDlg() override = default;

  // Edits a copy of `data`; `data` takes it when the run ended with OK.
  virtual int run(WindowHandle parent, UDKeyData& data);
  using DlgModal::run;
  virtual int initWindow();
  const UDKeyData& getKey() const { return key; }

 protected:
  int dlgProc(unsigned msg, unsigned wParam, long lParam) override;
  virtual void dataToCtrl();
  // 1 when every value was accepted; accepted parts stay in the dialog's copy.
  virtual int ctrlToData();
  virtual int wmCommand(unsigned msg, unsigned wParam, long lParam);

  void setKey(const UDKeyData& data) { key = data; }
  int getMaxWidth() const { return maxWidth; }
  int getMaxLengthDesc() const { return maxLengthDesc; }
  // A stop box with text `id` of the dialog window's module.
  void showMessage(unsigned id);
  // The control's text read as an unsigned decimal number; false when it is
  // empty, signed or no number.
  bool readUnsigned(unsigned id, int& value) const;

 private:
  void setMaxWidth(int width) { maxWidth = width; }
  void setMaxLengthDesc(int length) { maxLengthDesc = length; }

  UDKeyData key;
  int maxWidth;
  int maxLengthDesc;
};

class RealFormatDlg : public FormatDlg {
 public:
  enum Message : unsigned { kWidthRefused = 1203, kPrecisionRefused = 1204 };
  RealFormatDlg() : FormatDlg("D_REALFORMAT", 4, 64) {}
  int initWindow() override;

 protected:
  void dataToCtrl() override;
  int ctrlToData() override;
};

class NumberFormatDlg : public FormatDlg {
 public:
  NumberFormatDlg() : FormatDlg("D_NUMBERFORMAT", 4, 64) {}
};

class StringFormatDlg : public FormatDlg {
 public:
  StringFormatDlg() : FormatDlg("D_STRINGFORMAT", 4, 64) {}
};

// The format dialogs that the library wires for setFormatDlg at load.
FormatDialogs& LibraryFormatDialogs();

}  // namespace vessomir
