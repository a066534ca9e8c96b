/*
 * Passes a search text and its options through a modal dialog by way of shared members: run fills
 * them, OnInitDialog copies them to the controls, OnOK reads the controls back, and run hands them
 * out after IDOK. In between, OnChangeFindText keeps the restart flag and the OK button in step
 * with the text box.
 */
#include "libs/vessomir/report_find_dialog.h"

#include <QLineEdit>

#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/message_box_style.h"

namespace vessomir {
CDlgReportFind::CDlgReportFind(QWidget* parent) : CToolDialog(1001u, parent) {}

int CDlgReportFind::run(CString& text, unsigned char* whole, unsigned char* match, unsigned char* again) {
  findText = text;
  wholeWord = whole ? *whole : 0;
  matchCase = match ? *match : 0;
  restart = again ? *again : 0;
  const int result = DoModal();
  if (result == IDOK) {
    text = findText;
    if (whole) *whole = wholeWord;
    if (match) *match = matchCase;
    if (again) *again = restart;
  }
  return result;
}

int CDlgReportFind::OnInitDialog() {
  CToolDialog::OnInitDialog();
  auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kFindText));
  if (edit) {
    edit->setText(QString::fromStdString(findText));
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this] { OnChangeFindText(); });
    edit->setFocus();
  }
  CheckControl(GetSafeHwnd(), kWholeWord, wholeWord != 0);
  CheckControl(GetSafeHwnd(), kMatchCase, matchCase != 0);
  // The signal is connected after setText, so filling the box did not call the handler; this call
  // gives OK its first state.
  OnChangeFindText();
  return 0;
}

void CDlgReportFind::OnChangeFindText() {
  const auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kFindText));
  const std::string text = edit ? edit->text().toStdString() : std::string();
  // findText keeps the opening text until OnOK, so changing "ab" to "abc" sets the flag and going
  // back to "ab" does not clear it.
  if (text != findText) restart = 1;
  if (QWidget* ok = GetDlgItem(IDOK)) ok->setEnabled(!text.empty());
}

void CDlgReportFind::OnOK() {
  if (const auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kFindText))) findText = edit->text().toStdString();
  wholeWord = IsControlChecked(GetSafeHwnd(), kWholeWord) ? 1 : 0;
  matchCase = IsControlChecked(GetSafeHwnd(), kMatchCase) ? 1 : 0;
  CToolDialog::OnOK();
}

}  // namespace vessomir
