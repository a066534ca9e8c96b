/*
 * Provides a captioned group of radio buttons addressed by index, and builds two small dialogs
 * from it. The group is a plain object, not a widget: Qt's parent chain owns the box, the buttons
 * and the button group, while the object only keeps pointers to them. Button ids always run from 0
 * without gaps, and the dialogs' getters and setters rest on that.
 */
#include "velcor/network/ui/section_dialogs.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velcor::network {
namespace {

QFont BoldArial(const QWidget* widget) {
  QFont font = widget->font();
  font.setFamily(QStringLiteral("Arial"));
  font.setBold(true);
  return font;
}

// Ok ends the dialog with 1 and Cancel with 2, while Esc or closing the window gives Qt's 0; a
// caller should therefore test for 1.
void AddButtons(QDialog& dialog, QVBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel) {
  auto* row = new QHBoxLayout;
  ok = new QPushButton(QStringLiteral("&Ok"), &dialog);
  cancel = new QPushButton(QStringLiteral("&Cancel"), &dialog);
  ok->setDefault(true);
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  row->addStretch();
  layout->addLayout(row);
  QObject::connect(ok, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(1); });
  QObject::connect(cancel, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(2); });
}

}  // namespace

TRadioGroup::TRadioGroup(QWidget* parent, const QString& caption, const QStringList& items)
    : Box(new QGroupBox(caption, parent)), buttons_(new QButtonGroup(Box)) {
  Box->setFont(BoldArial(parent));
  auto* layout = new QVBoxLayout(Box);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items.at(i), Box);
    // The button has inherited the box's bold Arial by now, so clearing the bold flag keeps the
    // family and leaves only the caption bold.
    QFont plain = button->font();
    plain.setBold(false);
    button->setFont(plain);
    buttons_->addButton(button, i);
    layout->addWidget(button);
  }
  SetItemIndex(0);
}

// Gives -1 when no button is checked, as after DeleteItem has removed the checked one.
int TRadioGroup::ItemIndex() const { return buttons_->checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
  // An index without a button is ignored and the former choice stays.
  if (QAbstractButton* button = buttons_->button(index)) button->setChecked(true);
}

int TRadioGroup::Count() const { return static_cast<int>(buttons_->buttons().size()); }

QStringList TRadioGroup::Items() const {
  QStringList items;
  for (int i = 0; i < Count(); ++i) items << buttons_->button(i)->text();
  return items;
}

void TRadioGroup::DeleteItem(int index) {
  QAbstractButton* gone = buttons_->button(index);
  if (!gone) return;
  // Counted before the removal, so the loop still reaches the last old id.
  const int count = Count();
  buttons_->removeButton(gone);
  delete gone;
  // Goes upwards so that each id is free before it is reused: deleting item 1 of three turns id 2
  // into 1.
  for (int i = index + 1; i < count; ++i) buttons_->setId(buttons_->button(i), i - 1);
}

TEditSectionForm::TEditSectionForm(QWidget* parent)
    : QDialog(parent),
      EditSectionsRG(this, QStringLiteral("Edit sections"),
                     {QStringLiteral("Current section selected in the window"),
                      QStringLiteral("All sections selected in the window"), QStringLiteral("All sections selected"),
                      QStringLiteral("All sections in the window")}) {
  setWindowTitle(QStringLiteral("Edit section(s)"));
  setFixedSize(299, 223);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(EditSectionsRG.Box);
  AddButtons(*this, layout, OkButton, CancelButton);
}

TFilterStatusForm::TFilterStatusForm(QWidget* parent)
    : QDialog(parent),
      AnalysisStatusFlagRG(this, QStringLiteral("Filter on analysis status flag"),
                           {QStringLiteral("Show sections with status of any kind"),
                            QStringLiteral("Show sections with 'Ready' status only"),
                            QStringLiteral("Show sections with 'Solved' status only")}),
      ReportStatusFlagRG(this, QStringLiteral("Filter on report status flag (in report mode only)"),
                         {QStringLiteral("Show sections with status of any kind"),
                          QStringLiteral("Show sections with 'Prepare report' status only"),
                          QStringLiteral("Show sections with 'Report ready' status only")}) {
  setWindowTitle(QStringLiteral("Apply filters..."));
  setFixedSize(360, 338);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(AnalysisStatusFlagRG.Box);
  layout->addWidget(ReportStatusFlagRG.Box);
  AddButtons(*this, layout, OkButton, CancelButton);
}

}  // namespace velcor::network
