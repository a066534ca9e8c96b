/*
 * Moves the settings of a text tag between the bits of its property word, the dialog's members and
 * the controls. OnInitDialog unpacks the bits into the members and shows them, and OnOK reads the
 * controls back and packs them again. UpdateData is the one bridge between members and controls,
 * in the direction its argument names. The tag pointer is used without a test, so it must be valid
 * for as long as the dialog is open.
 */
#include "libs/vessomir/tag_editor_dlg.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "libs/vessomir/class_library_resources.h"
#include "libs/vessomir/win_tag_object.h"
#include "libs/vessomir/window_messages.h"

namespace vessomir {

namespace {

// The index in these two arrays is the value kept in `border` and `alignment`, so their order must
// match the tables in OnOK and the cases in OnInitDialog.
constexpr unsigned kTagBorderButtons[] = {TagEditorDlg::kNoBorderButton, TagEditorDlg::kRectButton,
                                          TagEditorDlg::kRoundRectButton};
constexpr unsigned kTagAlignButtons[] = {TagEditorDlg::kLeftButton, TagEditorDlg::kCenterButton,
                                         TagEditorDlg::kRightButton};

}  // namespace

TagEditorDlg::TagEditorDlg(WinTagObject* tagObject, unsigned templateId, QWidget* parent)
    : CToolDialog(templateId, parent), tag(tagObject) {}

bool TagEditorDlg::isChecked(unsigned id) const {
  auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
  return button && button->isChecked();
}

void TagEditorDlg::setChecked(unsigned id, bool on) {
  if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id))) button->setChecked(on);
}

void TagEditorDlg::UpdateData(bool save) {
  if (save) {
    // Cleared first, so that a group with no checked button ends as -1 and not as the choice read
    // before.
    border = -1;
    alignment = -1;
    for (int i = 0; i < 3; ++i) {
      if (isChecked(kTagBorderButtons[i])) border = i;
      if (isChecked(kTagAlignButtons[i])) alignment = i;
    }
    flag100 = isChecked(kFlag100Box);
    flag80 = isChecked(kFlag80Box);
    opaque = isChecked(kOpaqueBox);
    return;
  }
  for (int i = 0; i < 3; ++i) {
    setChecked(kTagBorderButtons[i], border == i);
    setChecked(kTagAlignButtons[i], alignment == i);
  }
  setChecked(kFlag100Box, flag100);
  setChecked(kFlag80Box, flag80);
  setChecked(kOpaqueBox, opaque);
}

void TagEditorDlg::initButton() {
  const ResourceModule* module = AfxGetResourceHandle();
  if (!module) return;
  const std::pair<const char*, unsigned> images[] = {
      {"IDB_TB_LEFTALIGN", kLeftButton}, {"IDB_TB_RIGHTALIGN", kRightButton}, {"IDB_TB_CENTER", kCenterButton},
      {"IDB_TB_NOBORDER", kNoBorderButton}, {"IDB_TB_RECT", kRectButton},       {"IDB_TB_ROUNDRECT", kRoundRectButton}};
  for (const auto& [name, id] : images) {
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    const QPixmap bitmap = module->LoadBitmap(name);
    if (button && !bitmap.isNull()) button->setIcon(QIcon(bitmap));
  }
}

void TagEditorDlg::setTagText() {
  const QString text = QString::fromStdString(tag->getTagText());
  QWidget* edit = GetDlgItem(kTextEdit);
  // The template may give either kind of edit control. At most one of the two casts succeeds, and
  // a missing control is passed over.
  if (auto* plain = qobject_cast<QPlainTextEdit*>(edit)) plain->setPlainText(text);
  if (auto* line = qobject_cast<QLineEdit*>(edit)) line->setText(text);
}

void TagEditorDlg::setOpaqueCheckbox() {
  // Takes the border from the buttons as they stand now; this overwrites all the choice members,
  // not just `border`.
  UpdateData(true);
  QWidget* box = GetDlgItem(kOpaqueBox);
  if (!box) return;
  if (border == 2) setChecked(kOpaqueBox, true);
  box->setEnabled(border != 2);
}

int TagEditorDlg::OnInitDialog() {
  CToolDialog::OnInitDialog();
  initButton();
  const Tag_Properties p = tag->getTagProperties();
  // Bits 4 to 6 carry the alignment and bits 0 to 2 the border. An unlisted value leaves the
  // member as it was, -1 in a new dialog, and no button of that group is checked.
  switch (p & 0x70) {
    case TAG_LEFT: alignment = 0; break;
    case TAG_CENTER: alignment = 1; break;
    case TAG_RIGHT: alignment = 2; break;
    default: break;
  }
  switch (p & 7) {
    case TAG_NOBORDER: border = 0; break;
    case TAG_RECT: border = 1; break;
    case TAG_ROUNDRECT: border = 2; break;
    default: break;
  }
  flag100 = p & TAG_FLAG_100;
  flag80 = p & TAG_FLAG_80;
  opaque = p & TAG_OPAQUE;
  setTagText();
  UpdateData(false);
  // Must follow UpdateData(false): it reads the controls back into the members, and would replace
  // the tag's settings with the template's if they were not shown yet.
  setOpaqueCheckbox();
  return 1;
}

long TagEditorDlg::WindowProc(unsigned message, unsigned wParam, long lParam) {
  // WM_COMMAND packs the control id in the low 16 bits of wParam and the notification code in the
  // high 16.
  const unsigned id = wParam & 0xFFFFu;
  if (message == WM_COMMAND && (wParam >> 16) == BN_CLICKED &&
      (id == kNoBorderButton || id == kRectButton || id == kRoundRectButton))
    setOpaqueCheckbox();
  return CToolDialog::WindowProc(message, wParam, lParam);
}

void TagEditorDlg::OnOK() {
  UpdateData(true);
  Tag_Properties p = 0;
  const Tag_Properties aligns[] = {TAG_LEFT, TAG_CENTER, TAG_RIGHT};
  const Tag_Properties borders[] = {TAG_NOBORDER, TAG_RECT, TAG_ROUNDRECT};
  // A choice of -1 adds no bits, so a group without a checked button leaves its part of the word
  // 0.
  if (alignment >= 0 && alignment < 3) p |= aligns[alignment];
  if (border >= 0 && border < 3) p |= borders[border];
  if (flag100) p |= TAG_FLAG_100;
  if (flag80) p |= TAG_FLAG_80;
  if (opaque) p |= TAG_OPAQUE;
  QWidget* edit = GetDlgItem(kTextEdit);
  RWCString text;
  if (auto* plain = qobject_cast<QPlainTextEdit*>(edit)) text = plain->toPlainText().toStdString();
  if (auto* line = qobject_cast<QLineEdit*>(edit)) text = line->text().toStdString();
  tag->setTagText(text);
  tag->setTagProperties(p);
  CToolDialog::OnOK();
}

}  // namespace vessomir
